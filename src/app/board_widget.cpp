#include "app/board_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace zorbly {

BoardWidget::BoardWidget(const Surface &picture, QWidget *parent)
    : QWidget(parent), m_picture(picture) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

QSize BoardWidget::sizeHint() const {
    return QSize(m_picture.width(), m_picture.height());
}

void BoardWidget::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    // The picture may be smaller than the widget; the rest shows its ground.
    painter.fillRect(event->rect(), QColor::fromRgb(m_picture.background()));
    // Kept in board pixels, scaled smoothly when the window is scaled up
    // (at its own size the picture is copied pixel for pixel).
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint(0, 0), m_picture.image());
}

int BoardWidget::buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int BoardWidget::shiftCode(Qt::KeyboardModifiers modifiers) {
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

void BoardWidget::mousePressEvent(QMouseEvent *event) {
    setFocus(Qt::MouseFocusReason);
    if (!onMouseDown)
        return;
    // The board pixel the press is in. Shown at its own size the position
    // is that pixel already; on a scaled window (window_scale.h) it is a
    // point inside it, which counts as the whole pixel, so that a click
    // lands on the same square at any size. (The small allowance is for
    // the rounding of the scale's inverse.)
    const QPointF at = event->position();
    onMouseDown(buttonCode(event->button()), shiftCode(event->modifiers()),
                static_cast<float>(std::floor(at.x() + 1e-6)),
                static_cast<float>(std::floor(at.y() + 1e-6)));
}

void BoardWidget::mouseDoubleClickEvent(QMouseEvent *event) {
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

} // namespace zorbly
