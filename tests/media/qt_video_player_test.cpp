// The real player on a real clip: frames reach the window, the play button
// starts the clip over, and a clip that is missing or broken leaves the red
// window as it was.
#include "build_paths.h"
#include "media/frm_opening_song.h"
#include "media/qt_video_player.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVideoWidget>

#include <gtest/gtest.h>

namespace zorbly {
namespace {

// 2 s of a 320 x 240 test picture at 15 frames a second, MJPEG with PCM
// sound (made by tests/data/media/make-test-clip.sh).
const QString kTestClip = QStringLiteral(ZORBLY_TEST_DATA "/media/test.avi");

bool allRed(const QImage &image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(255, 0, 0))
                return false;
    return true;
}

class QtVideoPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        m_oldFolder = QDir::currentPath();
        ASSERT_TRUE(m_folder.isValid());
        QDir::setCurrent(m_folder.path());
    }
    void TearDown() override {
        delete m_window;
        QDir::setCurrent(m_oldFolder);
    }

    void putClip(const QByteArray &bytes) {
        QFile clip(QStringLiteral("OPENDATA.AVI"));
        ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
        clip.write(bytes);
    }

    QtVideoPlayer *showWindow() {
        auto player = std::make_unique<QtVideoPlayer>();
        QtVideoPlayer *raw = player.get();
        m_window = new frmOpeningSong(std::move(player));
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window));
        return raw;
    }

    QTemporaryDir m_folder;
    QString m_oldFolder;
    QPointer<frmOpeningSong> m_window;
};

// The Opening Song is music: the switch silences every player there is and
// every one made later, and the picture plays the same.
TEST_F(QtVideoPlayerTest, SoundSwitchReachesEveryPlayer) {
    QtVideoPlayer before;
    EXPECT_TRUE(before.soundOn());
    QtVideoPlayer::setSoundOn(false);
    QtVideoPlayer after;
    EXPECT_FALSE(before.soundOn());
    EXPECT_FALSE(after.soundOn());
    QFile source(kTestClip);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    putClip(source.readAll());
    QtVideoPlayer *shown = showWindow();
    EXPECT_FALSE(shown->soundOn());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->framesShown() > 0; }, 10000));
    QtVideoPlayer::setSoundOn(true);
    EXPECT_TRUE(before.soundOn());
    EXPECT_TRUE(shown->soundOn());
}

TEST_F(QtVideoPlayerTest, ClipPlaysInsideTheWindowAndRestartsFromTheTop) {
    QFile source(kTestClip);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    putClip(source.readAll());

    // The first clip of a run plays as well as any later one.
    QElapsedTimer firstStart;
    firstStart.start();
    QtVideoPlayer *player = showWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->framesShown() >= 10; }, 5000))
        << "frames: " << player->framesShown();
    // What the start and two thirds of a second of the clip took here.
    const qint64 startCost = firstStart.elapsed();

    // 4:3 in a 713 x 404 area: full height, centred across.
    QVideoWidget *picture = player->videoWidget();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->parentWidget(), m_window->videoArea());
    EXPECT_EQ(picture->geometry().height(), 404);
    EXPECT_NEAR(picture->geometry().width(), 404 * 4 / 3, 1);
    EXPECT_NEAR(picture->geometry().center().x(), 713 / 2, 1);

    ASSERT_TRUE(QTest::qWaitFor([&] { return player->mediaPlayer().position() > 800; }, 3000));
    QTest::mouseClick(m_window->cmdPlay, Qt::LeftButton);
    EXPECT_LT(player->mediaPlayer().position(), 300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->framesShown() >= 5; }, 5000));
    EXPECT_NE(player->videoWidget(), picture) << "the clip was not opened afresh";

    // The clip stops at its end and stays there: its 2 s, and the start
    // again, which a busy machine makes slow.
    const int endLimit = static_cast<int>(qMax<qint64>(5000, 2000 + 4 * startCost));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return player->mediaPlayer().mediaStatus() == QMediaPlayer::EndOfMedia; }, endLimit))
        << "start " << startCost << " ms, waited " << endLimit << " ms";
}

TEST_F(QtVideoPlayerTest, EndSilencesTheClip) {
    QFile source(kTestClip);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    putClip(source.readAll());

    QtVideoPlayer *player = showWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->framesShown() >= 3; }, 5000));
    QTest::mouseClick(m_window->cmdEnd, Qt::LeftButton);
    EXPECT_TRUE(m_window->isHidden());
    EXPECT_EQ(player->mediaPlayer().playbackState(), QMediaPlayer::StoppedState);
    // Nothing moves on behind the hidden window.
    const qint64 stoppedAt = player->mediaPlayer().position();
    QTest::qWait(500);
    EXPECT_EQ(player->mediaPlayer().playbackState(), QMediaPlayer::StoppedState);
    EXPECT_EQ(player->mediaPlayer().position(), stoppedAt);
}

TEST_F(QtVideoPlayerTest, BrokenClipLeavesTheRedWindow) {
    putClip(QByteArray("RIFF\x10\0\0\0AVI LIST", 16) + QByteArray(4000, 'x'));
    QtVideoPlayer *player = showWindow();
    // The picture is on the screen while it gets ready to draw, at most
    // kReadyWaitMs; then the clip fails.
    QTest::qWait(QtVideoPlayer::kReadyWaitMs + 500);
    EXPECT_EQ(player->framesShown(), 0);
    EXPECT_TRUE(!player->videoWidget() || player->videoWidget()->isHidden());
    EXPECT_TRUE(allRed(m_window->videoArea()->grab().toImage()));
    EXPECT_TRUE(m_window->cmdPlay->isVisible());
    QTest::mouseClick(m_window->cmdPlay, Qt::LeftButton);
    QTest::qWait(300);
    EXPECT_TRUE(allRed(m_window->videoArea()->grab().toImage()));
}

TEST_F(QtVideoPlayerTest, MissingClipOpensNothing) {
    QWidget area;
    area.resize(320, 200);
    QtVideoPlayer player;
    player.open(m_folder.filePath(QStringLiteral("OPENDATA.AVI")), &area);
    player.play();
    EXPECT_EQ(player.videoWidget(), nullptr);
    EXPECT_EQ(player.mediaPlayer().playbackState(), QMediaPlayer::StoppedState);
    player.stop();
    player.close();
    player.closeAll();
    EXPECT_TRUE(area.findChildren<QWidget *>().isEmpty());
}

} // namespace
} // namespace zorbly
