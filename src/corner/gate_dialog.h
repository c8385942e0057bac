#pragma once
// The grown-ups' gate as a window: the question, a box for the answer, and
// OK and Cancel. A wrong answer asks a new question; only the right one
// lets the grown-up in.
#include "children/gate.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zorbly {

class GateDialog : public QDialog {
    Q_OBJECT
public:
    GateDialog(Gate &gate, QWidget *parent = nullptr);

    QLabel *lblQuestion = nullptr;
    QLineEdit *txtAnswer = nullptr;
    QLabel *lblWrong = nullptr; // shown after a wrong answer
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void tryAnswer();
    void askAgain();

    Gate &m_gate;
};

// Asks the gate's question over parent (a new number each time) and
// waits; true when the grown-up gave the right answer, false when they
// cancelled or closed it.
bool AskGrownUp(QWidget *parent);

} // namespace zorbly
