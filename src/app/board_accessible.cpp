/*
 * Presents a board to Qt's accessibility layer as a group whose children are the shown squares.
 * The factory makes a BoardAccessible for a BoardWidget, which in turn makes a SquareAccessible
 * the first time its index is asked for. The squares hold no state of their own beyond rank and
 * file: text, place and focus are read from the widget at each question. One numbering ties it
 * together, so SquareIndex, child() and the event in TellCursorMoved must stay in step.
 */
#include "app/board_accessible.h"

#include "app/board_widget.h"
#include "display/board_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

#include <map>

namespace zorbly {

namespace {

// The index of a shown square: rows from the top rank down, files from
// the left; -1 outside.
int SquareIndex(const SquareArea &a, int rank, int file) {
    // childAt() and focusChild() pass the -1 straight on to child(), which answers it with null.
    if (!a.contains(rank, file))
        return -1;
    // With all 64 squares shown, c5 is (8 - 5) * 8 + (3 - 1) = 26; child() undoes this with 26 / 8
    // = 3 ranks below 8 and 26 % 8 = 2 files right of a.
    return (a.lastRank - rank) * (a.lastFile - a.firstFile + 1) + (file - a.firstFile);
}

// First and last are both shown squares, hence the + 1: ranks 5 to 8 and files a to d make 4 * 4 =
// 16.
int SquareCount(const SquareArea &a) {
    return (a.lastRank - a.firstRank + 1) * (a.lastFile - a.firstFile + 1);
}

// One square: a button named for what stands on it.
class SquareAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SquareAccessible(BoardWidget *board, int rank, int file)
        : m_board(board), m_rank(rank), m_file(file) {}

    // A screen reader may hold a square longer than the widget lives; the QPointer is null by
    // then. Without a cursor the board takes no keyboard, and it has no squares to offer.
    bool isValid() const override { return m_board && m_board->cursor(); }
    // A square is no QObject, so Qt cannot find or drop it through one; it is known by its
    // registered id alone.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override {
        return m_board ? m_board->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override {
        return m_board ? QAccessible::queryAccessibleInterface(m_board.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        const char code = m_board->pieceAt(m_rank, m_file);
        if (t == QAccessible::Name)
            return SquareName(code, m_rank, m_file);
        if (t == QAccessible::Description && code == 'C')
            return QCoreApplication::translate("Board", "the cheese");
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override {
        if (!m_board)
            return {};
        // Both corners are mapped: on a board drawn scaled (full screen) the
        // square is as big as it is shown.
        const QRect square = BoardCursor::SquareRect(m_rank, m_file) & m_board->rect();
        // QRect's bottom right is the last pixel inside, so the corner one further out is mapped
        // and the step taken back afterwards. At double size a 92-pixel square maps 92 to 184 and
        // ends at 183, the full 184 pixels; mapping 91 would lose one.
        return QRect(m_board->mapToGlobal(square.topLeft()),
                     m_board->mapToGlobal(square.bottomRight() + QPoint(1, 1)) - QPoint(1, 1));
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        const BoardCursor *cursor = m_board ? m_board->cursor() : nullptr;
        // Whether the cursor is drawn plays no part: a board with the focus reports its square
        // even while the outline is hidden.
        s.focused =
            cursor && m_board->hasFocus() && cursor->rank() == m_rank && cursor->file() == m_file;
        return s;
    }
    // The cast matters: with two base classes the action part has an address of its own, and a
    // bare this would hand Qt the wrong one through the void pointer.
    void *interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    // Takes the same way as a mouse click: pressSquare() moves the cursor here and sends a left
    // press at the square's middle.
    void doAction(const QString &name) override {
        if (name == pressAction() && isValid())
            m_board->pressSquare(m_rank, m_file);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    int rank() const { return m_rank; }
    int file() const { return m_file; }

private:
    QPointer<BoardWidget> m_board;
    int m_rank;
    int m_file;
};

// The board: a group of the shown squares.
class BoardAccessible : public QAccessibleWidget {
public:
    explicit BoardAccessible(BoardWidget *board)
        : QAccessibleWidget(board, QAccessible::Grouping,
                            QCoreApplication::translate("Board", "chess board")) {}
    // The squares have no QObject whose end would make Qt drop them, so each registered one is
    // deleted here by its id.
    ~BoardAccessible() override {
        for (const auto &[index, id] : m_ids)
            QAccessible::deleteAccessibleInterface(id);
    }

    // Zero until enableKeyboard() has given the board a cursor; child() relies on this before it
    // uses the cursor unchecked.
    int childCount() const override {
        const BoardCursor *cursor = board()->cursor();
        return cursor ? SquareCount(cursor->squares()) : 0;
    }
    QAccessibleInterface *child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // The same index gives the same interface as before, so a reader can recognise a square it
        // has already met.
        if (const auto found = m_ids.find(index); found != m_ids.end())
            return QAccessible::accessibleInterface(found->second);
        const SquareArea &a = board()->cursor()->squares();
        const int width = a.lastFile - a.firstFile + 1;
        auto *square =
            new SquareAccessible(board(), a.lastRank - index / width, a.firstFile + index % width);
        // Registering hands the square to Qt's cache, which owns it from here on; only the id is
        // kept.
        m_ids[index] = QAccessible::registerAccessibleInterface(square);
        return square;
    }
    // An interface that is not one of our squares fails the cast and gets -1.
    int indexOfChild(const QAccessibleInterface *child) const override {
        const auto *square = dynamic_cast<const SquareAccessible *>(child);
        const BoardCursor *cursor = board()->cursor();
        if (!square || !cursor)
            return -1;
        return SquareIndex(cursor->squares(), square->rank(), square->file());
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        const BoardCursor *cursor = board()->cursor();
        if (!cursor)
            return nullptr;
        const QPoint at = board()->mapFromGlobal(QPoint(x, y));
        // Must come before the divisions: they round toward zero, so a point 5 pixels left of the
        // board would otherwise count as the a file.
        if (!board()->rect().contains(at))
            return nullptr;
        // With 92-pixel squares the point (300, 50) gives file 300 / 92 + 1 = 4 and rank 8 - 0 =
        // 8, which is d8. A point on the board but off the shown squares ends as -1 and so as
        // null.
        const int file = at.x() / kSquare + 1;
        const int rank = 8 - at.y() / kSquare;
        return child(SquareIndex(cursor->squares(), rank, file));
    }
    QAccessibleInterface *focusChild() const override {
        const BoardCursor *cursor = board()->cursor();
        if (!cursor || !board()->hasFocus())
            return nullptr;
        return child(SquareIndex(cursor->squares(), cursor->rank(), cursor->file()));
    }

private:
    // The cast holds because the constructor accepts nothing but a BoardWidget.
    BoardWidget *board() const { return static_cast<BoardWidget *>(widget()); }

    // Square index to registered id; mutable because the const child() fills it on demand.
    mutable std::map<int, QAccessible::Id> m_ids;
};

// Qt asks the factory about objects of other kinds too; null leaves those to other factories.
QAccessibleInterface *BoardFactory(const QString &, QObject *object) {
    if (auto *board = qobject_cast<BoardWidget *>(object))
        return new BoardAccessible(board);
    return nullptr;
}

} // namespace

void InstallBoardAccessibility() {
    // Every BoardWidget's constructor calls this; the static's initialiser runs on the first call
    // alone, so the factory is not installed twice.
    static const bool installed = [] {
        QAccessible::installFactory(&BoardFactory);
        return true;
    }();
    (void)installed;
}

void TellCursorMoved(BoardWidget *board) {
    const BoardCursor *cursor = board->cursor();
    if (!cursor || !QAccessible::isActive())
        return;
    // The event names the board and a child index, from which Qt finds the square through child().
    // The cursor stays on shown squares, so the index is not -1, which would mean the board
    // itself.
    QAccessibleEvent event(board, QAccessible::Focus);
    event.setChild(SquareIndex(cursor->squares(), cursor->rank(), cursor->file()));
    QAccessible::updateAccessibility(&event);
}

} // namespace zorbly
