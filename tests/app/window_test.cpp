// The windows as a child and a parent meet them: layouts, menus, the grid,
// clicks reaching the puzzle, activation, the speed dialog, the About window
// and the splash. The machine services are the test fakes; the books are
// copies of the shipped ones.
#include "app/application.h"
#include "app/board_keys.h"
#include "app/board_widget.h"
#include "app/child_strip.h"
#include "app/command_line.h"
#include "app/frm_about.h"
#include "app/frm_cheese.h"
#include "app/frm_get_speed.h"
#include "app/frm_pick_piece.h"
#include "app/frm_splash.h"
#include "app/progress_grid.h"
#include "app/shell.h"
#include "app/sys_info.h"
#include "books/book_file.h"
#include "build_paths.h"
#include "children/book_folders.h"
#include "children/child_lock.h"
#include "children/gate.h"
#include "children/roster.h"
#include "core/text.h"
#include "corner/corner_model.h"
#include "corner/corner_window.h"
#include "corner/gate_dialog.h"
#include "language/language.h"
#include "platform/ini_settings_store.h"
#include "report/report_source.h"
#include "report/report_window.h"
#include "settings/settings.h"
#include "songs/songs.h"
#include "support/fakes.h"
#include "voice/spoken_lines.h"
#include "widgets/activation.h"
#include "widgets/pictures.h"
#include "widgets/window_scale.h"
#include "window_rig.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFontInfo>
#include <QFrame>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <fstream>
#include <memory>

namespace zorbly {
namespace {

const QString kAssets = QStringLiteral(ZORBLY_SOURCE_DIR "/assets");

class FakeShell : public Shell {
public:
    FakeShell(SettingsStore &store, Dialogs &dialogs)
        : m_store(store), m_sysInfo(m_registry, m_starter, dialogs) {}

    void endProgram() override { ++ends; }
    void saveSpeedOption(float speed) override {
        speeds.push_back(speed);
        if (play)
            SaveSpeedOption(m_store, *play, speed);
    }
    void showPlayWindow() override { ++playShown; }
    void activateHub() override { ++hubActivations; }
    SystemInfo &systemInfo() override { return m_sysInfo; }
    void openCorner(QWidget *over) override { cornerOver.push_back(over); }

    PuzzleGame *play = nullptr;
    std::vector<QWidget *> cornerOver;
    int ends = 0;
    int playShown = 0;
    int hubActivations = 0;
    std::vector<float> speeds;

private:
    SettingsStore &m_store;
    NoRegistry m_registry;
    DetachedProgramStarter m_starter;
    SystemInfo m_sysInfo;
};

// The services of one window, its books in a folder of their own.
struct Rig {
    FakeClock clock;
    ScriptedPump pump{&clock, 0.05};
    RecordingDialogs dialogs;
    RecordingClipPlayer clips;
    MemorySettingsStore store;
    QTemporaryDir books;
    FakeShell shell{store, dialogs};

    Rig() {
        // A stored speed: no calibration glides when a window is activated.
        WriteSpeedSetting(store, 0.0005f);
        for (const char *name : {"Zorbly.txt", "boards.txt"})
            QFile::copy(kAssets + "/books/" + name, books.filePath(name));
    }
    GameServices services() { return GameServices{clock, pump, dialogs, clips, store}; }
    int played(const std::string &clip) const {
        return static_cast<int>(std::count(clips.played().begin(), clips.played().end(), clip));
    }
};

const PieceSet &Pieces() {
    static const PieceSet pieces(kAssets + "/pieces/standard");
    return pieces;
}

template <typename Window> std::unique_ptr<Window> MakeWindow(Rig &rig) {
    auto window = std::make_unique<Window>(Pieces(), rig.services(), rig.shell);
    window->game().book.folder = rig.books.path().toStdString();
    window->Form_Load();
    if constexpr (std::is_same_v<Window, frmPickPiece>)
        rig.shell.play = &window->game();
    return window;
}

QColor TextColour(const QWidget *label) {
    return label->palette().color(QPalette::WindowText);
}

QStringList MenuTexts(QMainWindow *window, bool visible) {
    QStringList texts;
    for (QAction *action : window->menuBar()->actions())
        if (action->isVisible() == visible)
            texts << action->text();
    return texts;
}

// The mark the book file holds for its n-th record.
char FileMark(Rig &rig, std::size_t n) {
    const ParsedBook book = ReadBookFile(rig.books.filePath("Zorbly.txt").toStdString());
    return n < book.records.size() ? book.records[n].Mark[0] : '?';
}

// Answers every message box that comes up with OK, noting its text and
// where it stood, until stopped.
class MessageBoxWatch {
public:
    MessageBoxWatch() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts << box->text();
            frames << box->frameGeometry();
            screens << box->screen()->availableGeometry();
            box->button(QMessageBox::Ok)->click();
        });
        m_timer.start(10);
    }
    QStringList texts;
    QList<QRect> frames;
    QList<QRect> screens;

private:
    QTimer m_timer;
};

// A home of its own for the program: settings and data in a temporary
// folder, the settings with a stored speed.
// A stored speed: no calibration glides when a window is activated.
const QByteArray kStoredSpeed = "[Startup]\nspeed=0.0005\n";

// A fresh home for the program: its own settings and data folders, and a
// Zorbly.ini holding ini (none when ini is empty).
struct TestHome {
    QTemporaryDir dir;
    explicit TestHome(const QByteArray &ini = kStoredSpeed) {
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
        QDir().mkpath(dir.filePath("config/zorbly-chess"));
        if (!ini.isEmpty())
            writeIni(ini);
    }
    QString filePath(const QString &name) const { return dir.filePath(name); }
    // Zorbly.ini holds text from now on (as the corner would leave it).
    void writeIni(const QByteArray &text) const {
        QFile ini(dir.filePath("config/zorbly-chess/Zorbly.ini"));
        if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
            ini.write(text);
    }
    // Adds children to the roster, each with the next picture.
    Roster addChildren(const QStringList &names) {
        Roster roster(UserBookFolder());
        roster.load();
        for (const QString &name : names)
            roster.add(name, ChildPictures().at(roster.children().size() % ChildPictures().size()),
                       kAssets + "/books");
        return roster;
    }
};

QRect CursorRect(QLineEdit *box) {
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

QPoint SquareCentre(int column, int row) {
    return QPoint(92 * (column - 1) + 46, 92 * (row - 1) + 46);
}

// Answers the next grown-ups' gate with the right number, once it is up.
void AnswerGateSoon() {
    QTimer::singleShot(0, [] {
        QTRY_VERIFY(qobject_cast<GateDialog *>(QApplication::activeModalWidget()));
        auto *gate = qobject_cast<GateDialog *>(QApplication::activeModalWidget());
        for (int n = 21; n <= 99; ++n)
            if (gate->lblQuestion->text() == QStringLiteral("Type the number %1 in digits")
                                                 .arg(QString::fromStdString(NumberInWords(n))))
                QTest::keyClicks(gate->txtAnswer, QString::number(n));
        gate->cmdOK->click();
    });
}

// Counts the requests to end the program that Qt makes by itself (when the
// last of its windows has closed), and holds them back.
class QuitWatch : public QObject {
public:
    QuitWatch() { qApp->installEventFilter(this); }
    int quits = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == qApp && event->type() == QEvent::Quit) {
            ++quits;
            return true;
        }
        return false;
    }
};

// The names on the splash's pictures, in order; none without a strip.
QStringList SplashNames(Application &program) {
    QStringList names;
    if (ChildStrip *strip = program.childStrip())
        for (std::size_t n = 0; n < strip->children().size(); ++n)
            names << strip->button(int(n))->text();
    return names;
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { FormActivation::reset(); }

    void hubLayout() {
        Rig rig;
        auto hub = MakeWindow<frmCheese>(rig);
        QCOMPARE(hub->windowTitle(), QStringLiteral("Zorbly Chess"));
        QCOMPARE(hub->client()->size(), QSize(731, 524));
        QCOMPARE(hub->client()->palette().color(QPalette::Window), QColor(0, 0, 255));
        QCOMPARE(hub->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(hub->font().pointSizeF(), 8.25);
        QVERIFY(hub->font().bold());
        QVERIFY(!(hub->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(hub->minimumSize() != hub->maximumSize());

        QCOMPARE(hub->PicBoard()->geometry(), QRect(4, 4, 725, 386));
        QCOMPARE(hub->lblSay()->geometry(), QRect(88, 400, 633, 37));
        QCOMPARE(hub->lblSay()->text(), QStringLiteral(" One Rook"));
        QVERIFY(QFontInfo(hub->lblSay()->font()).family().contains("Comic"));
        QVERIFY(hub->lblSay()->font().bold());
        QCOMPARE(hub->lblSay()->palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(TextColour(hub->lblSay()), QColor(Qt::white));
        QCOMPARE(hub->Picture1->geometry(), QRect(4, 404, 81, 45));

        const struct {
            QToolButton *button;
            QRect place;
            const char *caption;
        } buttons[] = {
            {hub->cmdPickPiece, QRect(88, 440, 121, 81), "Play Zorbly Chess"},
            {hub->cmdPlayHappy, QRect(216, 440, 117, 81), "&Opening Song"},
            {hub->Command1, QRect(340, 440, 113, 81), "&Setup Song"},
            {hub->cmdSong, QRect(460, 440, 113, 81), "Zorbly Song"},
        };
        for (const auto &b : buttons) {
            QCOMPARE(b.button->geometry(), b.place);
            QCOMPARE(b.button->text(), QString::fromLatin1(b.caption));
            QCOMPARE(b.button->palette().color(QPalette::Button), QColor(Qt::white));
        }

        // The grid stands on the board picture and must not be hidden by it.
        ProgressGrid *grid = hub->MSFlexGrid1();
        QCOMPARE(grid->geometry(), QRect(496, 136, 163, 98));
        QVERIFY(!grid->isHidden());
        QCOMPARE(hub->client()->childAt(grid->geometry().center()), grid);
    }

    void playLayout() {
        Rig rig;
        auto play = MakeWindow<frmPickPiece>(rig);
        QCOMPARE(play->windowTitle(), QStringLiteral("Zorbly Chess"));
        QCOMPARE(play->client()->size(), QSize(772, 504));
        play->show();
        QVERIFY(QTest::qWaitForWindowExposed(play.get()));
        // A fixed border: the window cannot be resized.
        QCOMPARE(play->minimumSize(), play->maximumSize());
        QCOMPARE(play->client()->size(), QSize(772, 504));
        QVERIFY(!(play->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(play->windowFlags() & Qt::WindowMinimizeButtonHint));

        QCOMPARE(play->PicBoard()->geometry(), QRect(124, 0, 553, 457));
        QCOMPARE(play->lblStatus()->geometry(), QRect(124, 460, 553, 37));
        QCOMPARE(play->cmdShowMe->geometry(), QRect(8, 92, 105, 101));
        QVERIFY(QFontInfo(play->cmdShowMe->font()).family().contains("Comic"));
        QCOMPARE(play->picNext()->geometry(), QRect(688, 380, 73, 73));
        QCOMPARE(play->Picture3->geometry(), QRect(4, 380, 113, 73));
        QCOMPARE(play->Picture1->geometry(), QRect(8, 4, 113, 69));
        QVERIFY(play->picNext()->isHidden());
        QVERIFY(play->MSFlexGrid1()->isHidden());
    }

    void menus_data() {
        QTest::addColumn<bool>("hub");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("hub") << true << QStringList{"&File", "Feed&Back", "&About"}
                             << QStringList{"&Speed", "&Options"};
        QTest::newRow("play") << false << QStringList{"&File", "&Speed", "&Reset", "&About"}
                              << QStringList{"&Print", "&Options"};
    }

    void menus() {
        QFETCH(bool, hub);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        Rig rig;
        std::unique_ptr<PuzzleWindow> window;
        if (hub)
            window = MakeWindow<frmCheese>(rig);
        else
            window = MakeWindow<frmPickPiece>(rig);
        QCOMPARE(MenuTexts(window.get(), true), shown);
        QCOMPARE(MenuTexts(window.get(), false), hidden);
        for (QAction *action : window->menuBar()->actions())
            QCOMPARE(action->isEnabled(), action->isVisible());
        QMenu *file = window->findChild<QMenu *>("mnuFile");
        QVERIFY(file);
        // Exit as it was, then, set apart, the way to the grown-ups' corner.
        QCOMPARE(file->actions().size(), 3);
        QCOMPARE(file->actions()[0]->text(), QStringLiteral("&Exit"));
        QVERIFY(file->actions()[1]->isSeparator());
        QAction *corner = file->actions()[2];
        QCOMPARE(corner->text(), QStringLiteral("&Grown-ups..."));
        corner->trigger();
        QCOMPARE(rig.shell.cornerOver, std::vector<QWidget *>{window.get()});
        QCOMPARE(rig.shell.ends, 0);

        // Exit and the close box both end the program.
        file->actions()[0]->trigger();
        QCOMPARE(rig.shell.ends, 1);
        window->show();
        window->close();
        QCOMPARE(rig.shell.ends, 2);
    }

    // Each menu shown gets an Alt key of its own; the captions read the same.
    void uniqueMnemonics() {
        const struct {
            QStringList in, out;
        } cases[] = {
            {{"&File", "&FeedBack", "&About"}, {"&File", "Feed&Back", "&About"}},
            {{"&File", "&Speed", "&Reset", "&About"}, {"&File", "&Speed", "&Reset", "&About"}},
            // No capital free: the first free letter; "&&" stays a shown "&".
            {{"&Fa", "&Fb", "&Fab"}, {"&Fa", "F&b", "F&ab"}},
            {{"&Rock && Roll", "&Read"}, {"&Rock && Roll", "R&ead"}},
            // Every letter taken: the caption keeps its own mark.
            {{"&Ab", "&Ba", "&ab"}, {"&Ab", "&Ba", "&ab"}},
            {{"No mark", "&No"}, {"No mark", "&No"}},
        };
        for (const auto &c : cases)
            QCOMPARE(UniqueMnemonics(c.in), c.out);

        // Alt+F opens File every time on the hub, never FeedBack.
        Rig rig;
        auto hub = MakeWindow<frmCheese>(rig);
        hub->show();
        QVERIFY(QTest::qWaitForWindowActive(hub.get()));
        QMenu *file = hub->findChild<QMenu *>("mnuFile");
        QSignalSpy feedback(hub->mnuRegister, &QAction::triggered);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(hub.get(), Qt::Key_F, Qt::AltModifier);
            QTRY_VERIFY(file->isVisible());
            file->hide();
            QTRY_VERIFY(hub->isActiveWindow());
        }
        QCOMPARE(feedback.count(), 0);
    }

    void gridLayoutAndRows() {
        Rig rig;
        auto play = MakeWindow<frmPickPiece>(rig);
        ProgressGrid *grid = play->MSFlexGrid1();
        const QStringList headers{"On", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
        for (int c = 0; c < ProgressGrid::kColumns; ++c)
            QCOMPARE(grid->text(0, c), headers[c]);
        QCOMPARE(grid->columnWidth(0), 16);
        for (int c = 1; c <= 9; ++c)
            QCOMPARE(grid->columnWidth(c), 12);
        QCOMPARE(grid->columnWidth(10), 14);
        QCOMPARE(grid->rowHeight(), 16);
        QCOMPARE(grid->size(), QSize(163, 98));
        QCOMPARE(grid->toolTip(), QStringLiteral("click to change"));
        // The shipped book: five books of ten puzzles, none solved yet.
        QCOMPARE(grid->text(1, 0), QStringLiteral(" 1"));
        QCOMPARE(grid->text(1, 1), QStringLiteral("x"));
        QCOMPARE(grid->text(1, 10), QStringLiteral("x"));
        QCOMPARE(grid->text(5, 0), QStringLiteral(" 5"));
        QCOMPARE(grid->text(5, 10), QStringLiteral("x"));
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->currentColumn(), 1);
        grid->setCurrentCell(3, 7);
        grid->setCurrentCell(0, 2);  // the header is no cell to stand on
        grid->setCurrentCell(2, 11); // past the last puzzle
        QCOMPARE(grid->currentRow(), 3);
        QCOMPARE(grid->currentColumn(), 7);
    }

    void gridPressMakesTheRowCurrentFirst() {
        ProgressGrid grid;
        grid.resize(163, 98);
        std::vector<std::pair<int, int>> seen; // (row told, current row at that moment)
        grid.onMouseDown = [&](int row) { seen.emplace_back(row, grid.currentRow()); };
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect(3, 4).center());
        QCOMPARE(grid.currentRow(), 3);
        QCOMPARE(grid.currentColumn(), 4);
        // The header changes nothing; the book number picks the whole row.
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect(0, 6).center());
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect(5, 0).center());
        QCOMPARE(seen, (std::vector<std::pair<int, int>>{{3, 3}, {3, 3}, {5, 5}}));
        QCOMPARE(grid.currentColumn(), 1);
    }

    void hubGridClickLoadsTheBook() {
        Rig rig;
        // Two books of set-up positions.
        std::vector<BookRecord> records;
        for (int book : {1, 2}) {
            BookRecord r;
            r.BookId = PadCell(std::to_string(book), kBookIdWidth);
            r.PuzzleId = PadCell("1", kPuzzleIdWidth);
            std::string board(64, '*');
            board[static_cast<std::size_t>(book - 1)] = 'r';
            r.BoardText = board;
            r.Mark = PadCell("x", kMarkCellWidth);
            records.push_back(r);
        }
        std::ofstream(rig.books.filePath("boards.txt").toStdString(), std::ios::binary)
            << FormatBook("", records);
        auto hub = MakeWindow<frmCheese>(rig);
        ProgressGrid *grid = hub->MSFlexGrid1();
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(2, 5).center());
        QCOMPARE(hub->game().BookNumber, 2);
        QCOMPARE(hub->game().board.at(1, 2), 'r');
        QCOMPARE(hub->game().board.at(1, 1), '*');
        QCOMPARE(grid->currentRow(), 2);
        QCOMPARE(grid->currentColumn(), 1);
        QCOMPARE(grid->text(2, 0), QStringLiteral(" 2"));
        QVERIFY(rig.dialogs.messages().empty());
    }

    void hubBoardIgnoresTheMouse() {
        Rig rig;
        auto hub = MakeWindow<frmCheese>(rig);
        QTest::mouseClick(hub->PicBoard(), Qt::LeftButton, {}, SquareCentre(1, 3));
        QCOMPARE(hub->game().TryCount, 0);
    }

    void answeringThroughTheBoard() {
        Rig rig;
        auto play = MakeWindow<frmPickPiece>(rig);
        ShowActive(play.get());
        QCOMPARE(rig.played("Chimes"), 1);
        QCOMPARE(play->lblStatus()->text(),
                 QStringLiteral(" Click on the piece that eats the cheese!"));
        QCOMPARE(TextColour(play->lblStatus()), QColor(0, 255, 0));

        // Puzzle 1: the queen on d5 mates. A right-button press on an empty
        // square is an answer like any other, and a wrong one.
        QTest::mouseClick(play->PicBoard(), Qt::RightButton, {}, SquareCentre(6, 2));
        QCOMPARE(play->game().TryCount, 1);
        QCOMPARE(play->game().MissCount, 1);
        QCOMPARE(play->lblStatus()->text(), QStringLiteral(" Try again!"));
        QCOMPARE(TextColour(play->lblStatus()), QColor(255, 0, 0));
        QCOMPARE(FileMark(rig, 0), 'X');

        QTest::mouseClick(play->PicBoard(), Qt::LeftButton, {}, SquareCentre(4, 4));
        QCOMPARE(play->game().PuzzleDone, -1);
        QCOMPARE(play->game().board.at(8, 4), 'q');
        QCOMPARE(play->lblStatus()->text(), QStringLiteral(" Great!"));
        QVERIFY(!play->picNext()->isHidden());
        // The board shows the queen on d8: her square no longer shows d5's.
        QVERIFY(play->PicBoard()->grab().toImage().pixelColor(SquareCentre(4, 1)) !=
                QColor(255, 255, 0));

        // The shipped book's grade is 50: one miss in two tries still passes.
        QTest::mouseClick(play->picNext(), Qt::LeftButton, {}, QPoint(36, 36));
        QVERIFY(play->picNext()->isHidden());
        QCOMPARE(play->game().PuzzleIndex, 2);
        QCOMPARE(play->game().Mark(1, 1), std::string(" "));
        QCOMPARE(FileMark(rig, 0), ' ');
        QCOMPARE(play->MSFlexGrid1()->text(1, 1).trimmed(), QString());
        QCOMPARE(play->MSFlexGrid1()->currentColumn(), 2);
        QCOMPARE(play->lblStatus()->text(),
                 QStringLiteral(" Click on the piece that eats the cheese!"));
    }

    void sayItAgain_data() {
        QTest::addColumn<bool>("hub");
        QTest::addColumn<QRect>("place");
        QTest::newRow("hub") << true << QRect(684, 443, 37, 37);
        QTest::newRow("play") << false << QRect(682, 460, 37, 37);
    }

    // The speaker beside the message line, the line itself and F1 say the
    // line again; the speaker stands where nothing else does, and only
    // while the voice is on.
    void sayItAgain() {
        QFETCH(bool, hub);
        QFETCH(QRect, place);
        Rig rig;
        RecordingVoicePlayer voice;
        SpokenLines lines({{"One Rook", "rook"},
                           {"Click on the piece that eats the cheese!", "eat"},
                           {"&Setup Song", "setup"},
                           {"Show Me", "show"}},
                          voice);
        std::unique_ptr<PuzzleWindow> window;
        if (hub)
            window = MakeWindow<frmCheese>(rig);
        else
            window = MakeWindow<frmPickPiece>(rig);
        window->game().voice.lines = &lines;
        QVERIFY(window->speaker()->isHidden());
        window->showSpeaker(true);
        ShowActive(window.get());
        QVERIFY(window->speaker()->isVisible());
        QVERIFY(window->speaker()->hasPicture());
        QCOMPARE(window->speaker()->geometry(), place);
        for (QWidget *other : window->client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (other != window->speaker() && other->isVisible())
                QVERIFY2(!other->geometry().intersects(place), qPrintable(other->objectName()));
        QVERIFY(window->client()->rect().contains(place));

        const std::string line = hub ? "rook" : "eat";
        voice.clear();
        QTest::mouseClick(window->messageLabel(), Qt::LeftButton, {}, QPoint(20, 10));
        QTest::mouseClick(window->speaker(), Qt::LeftButton, {}, QPoint(18, 18));
        QTest::keyClick(window.get(), kSayAgainKey);
        QTest::mouseClick(window->messageLabel(), Qt::RightButton, {}, QPoint(20, 10));
        QCOMPARE(voice.spoken(), (std::vector<std::string>{line, line, line}));

        // A picture button says its caption as the pointer comes onto it.
        QToolButton *button = window->client()->findChild<QToolButton *>(
            hub ? QStringLiteral("Command1") : QStringLiteral("cmdShowMe"));
        QVERIFY(button);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(button, &enter);
        QCOMPARE(voice.spoken().back(), hub ? "setup" : "show");

        lines.setOn(false);
        window->showSpeaker(false);
        QVERIFY(window->speaker()->isHidden());
        QTest::keyClick(window.get(), kSayAgainKey);
        QCOMPARE(voice.spoken().size(), 4u);
    }

    void doubleClickOnTheBoardIsOneAnswer() {
        // A double click arrives as a press, a release, then a double-click
        // event in place of the second press.
        for (const bool finishFirst : {false, true}) {
            Rig rig;
            auto play = MakeWindow<frmPickPiece>(rig);
            ShowActive(play.get());
            if (finishFirst) {
                QTest::mouseClick(play->PicBoard(), Qt::LeftButton, {}, SquareCentre(4, 4));
                QCOMPARE(play->game().PuzzleDone, -1);
            }
            QTest::mouseClick(play->PicBoard(), Qt::LeftButton, {}, SquareCentre(6, 2));
            QTest::mouseDClick(play->PicBoard(), Qt::LeftButton, {}, SquareCentre(6, 2));
            if (finishFirst) {
                // The first press moved on; the next puzzle is still untried.
                QCOMPARE(play->game().PuzzleIndex, 2);
                QCOMPARE(play->game().TryCount, 0);
                QCOMPARE(FileMark(rig, 1), 'x');
            } else {
                QCOMPARE(play->game().TryCount, 1);
                QCOMPARE(play->game().MissCount, 1);
            }
            QCOMPARE(play->focusWidget(), static_cast<QWidget *>(play->PicBoard()));
        }
    }

    void activationRunsOnceAtATime() {
        Rig rig;
        auto play = MakeWindow<frmPickPiece>(rig);
        QEvent activate(QEvent::WindowActivate);
        const auto activateNow = [&] {
            QApplication::sendEvent(play.get(), &activate);
            QCoreApplication::sendPostedEvents();
        };
        activateNow();
        QCOMPARE(rig.played("Chimes"), 1);
        // Back from a message box or from another program: still the same
        // active window, so no new activation.
        activateNow();
        QCOMPARE(rig.played("Chimes"), 1);
        // Back from another of the program's windows.
        QWidget other;
        FormActivation::activated(&other);
        activateNow();
        QCOMPARE(rig.played("Chimes"), 2);
        // An activation that arrives while one runs is dropped.
        int nested = 0;
        rig.pump.next([&] {
            ++nested;
            play->Form_Activate();
        });
        play->Form_Activate();
        QCOMPARE(nested, 1);
        QCOMPARE(rig.played("Chimes"), 3);
        QVERIFY(!play->activating());
    }

    // The activation steps wait, and events are handled meanwhile: a window
    // closed then (an About box answered just before) is already gone when
    // Qt tells the windows of the old activation that it has ended.
    void windowClosedDuringActivationSteps() {
        Rig rig;
        auto play = MakeWindow<frmPickPiece>(rig);
        QPointer<QWidget> other = new QWidget;
        other->setAttribute(Qt::WA_DeleteOnClose);
        other->show();
        play->show();
        QApplication::setActiveWindow(other);
        QCoreApplication::sendPostedEvents();
        rig.pump.next([&] { delete other.data(); });
        QApplication::setActiveWindow(play.get());
        QCOMPARE(rig.played("Chimes"), 0); // not while Qt hands out the activation
        QCoreApplication::sendPostedEvents();
        QCOMPARE(rig.played("Chimes"), 1);
        QVERIFY(other.isNull());
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(play.get()));
    }

    // A click is a press and a release inside the box, with a button the box
    // takes: the left one unless told (the viewer's banner takes any).
    void pictureBoxClicks() {
        const struct {
            Qt::MouseButtons takes;
            Qt::MouseButton button;
            QPoint release;
            int clicks;
        } cases[] = {
            {Qt::LeftButton, Qt::LeftButton, QPoint(10, 10), 1},
            {Qt::LeftButton, Qt::RightButton, QPoint(10, 10), 0},
            {Qt::LeftButton, Qt::LeftButton, QPoint(70, 10), 0}, // let go outside
            {Qt::AllButtons, Qt::RightButton, QPoint(10, 10), 1},
            {Qt::AllButtons, Qt::MiddleButton, QPoint(10, 25), 0},
        };
        for (const auto &c : cases) {
            PictureBox box(QStringLiteral("hide"), Qt::black, QString());
            box.resize(60, 20);
            box.setClickButtons(c.takes);
            int clicks = 0;
            connect(&box, &PictureBox::clicked, [&clicks] { ++clicks; });
            QTest::mousePress(&box, c.button, {}, QPoint(10, 10));
            QTest::mouseRelease(&box, c.button, {}, c.release);
            QCOMPARE(clicks, c.clicks);
        }
    }

    void picture3HidesThePlayWindow() {
        Rig rig;
        auto play = MakeWindow<frmPickPiece>(rig);
        ShowActive(play.get());
        QTest::mouseClick(play->PicBoard(), Qt::LeftButton, {}, SquareCentre(6, 2));
        QTest::mouseClick(play->Picture3, Qt::LeftButton, {}, QPoint(50, 30));
        QVERIFY(!play->isVisible());
        QCOMPARE(rig.shell.hubActivations, 1);
        QCOMPARE(rig.shell.ends, 0);
        // The puzzle is kept as it was.
        QCOMPARE(play->game().TryCount, 1);
        QCOMPARE(play->game().PuzzleIndex, 1);
    }

    void hubButtons() {
        Rig rig;
        auto hub = MakeWindow<frmCheese>(rig);
        hub->cmdPickPiece->click();
        QCOMPARE(rig.shell.playShown, 1);
    }

    // Every text a child sees has its translation in each language, with the
    // English leading spaces that keep it off the message line's frame.
    void everyChildTextIsTranslated() {
        std::vector<const char *> texts = {kEatTheCheese,
                                           kGreat,
                                           kTryAgain,
                                           kCheeseMate,
                                           kSetupSongEnd,
                                           "Done",
                                           "new",
                                           "Setting piece move speed...",
                                           "Hooray! Let's do it again!",
                                           "Re-setting all moves. Please wait..."};
        for (const SongLine &line : kSetupSong)
            texts.push_back(line.text);
        const QStringList folders{QStringLiteral(ZORBLY_BUILD_TRANSLATIONS_DIR)};
        for (const char *language : {"de", "fr", "es"}) {
            QVERIFY2(InstallLanguage(QString::fromLatin1(language), folders), language);
            QCOMPARE(CurrentLanguage(), QString::fromLatin1(language));
            for (const char *text : texts) {
                const QString english = QString::fromUtf8(text);
                const QString shown = QCoreApplication::translate("Prompts", text);
                QVERIFY2(shown != english && !shown.trimmed().isEmpty(),
                         qPrintable(QStringLiteral("%1: %2").arg(language, english)));
                const auto lead = [](const QString &t) {
                    qsizetype n = 0;
                    while (n < t.size() && t[n] == QLatin1Char(' '))
                        ++n;
                    return n;
                };
                QCOMPARE(lead(shown), lead(english));
            }
        }
        QVERIFY(!InstallLanguage(QStringLiteral("en"), folders));
        QCOMPARE(CurrentLanguage(), QStringLiteral("en"));
        QCOMPARE(QCoreApplication::translate("Prompts", kGreat), QString::fromUtf8(kGreat));
    }

    // Texts asked for outside a window class, each under a context of its
    // own, are found in every language with their numbers and names filled
    // in: the corner's messages, the board's names for screen readers and the
    // report's kinds of mate.
    void textsOutsideWindowsAreTranslated() {
        QTemporaryDir data;
        MemorySettingsStore store;
        CornerModel corner(data.path(), kAssets + "/books", store, QString());
        const BookRecord first =
            ReadBookFile((kAssets + "/books/Zorbly.txt").toStdString()).records.at(0);
        const auto texts = [&] {
            return QStringList{corner.setLevel(QString(), 9).problem,
                               corner.resetBookMarks(QString(), 77).problem,
                               corner.resetAllMarks(QString()).problem,
                               Roster(data.path()).rename("Zed77", "Ann").problem,
                               SquareName('q', 8, 4),
                               SquareName(' ', 1, 1),
                               MateKindOf(first)};
        };
        const QStringList english = texts();
        QCOMPARE(english[3], QStringLiteral("There is no child called Zed77."));
        QCOMPARE(english[4], QStringLiteral("white queen, d8"));
        for (const char *language : {"de", "fr", "es"}) {
            QVERIFY(InstallLanguage(QString::fromLatin1(language),
                                    {QStringLiteral(ZORBLY_BUILD_TRANSLATIONS_DIR)}));
            const QStringList shown = texts();
            for (qsizetype i = 0; i < english.size(); ++i) {
                const QString what =
                    QStringLiteral("%1: %2 / %3").arg(language, english[i], shown[i]);
                QVERIFY2(!english[i].isEmpty() && shown[i] != english[i], qPrintable(what));
                // What was filled in is still there.
                for (const QString &filled :
                     {QStringLiteral("9"), QStringLiteral("77"), data.path(), QStringLiteral("d8"),
                      QStringLiteral("a1")})
                    QVERIFY2(english[i].contains(filled) == shown[i].contains(filled),
                             qPrintable(what));
            }
        }
        InstallLanguage(QStringLiteral("en"), {});
    }

    // A text that fits its place in English fits it in every language: the
    // buttons, labels and frames of the windows and dialogs keep their sizes,
    // so a longer translation would be cut off.
    void translatedTextsFitTheirPlaces() {
        // The width each text needs over the width it has, by widget.
        const auto measure = [](const QString &language) {
            InstallLanguage(language, {QStringLiteral(ZORBLY_BUILD_TRANSLATIONS_DIR)});
            std::map<QString, std::pair<int, int>> needs;
            Rig rig;
            auto hub = MakeWindow<frmCheese>(rig);
            auto play = MakeWindow<frmPickPiece>(rig);
            frmGetSpeed speed(play->game(), {});
            frmAbout about(rig.shell.systemInfo());
            const auto add = [&](QWidget *window) {
                window->show();
                for (QWidget *w : window->findChildren<QWidget *>()) {
                    QString text;
                    int room = w->width();
                    if (auto *b = qobject_cast<QAbstractButton *>(w))
                        text = b->text();
                    else if (auto *l = qobject_cast<QLabel *>(w))
                        text = l->text();
                    else if (auto *g = qobject_cast<QGroupBox *>(w)) {
                        text = g->title();
                        room -= 16; // the frame's line on each side of the title
                    }
                    if (text.trimmed().isEmpty() || w->objectName().isEmpty())
                        continue;
                    const QString key = window->objectName() + "." + w->objectName();
                    const int need = qobject_cast<QGroupBox *>(w)
                                         ? w->fontMetrics().horizontalAdvance(text)
                                         : w->sizeHint().width();
                    needs[key] = {need, room};
                }
            };
            add(hub.get());
            add(play.get());
            add(&speed);
            add(&about);
            // The corner lays itself out to its texts: it fits wherever the
            // play window does.
            QTemporaryDir data;
            CornerWindow corner(data.path(), kAssets + "/books", rig.store, rig.shell,
                                [](const QString &, const QString &) { return nullptr; });
            corner.show();
            needs[QStringLiteral("frmCorner")] = {corner.width(), play->width()};
            // The song lines and prompts in the two message lines.
            for (const char *text : {kEatTheCheese, kTryAgain, kGreat, kSetupSongEnd})
                needs[QStringLiteral("lblStatus: ") + text] = {
                    play->lblStatus()->fontMetrics().horizontalAdvance(
                        QCoreApplication::translate("Prompts", text)),
                    play->lblStatus()->width()};
            for (const SongLine &line : kSetupSong)
                needs[QStringLiteral("lblSay: ") + line.text] = {
                    hub->lblSay()->fontMetrics().horizontalAdvance(
                        QCoreApplication::translate("Prompts", line.text)),
                    hub->lblSay()->width()};
            return needs;
        };
        const auto english = measure(QStringLiteral("en"));
        QVERIFY(english.count("frmAbout.cmdSysInfo"));
        QVERIFY(english.count("frmPickPiece.cmdShowMe"));
        QVERIFY(english.at("frmCorner").first <= english.at("frmCorner").second);
        QStringList cutOff;
        for (const char *language : {"de", "fr", "es"}) {
            const auto translated = measure(QString::fromLatin1(language));
            for (const auto &[key, size] : english) {
                if (size.first > size.second)
                    continue; // too wide already in English: nothing to keep
                const auto found = translated.find(key);
                if (found == translated.end())
                    cutOff << QStringLiteral("%1 %2: missing").arg(language, key);
                else if (found->second.first > found->second.second)
                    cutOff << QStringLiteral("%1 %2: %3 wide in %4")
                                  .arg(language, key)
                                  .arg(found->second.first)
                                  .arg(found->second.second);
            }
        }
        QVERIFY2(cutOff.isEmpty(), qPrintable(cutOff.join(QStringLiteral("; "))));
        InstallLanguage(QStringLiteral("en"), {});
    }

    // German shown everywhere the child looks, while the book and the settings
    // a short game writes are byte for byte what the English program writes.
    void germanShowsGermanAndWritesWhatEnglishWrites() {
        struct Run {
            std::map<QString, QByteArray> files; // book and settings files, by name
            QStringList shown;                   // the status line, the menus, the buttons
        };
        const auto play = [](const QString &language) {
            Run run;
            InstallLanguage(language, {QStringLiteral(ZORBLY_BUILD_TRANSLATIONS_DIR)});
            FormActivation::reset();
            QTemporaryDir folder;
            const QString books = folder.filePath("books");
            const QString settingsFolder = folder.filePath("settings");
            QDir().mkpath(books);
            QFile::copy(kAssets + "/books/Zorbly.txt", books + "/Zorbly.txt");
            FakeClock clock;
            ScriptedPump pump{&clock, 0.05};
            RecordingDialogs dialogs;
            RecordingClipPlayer clips;
            IniSettingsStore store(settingsFolder);
            WriteSpeedSetting(store, 0.0005f);
            FakeShell shell(store, dialogs);
            {
                frmPickPiece window(Pieces(), GameServices{clock, pump, dialogs, clips, store},
                                    shell);
                window.game().book.folder = books.toStdString();
                window.Form_Load();
                shell.play = &window.game();
                ShowActive(&window);
                run.shown << window.lblStatus()->text();
                QTest::mouseClick(window.PicBoard(), Qt::LeftButton, {}, SquareCentre(6, 2));
                run.shown << window.lblStatus()->text();
                QTest::mouseClick(window.PicBoard(), Qt::LeftButton, {}, SquareCentre(4, 4));
                run.shown << window.lblStatus()->text();
                QTest::mouseClick(window.picNext(), Qt::LeftButton, {}, QPoint(36, 36));
                shell.saveSpeedOption(0.0007f);
                dialogs.queueAnswer(true);
                window.game().mnuReset_Click();
                run.shown << MenuTexts(&window, true) << window.cmdShowMe->text();
            }
            frmCheese hub(Pieces(), GameServices{clock, pump, dialogs, clips, store}, shell);
            for (auto *button : {hub.cmdPickPiece, hub.cmdPlayHappy, hub.Command1, hub.cmdSong})
                run.shown << button->text();
            run.shown << QString::fromStdString(Gate(1).question()).section(' ', 0, 2);
            for (const QString &root : {books, settingsFolder}) {
                QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
                while (files.hasNext()) {
                    QFile file(files.next());
                    if (file.open(QIODevice::ReadOnly))
                        run.files[QDir(folder.path()).relativeFilePath(file.fileName())] =
                            file.readAll();
                }
            }
            return run;
        };
        const Run english = play(QStringLiteral("en"));
        const Run german = play(QStringLiteral("de"));
        InstallLanguage(QStringLiteral("en"), {});

        QCOMPARE(english.shown,
                 QStringList({" Click on the piece that eats the cheese!", " Try again!", " Great!",
                              "&File", "&Speed", "&Reset", "&About", "Show Me", "Play Zorbly Chess",
                              "&Opening Song", "&Setup Song", "Zorbly Song", "Type the number"}));
        QCOMPARE(german.shown,
                 QStringList({" Klick die Figur, die den Käse frisst!", " Versuch es noch mal!",
                              " Super!", "&Datei", "&Tempo", "&Neu anfangen", "Ü&ber", "Zeig mal",
                              "Zorbly spielen", "&Anfangslied", "A&ufbaulied", "Zorbly-Lied",
                              "Tippen Sie die"}));
        // The game wrote a book and a settings file, and the same bytes in both.
        QVERIFY(english.files.count("books/Zorbly.txt"));
        QCOMPARE(english.files.size(), std::size_t(2));
        QVERIFY(english.files == german.files);
    }

    void speedDialogLayout() {
        Rig rig;
        auto play = MakeWindow<frmPickPiece>(rig);
        frmGetSpeed dialog(play->game(), {}, play.get());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
        QCOMPARE(dialog.size(), QSize(227, 159));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.Frame1->title(), QStringLiteral("Piece Drag Speed"));
        QCOMPARE(dialog.Frame1->geometry(), QRect(32, 16, 161, 101));
        QCOMPARE(dialog.Label2->text(), QStringLiteral("Seconds to wait"));
        QCOMPARE(dialog.Label2->pos(), QPoint(40, 24));
        QVERIFY(dialog.Label2->width() >= dialog.Label2->sizeHint().width());
        // Placed as laid out; wider when the longest value needs it.
        QCOMPARE(dialog.txtDragSpeed->pos(), QPoint(40, 40));
        QCOMPARE(dialog.txtDragSpeed->height(), 19);
        QVERIFY(dialog.txtDragSpeed->width() >= 81);
        QCOMPARE(dialog.cmdFaster->text(), QStringLiteral("&Faster"));
        QCOMPARE(dialog.cmdSlower->text(), QStringLiteral("&Slower"));
        QCOMPARE(dialog.cmdSetDefault->text(), QStringLiteral("&Default"));
        QCOMPARE(dialog.cmdClose->text(), QStringLiteral("&Close"));
        QCOMPARE(dialog.cmdSetDefault->geometry(), QRect(104, 64, 49, 25));
        QCOMPARE(dialog.cmdClose->geometry(), QRect(176, 128, 41, 25));
        QCOMPARE(dialog.txtDragSpeed->text(), QStringLiteral("0.0005"));
    }

    void speedBoxShowsEveryValueWhole() {
        Rig rig;
        auto play = MakeWindow<frmPickPiece>(rig);
        // Pauses the calibration stores, the smallest Faster leaves, and the
        // longest shortest form a single-precision pause can take.
        for (const float pause :
             {0.0036000004f, 0.0056000007f, 0.000001f, 0.0000012345678f, 0.0000088888888f, 0.5f}) {
            play->game().display.Pausetime = pause;
            frmGetSpeed dialog(play->game(), {}, play.get());
            QLineEdit *box = dialog.txtDragSpeed;
            const QString text = box->text();
            QCOMPARE(text, QString::fromStdString(SpeedText(pause)));
            // The box lies inside its frame.
            QVERIFY(dialog.Frame1->contentsRect().contains(box->geometry()));
            // The cursor stands after the whole text: nothing is scrolled away.
            box->setText(QString());
            box->grab();
            const int start = CursorRect(box).center().x();
            box->setText(text);
            box->grab();
            QCOMPARE(box->cursorPosition(), text.size());
            QVERIFY2(CursorRect(box).center().x() - start ==
                         box->fontMetrics().horizontalAdvance(text),
                     qPrintable(text));
            QVERIFY2(CursorRect(box).right() < box->width(), qPrintable(text));
        }
    }

    void speedDialogCloseStoresTheSpeed() {
        Rig rig;
        auto play = MakeWindow<frmPickPiece>(rig);
        play->game().display.Pausetime = 0.0003f;
        frmGetSpeed dialog(play->game(), [&](float s) { rig.shell.saveSpeedOption(s); });
        QCOMPARE(dialog.txtDragSpeed->text(), QStringLiteral("0.0003"));
        dialog.cmdFaster->click();
        QCOMPARE(dialog.txtDragSpeed->text(), QStringLiteral("0.000001"));
        dialog.cmdSlower->click();
        QCOMPARE(dialog.txtDragSpeed->text(), QStringLiteral("0.000501"));
        // Typing something that is no number leaves the last good value.
        dialog.txtDragSpeed->selectAll();
        QTest::keyClicks(dialog.txtDragSpeed, "fast!");
        dialog.cmdClose->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(rig.shell.speeds, std::vector<float>{0.000501f});
        QCOMPARE(play->game().display.Pausetime, 0.000501f);
        QCOMPARE(play->game().display.DragSpeed, 0.000501f);
        QCOMPARE(ReadSpeedSetting(rig.store), 0.000501f);
    }

    void speedDialogCloseBoxDiscardsTheEdit() {
        Rig rig;
        auto play = MakeWindow<frmPickPiece>(rig);
        frmGetSpeed dialog(play->game(), [&](float s) { rig.shell.saveSpeedOption(s); });
        dialog.show();
        dialog.cmdFaster->click();
        QCOMPARE(dialog.txtDragSpeed->text(), QStringLiteral("0"));
        dialog.close();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(rig.shell.speeds.empty());
        QCOMPARE(play->game().display.Pausetime, 0.0005f);
        QCOMPARE(play->game().display.DragSpeed, 0.0005f);
        QCOMPARE(ReadSpeedSetting(rig.store), 0.0005f);
    }

    void speedMenuRedrawsAndFocusesTheBoard() {
        Rig rig;
        auto play = MakeWindow<frmPickPiece>(rig);
        ShowActive(play.get());
        Surface &board = play->game().display.PicBoard;
        const QRgb before = board.pixel(20, 20);
        board.fillRect(0, 0, 60, 60, qRgb(1, 2, 3));
        bool wasModal = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<frmGetSpeed *>(QApplication::activeModalWidget());
            wasModal = dialog != nullptr;
            if (dialog)
                dialog->reject(); // the close box
        });
        play->mnuSpeed->trigger();
        QVERIFY(wasModal);
        QVERIFY(rig.shell.speeds.empty());
        QCOMPARE(board.pixel(20, 20), before);
        QCOMPARE(play->focusWidget(), static_cast<QWidget *>(play->PicBoard()));
    }

    void manyBookProblemsGiveOneBoxThatFitsTheScreen() {
        Rig rig;
        // 200 puzzles of a book the grid has no row for: a problem for each.
        std::vector<BookRecord> records;
        for (int puzzle = 1; puzzle <= 200; ++puzzle) {
            BookRecord r;
            r.BookId = PadCell("9", kBookIdWidth);
            r.PuzzleId = PadCell(std::to_string(puzzle), kPuzzleIdWidth);
            r.BoardText = std::string(64, '*');
            r.Mark = PadCell("x", kMarkCellWidth);
            records.push_back(r);
        }
        const QString path = rig.books.filePath("Zorbly.txt");
        std::ofstream(path.toStdString(), std::ios::binary) << FormatBook("50", records);

        QtDialogs dialogs;
        MessageBoxWatch watch;
        frmPickPiece play(
            Pieces(), GameServices{rig.clock, rig.pump, dialogs, rig.clips, rig.store}, rig.shell);
        dialogs.setParent(&play);
        play.game().book.folder = rig.books.path().toStdString();
        play.Form_Load();

        const auto problems = watch.texts.filter(QStringLiteral("outside the progress table"));
        QCOMPARE(problems.size(), 1);
        const QStringList lines = problems[0].trimmed().split('\n');
        QCOMPARE(lines.size(), 11);
        QVERIFY2(lines[0].startsWith(QStringLiteral("Zorbly.txt, line 2: puzzle 1 of book 9")),
                 qPrintable(lines[0]));
        QCOMPARE(lines[10],
                 QStringLiteral("and 190 more; `zorbly-book check %1` lists them all").arg(path));
        for (int i = 0; i < watch.texts.size(); ++i)
            QVERIFY2(watch.screens[i].contains(watch.frames[i]),
                     qPrintable(QStringLiteral("a box at %1,%2 %3 x %4")
                                    .arg(watch.frames[i].x())
                                    .arg(watch.frames[i].y())
                                    .arg(watch.frames[i].width())
                                    .arg(watch.frames[i].height())));
    }

    void aboutWindow() {
        Rig rig;
        frmAbout about(rig.shell.systemInfo());
        QCOMPARE(about.windowTitle(), QStringLiteral("About Zorbly Chess"));
        QCOMPARE(about.lblVersion->text(), QStringLiteral("Version 2.0.0"));
        QCOMPARE(about.lblDescription->text(), QStringLiteral("A Child's Introduction to Chess"));
        QCOMPARE(TextColour(about.lblVersion), QColor(Qt::white));
        QCOMPARE(TextColour(about.lblDescription), QColor(255, 255, 128));
        QCOMPARE(about.cmdOK->text(), QStringLiteral("OK"));
        QCOMPARE(about.cmdSysInfo->text(), QStringLiteral("&System Info..."));
        QCOMPARE(about.cmdOK->geometry(), QRect(287, 247, 98, 23));
        QCOMPARE(about.cmdSysInfo->geometry(), QRect(288, 277, 97, 23));
        QCOMPARE(about.lblDescription->geometry(), QRect(72, 160, 273, 21));
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QVERIFY(about.cmdSysInfo->geometry().bottom() < about.height());

        const QImage image = about.grab().toImage();
        QCOMPARE(image.pixelColor(10, 233), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(10, 234), QColor(128, 128, 128));
        QCOMPARE(image.pixelColor(10, 235), QColor(Qt::white));
        QCOMPARE(image.pixelColor(10, 236), QColor(Qt::white));
        QCOMPARE(image.pixelColor(about.width() - 2, 235), QColor(Qt::white));

        // No registry here: the tool is unavailable.
        about.cmdSysInfo->click();
        QCOMPARE(rig.dialogs.messages(),
                 std::vector<std::string>{"System Information Is Unavailable At This Time"});
    }

    void aboutIsModalFromThePlayWindowOnly() {
        Rig rig;
        auto play = MakeWindow<frmPickPiece>(rig);
        ShowActive(play.get());
        bool wasModal = false;
        QTimer::singleShot(0, [&] {
            auto *about = qobject_cast<frmAbout *>(QApplication::activeModalWidget());
            wasModal = about != nullptr;
            if (about)
                about->cmdOK->click();
        });
        play->about->trigger();
        QVERIFY(wasModal);
        QCOMPARE(play->focusWidget(), static_cast<QWidget *>(play->PicBoard()));

        Rig hubRig;
        auto hub = MakeWindow<frmCheese>(hubRig);
        hub->mnuAbout->trigger();
        auto *about = hub->findChild<frmAbout *>();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QVERIFY(!about->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        about->close();
    }

    void hubAboutIsOneWindow() {
        Rig rig;
        auto hub = MakeWindow<frmCheese>(rig);
        ShowActive(hub.get());
        hub->mnuAbout->trigger();
        auto *about = hub->findChild<frmAbout *>();
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowActive(about));
        // The hub comes forward; a second click brings the same window back.
        hub->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(hub.get()));
        hub->mnuAbout->trigger();
        QCOMPARE(hub->findChildren<frmAbout *>().size(), 1);
        QVERIFY(QTest::qWaitForWindowActive(about));
        // Once closed, the next click opens it afresh.
        about->cmdOK->click();
        QTRY_VERIFY(hub->findChildren<frmAbout *>().isEmpty());
        hub->mnuAbout->trigger();
        QCOMPARE(hub->findChildren<frmAbout *>().size(), 1);
        QVERIFY(hub->findChild<frmAbout *>()->isVisible());
        hub->findChild<frmAbout *>()->close();
    }

    void splash() {
        frmSplash splash;
        splash.Form_Load();
        QVERIFY(splash.isVisible());
        QCOMPARE(splash.size(), QSize(347, 317));
        QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(splash.windowTitle(), QStringLiteral("Zorbly Chess"));
        QCOMPARE(splash.lblVersion->text(), QStringLiteral("Version 2.0.0"));
        QCOMPARE(splash.lblPlatform->text(), QStringLiteral("Linux"));
        QCOMPARE(splash.lblVersion->pos(), QPoint(104, 192));
        QCOMPARE(splash.lblVersion->size(), splash.lblVersion->sizeHint());
        QCOMPARE(splash.cmdStart->geometry(), QRect(48, 260, 73, 49));
        QCOMPARE(splash.cmdQuit->geometry(), QRect(224, 260, 65, 49));
        QCOMPARE(splash.fraMainFrame->geometry(), QRect(4, 0, 340, 222));
        QCOMPARE(splash.Picture1->parentWidget(), splash.fraMainFrame);
        QCOMPARE(splash.Picture1->geometry(), QRect(24, 12, 281, 117));
        // The way to the grown-ups' corner: small, in the bottom right
        // corner, clear of Start, Quit and the frame.
        const QRect corner = splash.cmdGrownUps->geometry();
        QVERIFY(corner.width() <= 24 && corner.height() <= 24);
        QVERIFY(QRect(QPoint(0, 0), splash.size()).adjusted(1, 1, -1, -1).contains(corner));
        QVERIFY(corner.left() > splash.cmdQuit->geometry().right());
        QVERIFY(corner.top() > splash.fraMainFrame->geometry().bottom());
        QVERIFY(corner.bottom() >= splash.height() - 8 && corner.right() >= splash.width() - 8);
        QSignalSpy quit(&splash, &frmSplash::quitClicked);
        QSignalSpy start(&splash, &frmSplash::startClicked);
        QSignalSpy grownUps(&splash, &frmSplash::cornerClicked);
        splash.cmdQuit->click();
        splash.cmdStart->click();
        QCOMPARE(quit.size(), 1);
        QCOMPARE(start.size(), 1);
        QCOMPARE(grownUps.size(), 0);
        QTest::mouseClick(splash.cmdGrownUps, Qt::LeftButton);
        QCOMPARE(grownUps.size(), 1);
        QCOMPARE(start.size(), 1);
    }

    // The corner opens only when the gate was answered: a wrong answer and
    // Cancel show none; the right one shows it, and the next time the same
    // window comes forward.
    void applicationOpensTheCornerOnlyThroughTheGate() {
        const TestHome home{QByteArray()};
        Application program;
        program.start();
        const auto answerGate = [](bool right) {
            QTimer::singleShot(0, [right] {
                QTRY_VERIFY(QApplication::activeModalWidget());
                auto *gate = qobject_cast<GateDialog *>(QApplication::activeModalWidget());
                QVERIFY(gate);
                int number = 0;
                for (int n = 21; n <= 99; ++n)
                    if (gate->lblQuestion->text() ==
                        QStringLiteral("Type the number %1 in digits")
                            .arg(QString::fromStdString(NumberInWords(n))))
                        number = n;
                QVERIFY(number > 0);
                QTest::keyClicks(gate->txtAnswer, QString::number(right ? number : number + 1));
                gate->cmdOK->click();
                if (!right) {
                    QVERIFY(gate->isVisible());
                    gate->cmdCancel->click();
                }
            });
        };
        answerGate(false);
        program.openCorner(program.splash());
        QVERIFY(!program.corner());
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<CornerWindow *>(w));

        answerGate(true);
        program.splash()->cmdGrownUps->click();
        QVERIFY(program.corner());
        QVERIFY(program.corner()->isVisible());
        CornerWindow *corner = program.corner();
        corner->hide();
        answerGate(true);
        program.openCorner(program.splash());
        QCOMPARE(program.corner(), corner);
        QVERIFY(corner->isVisible());

        // The Report button opens the player's own report, drawn from their
        // folder.
        QVERIFY(corner->cmdReport->isVisible());
        corner->cmdReport->click();
        ReportWindow *report = corner->findChild<ReportWindow *>();
        QVERIFY(report);
        QVERIFY(report->isVisible());
        QCOMPARE(int(report->minutesPerDay().size()), ReportWindow::kChartDays);
        report->close();
    }

    // With children on the roster the splash shows their pictures under its
    // buttons; a click on one starts the hub with that child's books, the
    // child's lock held as with --child.
    void splashChildrenStartAsThatChild() {
        TestHome home;
        const Roster roster = home.addChildren({"Anna", "Ben"});
        QCOMPARE(roster.children().size(), std::size_t(2));
        Application program;
        program.start();
        ChildStrip *strip = program.childStrip();
        QVERIFY(strip);
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->parentWidget(), program.splash());
        frmSplash *splash = program.splash();
        // The splash's own content is where it always was.
        QCOMPARE(splash->cmdStart->geometry(), QRect(48, 260, 73, 49));
        QCOMPARE(splash->width(), 347);
        QVERIFY(splash->height() > 317);
        for (int n = 0; n < 2; ++n) {
            QToolButton *button = strip->button(n);
            QCOMPARE(button->text(), roster.children()[n].name);
            QVERIFY(!button->icon().isNull());
            QCOMPARE(button->iconSize(), QSize(96, 96));
            QVERIFY(button->width() >= 96 && button->height() >= 96);
            const QRect onSplash(button->mapTo(splash, QPoint(0, 0)), button->size());
            QVERIFY(splash->rect().contains(onSplash));
            QVERIFY(onSplash.top() >= splash->cmdStart->geometry().bottom());
        }
        QTest::mouseClick(strip->button(1), Qt::LeftButton, {}, QPoint(40, 40));
        QVERIFY(program.hub());
        QVERIFY(program.hub()->isVisible());
        QVERIFY(!program.splash()->isVisible());
        const QString ben = roster.folderOf(roster.children()[1]);
        QCOMPARE(program.hub()->game().book.folder, ben.toStdString());
        QVERIFY(QFile::exists(ben + "/boards.txt"));
        // The play window plays Ben's book too, and Ben is held by this copy.
        QCOMPARE(program.playWindow().game().book.folder, ben.toStdString());
        ChildLock second;
        QCOMPARE(second.take(ben), ChildLock::Outcome::Held);
    }

    // A child already playing in another copy: said, and the splash stays
    // for another choice.
    void splashChildAlreadyPlayingStaysOnTheSplash() {
        TestHome home;
        const Roster roster = home.addChildren({"Anna"});
        ChildLock other;
        QCOMPARE(other.take(roster.folderOf(roster.children()[0])), ChildLock::Outcome::Taken);
        Application program;
        program.start();
        MessageBoxWatch watch;
        program.childStrip()->button(0)->click();
        QCOMPARE(watch.texts, QStringList{"Anna is already playing."});
        QVERIFY(!program.hub());
        QVERIFY(program.splash()->isVisible());
        // Once the other copy has ended, the same picture starts the hub.
        other.release();
        program.childStrip()->button(0)->click();
        QVERIFY(program.hub());
    }

    // No child on the roster, or a child named on the command line: the
    // splash as it always was. Many children: rows of six, the splash as
    // wide as they need, its own content centred above them.
    void splashStripOnlyWithChildren() {
        {
            TestHome home;
            Application program;
            program.start();
            QVERIFY(!program.childStrip());
            QCOMPARE(program.splash()->size(), QSize(347, 317));
        }
        {
            TestHome home;
            const Roster roster = home.addChildren({"Anna"});
            StartOptions options;
            options.childBooks = roster.folderOf(roster.children()[0]);
            options.childName = QStringLiteral("Anna");
            Application program(options);
            program.start();
            QVERIFY(!program.childStrip());
            QCOMPARE(program.splash()->size(), QSize(347, 317));
        }
        {
            TestHome home;
            home.addChildren({"Anna", "Ben", "Cleo", "Dan", "Eve", "Finn", "Gus"});
            Application program;
            program.start();
            frmSplash *splash = program.splash();
            ChildStrip *strip = program.childStrip();
            QCOMPARE(strip->size(), QSize(6 * ChildStrip::kTileWidth, 2 * ChildStrip::kTileHeight));
            QVERIFY(splash->width() >= strip->width());
            const int shift = (splash->width() - 347) / 2;
            QCOMPARE(splash->cmdStart->geometry(), QRect(48 + shift, 260, 73, 49));
            QCOMPARE(splash->fraMainFrame->geometry(), QRect(4 + shift, 0, 340, 222));
            QCOMPARE(strip->button(6)->mapTo(splash, QPoint(0, 0)).y(),
                     strip->button(0)->mapTo(splash, QPoint(0, 0)).y() + ChildStrip::kTileHeight);
            QVERIFY(splash->rect().contains(strip->geometry()));
        }
    }

    // The corner opened from the splash: its Close goes back to the splash,
    // with the program still running (a splash screen alone does not count
    // as a window that keeps it going), and the splash shows the children
    // as the corner left them. Opened again, the corner reads the roster
    // afresh. Run in the program's own event loop, where a last window
    // closed ends it.
    void cornerClosedOverTheSplashGoesBackToIt() {
        TestHome home;
        Application program;
        program.start();
        QVERIFY(SplashNames(program).isEmpty());
        const QSize bare = program.splash()->size();
        QuitWatch watch;
        bool checked = false;
        QTimer::singleShot(0, [&] {
            const auto done = qScopeGuard([] { QCoreApplication::exit(7); });
            const auto closeCorner = [&](bool closeBox) {
                if (closeBox)
                    program.corner()->close();
                else
                    program.corner()->cmdClose->click();
                QCoreApplication::sendPostedEvents();
                QVERIFY(!program.corner()->isVisible());
                QVERIFY(program.splash()->isVisible());
                QCOMPARE(watch.quits, 0);
            };
            AnswerGateSoon();
            program.splash()->cmdGrownUps->click();
            QVERIFY(program.corner());
            QVERIFY(program.corner()->model().addChild("Anna", "owl").ok());
            QVERIFY(program.corner()->model().addChild("Ben", "cat").ok());
            // As the corner's Add tells the program.
            program.cornerSettingsChanged();
            QCOMPARE(SplashNames(program), (QStringList{"Anna", "Ben"}));
            closeCorner(false);
            QCOMPARE(SplashNames(program), (QStringList{"Anna", "Ben"}));
            QVERIFY(program.splash()->height() > bare.height());
            // Another copy adds Cleo meanwhile; the corner opened again
            // lists her, and Anna removed there leaves the splash.
            home.addChildren({"Cleo"});
            AnswerGateSoon();
            program.openCorner(program.splash());
            CornerWindow *corner = program.corner();
            QVERIFY(corner->choosePlayer("Cleo"));
            QVERIFY(corner->model().removeChild("Anna").ok());
            closeCorner(true);
            QCOMPARE(SplashNames(program), (QStringList{"Ben", "Cleo"}));
            // All removed: the splash as it always was.
            Roster roster(UserBookFolder());
            roster.load();
            QVERIFY(roster.remove("Ben").ok() && roster.remove("Cleo").ok());
            AnswerGateSoon();
            program.openCorner(program.splash());
            closeCorner(false);
            QVERIFY(SplashNames(program).isEmpty());
            QCOMPARE(program.splash()->size(), bare);
            QCOMPARE(program.splash()->cmdStart->geometry(), QRect(48, 260, 73, 49));
            checked = true;
        });
        QCOMPARE(QApplication::exec(), 7);
        QVERIFY(checked);
    }

    // A picture still on the splash for a child who is no longer on the
    // roster (removed, or the roster damaged, by another copy) plays
    // nobody and makes nothing: the splash shows the roster as it is now.
    // A child renamed meanwhile plays under the new name.
    void splashPictureOfAChildNoLongerListed() {
        const struct {
            const char *what;
            std::function<void(Roster &)> change;
            QStringList after;
        } cases[] = {
            {"removed", [](Roster &r) { QVERIFY(r.remove("Ben").ok()); }, {"Anna"}},
            {"roster damaged",
             [](Roster &r) {
                 QFile file(r.rosterFile());
                 QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                 file.write("not a roster\n");
             },
             {}},
        };
        for (const auto &c : cases) {
            TestHome home;
            Roster roster = home.addChildren({"Anna", "Ben"});
            const QString ben = roster.folderOf(roster.children()[1]);
            Application program;
            program.start();
            c.change(roster);
            QTest::mouseClick(program.childStrip()->button(1), Qt::LeftButton);
            QVERIFY2(!program.hub(), c.what);
            QVERIFY2(program.splash()->isVisible(), c.what);
            // Removed, nothing of Ben is made again; damaged, his folder is
            // left as it was, not taken.
            QVERIFY2(QFileInfo::exists(ben) == c.after.isEmpty(), c.what);
            QVERIFY2(!QFileInfo::exists(ChildLock::lockFileIn(ben)), c.what);
            QCOMPARE(SplashNames(program), c.after);
        }
        TestHome home;
        Roster roster = home.addChildren({"Anna", "Ben"});
        Application program;
        program.start();
        QVERIFY(roster.rename("Ben", "Benny").ok());
        QTest::mouseClick(program.childStrip()->button(1), Qt::LeftButton);
        QVERIFY(program.hub());
        QCOMPARE(program.options().childName, QStringLiteral("Benny"));
    }

    // Taken while being removed (--child, or a picture clicked, as another
    // copy removes the child): what taking made is undone, the lock too.
    void aChildRemovedWhileTakenLeavesNothing() {
        TestHome home;
        Roster roster = home.addChildren({"Anna"});
        const Child anna = roster.children()[0];
        const QString folder = roster.folderOf(anna);
        QVERIFY(ListedChild(UserBookFolder(), anna.folder));
        QVERIFY(roster.remove("Anna").ok());
        QVERIFY(!ListedChild(UserBookFolder(), anna.folder));
        ChildStart start;
        QVERIFY(!TakeChild(anna, folder, start));
        QVERIFY(QFileInfo::exists(folder));
        LetGoOfUnlistedChild(start);
        QVERIFY(!QFileInfo::exists(folder));
        // A folder holding more than the lock (a child's books) is kept.
        QVERIFY(QDir().mkpath(folder));
        QFile book(folder + "/Zorbly.txt");
        QVERIFY(book.open(QIODevice::WriteOnly));
        book.close();
        QVERIFY(!TakeChild(anna, folder, start));
        LetGoOfUnlistedChild(start);
        QVERIFY(QFileInfo::exists(folder + "/Zorbly.txt"));
        ChildLock again;
        QCOMPARE(again.take(folder), ChildLock::Outcome::Taken);
    }

    // A child plays: the hub and the play window show the child's picture
    // at the end of the menu bar, the bar no higher and the window no
    // bigger than without; the corner opened from the game is about that
    // child. With no child chosen nothing of that is there.
    void theWindowsShowWhichChildPlays() {
        QSize hubSize;
        int barHeight = 0;
        {
            TestHome home;
            home.addChildren({"Anna"});
            Application program;
            program.start();
            program.splash()->cmdStart->click();
            QVERIFY(!program.hub()->findChild<QLabel *>("lblPlayingChild"));
            QVERIFY(!program.playWindow().findChild<QLabel *>("lblPlayingChild"));
            hubSize = program.hub()->size();
            barHeight = program.hub()->menuBar()->sizeHint().height();
            AnswerGateSoon();
            program.openCorner(program.hub());
            QCOMPARE(program.corner()->currentPlayer(), QString());
        }
        TestHome home;
        home.addChildren({"Anna", "Ben"});
        Application program;
        program.start();
        // The corner looked into from the splash first, before Ben plays.
        AnswerGateSoon();
        program.openCorner(program.splash());
        QCOMPARE(program.corner()->currentPlayer(), QString());
        program.corner()->close();
        QTest::mouseClick(program.childStrip()->button(1), Qt::LeftButton);
        QVERIFY(program.hub());
        for (PuzzleWindow *window : {static_cast<PuzzleWindow *>(program.hub()),
                                     static_cast<PuzzleWindow *>(&program.playWindow())}) {
            auto *label = window->findChild<QLabel *>("lblPlayingChild");
            QVERIFY(label);
            QCOMPARE(label->toolTip(), QStringLiteral("Ben"));
            QVERIFY(!label->pixmap().isNull());
            QCOMPARE(window->menuBar()->cornerWidget(Qt::TopRightCorner), label);
        }
        program.hub()->show();
        QCOMPARE(program.hub()->size(), hubSize);
        QCOMPARE(program.hub()->menuBar()->sizeHint().height(), barHeight);
        AnswerGateSoon();
        program.openCorner(program.hub());
        QCOMPARE(program.corner()->currentPlayer(), QStringLiteral("Ben"));
        // A new picture chosen for Ben shows at once.
        const QPixmap before = program.hub()->findChild<QLabel *>("lblPlayingChild")->pixmap();
        QVERIFY(program.corner()->model().setPicture("Ben", "rocket").ok());
        program.cornerSettingsChanged();
        QVERIFY(program.hub()->findChild<QLabel *>("lblPlayingChild")->pixmap().toImage() !=
                before.toImage());
    }

    // The padlock says how grown-ups add children, in a tooltip shown as
    // the pointer rests on it even while another window has the focus.
    void splashPadlockTellsGrownUpsEvenWithoutFocus() {
        TestHome home;
        Application program;
        program.start();
        QWidget other;
        other.show();
        QVERIFY(Activate(&other));
        QVERIFY(!program.splash()->isActiveWindow());
        QToolButton *padlock = program.splash()->cmdGrownUps;
        QTest::mouseMove(padlock, padlock->rect().center());
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().contains("add the children"), qPrintable(QToolTip::text()));
        QToolTip::hideText();
    }

    // A click on the scaled board reaches the board at the board pixel it
    // hit, whatever the scale: the same point the same click gives at the
    // usual size, so the same square. Each board point is clicked on the
    // first screen pixel that lies in it.
    void scaledBoardClicksLandOnTheSameSquare() {
        Rig rig;
        auto play = MakeWindow<frmPickPiece>(rig);
        const QSize natural = play->size();
        BoardWidget *board = play->PicBoard();
        QList<QPointF> got;
        board->onMouseDown = [&got](int, int, float x, float y) { got << QPointF(x, y); };
        // Around the grid lines (1, 93, 185 ...) and the board's far corner.
        const QList<QPoint> points = {{2, 2},     {92, 46},   {93, 46},   {94, 46},
                                      {46, 92},   {46, 93},   {46, 94},   {184, 185},
                                      {185, 186}, {300, 200}, {552, 456}, {1, 1}};
        ShowActive(play.get());
        for (const QPoint &q : points)
            QTest::mouseClick(board, Qt::LeftButton, {}, q);
        QCOMPARE(got.size(), points.size());
        for (int i = 0; i < points.size(); ++i)
            QCOMPARE(got[i], QPointF(points[i]));

        FitWindow(play.get(), WindowScaling{true, 1.0});
        auto *view = play->findChild<QGraphicsView *>(QStringLiteral("windowScale"));
        QVERIFY(view);
        // The board is no longer inside the window: it is drawn by the view.
        QVERIFY(!play->isAncestorOf(board));
        play->setWindowState(Qt::WindowNoState);
        // Where the board stands on the scene: in the content, the menu bar
        // above the client area as in the window.
        const QPoint boardAt = board->mapTo(board->window(), QPoint(0, 0));
        QCOMPARE(boardAt, QPoint(124, play->client()->y()));
        QVERIFY(play->client()->y() > 0);
        for (const double factor : {1.0, 1.5, 1080.0 / natural.height(), 3.4}) {
            const QSize size(qCeil(natural.width() * factor) + 31,
                             qCeil(natural.height() * factor));
            play->resize(size);
            QTRY_COMPARE(view->viewport()->size(), size);
            QCOMPARE(ShownFactor(play.get()), FittingFactor(natural, size));
            got.clear();
            for (const QPoint &q : points) {
                const QPointF exact = view->viewportTransform().map(QPointF(boardAt + q));
                const QPoint pixel(qCeil(exact.x() - 1e-9), qCeil(exact.y() - 1e-9));
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pixel);
            }
            QCOMPARE(got.size(), points.size());
            for (int i = 0; i < points.size(); ++i)
                QVERIFY2(got[i] == QPointF(points[i]),
                         qPrintable(QStringLiteral("factor %1: (%2, %3) came as (%4, %5)")
                                        .arg(factor)
                                        .arg(points[i].x())
                                        .arg(points[i].y())
                                        .arg(got[i].x())
                                        .arg(got[i].y())));
        }
    }

    // Without full screen and with a factor of 1 nothing is touched; a
    // factor above 1 makes the window that much bigger, its content and its
    // ground scaled alike.
    void windowScaleLeavesTheUsualWindowAlone() {
        Rig rig;
        auto hub = MakeWindow<frmCheese>(rig);
        const QSize natural = hub->size();
        const QImage before = hub->grab().toImage();
        FitWindow(hub.get(), WindowScaling{false, 1.0});
        QVERIFY(!hub->findChild<QGraphicsView *>());
        QCOMPARE(hub->centralWidget(), hub->client());
        QCOMPARE(hub->grab().toImage(), before);
        QCOMPARE(hub->size(), natural);

        frmSplash splash;
        const QImage usual = splash.grab().toImage();
        FitWindow(&splash, WindowScaling{false, 1.5});
        if (splash.screen()->availableGeometry().height() < qCeil(317 * 1.5))
            QSKIP("the screen is too small for the splash at 1.5");
        QCOMPARE(ShownFactor(&splash), 1.5);
        QCOMPARE(splash.size(), QSize(qCeil(347 * 1.5), qCeil(317 * 1.5)));
        splash.show();
        // The Start button is still the splash's, and clicking its scaled
        // picture clicks it.
        QSignalSpy start(&splash, &frmSplash::startClicked);
        auto *view = splash.findChild<QGraphicsView *>(QStringLiteral("windowScale"));
        QVERIFY(view);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          QPointF(splash.cmdStart->geometry().center() * 1.5).toPoint());
        QCOMPARE(start.size(), 1);
        // The picture is the usual one made bigger: brought back to the usual
        // size, nearly every pixel is the colour it was (edges and text are
        // drawn afresh at the bigger size, so a few differ).
        const QImage back =
            view->viewport()
                ->grab()
                .toImage()
                .scaled(usual.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(usual.format());
        int differ = 0;
        for (int y = 0; y < usual.height(); ++y)
            for (int x = 0; x < usual.width(); ++x) {
                const QColor a = usual.pixelColor(x, y), b = back.pixelColor(x, y);
                if (std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())}) > 96)
                    ++differ;
            }
        QVERIFY2(differ < usual.width() * usual.height() / 50, qPrintable(QString::number(differ)));
        QCOMPARE(usual.size(), QSize(347, 317));
    }

    // The full-screen switch, the lock and --fullscreen fill the screen with
    // every window, from the splash on; the splash still says when it has
    // been drawn, so that the hub is prepared behind it.
    void applicationFillsTheScreen() {
        const struct {
            const char *ini;
            bool option;
            bool full;
        } cases[] = {
            {"", false, false},
            {"[Corner]\nfullscreen=1\n", false, true},
            {"[Corner]\nlock=1\n", false, true},
            {"[Corner]\nfullscreen=0\n", true, true},
        };
        for (const auto &c : cases) {
            const TestHome home(kStoredSpeed + c.ini);
            StartOptions options;
            options.fullScreen = c.option;
            Application program(options);
            program.start();
            QCOMPARE(CurrentWindowScaling().fullScreen, c.full);
            const auto filled = [](QWidget *w) {
                return w->windowState().testFlag(Qt::WindowFullScreen) &&
                       w->findChild<QGraphicsView *>(QStringLiteral("windowScale")) != nullptr;
            };
            QVERIFY2(filled(program.splash()) == c.full, c.ini);
            QTRY_VERIFY(program.hubPrepared());
            program.splash()->cmdStart->click();
            QVERIFY2(filled(program.hub()) == c.full, c.ini);
            QVERIFY2(filled(&program.playWindow()) == c.full, c.ini);
            if (c.full)
                QTRY_COMPARE(ShownFactor(program.hub()),
                             FittingFactor(program.hub()->client()->window()->size(),
                                           program.hub()->size()));
        }
        SetWindowScaling({});
    }

    // The corner's full-screen switch takes the open windows at once, and
    // off again brings them back to their usual size; a window made later
    // follows the same choice.
    void fullScreenSwitchedWhileTheWindowsAreOpen() {
        TestHome home;
        Application program;
        program.start();
        QTRY_VERIFY(program.hubPrepared());
        program.splash()->cmdStart->click();
        frmCheese *hub = program.hub();
        const QSize natural = hub->size();
        QVERIFY(!hub->findChild<QGraphicsView *>(QStringLiteral("windowScale")));
        const auto switchTo = [&](bool on) {
            home.writeIni(kStoredSpeed + "[Corner]\nfullscreen=" + (on ? "1" : "0") + "\n");
            program.cornerSettingsChanged();
        };
        switchTo(true);
        QVERIFY(hub->isVisible());
        QVERIFY(hub->windowState().testFlag(Qt::WindowFullScreen));
        QTRY_COMPARE(hub->size(), hub->screen()->geometry().size());
        QTRY_COMPARE(ShownFactor(hub), FittingFactor(natural, hub->size()));
        frmPickPiece &play = program.playWindow();
        QVERIFY(play.windowState().testFlag(Qt::WindowFullScreen));
        QVERIFY(play.findChild<QGraphicsView *>(QStringLiteral("windowScale")));

        switchTo(false);
        QVERIFY(!hub->windowState().testFlag(Qt::WindowFullScreen));
        QTRY_COMPARE(hub->size(), natural);
        QCOMPARE(ShownFactor(hub), 1.0);
        QVERIFY(!play.windowState().testFlag(Qt::WindowFullScreen));
        switchTo(true);
        QVERIFY(hub->windowState().testFlag(Qt::WindowFullScreen));
        QTRY_COMPARE(ShownFactor(hub), FittingFactor(natural, hub->size()));
        SetWindowScaling({});
    }

    void applicationRunsFromSplashToHub() {
        const TestHome home;
        const QString settings = home.filePath("config/zorbly-chess/Zorbly.ini");
        Application program;
        // The child's own book folder is filled at start.
        QVERIFY(QFile::exists(home.filePath("data/zorbly-chess/Zorbly.txt")));
        QVERIFY(QFile::exists(home.filePath("data/zorbly-chess/boards.txt")));
        program.start();
        QVERIFY(program.splash()->isVisible());
        QVERIFY(!program.hub());
        program.splash()->cmdStart->click();
        QVERIFY(program.hub());
        QVERIFY(program.hub()->isVisible());
        QVERIFY(!program.splash()->isVisible());
        QCOMPARE(program.hub()->game().book.folder,
                 home.filePath("data/zorbly-chess").toStdString());
    }

    // A new machine: the glide speed is measured while the splash is shown
    // and stored where the play window's calibration stores it; the first
    // Play then glides at it without calibrating on the board. Start before
    // the measurement is done stops it: the windows calibrate as before.
    void applicationMeasuresTheSpeedWhileTheSplashShows() {
        {
            const TestHome home{QByteArray()};
            Application program;
            program.start();
            IniSettingsStore store(Application::SettingsFolder());
            QTRY_VERIFY_WITH_TIMEOUT(ReadSpeedSetting(store) > 0, 300000);
            const float measured = ReadSpeedSetting(store);
            QVERIFY(program.splash()->isVisible());
            program.splash()->cmdStart->click();
            program.showPlayWindow();
            frmPickPiece &play = program.playWindow();
            QCOMPARE(play.game().display.DragSpeed, measured);
            QTRY_VERIFY(!play.activating());
            QCOMPARE(ReadSpeedSetting(store), measured);
        }
        {
            const TestHome home{QByteArray()};
            Application program;
            program.start();
            // Start, clicked as the splash is drawn: before the measurement
            // or during its first glide, which it then stops.
            QTimer::singleShot(50, [&] { program.splash()->cmdStart->click(); });
            // The splash goes as ever, not held up by the measurement.
            QTRY_VERIFY(!program.splash());
            QVERIFY(program.hub()->isVisible());
        }
    }

    void applicationPreparesTheHubOnceTheSplashIsDrawn() {
        const TestHome home{QByteArray()};
        Application program;
        program.start();
        // Nothing the splash does not show is made before it is on the screen.
        QVERIFY(program.splash()->isVisible());
        QVERIFY(!program.hubPrepared());
        QTRY_VERIFY(program.hubPrepared());
        // The window icon follows the drawing too.
        QTRY_VERIFY(!program.splash()->windowIcon().isNull());
        program.splash()->cmdStart->click();
        QVERIFY(program.hub() && program.hub()->isVisible());
        // The closed splash is not kept.
        QTRY_VERIFY(!program.splash());
    }

    void applicationQuitsFromTheSplash() {
        const TestHome home{QByteArray()};
        Application program;
        program.start();
        program.splash()->cmdQuit->click();
        QVERIFY(!program.splash()->isVisible());
        QVERIFY(!program.hub());
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    // Black's cartoon figures come when the command line or the settings ask
    // for them; with neither the symbols stay.
    void applicationChoosesBlacksFigures() {
        const struct {
            const char *ini;
            bool option;
            BlackFigures expected;
        } cases[] = {
            {"", false, BlackFigures::Symbols},
            {"[Startup]\ncartoonblack=0\n", false, BlackFigures::Symbols},
            {"[Startup]\ncartoonblack=1\n", false, BlackFigures::Cartoons},
            {"", true, BlackFigures::Cartoons},
            {"[Startup]\ncartoonblack=0\n", true, BlackFigures::Cartoons},
        };
        for (const auto &c : cases) {
            const TestHome home(c.ini);
            StartOptions options;
            options.cartoonBlack = c.option;
            Application program(options);
            const PieceSet &pieces = program.pieces();
            QVERIFY2(pieces.blackFigures() == c.expected, c.ini);
            QVERIFY(pieces.problems().isEmpty());
            // Both boards paint from the one set.
            QCOMPARE(&program.playWindow().game().display.pieces(), &pieces);
        }
    }

    // The play window plays the book of the player's level: the settings'
    // with no child, the child's own otherwise, Zorbly.txt at level 0. Every
    // level's book is seeded beside Zorbly.txt, and the journal names the
    // file played. Going on to the next level stores it where it was read.
    void applicationPlaysThePlayersLevel() {
        const struct {
            const char *ini;
            const char *childLevel; // nullptr: no child
            const char *stem;
            int next;
        } cases[] = {
            {"", nullptr, "Zorbly", 0},
            {"[Corner]\nlevel=3\n", nullptr, "level-3", 4},
            {"[Corner]\nlevel=9\n", nullptr, "Zorbly", 0},
            {"[Corner]\nlevel=3\n", "4\n", "level-4", 5},
            {"", "", "Zorbly", 0},
        };
        for (const auto &c : cases) {
            const TestHome home(kStoredSpeed + c.ini);
            StartOptions options;
            QString books = home.filePath("data/zorbly-chess");
            if (c.childLevel) {
                books = home.filePath("child");
                QDir().mkpath(books);
                QFile level(books + "/level.txt");
                QVERIFY(level.open(QIODevice::WriteOnly));
                level.write(c.childLevel);
                level.close();
                options.childBooks = books;
                options.childName = "Ada";
            }
            const QString what =
                QString("%1 child %2").arg(c.ini, c.childLevel ? c.childLevel : "none");
            {
                Application program(options);
                for (int level = 1; level <= kLevelCount; ++level)
                    QVERIFY2(QFile::exists(QString("%1/level-%2.txt").arg(books).arg(level)),
                             qPrintable(what));
                PuzzleGame &game = program.playWindow().game();
                QCOMPARE(game.book.BookFileStem, std::string(c.stem));
                QCOMPARE(game.book.folder, books.toStdString());
                QCOMPARE(game.book.BookFilePath, books.toStdString() + "/" + c.stem + ".txt");
                QVERIFY2(game.book.BookRecordEnd > 1, qPrintable(what));
                QVERIFY(game.EnterLevel);
                if (c.next) {
                    game.EnterLevel(c.next);
                    QCOMPARE(game.Level, c.next);
                    QCOMPARE(game.book.BookFileStem, "level-" + std::to_string(c.next));
                    QCOMPARE(game.book.folder, books.toStdString());
                }
            }
            QFile journal(books + "/journal.jsonl");
            QVERIFY2(journal.open(QIODevice::ReadOnly), qPrintable(what));
            QVERIFY2(journal.readAll().contains(QByteArray("\"file\":\"") + c.stem + ".txt\""),
                     qPrintable(what));
            if (!c.next)
                continue;
            // Stored where it was read: the child's folder, or the settings.
            QFile level(books + "/level.txt");
            const QByteArray childLevel = level.open(QIODevice::ReadOnly) ? level.readAll() : "";
            QFile ini(home.filePath("config/zorbly-chess/Zorbly.ini"));
            QVERIFY(ini.open(QIODevice::ReadOnly));
            const QByteArray settings = ini.readAll();
            if (c.childLevel) {
                QCOMPARE(childLevel, QByteArray::number(c.next) + "\n");
                QVERIFY(settings.contains("level=3"));
            } else {
                QVERIFY2(settings.contains("level=" + QByteArray::number(c.next)),
                         settings.constData());
            }
        }
    }

    // A level chosen in the corner while the play window is open: it goes
    // over to that level's book at once, and back to Zorbly.txt at 0.
    void applicationFollowsTheLevelChosenInTheCorner() {
        const TestHome home;
        const auto chooseLevel = [&](const char *level) {
            home.writeIni(kStoredSpeed + "[Corner]\nlevel=" + level + "\n");
        };
        chooseLevel("0");
        Application program;
        PuzzleGame &game = program.playWindow().game();
        QCOMPARE(game.book.BookFileStem, std::string("Zorbly"));
        chooseLevel("2");
        program.cornerSettingsChanged();
        QCOMPARE(game.Level, 2);
        QCOMPARE(game.book.BookFileStem, std::string("level-2"));
        QVERIFY(game.book.BookRecordEnd > 1);
        chooseLevel("0");
        program.cornerSettingsChanged();
        QCOMPARE(game.book.BookFileStem, std::string("Zorbly"));
    }

    // Marks reset in the corner while the play window is open: the window
    // reads them again at once, not only after its next puzzle.
    void applicationReadsMarksAgainAfterACornerReset() {
        const TestHome home;
        Application program;
        PuzzleGame &game = program.playWindow().game();
        const int book = game.BookNumber;
        const int puzzle = game.PuzzleIndex;
        game.SaveScoreToFile(" ");
        game.LoadScores();
        QCOMPARE(game.Mark(book, puzzle), std::string(" "));
        // The corner resets the same file through a book of its own.
        PuzzleBook corner(WindowProfile::Play().book);
        corner.folder = game.book.folder;
        corner.LoadScores();
        QVERIFY(corner.ResetMarks().ok);
        QCOMPARE(game.Mark(book, puzzle), std::string(" "));
        program.marksChanged();
        QCOMPARE(game.Mark(book, puzzle), std::string("x"));
    }

    // The voice is on unless the grown-ups' switch, --mute or --no-voice
    // turns it off; the speakers follow it. The lines are English: shown in
    // another language, the program says nothing at all.
    void applicationVoiceSwitches() {
        const struct {
            const char *ini;
            bool mute, noVoice;
            const char *language;
            bool on;
        } cases[] = {
            {"", false, false, "en", true},
            {"[Corner]\nvoice=1\n", false, false, "en", true},
            {"[Corner]\nvoice=0\n", false, false, "en", false},
            {"", true, false, "en", false},
            {"", false, true, "en", false},
            {"", false, false, "de", false},
            {"[Corner]\nvoice=1\n", false, false, "fr", false},
            {"", false, false, "es", false},
        };
        for (const auto &c : cases) {
            const TestHome home(c.ini);
            QVERIFY(InstallLanguage(QString::fromLatin1(c.language),
                                    {QStringLiteral(ZORBLY_BUILD_TRANSLATIONS_DIR)}) ||
                    QByteArray(c.language) == "en");
            StartOptions options;
            options.mute = c.mute;
            options.noVoice = c.noVoice;
            Application program(options);
            const QByteArray trace = QByteArray(c.ini) + (c.mute ? " --mute" : "") +
                                     (c.noVoice ? " --no-voice" : "") + " " + c.language;
            QVERIFY2(program.spokenLines().on() == c.on, trace.constData());
            frmPickPiece &play = program.playWindow();
            QVERIFY2(play.speaker()->isHidden() == !c.on, trace.constData());
            QCOMPARE(play.game().voice.lines, &program.spokenLines());
            // The shipped lines are known.
            QCOMPARE(program.spokenLines().lineOf(" Try again!"), std::string("status-try-again"));

            // The corner's switch: off always silences; on speaks only
            // where the command line and the language allow.
            const bool allowed = !(c.mute || c.noVoice) && QByteArray(c.language) == "en";
            program.applyVoiceSwitch(false);
            QVERIFY(!program.spokenLines().on());
            QVERIFY(play.speaker()->isHidden());
            program.applyVoiceSwitch(true);
            QVERIFY2(program.spokenLines().on() == allowed, trace.constData());
            QVERIFY(play.speaker()->isHidden() == !allowed);
        }
        InstallLanguage(QStringLiteral("en"), {});
    }

    void applicationMakesThePlayWindowForASpeed() {
        const TestHome home{QByteArray()};
        Application program;
        program.saveSpeedOption(0.0021f);
        frmPickPiece &play = program.playWindow();
        QVERIFY(play.loaded());
        QVERIFY(!play.isVisible());
        // The new play window read the speed just stored.
        QCOMPARE(play.game().display.Pausetime, 0.0021f);
        QCOMPARE(play.game().display.DragSpeed, 0.0021f);
        QFile ini(home.filePath("config/zorbly-chess/Zorbly.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("speed=0.0021"));
        QCOMPARE(&program.playWindow(), &play);
    }
};

} // namespace zorbly

QTEST_MAIN(zorbly::WindowTest)
#include "window_test.moc"
