// The grown-ups' switches as the windows and the program follow them.
// The lock: every way out and every grown-up's menu asks the shell first and
// does nothing when refused; the child's own buttons never ask; the program
// asks the gate only while locked (--kiosk or the corner's switch), one gate
// at a time. Sound: the music and effects switches and --mute decide which
// clips are heard, and a change in the corner counts at once.
#include "app/application.h"
#include "app/board_widget.h"
#include "app/frm_about.h"
#include "app/frm_get_speed.h"
#include "app/frm_splash.h"
#include "app/lock.h"
#include "children/gate.h"
#include "corner/gate_dialog.h"
#include "media/qt_video_player.h"
#include "widgets/activation.h"
#include "widgets/pictures.h"
#include "window_rig.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>

namespace zorbly {
namespace {

class CountingHub : public frmCheese {
public:
    using frmCheese::frmCheese;
    int feedbackOpened = 0;

protected:
    void openFeedback() override { ++feedbackOpened; }
};

// Answers every modal window that comes up: the gate with the right answer
// or Cancel, any other dialog with its close box. Notes each one's class.
class ModalWatch {
public:
    explicit ModalWatch(bool rightAnswer = false) {
        QObject::connect(&m_timer, &QTimer::timeout, [this, rightAnswer] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            seen << modal->metaObject()->className();
            if (auto *gate = qobject_cast<GateDialog *>(modal)) {
                if (!rightAnswer) {
                    gate->cmdCancel->click();
                    return;
                }
                const std::string question = gate->lblQuestion->text().toStdString();
                for (int n = 21; n <= 99; ++n) {
                    const std::string words = NumberInWords(n);
                    if (!words.empty() && question.find(" " + words + " ") != std::string::npos)
                        gate->txtAnswer->setText(QString::number(n));
                }
                gate->cmdOK->click();
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                dialog->reject();
            }
        });
        m_timer.start(10);
    }
    QStringList seen;

private:
    QTimer m_timer;
};

// A throw-away home with the settings file's text.
struct Home {
    QTemporaryDir dir;
    explicit Home(const QByteArray &ini = {}) {
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
        QDir().mkpath(dir.filePath("config/zorbly-chess"));
        QFile file(dir.filePath("config/zorbly-chess/Zorbly.ini"));
        if (file.open(QIODevice::WriteOnly))
            file.write("[Startup]\nspeed=0.0005\n" + ini);
    }
};

} // namespace

class GrownUpTest : public QObject {
    Q_OBJECT

private slots:
    void init() { FormActivation::reset(); }

    // Each guarded step, refused and allowed: refused it leaves no trace,
    // allowed it does what it always did; either way it asked once, over
    // its own window.
    void guardedStepsAskFirst() {
        struct Windows {
            WindowRig &rig;
            CountingHub &hub;
            frmPickPiece &play;
            QStringList modals;
        };
        const struct {
            const char *name;
            bool hub;
            std::function<void(Windows &)> run;
            std::function<bool(Windows &)> happened;
        } steps[] = {
            {"hub Exit", true, [](Windows &w) { w.hub.mnuExit->trigger(); },
             [](Windows &w) { return w.rig.shell.ends == 1; }},
            {"hub close", true, [](Windows &w) { w.hub.close(); },
             [](Windows &w) { return w.rig.shell.ends == 1 && !w.hub.isVisible(); }},
            {"hub close box", true, [](Windows &w) { w.hub.windowHandle()->close(); },
             [](Windows &w) { return w.rig.shell.ends == 1 && !w.hub.isVisible(); }},
            {"hub FeedBack", true, [](Windows &w) { w.hub.mnuRegister->trigger(); },
             [](Windows &w) { return w.hub.feedbackOpened == 1; }},
            {"play Exit", false, [](Windows &w) { w.play.mnuExit->trigger(); },
             [](Windows &w) { return w.rig.shell.ends == 1; }},
            {"play close", false, [](Windows &w) { w.play.close(); },
             [](Windows &w) { return w.rig.shell.ends == 1 && !w.play.isVisible(); }},
            {"play close box", false, [](Windows &w) { w.play.windowHandle()->close(); },
             [](Windows &w) { return w.rig.shell.ends == 1 && !w.play.isVisible(); }},
            {"play Reset", false, [](Windows &w) { w.play.mnuReset->trigger(); },
             [](Windows &w) { return w.rig.dialogs.questions().size() == 1; }},
            {"play Speed", false,
             [](Windows &w) {
                 ModalWatch watch;
                 w.play.mnuSpeed->trigger();
                 w.modals = watch.seen;
             },
             [](Windows &w) { return w.modals == QStringList{"zorbly::frmGetSpeed"}; }},
        };
        for (const bool allows : {false, true}) {
            for (const auto &step : steps) {
                WindowRig rig;
                auto hub = rig.make<CountingHub>();
                auto play = rig.make<frmPickPiece>();
                QWidget *window = step.hub ? static_cast<QWidget *>(hub.get()) : play.get();
                window->show();
                QVERIFY(QTest::qWaitForWindowExposed(window));
                rig.shell.allows = allows;
                Windows w{rig, *hub, *play, {}};
                step.run(w);
                QVERIFY2(step.happened(w) == allows, step.name);
                QVERIFY2(rig.shell.asked == std::vector<QWidget *>{window}, step.name);
                if (!allows) {
                    QVERIFY2(window->isVisible(), step.name);
                    QCOMPARE(rig.shell.ends, 0);
                }
            }
        }
    }

    // What the child does never asks, even with every ask refused.
    void theChildsOwnButtonsNeverAsk() {
        WindowRig rig;
        rig.shell.allows = false;
        auto hub = rig.make<CountingHub>();
        auto play = rig.make<frmPickPiece>();
        ShowActive(play.get());
        QTest::mouseClick(play->PicBoard(), Qt::LeftButton, {}, QPoint(5 * 92 + 46, 46));
        play->cmdShowMe->click();
        QTest::keyClick(play->PicBoard(), Qt::Key_Down);
        QTest::keyClick(play->PicBoard(), Qt::Key_Return);
        QTest::keyClick(play.get(), Qt::Key_S);
        {
            ModalWatch watch;
            play->about->trigger();
            QCOMPARE(watch.seen, QStringList{"zorbly::frmAbout"});
        }
        QTest::mouseClick(play->Picture3, Qt::LeftButton, {}, QPoint(50, 30));
        hub->cmdPickPiece->click();
        hub->Command1->click(); // the Setup Song
        QCOMPARE(play->game().TryCount, 2);
        QVERIFY(!play->isVisible());
        QCOMPARE(rig.shell.playShown, 1);
        QVERIFY(rig.shell.asked.empty());
    }

    void lockedByTheOptionOrTheSwitch() {
        const struct {
            bool kiosk;
            const char *ini;
            bool locked;
        } cases[] = {
            {false, "", false},
            {false, "[Corner]\nlock=0\n", false},
            {false, "[Corner]\nlock=1\n", true},
            {false, "[Corner]\nlock=yes\n", false}, // unreadable: the default, off
            {true, "", true},
            {true, "[Corner]\nlock=0\n", true},
        };
        for (const auto &c : cases) {
            const Home home(c.ini);
            StartOptions options;
            options.kiosk = c.kiosk;
            Application program(options);
            // A locked program fills the screen.
            QCOMPARE(program.options().fullScreen, c.locked);
            {
                ModalWatch cancel;
                QCOMPARE(program.grownUpAllows(nullptr), !c.locked);
                QCOMPARE(cancel.seen.size(), c.locked ? 1 : 0);
            }
            if (c.locked) {
                ModalWatch rightAnswer(true);
                QVERIFY(program.grownUpAllows(nullptr));
                QCOMPARE(rightAnswer.seen, QStringList{"zorbly::GateDialog"});
            }
        }
    }

    void theLockCountsAsSoonAsTheSwitchChanges() {
        const Home home;
        Application program;
        QVERIFY(program.grownUpAllows(nullptr));
        {
            QFile file(home.dir.filePath("config/zorbly-chess/Zorbly.ini"));
            QVERIFY(file.open(QIODevice::Append));
            file.write("[Corner]\nlock=1\n");
        }
        ModalWatch cancel;
        QVERIFY(!program.grownUpAllows(nullptr));
        QCOMPARE(cancel.seen, QStringList{"zorbly::GateDialog"});
    }

    void oneGateAtATime() {
        int asks = 0;
        bool inner = true;
        GrownUpGate *self = nullptr;
        GrownUpGate gate([&](QWidget *) {
            ++asks;
            // A second way out tried while the gate is up.
            inner = self->allows(nullptr);
            return true;
        });
        self = &gate;
        QVERIFY(gate.allows(nullptr));
        QCOMPARE(asks, 1);
        QVERIFY(!inner);
        QVERIFY(!gate.open());
        QVERIFY(gate.allows(nullptr)); // and the next one asks again
        QCOMPARE(asks, 2);
    }

    // The splash's Quit and the window manager's close ask; the program's
    // own closing of the splash on Start does not.
    void lockedSplash() {
        const Home home;
        StartOptions options;
        options.kiosk = true;
        Application program(options);
        program.start();
        frmSplash *splash = program.splash();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        ModalWatch cancel;
        splash->windowHandle()->close();
        splash->cmdQuit->click();
        QCOMPARE(cancel.seen, (QStringList{"zorbly::GateDialog", "zorbly::GateDialog"}));
        QVERIFY(splash->isVisible());
        splash->cmdStart->click();
        QVERIFY(program.hub() && program.hub()->isVisible());
        QVERIFY(!splash->isVisible());
        QCOMPARE(cancel.seen.size(), 2);
    }

    void soundSwitchesDecideWhatIsHeard() {
        const struct {
            bool mute;
            const char *ini;
            qreal song, effect; // the volumes of a Setup Song and a clap
        } cases[] = {
            {false, "", 1, 1},
            {false, "[Corner]\nmusic=0\n", 0, 1},
            {false, "[Corner]\neffects=0\n", 1, 0},
            {true, "[Corner]\nmusic=1\neffects=1\n", 0, 0},
        };
        for (const auto &c : cases) {
            const Home home(c.ini);
            StartOptions options;
            options.mute = c.mute;
            Application program(options);
            QtClipPlayer &clips = program.clipPlayer();
            clips.play("Clap");
            clips.play("SetupSong");
            // A silenced song still takes the clap's place.
            QCOMPARE(clips.currentClip(), QStringLiteral("SetupSong"));
            QCOMPARE(clips.currentVolume(), c.song);
            clips.play("Clap");
            QCOMPARE(clips.currentVolume(), c.effect);
            // The Opening Song is music.
            QCOMPARE(QtVideoPlayer().soundOn(), c.song == 1);
        }
    }

    void soundSwitchesCountAsSoonAsTheCornerChangesThem() {
        const Home home;
        Application program;
        QtClipPlayer &clips = program.clipPlayer();
        QtVideoPlayer video;
        clips.play("SetupSong");
        QCOMPARE(clips.currentVolume(), 1.0);
        {
            QFile file(home.dir.filePath("config/zorbly-chess/Zorbly.ini"));
            QVERIFY(file.open(QIODevice::Append));
            file.write("[Corner]\nmusic=0\n");
        }
        QCOMPARE(clips.currentVolume(), 1.0); // until the corner says so
        program.cornerSettingsChanged();
        QCOMPARE(clips.currentVolume(), 0.0); // the song sounding falls silent
        QVERIFY(!video.soundOn());
        clips.play("Chimes");
        QCOMPARE(clips.currentVolume(), 1.0);
        QtVideoPlayer::setSoundOn(true);
    }
};

} // namespace zorbly

QTEST_MAIN(zorbly::GrownUpTest)
#include "grown_up_test.moc"
