#pragma once
// The children on the roster, on the splash: each child's picture with the
// name under it, a target big enough for a four-year-old's hand. A click on
// a picture is the splash's Start for that child.
#include "children/roster.h"

#include <QWidget>

#include <vector>

class QMainWindow;
class QToolButton;

namespace zorbly {

class ChildStrip : public QWidget {
    Q_OBJECT
public:
    // The picture, and the whole button round it with the name.
    static constexpr int kPictureSide = 96;
    static constexpr int kTileWidth = 112;
    static constexpr int kTileHeight = 136;
    // More children than this start a second row.
    static constexpr int kColumns = 6;

    explicit ChildStrip(std::vector<Child> children, QWidget *parent = nullptr);

    const std::vector<Child> &children() const { return m_children; }
    // The button of the n-th child, in roster order.
    QToolButton *button(int n) const { return m_buttons.at(n); }

    // Puts the strip under everything the window shows: the window grows to
    // hold it, its own content stays as it is, centred above the strip.
    void placeUnder(QWidget *window);
    // Undoes placeUnder: the window is as it was before, and the strip goes
    // (later, so that a click on it may still be under way).
    void takeAway();

signals:
    void chosen(int n);

private:
    std::vector<Child> m_children;
    std::vector<QToolButton *> m_buttons;
    QSize m_windowBefore; // the window's size before placeUnder
    int m_shift = 0;      // how far its content moved right
};

// The window shows which child plays: their picture, small, at the right
// end of the menu bar (where no menu is) and as the window's icon, with the
// name as its tooltip. A child without a picture (not on the roster any
// more) is named there in words. Shown again, it replaces what was there.
void ShowPlayingChild(QMainWindow *window, const Child &child);

} // namespace zorbly
