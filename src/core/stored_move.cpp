/*
 * Plays one stored move on a copy of the board and records each change as a step, in the order
 * king or other piece, promotion, castling rook. The board given is never altered. Each step's
 * codes are read from the copy before that step's squares are overwritten, so the steps and the
 * final board agree.
 */
#include "core/stored_move.h"

namespace zorbly {

namespace {

bool onBoard(const Move &m) {
    auto ok = [](int v) { return v >= 1 && v <= 8; };
    return ok(m.r1) && ok(m.f1) && ok(m.r2) && ok(m.f2);
}

bool holdsPiece(char code) {
    return code != kEmpty && code != ' ';
}

struct SideCodes {
    char king, queen, rook, pawn;
    int homeRank;
};

SideCodes codesOf(Side side) {
    return side == Side::White ? SideCodes{'c', 'q', 'r', 'p', 1}
                               : SideCodes{'C', 'Q', 'R', 'P', 8};
}

bool promotes(Side side, int rank) {
    return side == Side::White ? rank == 8 : rank == 1 || rank == 8;
}

} // namespace

StoredMovePlay PlayStoredMove(const Board &before, const Move &move, Side side) {
    StoredMovePlay play;
    play.after = before;
    if (!onBoard(move))
        return play;
    Board &board = play.after;
    const SideCodes codes = codesOf(side);
    const bool stays = move.r1 == move.r2 && move.f1 == move.f2;

    const char piece = board.at(move.r1, move.f1);
    const char target = board.at(move.r2, move.f2);
    play.steps.push_back({MoveStep::Kind::Move, piece, move.r1, move.f1, move.r2, move.f2,
                          holdsPiece(target) && !stays ? target : '\0'});
    // The target is written before the from square is emptied; this order is what leaves the
    // square empty when both are the same.
    board.at(move.r2, move.f2) = piece;
    board.at(move.r1, move.f1) = kEmpty;

    // Looks at the board rather than at piece, so a pawn moved onto its own square, which is empty
    // by now, does not promote.
    if (board.at(move.r2, move.f2) == codes.pawn && promotes(side, move.r2)) {
        board.at(move.r2, move.f2) = codes.queen;
        play.steps.push_back(
            {MoveStep::Kind::Promotion, codes.queen, move.r2, move.f2, move.r2, move.f2, '\0'});
    }

    if (piece == codes.king) {
        const auto rook = side == Side::White ? WhiteCastlingRook(move) : BlackCastlingRook(move);
        if (rook) {
            const int rank = codes.homeRank;
            // Read after the king has moved and before the rook is placed. With 1517 this is file
            // 6 of rank 1, and a piece there is recorded as captured.
            const char under = board.at(rank, rook->toFile);
            play.steps.push_back({MoveStep::Kind::CastlingRook, codes.rook, rank, rook->fromFile,
                                  rank, rook->toFile, holdsPiece(under) ? under : '\0'});
            board.at(rank, rook->fromFile) = kEmpty;
            board.at(rank, rook->toFile) = codes.rook;
            play.castles = true;
        }
    }
    return play;
}

} // namespace zorbly
