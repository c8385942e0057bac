#pragma once
// Windows made bigger for the screen: full screen, or scaled up when the
// program's windows would be small on a big screen. The window's whole
// content is scaled uniformly and centred on the window's own ground; the
// widgets inside keep their own sizes and coordinates, so every click and
// every picture means what it means at the usual size.
//
// How: the content is moved onto a graphics scene shown by a view that fills
// the window, with the scale as the view's transform. Text and SVG pictures
// are drawn at the scaled size, so they stay sharp; pictures kept in pixels
// (the boards) are scaled smoothly as they are shown; mouse positions are
// mapped back into the widgets' own coordinates by the view. The window
// itself stays the window (its title, activation, closing and the dialogs
// over it are unchanged), and with no scaling nothing is touched at all.
#include <QSize>

#include <functional>

class QWidget;

namespace zorbly {

// The largest factor with which content fits into area (both whole).
double FittingFactor(QSize content, QSize area);

// The factor for scaling up at start: 1 when a window of windowHeight is at
// least a third of screen's height; otherwise the smallest whole factor that
// makes it so, but never more than lets a window of windowSize fit into
// screen (the free area), and never below 1.
double ScaleUpFactor(QSize windowSize, QSize screen, int screenHeight);

// The program's choice, made once at start.
struct WindowScaling {
    bool fullScreen = false; // every window fills its screen
    double factor = 1.0;     // otherwise every window is this much bigger
};
void SetWindowScaling(WindowScaling scaling);
const WindowScaling &CurrentWindowScaling();

// Applies the program's choice to a window that has its content and its
// usual size and is not shown yet: nothing when neither full screen nor a
// factor above 1 applies. A QMainWindow keeps its menu bar on the scaled
// content; another window's layout or placed children go onto it whole.
void FitWindow(QWidget *window);
// The same with a choice of its own (tests).
void FitWindow(QWidget *window, const WindowScaling &scaling);

// Applies a changed choice to a window that may be on the screen already
// (the grown-ups' full-screen switch): full screen fits it, if it was not,
// and fills the screen; out of full screen it shows at its usual size again,
// or scaled up by the choice's factor.
void RefitWindow(QWidget *window, const WindowScaling &scaling);

// A fitted window's own paint event no longer runs (the view covers it):
// then runs once, soon after the view has first drawn its content. False
// (and then is dropped) for a window that was not fitted.
bool WhenFirstDrawn(QWidget *window, std::function<void()> then);

// The factor a fitted window's content is shown at now (1 for any other).
double ShownFactor(const QWidget *window);

} // namespace zorbly
