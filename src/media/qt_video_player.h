#pragma once
#include "media/video_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QVideoWidget>

class QVideoFrame;

namespace zorbly {

// The video steps on Qt Multimedia: a QMediaPlayer whose picture goes to a
// QVideoWidget made inside the screen widget that open() is given, and
// whose sound goes to the default output (without a sound device the
// picture still plays). The picture keeps the clip's proportions, as large
// as the screen allows and centred in it. It stays hidden until the first
// frame has arrived, and hides again when the clip fails, so that a missing
// or broken clip leaves the screen's own colour rather than a black box.
class QtVideoPlayer : public QObject, public VideoPlayer {
    Q_OBJECT
public:
    explicit QtVideoPlayer(QObject *parent = nullptr);
    ~QtVideoPlayer() override;

    void stop() override;
    void close() override;
    void open(const QString &file, QWidget *screen) override;
    void play() override;
    void closeAll() override;

    // The picture while a clip is open, else null.
    QVideoWidget *videoWidget() const { return m_video; }
    // Frames that have reached the picture since the clip was opened.
    int framesShown() const { return m_frames; }
    const QMediaPlayer &mediaPlayer() const { return m_player; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onFrame(const QVideoFrame &frame);
    void onError();
    void fitPicture();

    // Declared before the player, so that the player goes first.
    QAudioOutput m_audio;
    QMediaPlayer m_player;
    QPointer<QVideoWidget> m_video;
    QPointer<QWidget> m_screen;
    QSize m_frameSize;
    int m_frames = 0;
};

} // namespace zorbly
