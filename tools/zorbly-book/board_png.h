#pragma once
// Drawing a puzzle's position with the program's own board painter, for
// "zorbly-book show --png". Built only together with the display library
// and the puzzle window library (see CMakeLists.txt); without them the option
// reports that it is missing.
#include "core/board.h"
#include "puzzle_line.h"

#include <string>

namespace zorbly {

// Writes the board as the window would paint it. False, with a sentence in
// error, when the picture cannot be made or saved.
bool WriteBoardPng(const Board &board, const BookLayout &layout, const std::string &path,
                   std::string *error);

} // namespace zorbly
