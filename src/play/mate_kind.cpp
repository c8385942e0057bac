/*
 * Replays a stored line on a board, counting White's moves and noting the piece that made the last
 * one, then names the mate by the first test that fits.
 */
#include "play/mate_kind.h"

#include "core/board.h"
#include "core/moves.h"
#include "core/stored_move.h"

#include <cctype>

namespace zorbly {

std::string MateKindId(const BookRecord &record) {
    Board board;
    board.FillFromText(record.BoardText);
    int whitePieces = 0;
    for (int rank = 1; rank <= 8; ++rank)
        for (int file = 1; file <= 8; ++file) {
            const char code = board.at(rank, file);
            // Lower case is White and c its king, so pawns count too: king, queen and pawn give 2.
            whitePieces += std::islower(static_cast<unsigned char>(code)) && code != 'c' ? 1 : 0;
        }

    MoveList list;
    FillMoveList(list, record.MoveText);
    int whiteMoves = 0;
    char winner = 0;
    Side side = Side::White;
    for (int slot = 1; slot <= kFilledMoveSlots && !SlotIsEmpty(list[slot]); ++slot) {
        const Move move = ReadMoveSlot(list[slot]);
        if (move.r1 < 1 || move.r1 > 8 || move.f1 < 1 || move.f1 > 8)
            break;
        if (side == Side::White) {
            ++whiteMoves;
            // Read before the move is played, while the piece still stands on its starting square.
            winner = board.at(move.r1, move.f1);
        }
        const StoredMovePlay played = PlayStoredMove(board, move, side);
        board = played.after;
        // Castling fills two slots; this step passes over the second one.
        slot += played.castles ? 1 : 0;
        side = side == Side::White ? Side::Black : Side::White;
    }
    if (whiteMoves == 0)
        return {};
    if (whiteMoves > 1)
        return "two moves";
    if (winner == 'k' || winner == 'b') // White's knight and bishop
        return "knight/bishop";
    if (whitePieces >= 2)
        return "two pieces";
    if (winner == 'q')
        return "queen";
    if (winner == 'r')
        return "rook";
    return {};
}

} // namespace zorbly
