#include "media/qt_video_player.h"

#include <QEvent>
#include <QFileInfo>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace zorbly {

QtVideoPlayer::QtVideoPlayer(QObject *parent) : QObject(parent) {
    m_player.setAudioOutput(&m_audio);
    connect(&m_player, &QMediaPlayer::errorOccurred, this, [this] { onError(); });
}

QtVideoPlayer::~QtVideoPlayer() {
    close();
}

void QtVideoPlayer::stop() {
    // A stop takes the backend about 300 ms, and a stopped player has
    // nothing to stop.
    if (m_player.playbackState() != QMediaPlayer::StoppedState)
        m_player.stop();
}

void QtVideoPlayer::close() {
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
        m_video->hide();
        connect(m_video->videoSink(), &QVideoSink::videoFrameChanged, this,
                [this](const QVideoFrame &frame) { onFrame(frame); });
        m_player.setVideoOutput(m_video.data());
        screen->installEventFilter(this);
    }
    m_player.setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

void QtVideoPlayer::play() {
    if (!m_player.source().isEmpty())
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
    if (m_video->isHidden() && m_player.error() == QMediaPlayer::NoError)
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
