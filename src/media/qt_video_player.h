#pragma once
#include "media/video_player.h"

#include <QAudioOutput>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>

class QVideoFrame;

namespace zorbly {

// The video steps on Qt Multimedia: a QMediaPlayer whose picture goes to a
// QVideoWidget made inside the screen widget that open() is given, and
// whose sound goes to the default output (without a sound device the
// picture still plays). The picture keeps the clip's proportions, as large
// as the screen allows and centred in it. A missing clip shows nothing, and
// the picture hides when the clip fails, so that a missing or broken clip
// leaves the screen's own colour rather than a black box.
//
// Where the picture is drawn through the graphics card, it gets its
// graphics context only once it is on the screen, and a picture that gets
// one while the clip is starting makes the player swap its video sink in
// the middle of the start: the stream stops with an internal data stream
// error, leaving a blank window and no sound. Later pictures find the card
// ready at once, which is why only the first clip of a run failed, and more
// often on a busy machine. So the picture goes on the screen first, and
// the clip is handed to the player only once the picture is ready to draw
// (or after kReadyWaitMs, for a picture that never will be).
class QtVideoPlayer : public QObject, public VideoPlayer {
    Q_OBJECT
public:
    explicit QtVideoPlayer(QObject *parent = nullptr);
    ~QtVideoPlayer() override;

    void stop() override;
    void close() override;
    static constexpr int kReadyWaitMs = 1500;
    void open(const QString &file, QWidget *screen) override;
    void play() override;
    void closeAll() override;

    // The clips' sound, for every player there is and every one made later:
    // the Opening Song is music, silenced by the music switch. The picture
    // plays the same either way.
    static void setSoundOn(bool on);
    bool soundOn() const { return !m_audio.isMuted(); }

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
    // Hands the waiting clip to the player once the picture can draw.
    void startWhenReady();

    // Declared before the player, so that the player goes first.
    QAudioOutput m_audio;
    QMediaPlayer m_player;
    QPointer<QVideoWidget> m_video;
    QPointer<QWidget> m_screen;
    QSize m_frameSize;
    int m_frames = 0;
    // The clip waiting for its picture, and whether play() came meanwhile.
    QUrl m_waiting;
    bool m_playWhenReady = false;
    QTimer *m_readyCheck = nullptr;
    QElapsedTimer m_sinceOpen;
};

} // namespace zorbly
