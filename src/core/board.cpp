/*
 * Sets up and refills the grid. The constructor blanks index 0 as well, because comparing two
 * boards covers those cells too; filling and clearing write only ranks and files 1 to 8.
 */
#include "core/board.h"

#include "core/text.h"

#include <string>

namespace zorbly {

Board::Board() {
    for (auto &rank : m_squares)
        rank.fill(' ');
}

void Board::FillFromText(std::string_view boardText) {
    const std::string text = Trim(boardText);
    for (int rank = 1; rank <= 8; ++rank) {
        for (int file = 1; file <= 8; ++file) {
            // Counted from 0: rank 2, file 3 is 8 * 1 + 2 = 10.
            const std::size_t pos = static_cast<std::size_t>(8 * (rank - 1) + (file - 1));
            m_squares[rank][file] = pos < text.size() ? text[pos] : ' ';
        }
    }
}

void Board::ClearBoard() {
    for (int rank = 1; rank <= 8; ++rank)
        for (int file = 1; file <= 8; ++file)
            m_squares[rank][file] = kEmpty;
}

} // namespace zorbly
