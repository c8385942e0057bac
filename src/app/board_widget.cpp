#include "app/board_widget.h"

#include "app/board_accessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace zorbly {

BoardWidget::BoardWidget(const Surface &picture, QWidget *parent)
    : QWidget(parent), m_picture(picture) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    InstallBoardAccessibility();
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
    if (m_cursor)
        m_cursor->paint(painter, m_picture.image().rect());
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
    // Back to the mouse: the board shows no cursor until the next key.
    if (m_cursor && m_cursor->visible()) {
        m_cursor->hide();
        update();
    }
    press(buttonCode(event->button()), shiftCode(event->modifiers()), event->position());
}

void BoardWidget::press(int button, int shift, QPointF at) {
    // The board pixel the press is in. Shown at its own size the position
    // is that pixel already; on a scaled window (window_scale.h) it is a
    // point inside it, which counts as the whole pixel, so that a click
    // lands on the same square at any size. (The small allowance is for
    // the rounding of the scale's inverse.)
    if (onMouseDown)
        onMouseDown(button, shift, static_cast<float>(std::floor(at.x() + 1e-6)),
                    static_cast<float>(std::floor(at.y() + 1e-6)));
}

void BoardWidget::mouseDoubleClickEvent(QMouseEvent *event) {
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void BoardWidget::enableKeyboard(SquareArea squares,
                                 std::function<char(int rank, int file)> pieceAt) {
    m_cursor = std::make_unique<BoardCursor>(squares);
    m_pieceAt = std::move(pieceAt);
}

void BoardWidget::pressSquare(int rank, int file) {
    if (!m_cursor || !m_cursor->moveTo(rank, file))
        return;
    update();
    press(1, 0, m_cursor->centre());
}

void BoardWidget::keyPressEvent(QKeyEvent *event) {
    // Keys with Ctrl, Alt or Meta belong to the window (Ctrl+Right is the
    // next arrow).
    const auto held =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!m_cursor || held) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        m_cursor->step(-1, 0);
        break;
    case Qt::Key_Right:
        m_cursor->step(1, 0);
        break;
    case Qt::Key_Up:
        m_cursor->step(0, 1);
        break;
    case Qt::Key_Down:
        m_cursor->step(0, -1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A held key is one click, as a held mouse button is. The first key
        // only shows where the cursor stands.
        if (event->isAutoRepeat()) {
            event->accept();
            return;
        }
        if (!m_cursor->visible()) {
            m_cursor->show();
            break;
        }
        event->accept();
        press(1, 0, m_cursor->centre());
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    update();
    TellCursorMoved(this);
}

} // namespace zorbly
