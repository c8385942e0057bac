#pragma once
// The stored line of a puzzle. Each slot is a five-character cell: four
// digits (from-rank, from-file, to-rank, to-file) and a blank. Slots
// alternate White, Black, White, ...; a castling king move is followed by an
// extra slot that the move player skips. The line ends where Black's reply
// would stand: a slot whose value is 0.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zorbly {

inline constexpr int kMoveSlots = 240;       // MoveList indexes 0..240
inline constexpr int kFilledMoveSlots = 150; // slots the set-up writes
inline constexpr int kMoveSlotWidth = 5;

using MoveList = std::array<std::string, kMoveSlots + 1>;

struct Move {
    int r1 = 0, f1 = 0, r2 = 0, f2 = 0;
    int code() const { return r1 * 1000 + f1 * 100 + r2 * 10 + f2; }
};

// Reads a slot the way the move player does: blanks around it removed, then
// characters 1 to 4 one by one, each by its numeric value (a missing or
// non-digit character reads as 0).
Move ReadMoveSlot(std::string_view slot);

// True when the slot ends the line (its numeric value is 0: blank or zeros).
bool SlotIsEmpty(std::string_view slot);

// Slots 1 to 150 from a move text: the 4 characters at position 5i - 4,
// padded with blanks to the slot width. Slot 103 holds only the text's
// characters 511 and 512; slots 104 to 150 come out blank. Slots 151 to 240
// and slot 0 are not touched.
void FillMoveList(MoveList &list, std::string_view moveText);

// The rook's half of a castling move. Ranks are implied by the side.
struct CastlingRook {
    int fromFile = 0;
    int toFile = 0;
};

// White castles on rank 1 with codes 1517, 1513, 1416 and 1412; Black on
// rank 8 with 8587, 8583, 8486 and 8482. Whether the moving piece is the
// king is the caller's test: the same code made by another piece is an
// ordinary move.
std::optional<CastlingRook> WhiteCastlingRook(const Move &move);
std::optional<CastlingRook> BlackCastlingRook(const Move &move);

// A square in screen terms: column = file, row counted from the top = 9 - rank.
inline int ScreenRow(int rank) {
    return 9 - rank;
}

} // namespace zorbly
