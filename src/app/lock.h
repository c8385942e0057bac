#pragma once
// The lock (kiosk) a grown-up puts on the program: the child can play, use
// Show Me, the next arrow and the songs, but every way out of the game and
// every grown-up's menu (Exit, closing a window, Reset, Speed, FeedBack)
// asks the grown-ups' gate first. A locked program also fills the screen.
#include "platform/services.h"

#include <functional>

class QWidget;

namespace zorbly {

class Shell;

// Locked by --kiosk or by the corner's lock switch, read afresh each time
// so that the corner's change counts at once.
bool Locked(bool kioskOption, SettingsStore &settings);

// The gate, one at a time: a way out tried while the gate is up (a close
// box clicked again behind it, a second Alt+F4) is refused at once rather
// than piling a second gate on the first.
class GrownUpGate {
public:
    using Ask = std::function<bool(QWidget *over)>;
    // Without an ask, the gate window (AskGrownUp).
    explicit GrownUpGate(Ask ask = {});

    bool allows(QWidget *over);
    bool open() const { return m_open; }

private:
    Ask m_ask;
    bool m_open = false;
};

// While locked() says so, the window stays up: a minimise (the window
// manager's menu, a key, "show desktop") is undone at once and the window
// raised and focused, and the window manager is not offered to minimise,
// move, resize or maximise it (on X11, the window's Motif hints; what a
// window manager lists as allowed follows them). Asked again at every
// change, so the corner's lock counts at once; LockChanged() re-reads it.
void KeepUpWhileLocked(QWidget *window, std::function<bool()> locked);
// The lock was switched on or off: every kept window follows.
void LockChanged();

// Closing the window (its close box, Alt+F4, close()) asks the shell first,
// unless the program closes it through CloseWithoutAsking.
void AskBeforeClosing(QWidget *window, Shell &shell);
void CloseWithoutAsking(QWidget *window);

} // namespace zorbly
