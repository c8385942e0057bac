#include "media/qt_video_player.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <set>

namespace zorbly {

namespace {
bool g_soundOn = true;
std::set<QAudioOutput *> g_outputs; // of every player there is
} // namespace

void QtVideoPlayer::setSoundOn(bool on) {
    g_soundOn = on;
    for (QAudioOutput *output : g_outputs)
        output->setMuted(!on);
}

QtVideoPlayer::QtVideoPlayer(QObject *parent) : QObject(parent) {
    m_audio.setMuted(!g_soundOn);
    g_outputs.insert(&m_audio);
    m_player.setAudioOutput(&m_audio);
    m_readyCheck = new QTimer(this);
    m_readyCheck->setInterval(5);
    connect(m_readyCheck, &QTimer::timeout, this, [this] { startWhenReady(); });
    connect(&m_player, &QMediaPlayer::errorOccurred, this, [this] { onError(); });
}

QtVideoPlayer::~QtVideoPlayer() {
    g_outputs.erase(&m_audio);
    close();
}

void QtVideoPlayer::stop() {
    // A stop takes the backend about 300 ms, and a stopped player has
    // nothing to stop.
    if (m_player.playbackState() != QMediaPlayer::StoppedState)
        m_player.stop();
}

void QtVideoPlayer::close() {
    m_readyCheck->stop();
    m_waiting.clear();
    m_playWhenReady = false;
    m_player.setSource(QUrl());
    m_player.setVideoOutput(nullptr);
    if (m_screen)
        m_screen->removeEventFilter(this);
    m_screen = nullptr;
    delete m_video;
    m_frameSize = QSize();
    m_frames = 0;
}

void QtVideoPlayer::open(const QString &file, QWidget *screen) {
    close();
    // Like a device that cannot open the file: nothing is open afterwards,
    // and play() has nothing to start.
    if (!QFileInfo(file).isFile())
        return;
    if (screen) {
        m_screen = screen;
        m_video = new QVideoWidget(screen);
        m_video->setAspectRatioMode(Qt::KeepAspectRatio);
        m_video->setGeometry(screen->rect());
        connect(m_video->videoSink(), &QVideoSink::videoFrameChanged, this,
                [this](const QVideoFrame &frame) { onFrame(frame); });
        m_player.setVideoOutput(m_video.data());
        screen->installEventFilter(this);
        m_video->show();
    }
    m_waiting = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    m_sinceOpen.start();
    startWhenReady();
    if (!m_waiting.isEmpty())
        m_readyCheck->start();
}

void QtVideoPlayer::startWhenReady() {
    if (m_waiting.isEmpty())
        return;
    // Drawn without the graphics card (the offscreen platform) or not drawn
    // at all, the picture is as ready as it will ever be.
    const bool software = QGuiApplication::platformName() == QLatin1String("offscreen") ||
                          QGuiApplication::platformName() == QLatin1String("minimal");
    const bool ready =
        !m_video || !m_video->isVisible() || software || m_video->videoSink()->rhi() != nullptr;
    if (!ready && m_sinceOpen.elapsed() < kReadyWaitMs)
        return;
    m_readyCheck->stop();
    // Ready to draw, the picture keeps its graphics context off the screen
    // too: it waits there for the first frame.
    if (m_video && m_frames == 0)
        m_video->hide();
    m_player.setSource(m_waiting);
    m_waiting.clear();
    if (m_playWhenReady)
        m_player.play();
    m_playWhenReady = false;
}

void QtVideoPlayer::play() {
    if (!m_waiting.isEmpty())
        m_playWhenReady = true;
    else if (!m_player.source().isEmpty())
        m_player.play();
}

// The player only ever has the one clip open.
void QtVideoPlayer::closeAll() {
    close();
}

void QtVideoPlayer::onFrame(const QVideoFrame &frame) {
    if (!frame.isValid() || !m_video)
        return;
    ++m_frames;
    if (frame.size() != m_frameSize) {
        m_frameSize = frame.size();
        fitPicture();
    }
    if (m_video->isHidden() && m_waiting.isEmpty() && m_player.error() == QMediaPlayer::NoError)
        m_video->show();
}

void QtVideoPlayer::onError() {
    if (m_video)
        m_video->hide();
}

void QtVideoPlayer::fitPicture() {
    if (!m_video || !m_screen)
        return;
    const QRect area = m_screen->rect();
    if (m_frameSize.isEmpty()) {
        m_video->setGeometry(area);
        return;
    }
    QRect picture(QPoint(), m_frameSize.scaled(area.size(), Qt::KeepAspectRatio));
    picture.moveCenter(area.center());
    m_video->setGeometry(picture);
}

bool QtVideoPlayer::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_screen && event->type() == QEvent::Resize)
        fitPicture();
    return QObject::eventFilter(watched, event);
}

} // namespace zorbly
