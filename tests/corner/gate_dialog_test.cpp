// The gate as a window: a wrong answer asks again with a new number, the
// right one lets the grown-up in, Cancel keeps them out, and after a few
// misses in a row it waits before it asks again.
#include "corner/gate_dialog.h"
#include "support/fakes.h"

#include <QApplication>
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
        FakeClock clock;
        GateDialog dialog(gate, clock);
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
            // Past any wait the gate began.
            clock.advance(kLongestWait);
            QTRY_VERIFY(dialog.cmdOK->isEnabled());
        }

        QTest::keyClicks(dialog.txtAnswer, QString::number(gate.number()));
        QTest::keyClick(dialog.txtAnswer, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    void cancelKeepsThemOut() {
        Gate gate(5);
        FakeClock clock;
        GateDialog dialog(gate, clock);
        dialog.show();
        QTest::keyClicks(dialog.txtAnswer, QString::number(gate.number()));
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // Three misses in a row: the question goes, the box and OK are off and
    // even the right digits are refused; when the clock has moved on by the
    // wait, a new question comes. A new gate window does not end a wait.
    void afterThreeMissesTheGateWaitsBeforeAskingAgain() {
        Gate gate(9);
        FakeClock clock(100.0);
        auto miss = [&](GateDialog &dialog) {
            QTest::keyClicks(dialog.txtAnswer, QString::number(gate.number() + 1));
            QTest::keyClick(dialog.txtAnswer, Qt::Key_Return);
        };
        {
            GateDialog dialog(gate, clock);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            miss(dialog);
            miss(dialog);
            QVERIFY(dialog.cmdOK->isEnabled());
            QVERIFY(dialog.lblWait->isHidden());
            miss(dialog);
            QVERIFY(!dialog.cmdOK->isEnabled());
            QVERIFY(!dialog.txtAnswer->isEnabled());
            QVERIFY(dialog.lblQuestion->isHidden());
            QVERIFY(!dialog.lblWait->isHidden());
            QCOMPARE(gate.answer(std::to_string(gate.number()), clock.seconds()),
                     Gate::Reply::Wait);
            // Keys typed meanwhile leave the gate up and waiting.
            QVERIFY(QApplication::focusWidget());
            QTest::keyClicks(QApplication::focusWidget(), "12");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QVERIFY(!dialog.cmdOK->isEnabled());
            dialog.reject();
        }
        GateDialog again(gate, clock);
        again.show();
        QVERIFY2(!again.cmdOK->isEnabled(), "closing the gate ends no wait");
        const QString hidden = again.lblQuestion->text();
        clock.advance(kFirstWait - 0.5);
        QTest::qWait(450); // two looks at the clock: still waiting
        QVERIFY(!again.cmdOK->isEnabled());
        clock.advance(0.5);
        QTRY_VERIFY(again.cmdOK->isEnabled());
        QVERIFY(again.txtAnswer->isEnabled());
        QVERIFY(!again.lblQuestion->isHidden());
        QVERIFY(again.lblWait->isHidden());
        QVERIFY(again.lblQuestion->text() != hidden);
        QTest::keyClicks(again.txtAnswer, QString::number(gate.number()));
        QTest::keyClick(again.txtAnswer, Qt::Key_Return);
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QCOMPARE(gate.missesInARow(), 0);
    }
};

int RunGateDialogTests(int argc, char **argv) {
    GateDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace zorbly
#include "gate_dialog_test.moc"
