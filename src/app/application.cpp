#include "app/application.h"

#include "app/child_strip.h"
#include "app/command_line.h"
#include "app/frm_cheese.h"
#include "app/frm_get_speed.h"
#include "app/frm_pick_piece.h"
#include "app/frm_splash.h"
#include "children/book_folders.h"
#include "children/player_level.h"
#include "children/roster.h"
#include "corner/gate_dialog.h"
#include "display/off_screen_speed.h"
#include "journal/class_folder.h"
#include "language/language.h"
#include "media/qt_video_player.h"
#include "platform/data_folder.h"
#include "report/report_source.h"
#include "settings/settings.h"
#include "widgets/screen.h"
#include "widgets/twips.h"
#include "widgets/window_scale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace zorbly {

namespace {

// Said once, at the first save, when there is no folder to keep progress in.
constexpr const char *kNoProgressFolder = QT_TRANSLATE_NOOP(
    "Prompts", "Progress cannot be saved: there is no home folder this program may write to, so "
               "the installed puzzle books are played as they are.");

// <data>/voice/lines.tsv, the texts that have a spoken line.
std::map<std::string, std::string> ShippedLines() {
    QFile file(DataFolder() + QStringLiteral("/voice/lines.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ReadLineTable(file.readAll().toStdString());
}

} // namespace

QString Application::SettingsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zorbly-chess");
}

StartOptions ReadStartOptions(const QStringList &arguments) {
    std::vector<std::string> words;
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit().toStdString());
    return ReadCommandLine(words).options;
}

Application::Application(StartOptions options)
    : m_options(options), m_spoken(ShippedLines(), m_voicePlayer), m_settings(SettingsFolder()),
      m_sysInfo(m_registry, m_starter, m_aboutDialogs) {
    useBooks(options.childBooks.isEmpty() ? UserBookFolder() : options.childBooks);
    // Locked, the program fills the screen as --fullscreen makes it.
    if (Locked(m_options.kiosk, m_settings))
        m_options.fullScreen = true;
    m_clips.setAudible([this](const std::string &clip) { return m_sound.allowsClip(clip); });
    applySoundSwitches();
    // The music ducks a little while a line is spoken; the effects do not.
    QStringList music;
    for (const ClipKindEntry &entry : kClipKinds)
        if (entry.kind == ClipKind::Music)
            music << QString::fromLatin1(entry.clip.data(), qsizetype(entry.clip.size()));
    m_clips.setMusicClips(music);
    m_voicePlayer.onSpeaking = [this](bool speaking) { m_clips.duck(speaking); };
    // A line waits for the effect it would be spoken over (the chimes as a
    // window comes up, the applause before the next puzzle); the clips keep
    // their order and times.
    m_voicePlayer.waitFor = [this] { return m_clips.effectSecondsLeft(); };
    applyVoiceSwitch(ReadSwitch(m_settings, VoiceSetting));
    // The corner's report on a player, drawn with the boards' own pieces; the
    // player with no child added keeps their level in the settings.
    m_childReports = [this](const QString &name,
                            const QString &folder) -> std::unique_ptr<QWidget> {
        return MakeChildReport(name, folder, pieces(),
                               name.isEmpty() ? ReadLevelSetting(m_settings) : -1);
    };
}

void Application::useBooks(const QString &folder) {
    m_userBooks = folder;
    m_booksReadOnly = false;
    const QString installed = DataFolder() + QStringLiteral("/books");
    SeedBookFolder(installed, m_userBooks);
    // No home to keep progress in (HOME unset, read-only, full): the
    // installed books are played as they are.
    if (!BookFolderUsable(m_userBooks)) {
        m_userBooks = installed;
        m_booksReadOnly = true;
    }
}

void Application::applySoundSwitches() {
    m_sound = ReadSoundSwitches(m_settings, m_options.mute);
    m_clips.audibilityChanged();
    QtVideoPlayer::setSoundOn(m_sound.music);
}

void Application::cornerSettingsChanged() {
    applySoundSwitches();
    applyVoiceSwitch(ReadSwitch(m_settings, VoiceSetting));
    // Full screen (or the lock) switched on or off: the open windows follow
    // at once. Otherwise every window keeps the one choice made at start.
    const WindowScaling before = CurrentWindowScaling();
    chooseWindowScaling();
    if (CurrentWindowScaling().fullScreen != before.fullScreen) {
        for (QWidget *window :
             {static_cast<QWidget *>(m_splash.get()), static_cast<QWidget *>(m_hub.get()),
              static_cast<QWidget *>(m_play.get())})
            if (window) {
                RefitWindow(window, CurrentWindowScaling());
                if (!CurrentWindowScaling().fullScreen)
                    CentreOnScreen(window);
            }
    } else {
        SetWindowScaling(before);
    }
    // A child added, removed or renamed: the splash shows them at once.
    if (m_splash && !m_hub)
        showChildren();
    // The playing child's picture or name changed: the windows show it.
    for (PuzzleWindow *window :
         {static_cast<PuzzleWindow *>(m_hub.get()), static_cast<PuzzleWindow *>(m_play.get())})
        if (window)
            markPlayer(*window);
    // The lock switched on or off: the windows may be minimised and moved, or not.
    LockChanged();
    // Another level chosen for the player: the play window goes over to it.
    if (m_play) {
        const int level = ReadPlayerLevel(m_options.childBooks, m_settings);
        if (level != m_play->game().Level)
            m_play->game().ChangeLevel(level);
    }
}

void Application::marksChanged() {
    for (PuzzleWindow *window :
         {static_cast<PuzzleWindow *>(m_hub.get()), static_cast<PuzzleWindow *>(m_play.get())})
        if (window)
            window->game().LoadScores();
}

void Application::applyVoiceSwitch(bool on) {
    // The lines are recorded in English and found by their English texts:
    // with the texts shown in another language the voice says nothing, on
    // its own as on F1 and the speaker (which is not shown then).
    m_spoken.setOn(on && !m_options.mute && !m_options.noVoice &&
                   CurrentLanguage() == QLatin1String("en"));
    for (PuzzleWindow *window :
         {static_cast<PuzzleWindow *>(m_hub.get()), static_cast<PuzzleWindow *>(m_play.get())})
        if (window)
            window->showSpeaker(m_spoken.on());
}

Application::~Application() = default;

GameServices Application::services(Dialogs &dialogs) {
    return GameServices{m_clock, m_pump, dialogs, m_clips, m_settings};
}

void Application::chooseWindowScaling() {
    WindowScaling scaling;
    scaling.fullScreen = m_options.fullScreen || m_options.kiosk ||
                         ReadSwitch(m_settings, FullScreenSetting) ||
                         ReadSwitch(m_settings, LockSetting);
    // All windows by one factor, the one the tallest of them (the hub) needs
    // to be a third of the screen's height; each no bigger than the screen.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!scaling.fullScreen && screen && ReadSwitch(m_settings, ScaleUpSetting))
        scaling.factor = ScaleUpFactor(TwipsSize(10965, 7860), screen->availableGeometry().size(),
                                       screen->geometry().height());
    SetWindowScaling(scaling);
}

void Application::start() {
    chooseWindowScaling();
    m_splash = std::make_unique<frmSplash>();
    QObject::connect(m_splash.get(), &frmSplash::startClicked, [this] { cmdStart_Click(); });
    QObject::connect(m_splash.get(), &frmSplash::quitClicked, [this] { cmdQuit_Click(); });
    QObject::connect(m_splash.get(), &frmSplash::cornerClicked,
                     [this] { openCorner(m_splash.get()); });
    AskBeforeClosing(m_splash.get(), *this);
    KeepUpWhileLocked(m_splash.get(), [this] { return Locked(m_options.kiosk, m_settings); });
    // Queued, so that it runs once the drawn splash has gone to the screen.
    QObject::connect(
        m_splash.get(), &frmSplash::drawn, m_splash.get(),
        [this] {
            prepareHub();
            QMetaObject::invokeMethod(
                m_splash.get(), [this] { measureSpeedWhileSplashShows(); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    // The children on the roster, under the splash's buttons, unless one
    // was named on the command line.
    if (m_options.childBooks.isEmpty())
        showChildren();
    FitWindow(m_splash.get());
    frmSplash *splash = m_splash.get();
    WhenFirstDrawn(splash, [splash] { emit splash->drawn(); });
    m_splash->Form_Load();
}

void Application::showChildren() {
    if (!m_splash || !m_options.childBooks.isEmpty())
        return;
    if (m_childStrip) {
        m_childStrip->takeAway();
        m_childStrip = nullptr;
    }
    Roster roster(UserBookFolder());
    if (roster.load() && !roster.children().empty()) {
        m_childStrip = new ChildStrip(roster.children());
        m_childStrip->placeUnder(m_splash.get());
        ChildStrip *strip = m_childStrip;
        QObject::connect(strip, &ChildStrip::chosen, m_splash.get(), [this, strip](int n) {
            const Child child = strip->children().at(n);
            if (chooseChild(child))
                cmdStart_Click();
        });
    }
    // Grown or shrunk, the splash stays in the middle of the screen.
    if (m_splash->isVisible())
        CentreOnScreen(m_splash.get(), QGuiApplication::primaryScreen());
}

std::optional<Child> ListedChild(const QString &dataFolder, const QString &folder) {
    Roster roster(dataFolder);
    if (!roster.load())
        return std::nullopt;
    for (const Child &child : roster.children())
        if (child.folder == folder)
            return child;
    return std::nullopt;
}

void LetGoOfUnlistedChild(ChildStart &start) {
    start.lock.release();
    // What taking the child made: the lock file, and the folder when it is
    // empty then. A folder with anything else in it is left as it is.
    QFile::remove(ChildLock::lockFileIn(start.books));
    QDir().rmdir(start.books);
    start = ChildStart{};
}

bool Application::chooseChild(const Child &chosen) {
    // The roster as it is now: the child may have been removed or renamed
    // (in the corner, or by another copy) since the splash showed them.
    const std::optional<Child> child = ListedChild(UserBookFolder(), chosen.folder);
    if (!child) {
        showChildren();
        return false;
    }
    ChildStart start;
    if (const auto refused = TakeChild(*child, Roster(UserBookFolder()).folderOf(*child), start)) {
        std::fputs(refused->error.c_str(), stderr);
        QMessageBox::information(
            m_splash.get(), QStringLiteral("Zorbly Chess"),
            start.lock.holder() > 0 || start.lock.problem().isEmpty()
                ? QCoreApplication::translate("Application", "%1 is already playing.")
                      .arg(child->name)
                : QString::fromStdString(refused->error)
                      .remove(QStringLiteral("zorbly-chess: "))
                      .trimmed());
        return false;
    }
    // Removed while their folder was being made or locked: nothing of them
    // is kept outside the roster.
    if (!ListedChild(UserBookFolder(), child->folder)) {
        LetGoOfUnlistedChild(start);
        showChildren();
        return false;
    }
    std::fputs(start.warning.c_str(), stderr);
    m_childLock = std::move(start.lock);
    m_options.childBooks = start.books;
    m_options.childName = start.name;
    useBooks(start.books);
    return true;
}

const PieceSet &Application::pieces() {
    if (!m_pieces) {
        const bool cartoons = m_options.cartoonBlack || ReadCartoonBlackSetting(m_settings);
        m_pieces.emplace(DataFolder() + QStringLiteral("/pieces/standard"),
                         cartoons ? BlackFigures::Cartoons : BlackFigures::Symbols);
    }
    return *m_pieces;
}

void Application::prepareHub() {
    if (m_hubPrepared)
        return;
    m_hubPrepared = true;
    pieces();
    // The hub greets the child with a clip as it opens; the sound device is
    // opened and the clip read now, so that it is heard without delay.
    m_clips.prepare("Chimes");
}

void Application::measureSpeedWhileSplashShows() {
    if (!m_splash || m_hub || m_play || ReadSpeedSetting(m_settings) != 0)
        return;
    m_measuringSpeed = true;
    const std::optional<float> speed =
        MeasureSpeedOffScreen(WindowProfile::Play().display, pieces(), m_clock, m_pump,
                              [this] { return m_hub || m_play || !m_splash->isVisible(); });
    m_measuringSpeed = false;
    // Start was clicked meanwhile: the splash goes now, once this event is done.
    if (m_hub && m_splash)
        m_splash.release()->deleteLater();
    // Stored only when nothing else stored a speed meanwhile.
    if (speed && !m_play && ReadSpeedSetting(m_settings) == 0)
        WriteSpeedSetting(m_settings, *speed);
}

void Application::placeBook(PuzzleGame &game) {
    // A book in the folder the program was started from wins; otherwise the
    // child's own copy. A child named with --child plays only their own.
    // The book's name is the window's own (its profile), or its level's.
    const QString stem = QString::fromStdString(game.book.BookFileStem);
    // The start folder is "." so that its name's bytes never need decoding.
    QString folder = m_options.childBooks.isEmpty()
                         ? BookFolderFor(stem, QStringLiteral("."), m_userBooks)
                         : m_userBooks;
    // The installed levels are in a folder of their own.
    const QString book = stem + QStringLiteral(".txt");
    if (m_booksReadOnly && !folder.isEmpty() && !QFileInfo::exists(folder + '/' + book) &&
        QFileInfo::exists(folder + QStringLiteral("/levels/") + book))
        folder += QStringLiteral("/levels");
    game.book.folder = QFile::encodeName(folder).toStdString();
    game.book.readOnlyReason = m_booksReadOnly && !folder.isEmpty() ? kNoProgressFolder : "";
}

void Application::prepare(PuzzleWindow &window) {
    placeBook(window.game());
    window.game().SaveSpeedOption = [this](float speed) { saveSpeedOption(speed); };
    window.game().voice.lines = &m_spoken;
    window.showSpeaker(m_spoken.on());
    window.Form_Load();
    markPlayer(window);
    FitWindow(&window);
    CentreOnScreen(&window);
}

void Application::markPlayer(PuzzleWindow &window) {
    if (m_options.childBooks.isEmpty())
        return;
    const std::optional<Child> child =
        ListedChild(UserBookFolder(), QFileInfo(m_options.childBooks).fileName());
    ShowPlayingChild(&window, child ? *child : Child{m_options.childName, QString(), QString()});
}

void Application::cmdStart_Click() {
    m_childStrip = nullptr; // goes with the splash
    m_hub = std::make_unique<frmCheese>(pieces(), services(m_hubDialogs), *this);
    m_hub->setSettingsFolder(QFileInfo(m_settings.filePath("Zorbly Chess")).path());
    m_hubDialogs.setParent(m_hub.get());
    KeepUpWhileLocked(m_hub.get(), [this] { return Locked(m_options.kiosk, m_settings); });
    prepare(*m_hub);
    // The hub is shown before the splash goes, so that the program never
    // stands without a window.
    m_hub->show();
    m_hub->raise();
    m_hub->activateWindow();
    if (m_splash) {
        CloseWithoutAsking(m_splash.get());
        // Never shown again: its pictures and the screen memory behind it go
        // as soon as the click on its Start button has been handled.
        // While the speed is measured (from within the splash's own event)
        // the splash goes once that has ended.
        QMetaObject::invokeMethod(
            m_hub.get(),
            [this] {
                if (!m_measuringSpeed)
                    m_splash.reset();
            },
            Qt::QueuedConnection);
    }
}

bool Application::grownUpAllows(QWidget *over) {
    return !Locked(m_options.kiosk, m_settings) || m_gate.allows(over);
}

void Application::cmdQuit_Click() {
    if (!grownUpAllows(m_splash.get()))
        return;
    if (m_splash)
        CloseWithoutAsking(m_splash.get());
    QCoreApplication::quit();
}

frmPickPiece &Application::playWindow() {
    if (!m_play) {
        m_play = std::make_unique<frmPickPiece>(pieces(), services(m_playDialogs), *this);
        KeepUpWhileLocked(m_play.get(), [this] { return Locked(m_options.kiosk, m_settings); });
        // It plays the book of the player's level (Zorbly.txt at level 0).
        playLevel(m_play->game(), ReadPlayerLevel(m_options.childBooks, m_settings));
        // It loads before it is on the screen: what its book has to say then
        // comes up over the hub, where the child is, and not over a window
        // that is not there yet.
        m_playDialogs.setParent(m_hub ? static_cast<QWidget *>(m_hub.get()) : m_play.get());
        // Told from the first puzzle on, which prepare() shows.
        if (!m_booksReadOnly) {
            const std::string journal =
                QFile::encodeName(QDir(m_userBooks).filePath(QStringLiteral("journal.jsonl")))
                    .toStdString();
            auto recorder = std::make_unique<JournalRecorder>(
                journal, m_play->game().book.BookFileStem + ".txt",
                m_options.childName.toStdString(), MachineName());
            // The class folder gets the whole journal after every puzzle, on
            // a thread of its own: a share that is gone or hangs holds
            // nothing up, and the next copy catches up.
            if (!m_options.classFolder.isEmpty()) {
                m_classCopies = std::make_unique<ClassFolderCopier>(
                    QFile::encodeName(m_options.classFolder).toStdString(),
                    ClassFolderFileName(m_options.childName.toStdString(), MachineName()));
                m_classCopies->CopySoon(journal);
                recorder->afterFinished = [this, journal] { m_classCopies->CopySoon(journal); };
            }
            m_journal = std::move(recorder);
            m_play->game().recorder = m_journal.get();
        }
        prepare(*m_play);
        m_playDialogs.setParent(m_play.get());
    }
    return *m_play;
}

void Application::showPlayWindow() {
    frmPickPiece &play = playWindow();
    play.show();
    play.raise();
    play.activateWindow();
}

void Application::activateHub() {
    if (!m_hub)
        return;
    m_hub->raise();
    m_hub->activateWindow();
}

void Application::saveSpeedOption(float SpeedChoice) {
    // A play window made now reads the speed while it loads, so the new
    // speed is stored before it comes into being.
    if (!m_play)
        WriteSpeedSetting(m_settings, SpeedChoice);
    SaveSpeedOption(m_settings, playWindow().game(), SpeedChoice);
}

void Application::openCorner(QWidget *over) {
    if (!AskGrownUp(over))
        return;
    if (!m_corner) {
        m_corner = std::make_unique<CornerWindow>(
            UserBookFolder(), DataFolder() + QStringLiteral("/books"), m_settings, *this,
            m_childReports, m_options.childName);
        QObject::connect(m_corner.get(), &CornerWindow::closed, m_corner.get(),
                         [this] { cornerClosed(); });
    } else {
        // Opened again: the roster as it is now (another copy of the
        // program, or this one's splash, may have changed who plays).
        m_corner->reload();
    }
    // About the child who plays, when one does.
    m_corner->setPlayingChild(m_options.childName);
    m_cornerOver = over;
    m_corner->show();
    m_corner->raise();
    m_corner->activateWindow();
    // A class folder that takes no copies is said once where a grown-up looks.
    if (m_classCopies)
        if (const std::string problem = m_classCopies->ProblemToTell(); !problem.empty())
            QMessageBox::warning(
                m_corner.get(), QStringLiteral("Zorbly Chess"),
                QCoreApplication::translate("Application",
                                            "No copy could be made for the class folder: %1. It "
                                            "is tried again after every puzzle.")
                    .arg(QString::fromStdString(problem)));
}

void Application::cornerClosed() {
    // Children added or removed there appear on (or leave) the splash now.
    if (m_splash && !m_hub)
        showChildren();
    QWidget *back = m_cornerOver;
    if (back && back->isVisible()) {
        back->raise();
        back->activateWindow();
    }
}

void Application::openSpeedDialog(QWidget *over) {
    // The dialog edits and calibrates the play window's speed, as from its
    // Speed menu; the play window is made (hidden) when it is not there yet.
    frmPickPiece &play = playWindow();
    {
        frmGetSpeed dialog(
            play.game(), [this](float speed) { saveSpeedOption(speed); }, over);
        dialog.exec();
    }
    play.game().display.DrawRollUpBoard();
    play.game().display.ShowCBoard();
}

void Application::endProgram() {
    // Every settings write is already on disk and every book rewrite is
    // complete before it returns, so nothing is lost by stopping here, even
    // in the middle of a glide or a song.
    std::fflush(nullptr);
    ::_exit(0);
}

} // namespace zorbly
