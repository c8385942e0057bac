// The windows as a child and a parent meet them: layouts, menus, the grid,
// clicks reaching the puzzle, activation, the speed dialog, the About window
// and the splash. The machine services are the test fakes; the books are
// copies of the shipped ones.
#include "app/application.h"
#include "app/board_widget.h"
#include "app/frm_about.h"
#include "app/frm_cheese.h"
#include "app/frm_get_speed.h"
#include "app/frm_pick_piece.h"
#include "app/frm_splash.h"
#include "app/progress_grid.h"
#include "app/shell.h"
#include "app/sys_info.h"
#include "books/book_file.h"
#include "core/text.h"
#include "settings/settings.h"
#include "support/fakes.h"
#include "voice/spoken_lines.h"
#include "widgets/activation.h"
#include "widgets/pictures.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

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

    PuzzleGame *play = nullptr;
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

// Shows a window and waits until its activation has run.
void ShowActive(QWidget *window) {
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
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

QRect CursorRect(QLineEdit *box) {
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

QPoint SquareCentre(int column, int row) {
    return QPoint(92 * (column - 1) + 46, 92 * (row - 1) + 46);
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
        QTest::newRow("hub") << true << QStringList{"&File", "&FeedBack", "&About"}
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
        QCOMPARE(file->actions().size(), 1);
        QCOMPARE(file->actions()[0]->text(), QStringLiteral("&Exit"));

        // Exit and the close box both end the program.
        file->actions()[0]->trigger();
        QCOMPARE(rig.shell.ends, 1);
        window->show();
        window->close();
        QCOMPARE(rig.shell.ends, 2);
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
        QApplication::sendEvent(play.get(), &activate);
        QCOMPARE(rig.played("Chimes"), 1);
        // Back from a message box or from another program: still the same
        // active window, so no new activation.
        QApplication::sendEvent(play.get(), &activate);
        QCOMPARE(rig.played("Chimes"), 1);
        // Back from another of the program's windows.
        QWidget other;
        FormActivation::activated(&other);
        QApplication::sendEvent(play.get(), &activate);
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
        QCOMPARE(about.lblDescription->text(), QStringLiteral("A Childs Introduction to Chess"));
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
        QSignalSpy quit(&splash, &frmSplash::quitClicked);
        QSignalSpy start(&splash, &frmSplash::startClicked);
        splash.cmdQuit->click();
        splash.cmdStart->click();
        QCOMPARE(quit.size(), 1);
        QCOMPARE(start.size(), 1);
    }

    void applicationRunsFromSplashToHub() {
        const QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
        const QString settings = home.filePath("config/zorbly-chess/Zorbly.ini");
        QDir().mkpath(home.filePath("config/zorbly-chess"));
        {
            QFile ini(settings);
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[Startup]\nspeed=0.0005\n");
        }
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

    void applicationPreparesTheHubOnceTheSplashIsDrawn() {
        const QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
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
        const QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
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
            const QTemporaryDir home;
            qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
            qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
            QDir().mkpath(home.filePath("config/zorbly-chess"));
            QFile ini(home.filePath("config/zorbly-chess/Zorbly.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write(c.ini);
            ini.close();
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

    // The voice is on unless the grown-ups' switch, --mute or --no-voice
    // turns it off; the speakers follow it.
    void applicationVoiceSwitches() {
        const struct {
            const char *ini;
            bool mute, noVoice, on;
        } cases[] = {
            {"", false, false, true},
            {"[Corner]\nvoice=1\n", false, false, true},
            {"[Corner]\nvoice=0\n", false, false, false},
            {"", true, false, false},
            {"", false, true, false},
        };
        for (const auto &c : cases) {
            const QTemporaryDir home;
            qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
            qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
            QDir().mkpath(home.filePath("config/zorbly-chess"));
            QFile ini(home.filePath("config/zorbly-chess/Zorbly.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write(c.ini);
            ini.close();
            StartOptions options;
            options.mute = c.mute;
            options.noVoice = c.noVoice;
            Application program(options);
            const QByteArray trace =
                QByteArray(c.ini) + (c.mute ? " --mute" : "") + (c.noVoice ? " --no-voice" : "");
            QVERIFY2(program.spokenLines().on() == c.on, trace.constData());
            frmPickPiece &play = program.playWindow();
            QVERIFY2(play.speaker()->isHidden() == !c.on, trace.constData());
            QCOMPARE(play.game().voice.lines, &program.spokenLines());
            // The shipped lines are known.
            QCOMPARE(program.spokenLines().lineOf(" Try again!"), std::string("status-try-again"));

            // The corner's switch: off always silences; on speaks only
            // where the command line allows.
            program.applyVoiceSwitch(false);
            QVERIFY(!program.spokenLines().on());
            QVERIFY(play.speaker()->isHidden());
            program.applyVoiceSwitch(true);
            QVERIFY2(program.spokenLines().on() == !(c.mute || c.noVoice), trace.constData());
            QVERIFY(play.speaker()->isHidden() == (c.mute || c.noVoice));
        }
    }

    void applicationMakesThePlayWindowForASpeed() {
        const QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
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
