#pragma once
// Shows a board picture (a Surface) pixel for pixel and hands every mouse
// press to the puzzle logic in the picture's own pixel units. The picture is
// kept by the puzzle logic; this widget never draws on it.
#include "platform/surface.h"

#include <QWidget>

#include <functional>

namespace zorbly {

class BoardWidget : public QWidget {
    Q_OBJECT
public:
    explicit BoardWidget(const Surface &picture, QWidget *parent = nullptr);

    // Button and shift are numbered the classic way: button 1 left, 2 right,
    // 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
    std::function<void(int button, int shift, float x, float y)> onMouseDown;

    QSize sizeHint() const override;

    static int buttonCode(Qt::MouseButton button);
    static int shiftCode(Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // The second press of a double click comes as this event alone; the
    // board takes it as no answer (Qt would pass it on as a press).
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    const Surface &m_picture;
};

} // namespace zorbly
