/*
 * Finds an SVG picture by name and builds controls round it that fall back to text when there is
 * none. PictureFile() does the lookup for sizes, icons and the picture box alike, so a missing
 * picture reaches them all as an empty path. The box keeps one renderer and paints through it,
 * while the two button makers give Qt an icon and a size and leave the button to its parent.
 */
#include "widgets/pictures.h"

#include "language/language.h"
#include "platform/data_folder.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace zorbly {

QString PictureFile(const QString &name) {
    const QString stem = DataFolder() + QStringLiteral("/pictures/") + name;
    // A picture with a word on it may come in the language shown: start.de.svg.
    const QString language = CurrentLanguage();
    // English goes straight to the file without a suffix, which also serves any language that has
    // no picture of its own.
    if (language != QLatin1String("en")) {
        const QString own = stem + QLatin1Char('.') + language + QStringLiteral(".svg");
        if (QFileInfo(own).isFile())
            return own;
    }
    const QString file = stem + QStringLiteral(".svg");
    return QFileInfo(file).isFile() ? file : QString();
}

QSize PictureSize(const QString &name) {
    const QString file = PictureFile(name);
    if (file.isEmpty())
        return {};
    return QSvgRenderer(file).defaultSize();
}

QIcon PictureIcon(const QString &name) {
    const QString file = PictureFile(name);
    // QIcon renders an SVG file afresh at every size it is asked for.
    return file.isEmpty() ? QIcon() : QIcon(file);
}

PictureBox::PictureBox(const QString &pictureName, const QColor &ground,
                       const QString &fallbackText, QWidget *parent)
    : QWidget(parent), m_ground(ground), m_fallbackText(fallbackText) {
    const QString file = PictureFile(pictureName);
    if (!file.isEmpty()) {
        m_renderer = new QSvgRenderer(file, this);
        // A file that exists but does not parse counts as missing: with the renderer null,
        // hasPicture() is false and the fallback text is painted.
        if (!m_renderer->isValid()) {
            delete m_renderer;
            m_renderer = nullptr;
        }
    }
    // This promises Qt that every pixel is painted here, so paintEvent() must go on filling the
    // whole rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PictureBox::~PictureBox() = default;

void PictureBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), m_ground);
    if (m_renderer && m_leftInset >= 0) {
        // The inset is taken off the height once, which leaves half of it above and half below. A
        // 90 by 90 picture in a box 100 by 50 with inset 5 becomes 45 by 45, drawn at x 5 and y
        // 2.5.
        const QSize size =
            m_renderer->defaultSize().scaled(width(), height() - m_leftInset, Qt::KeepAspectRatio);
        m_renderer->render(&painter,
                           QRectF(QPointF(m_leftInset, (height() - size.height()) / 2.0), size));
    } else if (m_renderer) {
        QSizeF size = m_renderer->defaultSize();
        // A picture without a usable default size has no proportions to keep, so it takes the
        // shape of the box.
        if (size.isEmpty())
            size = QSizeF(rect().size());
        size.scale(QSizeF(rect().size()), Qt::KeepAspectRatio);
        const QRectF target(
            QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0), size);
        m_renderer->render(&painter, target);
    } else if (!m_fallbackText.isEmpty()) {
        // The ground's lightness picks the pen so that the text stands out: on a 192 grey it is
        // black.
        painter.setPen(m_ground.lightness() < 128 ? Qt::white : Qt::black);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_fallbackText);
    }
}

void PictureBox::alignLeft(int inset) {
    // A negative inset would mean centred again, so it is raised to 0, which still aligns left.
    m_leftInset = std::max(0, inset);
    update();
}

void PictureBox::mousePressEvent(QMouseEvent *event) {
    // Each press sets the flag anew, so pressing a button that does not count calls off a click
    // already begun.
    m_pressed = m_clickButtons.testFlag(event->button());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event) {
    // Qt sends the release to the widget that was pressed even when the pointer has left it, hence
    // the test of the position.
    const bool click = m_pressed && m_clickButtons.testFlag(event->button()) &&
                       rect().contains(event->position().toPoint());
    // Cleared before the signal, so that a slot run by clicked() finds the press already finished.
    m_pressed = false;
    if (click)
        emit clicked();
}

QToolButton *MakePictureButton(const QString &pictureName, const QString &caption,
                               const QString &fallbackText, const QColor &ground,
                               const QRect &geometry, QWidget *parent) {
    auto *button = new QToolButton(parent);
    button->setGeometry(geometry);
    button->setAutoRaise(false);
    button->setAutoFillBackground(true);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, ground);
    palette.setColor(QPalette::Window, ground);
    palette.setColor(QPalette::ButtonText, Qt::black);
    button->setPalette(palette);
    const QIcon icon = PictureIcon(pictureName);
    if (!icon.isNull()) {
        button->setIcon(icon);
        // The picture keeps its drawn size when it fits; otherwise it is
        // made smaller, never distorted, to leave room for the frame and
        // the caption.
        const int textRoom = caption.isEmpty() ? 0 : button->fontMetrics().height() + 2;
        // With a caption font 13 pixels high, a button of 100 by 60 leaves 94 by 39, and a 78 by
        // 78 picture shrinks to 39 by 39. The floor of 8 keeps the room positive on tiny buttons.
        const QSize room(std::max(8, geometry.width() - 6),
                         std::max(8, geometry.height() - 6 - textRoom));
        QSize size = PictureSize(pictureName);
        if (size.isEmpty())
            size = room;
        if (size.width() > room.width() || size.height() > room.height())
            size.scale(room, Qt::KeepAspectRatio);
        button->setIconSize(size);
        button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                     : Qt::ToolButtonTextUnderIcon);
        button->setText(caption);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setText(caption.isEmpty() ? fallbackText : caption);
    }
    return button;
}

QToolButton *MakeIconButton(const QString &pictureName, const QString &fallbackText,
                            const QRect &geometry, QWidget *parent) {
    auto *button = new QToolButton(parent);
    button->setGeometry(geometry);
    const QIcon icon = PictureIcon(pictureName);
    if (!icon.isNull()) {
        button->setIcon(icon);
        // A 40 by 40 button gets a 28 by 28 icon.
        button->setIconSize(geometry.size() - QSize(12, 12));
    } else {
        button->setText(fallbackText);
    }
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace zorbly
