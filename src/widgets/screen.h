#pragma once
// Placing a window in the middle of a screen's free area (the screen less
// its panels). `screen` null means the screen the window is on, else the
// primary one; with no screen at all the window stays where it is.
class QScreen;
class QWidget;

namespace zorbly {

// The whole window, frame and all, is centred. Before a window is first
// shown its frame is not known yet, so it is its client area that is
// centred and the frame goes round it.
void CentreOnScreen(QWidget *window, const QScreen *screen = nullptr);

// The client area is centred and the frame goes round it, however big the
// frame is: for windows whose stored place is their client area.
void CentreClientOnScreen(QWidget *window, const QScreen *screen = nullptr);

} // namespace zorbly
