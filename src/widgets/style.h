#pragma once
// The program's fonts and colours, and the two palette settings every
// layout makes: a ground colour that fills the widget, a text colour.
#include <QColor>
#include <QFont>

class QWidget;

namespace zorbly {

// "MS Sans Serif" at the given size, the layouts' font.
QFont SansFont(qreal points, bool bold);
QFont WindowFont();  // "MS Sans Serif" 8.25 bold: the puzzle windows' controls
QFont DialogFont();  // "MS Sans Serif" 8.25: the About window
QFont MessageFont(); // "Comic Sans MS" 15.75 bold: the message line

inline const QColor kFormBlue(0, 0, 255); // &H00FF0000&: the puzzle windows and About
inline const QColor kFormRed(255, 0, 0);  // the opening-song window
inline const QColor kButtonGrey(192, 192, 192);
inline const QColor kShadowGrey(128, 128, 128); // &H00808080&

// Fills the widget with `ground` behind its children.
void SetGround(QWidget *widget, const QColor &ground);
// The colour the widget's text is written in.
void SetTextColour(QWidget *widget, const QColor &colour);

} // namespace zorbly
