#pragma once
// The grown-ups' gate as a window: the question, a box for the answer, and
// OK and Cancel. A wrong answer asks a new question; only the right one
// lets the grown-up in. After a few wrong answers in a row the gate waits
// (children/gate.h): the box and OK are off, and the next question comes
// when the wait is over.
#include "children/gate.h"
#include "platform/services.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zorbly {

class GateDialog : public QDialog {
    Q_OBJECT
public:
    GateDialog(Gate &gate, const Clock &clock, QWidget *parent = nullptr);

    QLabel *lblQuestion = nullptr;
    QLineEdit *txtAnswer = nullptr;
    QLabel *lblWrong = nullptr; // shown after a wrong answer
    QLabel *lblWait = nullptr;  // shown while the gate waits
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void tryAnswer();
    void askAgain();
    // Switches the box and OK off while the gate waits; asks again after.
    void followWait();

    Gate &m_gate;
    const Clock &m_clock;
    QTimer m_waitCheck;
    bool m_waiting = false;
};

// Asks the gate's question over parent (a new number each time) and
// waits; true when the grown-up gave the right answer, false when they
// cancelled or closed it.
bool AskGrownUp(QWidget *parent);

} // namespace zorbly
