/*
 * Picks the screen to use, then moves a rectangle's centre onto the centre of that screen's
 * available area, once for the window with its frame and once for the client area alone.
 */
#include "widgets/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zorbly {

namespace {
const QScreen *ScreenFor(const QWidget *window, const QScreen *screen) {
    if (screen)
        return screen;
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}
} // namespace

void CentreOnScreen(QWidget *window, const QScreen *screen) {
    screen = ScreenFor(window, screen);
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    // For a window, move() places the frame's corner, whereas setGeometry() places the client
    // area, so each is given the matching rectangle.
    window->move(frame.topLeft());
}

void CentreClientOnScreen(QWidget *window, const QScreen *screen) {
    screen = ScreenFor(window, screen);
    if (!screen)
        return;
    QRect place = window->geometry();
    place.moveCenter(screen->availableGeometry().center());
    window->setGeometry(place);
}

} // namespace zorbly
