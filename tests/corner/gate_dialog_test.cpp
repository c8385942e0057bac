// The gate as a window: a wrong answer asks again with a new number, the
// right one lets the grown-up in, Cancel keeps them out.
#include "corner/gate_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zorbly {

class GateDialogTest : public QObject {
    Q_OBJECT
private slots:
    void wrongAnswersAskAgainAndTheRightOneLetsIn() {
        Gate gate(47);
        GateDialog dialog(gate);
        dialog.show();
        const QString first = dialog.lblQuestion->text();
        QVERIFY(first.startsWith("Type the number "));
        QCOMPARE(first, QString::fromStdString(gate.question()));

        for (const QString &wrong : {QString("forty-seven"), QString::number(gate.number() + 1),
                                     QString(""), QString("0") + QString::number(gate.number())}) {
            const QString asked = dialog.lblQuestion->text();
            QTest::keyClicks(dialog.txtAnswer, wrong);
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
            QVERIFY2(dialog.isVisible(), qPrintable(wrong));
            QVERIFY(dialog.lblWrong->isVisible());
            QVERIFY(dialog.txtAnswer->text().isEmpty());
            QVERIFY2(dialog.lblQuestion->text() != asked, "a new number after a wrong answer");
        }

        QTest::keyClicks(dialog.txtAnswer, QString::number(gate.number()));
        QTest::keyClick(dialog.txtAnswer, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    void cancelKeepsThemOut() {
        Gate gate(5);
        GateDialog dialog(gate);
        dialog.show();
        QTest::keyClicks(dialog.txtAnswer, QString::number(gate.number()));
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

int RunGateDialogTests(int argc, char **argv) {
    GateDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace zorbly
#include "gate_dialog_test.moc"
