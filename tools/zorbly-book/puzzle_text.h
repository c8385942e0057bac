#pragma once
// A puzzle as a parent or teacher reads it: a diagram in the usual chess
// letters (White in capitals, so the book's "c" king shows as K and its "k"
// knight as N), the squares the child cannot see marked, and the line in
// ordinary chess notation.
#include "puzzle_line.h"

#include <string>

namespace zorbly {

std::string BoardDiagram(const Board &board, const BookLayout &layout);

// The diagram, the line, the slots, a FEN and the mark; steps adds a diagram
// after every move. Problems the built-in rules find are listed at the end.
std::string DescribeRecord(const BookRecord &record, const BookLayout &layout, bool steps);

} // namespace zorbly
