#pragma once
#include "media/video_player.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QToolButton;

namespace zorbly {

// Decides whether a WindowActivate is a new activation of the window (the
// program may count coming back from another program as none). The default
// counts every one.
using ActivationFilter = std::function<bool(QWidget *)>;

// Where the opening song is: OPENDATA.AVI in the folder the program was
// started from, as the video always was; when there is none, the copy
// installed with the program, so that a start from the desktop menu plays
// it too. The installed path is given even when it does not exist.
QString OpeningSongFile();

// The opening-song window: a red ground, the clip above two picture
// buttons. Every time the window becomes the active one, and on cmdPlay,
// the clip is stopped, closed, opened afresh and played, so it always
// starts over. cmdEnd stops the clip, sound and all, and hides the window;
// the close box puts the window away without touching the clip; the clip is
// closed for good when the window object goes.
class frmOpeningSong : public QWidget {
    Q_OBJECT
public:
    explicit frmOpeningSong(std::unique_ptr<VideoPlayer> player, QWidget *parent = nullptr);
    ~frmOpeningSong() override;

    void setActivationFilter(ActivationFilter filter) { m_isNewActivation = std::move(filter); }

    // stop, close, open OpeningSongFile() inside videoArea(), play.
    void playSequence();

    // The part of the client area above the buttons that the clip fills.
    QWidget *videoArea() const { return m_videoArea; }
    VideoPlayer &player() const { return *m_player; }

    QToolButton *cmdPlay = nullptr;
    QToolButton *cmdEnd = nullptr;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void cmdPlay_Click() { playSequence(); }
    void cmdEnd_Click();

    std::unique_ptr<VideoPlayer> m_player;
    QWidget *m_videoArea = nullptr;
    ActivationFilter m_isNewActivation;
    bool m_placed = false;
};

// The hub's "Opening Song" button. Makes the video window the first time,
// and again after its close box has destroyed it, then shows it in front;
// the activation that follows starts the clip over. The hub stays usable.
class OpeningSong {
public:
    using PlayerFactory = std::function<std::unique_ptr<VideoPlayer>()>;

    // Without a factory, windows play through QtVideoPlayer.
    explicit OpeningSong(PlayerFactory makePlayer = {});
    ~OpeningSong();
    OpeningSong(const OpeningSong &) = delete;
    OpeningSong &operator=(const OpeningSong &) = delete;

    // Applies to the window made next and to the one that exists.
    void setActivationFilter(ActivationFilter filter);

    // cmdPlayHappy Click.
    frmOpeningSong *show(QWidget *hub);
    // The window while it exists (shown or hidden), else null.
    frmOpeningSong *window() const { return m_window; }

private:
    PlayerFactory m_makePlayer;
    ActivationFilter m_isNewActivation;
    QPointer<frmOpeningSong> m_window;
};

} // namespace zorbly
