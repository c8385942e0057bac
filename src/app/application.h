#pragma once
// The program as a whole: the machine services, the piece pictures both
// boards share, and the windows, each made the first time it is needed.
// It is also where the one SaveSpeedOption lives, and where the program
// ends.
//
// The splash comes first: nothing it does not show is made before it is on
// the screen. What the hub needs (the piece pictures, the sound device) is
// made right after the splash has been drawn, while the child looks at it,
// or at the latest when it is first asked for.
#include "app/lock.h"
#include "app/shell.h"
#include "app/sys_info.h"
#include "children/child_lock.h"
#include "children/roster.h"
#include "corner/corner_window.h"
#include "journal/class_folder.h"
#include "pieces/piece_set.h"
#include "platform/ini_settings_store.h"
#include "platform/qt_clip_player.h"
#include "platform/qt_clock.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_event_pump.h"
#include "platform/qt_voice_player.h"
#include "play/puzzle_game.h"
#include "settings/sound_switches.h"
#include "voice/spoken_lines.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace zorbly {

class ChildStrip;
class frmCheese;
class frmPickPiece;
class frmSplash;
class PuzzleWindow;

// What the command line may ask for. Nothing needs one; the command line's
// parser (app/command_line.h) reads them, and ends the program on an option
// it does not know.
struct StartOptions {
    // --cartoon-black: Black's queen, rook, bishop, knight and pawn as cartoon
    // figures, whatever the settings say.
    bool cartoonBlack = false;
    // --child: the child's book folder, which every window plays from
    // (a book in the start folder does not count then).
    QString childBooks;
    QString childName;
    // --class-folder DIR: where the player's journal is copied after every
    // puzzle, for the class report.
    QString classFolder;
    // --fullscreen: every window fills the screen, its content scaled up
    // (also the corner's switch).
    bool fullScreen = false;
    // --kiosk: full screen, and every way out (closing, Exit, Reset, Speed,
    // FeedBack) goes through the grown-ups' gate (also the corner's lock).
    bool kiosk = false;
    // --mute: no voice, no music, no effects, whatever the settings say.
    bool mute = false;
    // --no-voice: the spoken lines are silent; music and effects play.
    bool noVoice = false;
    // --language CODE: "en", "de", "fr" or "es" instead of the desktop's.
    QString language;
};
// Reads the options from the program's arguments, the program's name first;
// what the parser cannot read is left out.
StartOptions ReadStartOptions(const QStringList &arguments);

// The child of the roster in dataFolder whose folder (under children/) has
// that name, as the roster says now; none when they are not on it or the
// roster cannot be read.
std::optional<Child> ListedChild(const QString &dataFolder, const QString &folder);
// Undoes taking a child who turned out not to be on the roster (removed in
// the meantime): the lock is let go, the lock file removed, and the folder
// too when nothing else is in it.
struct ChildStart;
void LetGoOfUnlistedChild(ChildStart &start);

class Application : public Shell {
public:
    explicit Application(StartOptions options = {});
    ~Application() override;

    // The splash's load step: the program's first window appears. Once it
    // has been drawn, prepareHub() follows by itself.
    void start();
    // Makes what the hub needs and the splash does not; done once, it does
    // nothing more.
    void prepareHub();
    bool hubPrepared() const { return m_hubPrepared; }
    // On a machine without a stored glide speed: the speed is measured off
    // screen while the splash is shown, and stored as the play window's
    // calibration stores it. Start (or the splash going) stops it; the play
    // window then calibrates at its first activation as before. Follows
    // prepareHub() by itself.
    void measureSpeedWhileSplashShows();

    // The splash's Start for a child of the roster (a picture on the splash):
    // the program plays as that child from now on, as with --child. False,
    // after saying so, when the child is already playing in another copy;
    // the splash stays.
    // A child no longer on the roster (removed, or the roster damaged
    // meanwhile) is never played: false, and the splash shows the roster as
    // it is now.
    bool chooseChild(const Child &child);
    // The children's pictures on the splash; null with no child on the
    // roster or with --child.
    ChildStrip *childStrip() const { return m_childStrip; }
    // The splash shows the children of the roster as it is now (after the
    // corner has closed, or a picture of a child no longer there was clicked).
    void showChildren();

    // The splash, until the hub has taken its place.
    frmSplash *splash() const { return m_splash.get(); }
    frmCheese *hub() const { return m_hub.get(); }
    // The play window, made and loaded (but not shown) when it does not exist yet.
    frmPickPiece &playWindow();

    // Shell ---------------------------------------------------------------
    [[noreturn]] void endProgram() override;
    void saveSpeedOption(float SpeedChoice) override;
    void showPlayWindow() override;
    void activateHub() override;
    SystemInfo &systemInfo() override { return m_sysInfo; }
    void openCorner(QWidget *over) override;
    void openSpeedDialog(QWidget *over) override;
    void cornerSettingsChanged() override;
    void marksChanged() override;
    // The grown-ups' corner once the gate has let a grown-up in, else null.
    CornerWindow *corner() const { return m_corner.get(); }
    // Locked (--kiosk or the corner's lock), the grown-ups' gate asks.
    bool grownUpAllows(QWidget *over) override;
    // The options as the program follows them (a lock asks for full screen).
    const StartOptions &options() const { return m_options; }
    // The music and effects switches are read again and count at once.
    QtClipPlayer &clipPlayer() { return m_clips; }

    // Where the settings file lives.
    static QString SettingsFolder();

    // The piece pictures both boards share, rendered the first time they are
    // asked for: cartoon Black figures when the command line or the settings
    // ask for them, the small symbols otherwise.
    const PieceSet &pieces();

    // The spoken lines, and the grown-ups' voice switch: on speaks the lines
    // unless --mute or --no-voice says otherwise; the speakers beside the
    // message lines show while the voice is on.
    SpokenLines &spokenLines() { return m_spoken; }
    void applyVoiceSwitch(bool on);

private:
    void cmdStart_Click();
    void cmdQuit_Click();
    GameServices services(Dialogs &dialogs);
    void prepare(PuzzleWindow &window);
    // Reads the music and effects switches (and --mute) again; they count at once.
    void applySoundSwitches();
    void useBooks(const QString &folder);
    // The hub and the play window show the picture of the child who plays.
    void markPlayer(PuzzleWindow &window);
    // The corner has closed: back to the window it was opened from.
    void cornerClosed();
    // Full screen or scaled up (window_scale.h), from the options and the
    // settings and the screen: decided once, before the first window.
    void chooseWindowScaling();
    // The play window plays the book of the player's level (levels.cpp);
    // placeBook finds the folder of the book a window plays.
    void playLevel(PuzzleGame &game, int level);
    void placeBook(PuzzleGame &game);

    StartOptions m_options;
    QtClock m_clock;
    QtEventPump m_pump;
    QtDialogs m_hubDialogs;
    QtDialogs m_playDialogs;
    QtClipPlayer m_clips;
    QtVoicePlayer m_voicePlayer;
    SpokenLines m_spoken;
    IniSettingsStore m_settings;
    std::optional<PieceSet> m_pieces;
    NoRegistry m_registry;
    DetachedProgramStarter m_starter;
    QtDialogs m_aboutDialogs;
    SystemInfo m_sysInfo;
    QString m_userBooks;
    bool m_booksReadOnly = false;       // no folder of the user's own: installed books, unsaved
    ChildLock m_childLock;              // the child chosen on the splash, one copy per child
    ChildStrip *m_childStrip = nullptr; // on the splash, which owns it
    GrownUpGate m_gate;
    SoundSwitches m_sound; // which sounds are heard (the switches and --mute)

    bool m_hubPrepared = false;
    bool m_measuringSpeed = false; // measureSpeedWhileSplashShows() runs

    std::unique_ptr<frmSplash> m_splash;
    std::unique_ptr<frmCheese> m_hub;
    // The play window's events, one line each in the player's journal
    // (journal.jsonl beside the player's own books); made before the window
    // that tells it and gone after it.
    std::unique_ptr<ClassFolderCopier> m_classCopies;
    std::unique_ptr<PlayRecorder> m_journal;
    std::unique_ptr<frmPickPiece> m_play;
    // The corner's Report button makes its window through this. Gone first,
    // as it uses the settings.
    ChildReportMaker m_childReports;
    std::unique_ptr<CornerWindow> m_corner;
    QPointer<QWidget> m_cornerOver; // the window the corner was last opened from
};

} // namespace zorbly
