/*
 * Builds each font afresh on every call, and recolours a widget by copying its palette, changing
 * one role and setting the copy back, so its other colours stay as they were.
 */
#include "widgets/style.h"

#include <QWidget>

namespace zorbly {

QFont SansFont(qreal points, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    if (bold)
        font.setBold(true);
    return font;
}

QFont WindowFont() {
    return SansFont(8.25, true);
}

QFont DialogFont() {
    return SansFont(8.25, false);
}

QFont MessageFont() {
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPointSizeF(15.75);
    font.setBold(true);
    return font;
}

void SetGround(QWidget *widget, const QColor &ground) {
    // Without this Qt does not fill a child widget with its Window colour.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ground);
    widget->setPalette(palette);
}

void SetTextColour(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    // Labels write in this role; push buttons use ButtonText instead.
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace zorbly
