#pragma once
// What the play window's painter really shows of a position. The figures do
// not sit inside their squares: the White figures reach into the square
// above, the Black symbols are drawn one square up, the cheese's black square
// covers what was drawn below it, and a figure painted later covers one
// painted earlier. So a piece on a "visible" square may still never be seen.
// This judge paints the position with the program's own painter, once with
// and once without each piece, and counts what the piece adds to the picture.
#include "puzzle_line.h"

#include <string>
#include <vector>

namespace zorbly {

// The piece drawings are rendered through Qt's GUI classes, which want an
// application object: made once, on the offscreen platform unless another
// is asked for, with only the toolkit's critical messages shown.
void EnsureGuiApplication();

// Installs the painter's judge for every later PlayOutLine (and so for
// check, import and compose). False, and why, when the piece pictures cannot
// be read.
bool InstallPainterJudge(std::string *error = nullptr);

// Pixels of the piece on (rank, file) that the painted picture shows, and
// how many it shows when it stands alone on a middle square of the board.
struct PieceVisibility {
    int shown = 0;
    int whole = 0;
};
PieceVisibility MeasurePiece(const Board &board, int rank, int file);

} // namespace zorbly
