#include "play/board_render.h"

#include "display/board_view.h"
#include "display/puzzle_view.h"

namespace zorbly {

namespace {

class StillView : public PuzzleView {
public:
    void boardChanged() override {}
    void setMessage(const std::string&) override {}
    void setMessageColor(QRgb) override {}
    void setNextVisible(bool) override {}
    void focusBoard() override {}
    void setGridRows(const std::array<std::string, 5>&) override {}
    void setGridCurrentCell(int, int) override {}
    void focusGrid() override {}
    void repaintWindow() override {}
};

class StoppedClock : public Clock {
public:
    double seconds() const override { return 0.0; }
};

class NoEvents : public EventPump {
public:
    void processEvents() override {}
};

} // namespace

QImage RenderBoard(const WindowProfile& profile, const Board& board, const PieceSet& pieces,
                   const std::string& style) {
    StillView view;
    StoppedClock clock;
    NoEvents pump;
    BoardView display(profile.display, board, pieces, clock, pump, view);
    display.ChessSet = style;
    display.BoardColor = profile.display.boardColor;
    display.DrawRollUpBoard();
    display.SetBoardSize();
    display.ShowCBoard();
    return display.PicBoard.image().copy();
}

} // namespace zorbly
