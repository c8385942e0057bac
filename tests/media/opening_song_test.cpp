// The opening-song window's steps, against a player that only records them.
#include "media/frm_opening_song.h"
#include "platform/data_folder.h"
#include "qt_print.h"
#include "recording_video_player.h"
#include "widgets/activation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zorbly {
namespace {

class OpeningSongTest : public testing::Test {
protected:
    void SetUp() override {
        m_oldFolder = QDir::currentPath();
        ASSERT_TRUE(m_folder.isValid());
        QDir::setCurrent(m_folder.path());
        m_hub.setWindowTitle(QStringLiteral("hub"));
        m_hub.resize(200, 100);
        m_hub.show();
        activate(&m_hub);
    }
    void TearDown() override {
        m_song.reset();
        QDir::setCurrent(m_oldFolder);
    }

    // qWaitForWindowActive() says yes for a window whose owner is active
    // before the window has had its own WindowActivate.
    static bool waitActive(QWidget *window) {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }
    static void activate(QWidget *window) {
        window->activateWindow();
        ASSERT_TRUE(waitActive(window));
    }

    QStringList playSequence() const {
        return {QStringLiteral("stop"), QStringLiteral("close"),
                QStringLiteral("open %1 in videoArea").arg(OpeningSongFile()),
                QStringLiteral("play")};
    }
    // What was sent since the last call.
    QStringList sent() {
        QStringList fresh = *m_log;
        m_log->clear();
        return fresh;
    }

    std::shared_ptr<QStringList> m_log = std::make_shared<QStringList>();
    std::unique_ptr<OpeningSong> m_song = std::make_unique<OpeningSong>(
        [log = m_log] { return std::make_unique<RecordingVideoPlayer>(log); });
    QWidget m_hub;
    QTemporaryDir m_folder;
    QString m_oldFolder;
};

TEST_F(OpeningSongTest, ShowingTheWindowStartsTheClipAndTheHubStaysFree) {
    frmOpeningSong *window = m_song->show(&m_hub);
    ASSERT_TRUE(waitActive(window));
    EXPECT_EQ(sent(), playSequence());
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(m_hub.isEnabled());
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
}

TEST_F(OpeningSongTest, EveryReturnToTheWindowAndEveryPlayClickStartsOver) {
    frmOpeningSong *window = m_song->show(&m_hub);
    ASSERT_TRUE(waitActive(window));
    sent();

    // Clicking into the hub and back into the video window.
    activate(&m_hub);
    EXPECT_TRUE(sent().isEmpty());
    activate(window);
    EXPECT_EQ(sent(), playSequence());

    // The play button, twice in a row.
    QTest::mouseClick(window->cmdPlay, Qt::LeftButton);
    QTest::mouseClick(window->cmdPlay, Qt::LeftButton);
    EXPECT_EQ(sent(), playSequence() + playSequence());

    // The hub's button while the window is open: the hub is active first.
    activate(&m_hub);
    EXPECT_EQ(m_song->show(&m_hub), window);
    ASSERT_TRUE(waitActive(window));
    EXPECT_EQ(sent(), playSequence());
}

TEST_F(OpeningSongTest, EndStopsTheClipAndHidesTheWindow) {
    frmOpeningSong *window = m_song->show(&m_hub);
    ASSERT_TRUE(waitActive(window));
    sent();

    QTest::mouseClick(window->cmdEnd, Qt::LeftButton);
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(sent(), QStringList{QStringLiteral("stop")});

    // Shown again by the hub's button: the same window, the clip over again.
    activate(&m_hub);
    EXPECT_EQ(m_song->show(&m_hub), window);
    ASSERT_TRUE(waitActive(window));
    EXPECT_EQ(sent(), playSequence());
}

TEST_F(OpeningSongTest, CloseBoxUnloadsSilentlyAndTheNextShowLoadsAgain) {
    QPointer<frmOpeningSong> window = m_song->show(&m_hub);
    ASSERT_TRUE(waitActive(window));
    sent();

    window->close();
    // Only the end of the window object speaks, and only "close all".
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
    EXPECT_EQ(sent(), QStringList{QStringLiteral("close all")});
    EXPECT_EQ(m_song->window(), nullptr);

    frmOpeningSong *again = m_song->show(&m_hub);
    ASSERT_TRUE(waitActive(again));
    EXPECT_EQ(sent(), playSequence());
}

TEST_F(OpeningSongTest, DestroyingTheWindowClosesEverything) {
    frmOpeningSong *window = m_song->show(&m_hub);
    ASSERT_TRUE(waitActive(window));
    sent();
    m_song.reset();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("close all")});
}

TEST_F(OpeningSongTest, AnActivationTheProgramDoesNotCountPlaysNothing) {
    m_song->setActivationFilter([](QWidget *) { return false; });
    frmOpeningSong *window = m_song->show(&m_hub);
    ASSERT_TRUE(waitActive(window));
    EXPECT_TRUE(sent().isEmpty());
    QTest::mouseClick(window->cmdPlay, Qt::LeftButton);
    EXPECT_EQ(sent(), playSequence());
}

// The filter the hub gives the window: the program's own count of its active
// window. Coming back from a window that is not one of the program's own (a
// message box) or from another program is no new activation.
TEST_F(OpeningSongTest, WithTheProgramsFilterOnlyANewActiveWindowStartsOver) {
    FormActivation::reset();
    m_song->setActivationFilter([](QWidget *w) { return FormActivation::isNewActivation(w); });
    frmOpeningSong *window = m_song->show(&m_hub);
    ASSERT_TRUE(waitActive(window));
    EXPECT_EQ(sent(), playSequence());
    EXPECT_EQ(FormActivation::activeForm(), window);

    // Back from another program: the window gets WindowActivate again, but it
    // never stopped being the program's active window.
    QEvent again(QEvent::WindowActivate);
    QApplication::sendEvent(window, &again);
    EXPECT_TRUE(sent().isEmpty());

    // The plain hub stands in for a message box here: not one of ours.
    activate(&m_hub);
    activate(window);
    EXPECT_TRUE(sent().isEmpty());

    // Once it counts as one of the program's windows, coming back from it
    // starts the clip over.
    FormActivation::watch(&m_hub);
    activate(&m_hub);
    EXPECT_EQ(FormActivation::activeForm(), &m_hub);
    activate(window);
    EXPECT_EQ(sent(), playSequence());
    FormActivation::reset();
}

TEST_F(OpeningSongTest, ClipInTheStartFolderWinsOverTheInstalledOne) {
    EXPECT_EQ(OpeningSongFile(), DataFolder() + QStringLiteral("/video/OPENDATA.AVI"));
    QFile clip(m_folder.filePath(QStringLiteral("OPENDATA.AVI")));
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    clip.close();
    EXPECT_EQ(OpeningSongFile(), QFileInfo(clip).absoluteFilePath());

    frmOpeningSong *window = m_song->show(&m_hub);
    ASSERT_TRUE(waitActive(window));
    EXPECT_EQ(sent().value(2), QStringLiteral("open %1 in videoArea").arg(clip.fileName()));
}

TEST_F(OpeningSongTest, Layout) {
    frmOpeningSong *window = m_song->show(&m_hub);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Opening Song"));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(255, 0, 0));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // 15 twips to the pixel.
    EXPECT_EQ(window->cmdPlay->geometry(), QRect(8, 408, 77, 53));
    EXPECT_EQ(window->cmdEnd->geometry(), QRect(92, 408, 69, 53));
    EXPECT_EQ(window->width(), 713);
    EXPECT_GE(window->height(), window->cmdEnd->geometry().bottom());
    // The clip has the whole width above the buttons.
    EXPECT_EQ(window->videoArea()->geometry(), QRect(0, 0, 713, 404));
    // In the middle of the screen.
    const QPoint middle = window->screen()->availableGeometry().center();
    EXPECT_LE((window->frameGeometry().center() - middle).manhattanLength(), 2);
}

} // namespace
} // namespace zorbly
