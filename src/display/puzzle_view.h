#pragma once
// What a puzzle window shows besides its board pictures: the message label,
// the next arrow, the progress grid, focus. The Qt window implements it; tests
// use a recording fake. The puzzle logic never touches a widget directly.
#include <QRgb>

#include <array>
#include <string>

namespace zorbly {

class PuzzleView {
public:
    virtual ~PuzzleView() = default;

    // PicBoard was drawn on; the window shows the new picture.
    virtual void boardChanged() = 0;

    // The message label under the board (lblStatus in the play window,
    // lblSay in the hub).
    virtual void setMessage(const std::string &text) = 0;
    virtual void setMessageColor(QRgb color) = 0;

    virtual void setNextVisible(bool visible) = 0; // picNext
    virtual void focusBoard() = 0;

    // The progress grid: five tab-separated rows for books 1 to 5.
    virtual void setGridRows(const std::array<std::string, 5> &rows) = 0;
    virtual void setGridCurrentCell(int row, int column) = 0;
    virtual void focusGrid() = 0;

    // Repaint the whole window.
    virtual void repaintWindow() = 0;
};

// A window with nothing in it: every change it is told of goes nowhere.
// Views that follow only the board derive from it.
class NoView : public PuzzleView {
public:
    void boardChanged() override {}
    void setMessage(const std::string &) override {}
    void setMessageColor(QRgb) override {}
    void setNextVisible(bool) override {}
    void focusBoard() override {}
    void setGridRows(const std::array<std::string, 5> &) override {}
    void setGridCurrentCell(int, int) override {}
    void focusGrid() override {}
    void repaintWindow() override {}
};

} // namespace zorbly
