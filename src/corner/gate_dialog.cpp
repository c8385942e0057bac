#include "corner/gate_dialog.h"

#include "widgets/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <random>

namespace zorbly {

GateDialog::GateDialog(Gate &gate, QWidget *parent) : QDialog(parent), m_gate(gate) {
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
    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("Cancel"), this);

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
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &GateDialog::tryAnswer);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    askAgain();
}

void GateDialog::askAgain() {
    m_gate.ask();
    lblQuestion->setText(QString::fromStdString(m_gate.question()));
    txtAnswer->clear();
    txtAnswer->setFocus();
}

void GateDialog::tryAnswer() {
    if (m_gate.accepts(txtAnswer->text().toStdString())) {
        accept();
        return;
    }
    lblWrong->setVisible(true);
    askAgain();
}

bool AskGrownUp(QWidget *parent) {
    static Gate gate{std::random_device{}()};
    GateDialog dialog(gate, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace zorbly
