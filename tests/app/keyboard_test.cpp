// Playing the play window without a mouse: the square cursor, Enter as a
// click, the window's keys for Show Me and the next arrow, and what a screen
// reader is told about the squares. The mouse is the yardstick: a key must
// do exactly what the click it stands for does.
#include "app/board_keys.h"
#include "app/board_widget.h"
#include "books/book_file.h"
#include "widgets/activation.h"
#include "widgets/pictures.h"
#include "widgets/window_scale.h"
#include "window_rig.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGraphicsView>
#include <QTest>
#include <QToolButton>

namespace zorbly {
namespace {

QPoint SquareCentre(int rank, int file) {
    return QPoint(92 * (file - 1) + 46, 92 * (8 - rank) + 46);
}

// Walks the cursor there with the arrow keys alone.
void KeyTo(BoardWidget *board, int rank, int file) {
    while (board->cursor()->file() < file)
        QTest::keyClick(board, Qt::Key_Right);
    while (board->cursor()->file() > file)
        QTest::keyClick(board, Qt::Key_Left);
    while (board->cursor()->rank() < rank)
        QTest::keyClick(board, Qt::Key_Up);
    while (board->cursor()->rank() > rank)
        QTest::keyClick(board, Qt::Key_Down);
}

// ... and presses Enter there.
void KeyClick(BoardWidget *board, int rank, int file) {
    // The first key shows the cursor where it stands.
    if (!board->cursor()->visible())
        QTest::keyClick(board, Qt::Key_Return);
    KeyTo(board, rank, file);
    QTest::keyClick(board, Qt::Key_Return);
}

// What a click leaves behind: the counters, the status line, the board
// picture and the book file.
struct Outcome {
    int tries, misses, done, puzzle;
    QString status;
    QColor statusColour;
    QImage board;
    QByteArray book;
    bool operator==(const Outcome &) const = default;
};

Outcome OutcomeOf(WindowRig &rig, frmPickPiece &play) {
    const PuzzleGame &g = play.game();
    return {g.TryCount,
            g.MissCount,
            g.PuzzleDone,
            g.PuzzleIndex,
            play.lblStatus()->text(),
            play.lblStatus()->palette().color(QPalette::WindowText),
            g.display.PicBoard.image(),
            rig.book()};
}

QImage Shown(QWidget *w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init() { FormActivation::reset(); }

    void cursorStaysOnTheShownSquares() {
        // The play window shows files a to f of ranks 4 to 8; the cursor
        // starts on c6.
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int rank, file;
        } cases[] = {
            {Qt::Key_Right, {}, 6, 6},
            {Qt::Key_Left, {}, 6, 1},
            {Qt::Key_Up, {}, 8, 3},
            {Qt::Key_Down, {}, 4, 3},
            {Qt::Key_Right, Qt::ShiftModifier, 6, 6},
            {Qt::Key_Left, Qt::ControlModifier, 6, 3}, // a window key, not the cursor's
        };
        for (const auto &c : cases) {
            WindowRig rig;
            auto play = rig.make<frmPickPiece>();
            BoardWidget *board = play->PicBoard();
            QCOMPARE(board->cursor()->rank(), 6);
            QCOMPARE(board->cursor()->file(), 3);
            for (int i = 0; i < 9; ++i)
                QTest::keyClick(board, c.key, c.modifiers);
            QCOMPARE(board->cursor()->rank(), c.rank);
            QCOMPARE(board->cursor()->file(), c.file);
        }
    }

    void cursorIsDrawnOnlyOnceAKeyIsUsed() {
        WindowRig rig;
        auto play = rig.make<frmPickPiece>();
        ShowActive(play.get());
        BoardWidget *board = play->PicBoard();
        const QImage &picture = play->game().display.PicBoard.image();
        // Mouse play: the board shows its picture and nothing else.
        QCOMPARE(Shown(board), picture);
        QTest::mouseClick(board, Qt::LeftButton, {}, SquareCentre(7, 6));
        QCOMPARE(Shown(board), picture);

        // The first key shows the cursor and clicks nothing.
        QTest::keyClick(board, Qt::Key_Return);
        QVERIFY(board->cursor()->visible());
        QCOMPARE(play->game().TryCount, 1);

        // c6 is yellow, d6 green, b8 the cheese's black square: the outline
        // is black outside and white inside on each.
        for (const auto &[rank, file] : {std::pair{6, 3}, {6, 4}, {8, 2}}) {
            KeyTo(board, rank, file);
            board->repaint();
            const QImage shown = Shown(board);
            const QRect square = BoardCursor::SquareRect(rank, file);
            for (const QPoint &edge : {square.topLeft(), square.bottomRight() - QPoint(1, 1),
                                       square.center() - QPoint(0, 44)})
                QCOMPARE(shown.pixelColor(edge), QColor(Qt::black));
            for (const QPoint &inner :
                 {square.topLeft() + QPoint(5, 5), square.center() + QPoint(40, 0)})
                QCOMPARE(shown.pixelColor(inner), QColor(Qt::white));
            // Only the outline: the middle of the square is the picture's.
            QCOMPARE(shown.pixelColor(square.center()), picture.pixelColor(square.center()));
        }
        // On rank 4, whose square the picture cuts short, the outline's
        // bottom lies on the picture's last row.
        KeyTo(board, 4, 1);
        board->repaint();
        QCOMPARE(Shown(board).pixelColor(40, picture.height() - 1), QColor(Qt::black));
        QCOMPARE(Shown(board).pixelColor(40, picture.height() - 6), QColor(Qt::white));

        // A mouse click takes the cursor away again.
        QTest::mouseClick(board, Qt::LeftButton, {}, SquareCentre(7, 6));
        QVERIFY(!board->cursor()->visible());
        QCOMPARE(Shown(board), picture);
    }

    void enterIsAClickOnTheSquaresMiddle() {
        // Puzzle 1: the queen on d5 mates on d8; her figure reaches into d6.
        const struct { int rank, file; } squares[] = {{7, 6}, {5, 4}, {6, 4}, {4, 1}};
        for (const auto &s : squares) {
            WindowRig mouseRig;
            auto mouse = mouseRig.make<frmPickPiece>();
            ShowActive(mouse.get());
            QTest::mouseClick(mouse->PicBoard(), Qt::LeftButton, {}, SquareCentre(s.rank, s.file));

            WindowRig keyRig;
            auto keys = keyRig.make<frmPickPiece>();
            ShowActive(keys.get());
            KeyClick(keys->PicBoard(), s.rank, s.file);
            QCOMPARE(keyRig.clock.seconds(), mouseRig.clock.seconds());
            QCOMPARE(keyRig.clips.played(), mouseRig.clips.played());

            const Outcome byMouse = OutcomeOf(mouseRig, *mouse);
            QCOMPARE(byMouse.tries, 1);
            QVERIFY(OutcomeOf(keyRig, *keys) == byMouse);
        }
    }

    void puzzlesSolvedWithKeysAloneKeepTheSameMarks() {
        // Each step by mouse and by key: a miss, Show Me, the answer, the
        // next arrow; then the next puzzle answered at once.
        enum class Step { Square, ShowMe, Next, NextBeforeTheAnswer };
        const struct {
            Step step;
            int rank, file;
            QKeySequence key;
        } script[] = {
            {Step::NextBeforeTheAnswer, 0, 0, QKeySequence(Qt::Key_N)},
            {Step::Square, 7, 6, {}},
            {Step::ShowMe, 0, 0, QKeySequence(Qt::Key_S)},
            {Step::Square, 5, 4, {}},
            {Step::Next, 0, 0, QKeySequence(Qt::Key_N)},
            {Step::ShowMe, 0, 0, QKeySequence(Qt::Key_H)},
            {Step::Square, 7, 2, {}}, // puzzle 2: b6's queen reaches into b7
            {Step::Next, 0, 0, QKeySequence(Qt::CTRL | Qt::Key_Right)},
            {Step::Square, 6, 3, {}}, // puzzle 3: a miss on c6
        };
        WindowRig mouseRig, keyRig;
        auto mouse = mouseRig.make<frmPickPiece>();
        auto keys = keyRig.make<frmPickPiece>();
        ShowActive(mouse.get());
        ShowActive(keys.get());
        const QByteArray shipped = mouseRig.book();
        for (const auto &s : script) {
            switch (s.step) {
            case Step::Square:
                QTest::mouseClick(mouse->PicBoard(), Qt::LeftButton, {},
                                  SquareCentre(s.rank, s.file));
                QVERIFY(Activate(keys.get()));
                KeyClick(keys->PicBoard(), s.rank, s.file);
                break;
            case Step::ShowMe:
                mouse->cmdShowMe->click();
                QTest::keySequence(keys.get(), s.key);
                break;
            case Step::Next:
            case Step::NextBeforeTheAnswer:
                if (s.step == Step::Next)
                    QTest::mouseClick(mouse->picNext(), Qt::LeftButton, {}, QPoint(36, 36));
                QVERIFY(Activate(keys.get()));
                QTest::keySequence(keys.get(), s.key);
                break;
            }
            QVERIFY(OutcomeOf(keyRig, *keys) == OutcomeOf(mouseRig, *mouse));
            QCOMPARE(keys->picNext()->isHidden(), mouse->picNext()->isHidden());
        }
        // Two puzzles solved, the first after a miss and Show Me: the book
        // holds the marks, and the third puzzle its miss.
        QCOMPARE(keys->game().PuzzleIndex, 3);
        QCOMPARE(keyRig.book(), mouseRig.book());
        QVERIFY(keyRig.book() != shipped);
        const ParsedBook book = ReadBookFile(keyRig.books.filePath("Zorbly.txt").toStdString());
        QCOMPARE(book.records.at(0).Mark[0], ' ');
        QCOMPARE(book.records.at(1).Mark[0], ' ');
        QCOMPARE(book.records.at(2).Mark[0], 'X');
        QCOMPARE(book.records.at(3).Mark[0], 'x');
    }

    void squaresTellAScreenReaderWhatStandsOnThem() {
        WindowRig rig;
        auto play = rig.make<frmPickPiece>();
        ShowActive(play.get());
        QAccessibleInterface *board = QAccessible::queryAccessibleInterface(play->PicBoard());
        QVERIFY(board);
        // Files a to f of ranks 8 down to 4.
        QCOMPARE(board->childCount(), 30);
        const auto nameOf = [&](int index) { return board->child(index)->text(QAccessible::Name); };
        QCOMPARE(nameOf(0), QStringLiteral("empty, a8"));
        QCOMPARE(nameOf(1), QStringLiteral("black king, b8")); // the cheese
        QCOMPARE(board->child(1)->text(QAccessible::Description), QStringLiteral("the cheese"));
        QCOMPARE(nameOf(13), QStringLiteral("white king, b6"));
        QCOMPARE(nameOf(20), QStringLiteral("empty, c5"));
        QCOMPARE(nameOf(21), QStringLiteral("white queen, d5"));
        QCOMPARE(nameOf(29), QStringLiteral("empty, f4"));
        QCOMPARE(board->indexOfChild(board->child(21)), 21);
        // Where each square is on the screen, for a reader that points.
        const QRect d5 = board->child(21)->rect();
        QCOMPARE(board->childAt(d5.center().x(), d5.center().y()), board->child(21));

        // The cursor's square has the focus.
        QTest::keyClick(play->PicBoard(), Qt::Key_Right);
        QCOMPARE(board->focusChild(), board->child(15)); // d6
        QVERIFY(board->child(15)->state().focused);

        // The names follow the board, and pressing a square clicks it.
        QAccessibleActionInterface *press = board->child(21)->actionInterface();
        QVERIFY(press);
        press->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(play->game().PuzzleDone, -1);
        QCOMPARE(nameOf(21), QStringLiteral("empty, d5"));
        QCOMPARE(nameOf(3), QStringLiteral("white queen, d8"));

        // Full screen, the board is drawn scaled: a square is where and as big
        // as it is shown.
        const QSize natural = play->size();
        FitWindow(play.get(), WindowScaling{true, 1.0});
        auto *view = play->findChild<QGraphicsView *>(QStringLiteral("windowScale"));
        QVERIFY(view);
        play->setWindowState(Qt::WindowNoState);
        play->resize(natural * 2);
        QTRY_COMPARE(view->viewport()->size(), natural * 2);
        const double factor = view->transform().m11();
        QCOMPARE(factor, 2.0);
        const QRect shown = board->child(21)->rect();
        QVERIFY2(qAbs(shown.width() - 92 * factor) <= 1.5,
                 qPrintable(QStringLiteral("%1 wide at %2").arg(shown.width()).arg(factor)));
        QCOMPARE(board->childAt(shown.center().x(), shown.center().y()), board->child(21));
        QCOMPARE(board->childAt(shown.right() - 2, shown.bottom() - 2), board->child(21));

        // The hub's board takes no answers and has no squares to tell.
        WindowRig hubRig;
        auto hub = hubRig.make<frmCheese>();
        QVERIFY(!hub->PicBoard()->cursor());
        QCOMPARE(QAccessible::queryAccessibleInterface(hub->PicBoard())->childCount(), 0);
    }

    void pieceNames() {
        const struct {
            char code;
            const char *name;
        } cases[] = {{'c', "white king"},   {'q', "white queen"},  {'r', "white rook"},
                     {'b', "white bishop"}, {'k', "white knight"}, {'p', "white pawn"},
                     {'C', "black king"},   {'Q', "black queen"},  {'R', "black rook"},
                     {'B', "black bishop"}, {'K', "black knight"}, {'P', "black pawn"},
                     {'*', "empty"},        {' ', "empty"}};
        for (const auto &c : cases)
            QCOMPARE(PieceName(c.code), QString::fromLatin1(c.name));
        QCOMPARE(SquareName('k', 1, 8), QStringLiteral("white knight, h1"));
    }
};

} // namespace zorbly

QTEST_MAIN(zorbly::KeyboardTest)
#include "keyboard_test.moc"
