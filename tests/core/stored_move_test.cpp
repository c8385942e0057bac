/*
 * Plays stored moves on small boards and compares three results: the steps to show, the board
 * afterwards and whether the move castled. Helpers turn square names and four-digit codes into
 * boards, moves and expected steps, and one loop runs the table of cases. Castling and promotion
 * depend on the piece and the side as well as on the code. Moves with a square off the board are
 * tested apart.
 */
#include "core/stored_move.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zorbly {
namespace {

using Kind = MoveStep::Kind;
using Placements = std::map<std::string, char>; // {"e1", 'c'}; every other square "*"

Board BoardWith(const Placements &pieces) {
    Board board;
    // Has to come before the pieces are placed, because it overwrites all 64 squares with '*'.
    board.ClearBoard();
    // A square name gives the file first, while at() takes the rank first: e1 becomes at(1, 5).
    for (const auto &[square, code] : pieces)
        board.at(square[1] - '0', square[0] - 'a' + 1) = code;
    return board;
}

// Takes the code apart digit by digit: 5575 gives rank 5, file 5 to rank 7, file 5, that is e5 to
// e7.
Move MoveOf(int code) {
    return Move{code / 1000, code / 100 % 10, code / 10 % 10, code % 10};
}

// Builds an expected step of the given kind, castling rook included, with rank before file: e1 to
// g1 becomes 1, 5, 1, 7. A target square that was empty is written as captured 0, not '*'.
MoveStep Glide(Kind kind, char piece, const std::string &from, const std::string &to,
               char captured = 0) {
    return {kind, piece, from[1] - '0', from[0] - 'a' + 1, to[1] - '0', to[0] - 'a' + 1, captured};
}

// The pawn changes where it stands, so both squares are the same. A piece taken on the way belongs
// to the Move step before: for 7584 that step carries the R from d8, and the promotion carries 0.
MoveStep Promotion(char queen, const std::string &square) {
    return Glide(Kind::Promotion, queen, square, square);
}

struct Case {
    const char *name;
    Placements before;
    int code;
    Side side;
    std::vector<MoveStep> steps;
    // Has to name each occupied square, since BoardWith leaves the others '*'; a piece left behind
    // on its old square fails the case.
    Placements after;
    bool castles = false;
};

TEST(PlayStoredMove, TakesTheStepsTheMovePlayerShows) {
    // Neighbouring cases differ in one condition. Code 1517 castles with White's c on e1, but not
    // with an r there, nor when Black plays it. A castling rook is written even if its corner was
    // empty, and takes what stood on its target. White's p promotes on rank 8 only, Black's P on
    // ranks 1 and 8, and neither when the other side moves it. For 8585 the source and target are
    // one square, which ends up empty, so nothing is captured and nothing promotes.
    const Case cases[] = {
        {"plain move",
         {{"e5", 'q'}, {"e8", 'C'}},
         5575,
         Side::White,
         {Glide(Kind::Move, 'q', "e5", "e7")},
         {{"e7", 'q'}, {"e8", 'C'}}},
        {"capture",
         {{"e5", 'q'}, {"e7", 'R'}},
         5575,
         Side::White,
         {Glide(Kind::Move, 'q', "e5", "e7", 'R')},
         {{"e7", 'q'}}},
        {"Black captures",
         {{"d8", 'Q'}, {"d2", 'r'}},
         8424,
         Side::Black,
         {Glide(Kind::Move, 'Q', "d8", "d2", 'r')},
         {{"d2", 'Q'}}},
        {"White castles king side",
         {{"e1", 'c'}, {"h1", 'r'}},
         1517,
         Side::White,
         {Glide(Kind::Move, 'c', "e1", "g1"), Glide(Kind::CastlingRook, 'r', "h1", "f1")},
         {{"g1", 'c'}, {"f1", 'r'}},
         true},
        {"White castles queen side",
         {{"e1", 'c'}, {"a1", 'r'}},
         1513,
         Side::White,
         {Glide(Kind::Move, 'c', "e1", "c1"), Glide(Kind::CastlingRook, 'r', "a1", "d1")},
         {{"c1", 'c'}, {"d1", 'r'}},
         true},
        {"White castles from d1 (mirrored board)",
         {{"d1", 'c'}, {"h1", 'r'}},
         1416,
         Side::White,
         {Glide(Kind::Move, 'c', "d1", "f1"), Glide(Kind::CastlingRook, 'r', "h1", "e1")},
         {{"f1", 'c'}, {"e1", 'r'}},
         true},
        {"Black castles king side",
         {{"e8", 'C'}, {"h8", 'R'}},
         8587,
         Side::Black,
         {Glide(Kind::Move, 'C', "e8", "g8"), Glide(Kind::CastlingRook, 'R', "h8", "f8")},
         {{"g8", 'C'}, {"f8", 'R'}},
         true},
        {"Black castles queen side",
         {{"e8", 'C'}, {"a8", 'R'}},
         8583,
         Side::Black,
         {Glide(Kind::Move, 'C', "e8", "c8"), Glide(Kind::CastlingRook, 'R', "a8", "d8")},
         {{"c8", 'C'}, {"d8", 'R'}},
         true},
        {"Black castles from d8 (mirrored board)",
         {{"d8", 'C'}, {"a8", 'R'}},
         8482,
         Side::Black,
         {Glide(Kind::Move, 'C', "d8", "b8"), Glide(Kind::CastlingRook, 'R', "a8", "c8")},
         {{"b8", 'C'}, {"c8", 'R'}},
         true},
        {"the rook is written even where none stood, over what stood on its square",
         {{"e1", 'c'}, {"f1", 'K'}},
         1517,
         Side::White,
         {Glide(Kind::Move, 'c', "e1", "g1"), Glide(Kind::CastlingRook, 'r', "h1", "f1", 'K')},
         {{"g1", 'c'}, {"f1", 'r'}},
         true},
        {"a rook making the king's code does not castle",
         {{"e1", 'r'}, {"h1", 'r'}},
         1517,
         Side::White,
         {Glide(Kind::Move, 'r', "e1", "g1")},
         {{"g1", 'r'}, {"h1", 'r'}}},
        {"White's code castles only for White",
         {{"e1", 'C'}, {"h1", 'R'}},
         1517,
         Side::Black,
         {Glide(Kind::Move, 'C', "e1", "g1")},
         {{"g1", 'C'}, {"h1", 'R'}}},
        {"White promotes on rank 8",
         {{"e7", 'p'}, {"d8", 'R'}},
         7584,
         Side::White,
         {Glide(Kind::Move, 'p', "e7", "d8", 'R'), Promotion('q', "d8")},
         {{"d8", 'q'}}},
        {"Black promotes on rank 1",
         {{"d2", 'P'}},
         2414,
         Side::Black,
         {Glide(Kind::Move, 'P', "d2", "d1"), Promotion('Q', "d1")},
         {{"d1", 'Q'}}},
        {"Black promotes on rank 8 as well",
         {{"d7", 'P'}},
         7484,
         Side::Black,
         {Glide(Kind::Move, 'P', "d7", "d8"), Promotion('Q', "d8")},
         {{"d8", 'Q'}}},
        {"White's pawn stays a pawn on rank 1",
         {{"d2", 'p'}},
         2414,
         Side::White,
         {Glide(Kind::Move, 'p', "d2", "d1")},
         {{"d1", 'p'}}},
        {"the other side's pawn is not promoted",
         {{"e7", 'P'}},
         7585,
         Side::White,
         {Glide(Kind::Move, 'P', "e7", "e8")},
         {{"e8", 'P'}}},
        {"a move onto its own square leaves it empty",
         {{"e8", 'p'}},
         8585,
         Side::White,
         {Glide(Kind::Move, 'p', "e8", "e8")},
         {}},
        {"an empty square moves as any code",
         {{"e5", 'q'}},
         2545,
         Side::White,
         {Glide(Kind::Move, '*', "e2", "e4")},
         {{"e5", 'q'}}},
    };
    for (const Case &c : cases) {
        // Names the case in a failure message, as the checks below are the same for the whole
        // table.
        SCOPED_TRACE(c.name);
        const StoredMovePlay play = PlayStoredMove(BoardWith(c.before), MoveOf(c.code), c.side);
        // Order counts here: the king's step comes before the rook's, and the pawn's move before
        // its promotion.
        EXPECT_EQ(play.steps, c.steps);
        EXPECT_TRUE(play.after == BoardWith(c.after));
        EXPECT_EQ(play.castles, c.castles);
    }
}

TEST(PlayStoredMove, AMoveOffTheBoardChangesNothing) {
    const Board before = BoardWith({{"e5", 'q'}});
    // One bad square is enough to refuse the move: rank 9 as target, rank 9 as source, file 0 as
    // source, and a Move with nothing set.
    for (const Move move : {Move{5, 5, 9, 5}, Move{9, 5, 7, 5}, Move{5, 0, 7, 5}, Move{}}) {
        SCOPED_TRACE(move.code());
        const StoredMovePlay play = PlayStoredMove(before, move, Side::White);
        EXPECT_TRUE(play.steps.empty());
        // The board handed back must equal the one given, so a caller can use it even when no step
        // was taken.
        EXPECT_TRUE(play.after == before);
        EXPECT_FALSE(play.castles);
    }
}

} // namespace
} // namespace zorbly
