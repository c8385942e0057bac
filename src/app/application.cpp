#include "app/application.h"

#include "app/frm_cheese.h"
#include "app/frm_pick_piece.h"
#include "app/frm_splash.h"
#include "children/book_folders.h"
#include "journal/class_folder.h"
#include "platform/data_folder.h"
#include "settings/settings.h"
#include "widgets/screen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace zorbly {

namespace {

// Said once, at the first save, when there is no folder to keep progress in.
constexpr const char *kNoProgressFolder =
    "Progress cannot be saved: there is no home folder this program may write to, so the "
    "installed puzzle books are played as they are.";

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
    StartOptions options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--cartoon-black"))
            options.cartoonBlack = true;
        else if (a == QLatin1String("--class-folder") && i + 1 < arguments.size())
            options.classFolder = arguments[++i];
        else if (a.startsWith(QLatin1String("--class-folder=")))
            options.classFolder = a.mid(int(std::strlen("--class-folder=")));
        else if (a == QLatin1String("--fullscreen"))
            options.fullScreen = true;
        else if (a == QLatin1String("--kiosk"))
            options.kiosk = true;
        else if (a == QLatin1String("--mute"))
            options.mute = true;
        else if (a == QLatin1String("--no-voice"))
            options.noVoice = true;
        else if (a == QLatin1String("--language") && i + 1 < arguments.size())
            options.language = arguments[++i].trimmed().toLower();
        else if (a.startsWith(QLatin1String("--language=")))
            options.language = a.mid(int(std::strlen("--language="))).trimmed().toLower();
    }
    return options;
}

Application::Application(StartOptions options)
    : m_options(options), m_spoken(ShippedLines(), m_voicePlayer), m_settings(SettingsFolder()),
      m_sysInfo(m_registry, m_starter, m_aboutDialogs),
      m_userBooks(options.childBooks.isEmpty() ? UserBookFolder() : options.childBooks) {
    const QString installed = DataFolder() + QStringLiteral("/books");
    SeedBookFolder(installed, m_userBooks);
    // No home to keep progress in (HOME unset, read-only, full): the
    // installed books are played as they are.
    if (!BookFolderUsable(m_userBooks)) {
        m_userBooks = installed;
        m_booksReadOnly = true;
    }
    // The music ducks a little while a line is spoken; the effects do not.
    m_clips.setMusicClips({QStringLiteral("SetupSong"), QStringLiteral("Cheese")});
    m_voicePlayer.onSpeaking = [this](bool speaking) { m_clips.duck(speaking); };
    applyVoiceSwitch(ReadSwitch(m_settings, VoiceSetting));
}

void Application::applyVoiceSwitch(bool on) {
    m_spoken.setOn(on && !m_options.mute && !m_options.noVoice);
    for (PuzzleWindow *window :
         {static_cast<PuzzleWindow *>(m_hub.get()), static_cast<PuzzleWindow *>(m_play.get())})
        if (window)
            window->showSpeaker(m_spoken.on());
}

Application::~Application() = default;

GameServices Application::services(Dialogs &dialogs) {
    return GameServices{m_clock, m_pump, dialogs, m_clips, m_settings};
}

void Application::start() {
    m_splash = std::make_unique<frmSplash>();
    QObject::connect(m_splash.get(), &frmSplash::startClicked, [this] { cmdStart_Click(); });
    QObject::connect(m_splash.get(), &frmSplash::quitClicked, [this] { cmdQuit_Click(); });
    // Queued, so that it runs once the drawn splash has gone to the screen.
    QObject::connect(
        m_splash.get(), &frmSplash::drawn, m_splash.get(), [this] { prepareHub(); },
        Qt::QueuedConnection);
    m_splash->Form_Load();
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

void Application::prepare(PuzzleWindow &window) {
    // A book in the folder the program was started from wins; otherwise the
    // child's own copy. A child named with --child plays only their own.
    // The book's name is the window's own (its profile).
    const QString stem = QString::fromStdString(window.game().profile().book.stem);
    // The start folder is "." so that its name's bytes never need decoding.
    const QString folder = m_options.childBooks.isEmpty()
                               ? BookFolderFor(stem, QStringLiteral("."), m_userBooks)
                               : m_userBooks;
    window.game().book.folder = QFile::encodeName(folder).toStdString();
    if (m_booksReadOnly && !folder.isEmpty())
        window.game().book.readOnlyReason = kNoProgressFolder;
    window.game().SaveSpeedOption = [this](float speed) { saveSpeedOption(speed); };
    window.game().voice.lines = &m_spoken;
    window.showSpeaker(m_spoken.on());
    window.Form_Load();
    CentreOnScreen(&window);
}

void Application::cmdStart_Click() {
    m_hub = std::make_unique<frmCheese>(pieces(), services(m_hubDialogs), *this);
    m_hub->setSettingsFolder(QFileInfo(m_settings.filePath("Zorbly Chess")).path());
    m_hubDialogs.setParent(m_hub.get());
    prepare(*m_hub);
    // The hub is shown before the splash goes, so that the program never
    // stands without a window.
    m_hub->show();
    m_hub->raise();
    m_hub->activateWindow();
    if (m_splash) {
        m_splash->close();
        // Never shown again: its pictures and the screen memory behind it go
        // as soon as the click on its Start button has been handled.
        QMetaObject::invokeMethod(
            m_hub.get(), [this] { m_splash.reset(); }, Qt::QueuedConnection);
    }
}

void Application::cmdQuit_Click() {
    if (m_splash)
        m_splash->close();
    QCoreApplication::quit();
}

frmPickPiece &Application::playWindow() {
    if (!m_play) {
        m_play = std::make_unique<frmPickPiece>(pieces(), services(m_playDialogs), *this);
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
                journal, m_play->game().profile().book.stem + ".txt",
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

void Application::endProgram() {
    // Every settings write is already on disk and every book rewrite is
    // complete before it returns, so nothing is lost by stopping here, even
    // in the middle of a glide or a song.
    std::fflush(nullptr);
    ::_exit(0);
}

} // namespace zorbly
