#pragma once
// Paints a position with a window's own painter, without any window: for
// pictures of books (zorbly-book show --png), documentation and benchmarks.
#include "core/board.h"
#include "display/board_view.h"
#include "display/puzzle_view.h"
#include "play/window_profile.h"

#include <QImage>

#include <string>

namespace zorbly {

class PieceSet;

// A window's board painter with nothing around it: no window shows it, time
// stands still and no events come. The empty board is drawn in the window's
// colours and the hidden pictures have the board's size.
class StillBoard {
public:
    StillBoard(const WindowProfile &profile, const Board &board, const PieceSet &pieces);
    BoardView &display() { return m_display; }

private:
    class StoppedClock : public Clock {
    public:
        double seconds() const override { return 0.0; }
    };
    class NoEvents : public EventPump {
    public:
        void processEvents() override {}
    };

    NoView m_view;
    StoppedClock m_clock;
    NoEvents m_pump;
    BoardView m_display;
};

// The board picture as the window shows it at rest: the empty board in the
// window's colours, then the position painted over it.
QImage RenderBoard(const WindowProfile &profile, const Board &board, const PieceSet &pieces,
                   const std::string &style = "Standard");

} // namespace zorbly
