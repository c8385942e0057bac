#pragma once
// Playing the board without a mouse: a square cursor that the arrow keys
// move over the squares the board picture shows, the names a screen reader
// says for each square, and the window keys for Show Me and the next arrow.
//
// The cursor is drawn only once a key has been used, so that a child who
// plays with the mouse sees the board exactly as it always was.
#include "display/display_profile.h"

#include <QKeySequence>
#include <QPointF>
#include <QRect>
#include <QString>

#include <functional>
#include <initializer_list>

class QPainter;
class QWidget;

namespace zorbly {

// What stands on a square, as a screen reader says it: "white queen",
// "black knight", "empty". The cheese is Black's king.
QString PieceName(char code);
// "white queen, d8", "empty, c5".
QString SquareName(char code, int rank, int file);

// The square cursor of a board that takes answers. Its square is always one
// of the shown squares; it starts in their middle.
class BoardCursor {
public:
    explicit BoardCursor(SquareArea squares);

    const SquareArea &squares() const { return m_squares; }
    int rank() const { return m_rank; }
    int file() const { return m_file; }
    bool visible() const { return m_visible; }

    // One step across the files and up the ranks; at the edge of the shown
    // squares it stays. Either way the cursor is visible afterwards.
    void step(int files, int ranks);
    // Stands on the square when it is a shown one; true when it does.
    bool moveTo(int rank, int file);
    void show() { m_visible = true; }
    void hide() { m_visible = false; }

    // A square of the board picture: 92-pixel squares from the top-left
    // corner, rank 8 at the top.
    static QRect SquareRect(int rank, int file);
    // Where a key press clicks: the middle of the cursor's square.
    QPointF centre() const;

    // The outline, clipped to the picture; nothing while hidden. Black
    // outside and white inside, so that it reads on the yellow and green
    // squares and on the cheese's black one.
    void paint(QPainter &painter, const QRect &picture) const;

private:
    SquareArea m_squares;
    int m_rank;
    int m_file;
    bool m_visible = false;
};

// The window's own keys: any of the sequences runs the action while the
// window (or a window it owns) is active.
void AddWindowKeys(QWidget *window, std::initializer_list<QKeySequence> keys,
                   const std::function<void()> &action);

} // namespace zorbly
