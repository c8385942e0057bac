#pragma once
// One window's chess position: a grid of one-character square codes. The
// board knows no rules; whatever code is written on a square stays there.
//
// Codes: lower case is White (the side the child plays), upper case Black.
// "c" king, "q" queen, "r" rook, "b" bishop, "k" knight, "p" pawn, "*" empty.
// Note that the king is "c" and the knight is "k".
#include <array>
#include <string_view>

namespace zorbly {

inline constexpr char kEmpty = '*';

class Board {
public:
    Board();

    // Rank 1 (bottom) to 8, file 1 (a, left) to 8. Index 0 exists and is never used.
    char &at(int rank, int file) { return m_squares[rank][file]; }
    char at(int rank, int file) const { return m_squares[rank][file]; }

    // Fills all 64 squares from a board text: blanks around the text are
    // removed first, then 8 characters per rank, rank 1 first, file a first.
    // Where the text runs out a square gets a blank (not "*").
    void FillFromText(std::string_view boardText);

    // Every used square becomes "*"; index 0 is left alone.
    void ClearBoard();

    bool operator==(const Board &) const = default;

private:
    std::array<std::array<char, 9>, 9> m_squares;
};

} // namespace zorbly
