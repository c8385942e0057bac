#pragma once
// Shows a board picture (a Surface) pixel for pixel and hands every mouse
// press to the puzzle logic in the picture's own pixel units. The picture is
// kept by the puzzle logic; this widget never draws on it.
#include "app/board_keys.h"
#include "platform/surface.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace zorbly {

class BoardWidget : public QWidget {
    Q_OBJECT
public:
    explicit BoardWidget(const Surface &picture, QWidget *parent = nullptr);

    // Button and shift are numbered the classic way: button 1 left, 2 right,
    // 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
    std::function<void(int button, int shift, float x, float y)> onMouseDown;

    QSize sizeHint() const override;

    // Keyboard play, for a board that takes answers: the arrow keys move a
    // square cursor over `squares`, Enter or Space clicks the middle of its
    // square exactly as the mouse would. pieceAt tells what stands on a
    // square, for screen readers.
    void enableKeyboard(SquareArea squares, std::function<char(int rank, int file)> pieceAt);
    // None until the keyboard is enabled.
    const BoardCursor *cursor() const { return m_cursor.get(); }
    char pieceAt(int rank, int file) const { return m_pieceAt ? m_pieceAt(rank, file) : ' '; }
    // A left click in the middle of a shown square; the cursor stands there.
    void pressSquare(int rank, int file);

    static int buttonCode(Qt::MouseButton button);
    static int shiftCode(Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // The second press of a double click comes as this event alone; the
    // board takes it as no answer (Qt would pass it on as a press).
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Every click, from the mouse or a key, goes to the puzzle from here.
    void press(int button, int shift, QPointF at);

    const Surface &m_picture;
    std::unique_ptr<BoardCursor> m_cursor;
    std::function<char(int rank, int file)> m_pieceAt;
};

} // namespace zorbly
