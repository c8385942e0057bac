/*
 * Cuts a puzzle's move text into slots, reads a slot into a Move, and recognises castling by
 * comparing the move's four digits, joined into one number, with each side's codes.
 */
#include "core/moves.h"

#include "core/text.h"

namespace zorbly {

Move ReadMoveSlot(std::string_view slot) {
    const std::string code = Trim(slot);
    // Only outer blanks are trimmed, so an inner one counts as a digit 0: "2 45" reads as 2, 0, 4,
    // 5.
    auto digit = [&](std::size_t i) {
        return i < code.size() ? static_cast<int>(Val(std::string_view(&code[i], 1))) : 0;
    };
    return Move{digit(0), digit(1), digit(2), digit(3)};
}

bool SlotIsEmpty(std::string_view slot) {
    return Val(slot) == 0.0;
}

void FillMoveList(MoveList &list, std::string_view moveText) {
    for (int i = 1; i <= kFilledMoveSlots; ++i) {
        // Slot 2 takes offsets 5 to 8 and leaves out the separator at 9. The test below is needed
        // because substr throws when start lies past the end.
        const std::size_t start = static_cast<std::size_t>(5 * i - 5);
        std::string_view piece;
        if (start < moveText.size())
            piece = moveText.substr(start, 4);
        list[i] = PadCell(piece, kMoveSlotWidth);
    }
}

namespace {
// Code 1517 is a king going from file 5 to 7 on rank 1, so the rook goes from file 8 to 6. The d
// codes are for a king starting on file 4: 1416 takes it to file 6 and the rook from 8 to 5.
std::optional<CastlingRook> castlingRook(int code, int kingSide, int queenSide, int dKingSide,
                                         int dQueenSide) {
    if (code == kingSide)
        return CastlingRook{8, 6};
    if (code == queenSide)
        return CastlingRook{1, 4};
    if (code == dKingSide)
        return CastlingRook{8, 5};
    if (code == dQueenSide)
        return CastlingRook{1, 3};
    return std::nullopt;
}
} // namespace

std::optional<CastlingRook> WhiteCastlingRook(const Move &move) {
    return castlingRook(move.code(), 1517, 1513, 1416, 1412);
}

std::optional<CastlingRook> BlackCastlingRook(const Move &move) {
    return castlingRook(move.code(), 8587, 8583, 8486, 8482);
}

} // namespace zorbly
