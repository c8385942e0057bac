#include "corner/gate_dialog.h"

#include "platform/qt_clock.h"
#include "widgets/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <random>

namespace zorbly {

GateDialog::GateDialog(Gate &gate, const Clock &clock, QWidget *parent)
    : QDialog(parent), m_gate(gate), m_clock(clock) {
    setWindowTitle(tr("For grown-ups"));
    setModal(true);
    setFont(SansFont(12, false));

    lblQuestion = new QLabel(this);
    lblQuestion->setFont(SansFont(14, true));
    lblQuestion->setWordWrap(true);
    txtAnswer = new QLineEdit(this);
    txtAnswer->setMaxLength(8);
    lblWrong = new QLabel(tr("Not quite. Here is another one."), this);
    lblWrong->setVisible(false);
    lblWait = new QLabel(tr("Please wait a moment before the next question."), this);
    lblWait->setVisible(false);
    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    // Return answers, and only with OK: while the gate waits (the box and
    // OK off) the focus is on Cancel, which must not take the key.
    cmdCancel->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    // The window follows its content: the line shown after a wrong answer
    // makes it taller instead of squeezing the question.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(lblQuestion);
    layout->addWidget(txtAnswer);
    layout->addWidget(lblWrong);
    layout->addWidget(lblWait);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &GateDialog::tryAnswer);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The wait is read from the clock, so a wait that began in an earlier
    // gate window still holds in this one.
    m_waitCheck.setInterval(200);
    connect(&m_waitCheck, &QTimer::timeout, this, &GateDialog::followWait);
    askAgain();
    followWait();
}

void GateDialog::followWait() {
    const bool waiting = m_gate.waitLeft(m_clock.seconds()) > 0;
    if (waiting)
        m_waitCheck.start();
    else
        m_waitCheck.stop();
    lblWait->setVisible(waiting);
    lblQuestion->setVisible(!waiting);
    txtAnswer->setEnabled(!waiting);
    cmdOK->setEnabled(!waiting);
    if (m_waiting && !waiting) {
        lblWrong->setVisible(false);
        askAgain();
    }
    m_waiting = waiting;
}

void GateDialog::askAgain() {
    m_gate.ask();
    lblQuestion->setText(QString::fromStdString(m_gate.question()));
    txtAnswer->clear();
    txtAnswer->setFocus();
}

void GateDialog::tryAnswer() {
    switch (m_gate.answer(txtAnswer->text().toStdString(), m_clock.seconds())) {
    case Gate::Reply::Right:
        accept();
        return;
    case Gate::Reply::Wrong:
        lblWrong->setVisible(true);
        askAgain();
        followWait();
        return;
    case Gate::Reply::Wait:
        txtAnswer->clear();
        followWait();
        return;
    }
}

bool AskGrownUp(QWidget *parent) {
    // One gate and one clock for the program's life: its misses count
    // across gate windows, so closing one does not end a wait.
    static Gate gate{std::random_device{}()};
    static const QtClock clock;
    GateDialog dialog(gate, clock, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace zorbly
