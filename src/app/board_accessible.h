#pragma once
// What a screen reader sees of a board that takes answers: the board, and
// inside it one button per shown square, named for what stands on it
// ("white queen, d8", "empty, c5"). Pressing a square's button clicks the
// square, and the keyboard cursor's square is the one with the focus.
class QAccessibleInterface;

namespace zorbly {

class BoardWidget;

// Installs the board's accessibility factory; once per program, any call
// after the first does nothing.
void InstallBoardAccessibility();

// Tells a listening screen reader that the cursor now stands on another
// square (nothing when none listens).
void TellCursorMoved(BoardWidget *board);

} // namespace zorbly
