#pragma once
// The hub: a big cartoon board with the positions of its own book, the
// progress grid on top of it, the song caption and the four big buttons.
#include "app/puzzle_window.h"
#include "media/frm_opening_song.h"
#include "songs/songs.h"
#include "viewer/feedback_launcher.h"

#include <QPointer>

#include <memory>

class QToolButton;

namespace zorbly {

class frmAbout;

class frmCheese : public PuzzleWindow {
    Q_OBJECT
public:
    frmCheese(const PieceSet &pieces, GameServices services, Shell &shell,
              QWidget *parent = nullptr);

    QLabel *lblSay() const { return messageLabel(); }
    QToolButton *cmdPickPiece = nullptr;
    QToolButton *cmdPlayHappy = nullptr;
    QToolButton *Command1 = nullptr;
    QToolButton *cmdSong = nullptr;
    PictureBox *Picture1 = nullptr;

    QAction *mnuExit = nullptr;
    QAction *mnuRegister = nullptr;
    QAction *mnuAbout = nullptr;
    QAction *mnuSpeed = nullptr;
    QAction *mnuOptions = nullptr;

    // The folder of the program's settings files, where the feedback viewer
    // keeps its place too (none: the viewer keeps nothing).
    void setSettingsFolder(const QString &folder);

    HubSongs &songs() { return *m_songs; }
    OpeningSong &openingSong() { return m_openingSong; }

protected:
    virtual void onOpeningSong();
    virtual void onSetupSong();
    virtual void onZorblySong();
    virtual void openFeedback();

    void mnuAbout_Click();

private:
    std::unique_ptr<HubSongs> m_songs;
    OpeningSong m_openingSong;
    FeedbackLauncher m_feedback;
    QPointer<frmAbout> m_about; // the About window while it is open
};

} // namespace zorbly
