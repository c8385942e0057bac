#pragma once
// The kind of mate a puzzle is, from its stored line and its pieces, named
// the same in every language so that journals from any machine agree; the
// report translates the names.
#include "books/book_file.h"

#include <string>

namespace zorbly {

// "two moves" when White moves more than once; otherwise "knight/bishop"
// when a knight or a bishop gives the mate, "two pieces" when White has two
// or more pieces besides the king, else "queen" or "rook" after the piece
// that mates. Empty for a record whose line has no White move or whose mate
// is none of these (a pawn alone).
std::string MateKindId(const BookRecord &record);

} // namespace zorbly
