#include "app/lock.h"

#include "app/shell.h"
#include "corner/gate_dialog.h"
#include "settings/settings.h"

#include <QCloseEvent>
#include <QObject>
#include <QWidget>

namespace zorbly {

bool Locked(bool kioskOption, SettingsStore &settings) {
    return kioskOption || ReadSwitch(settings, LockSetting);
}

GrownUpGate::GrownUpGate(Ask ask) : m_ask(ask ? std::move(ask) : Ask(&AskGrownUp)) {}

bool GrownUpGate::allows(QWidget *over) {
    if (m_open)
        return false;
    m_open = true;
    const bool yes = m_ask(over);
    m_open = false;
    return yes;
}

namespace {

// Set on the window while the program closes it itself.
constexpr const char *kProgramCloses = "zorblyProgramCloses";

class CloseAsker : public QObject {
public:
    CloseAsker(QWidget *window, Shell &shell) : QObject(window), m_shell(shell) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Close && !watched->property(kProgramCloses).toBool() &&
            !m_shell.grownUpAllows(static_cast<QWidget *>(watched))) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    Shell &m_shell;
};

} // namespace

void AskBeforeClosing(QWidget *window, Shell &shell) {
    window->installEventFilter(new CloseAsker(window, shell));
}

void CloseWithoutAsking(QWidget *window) {
    window->setProperty(kProgramCloses, true);
    window->close();
    window->setProperty(kProgramCloses, false);
}

} // namespace zorbly
