#pragma once
// The play window's board view on the real clock and event pump, for the
// benches that time glides: the view is the bench's own, the board starts
// empty, and show() draws it as the play window does before its first glide.
#include "core/board.h"
#include "display/board_view.h"
#include "pieces/piece_set.h"
#include "platform/data_folder.h"
#include "platform/qt_clock.h"
#include "platform/qt_event_pump.h"
#include "play/window_profile.h"

namespace zorbly {

template <typename View> struct GlideBoard {
    QtClock clock;
    QtEventPump pump;
    PieceSet pieces{DataFolder() + QStringLiteral("/pieces/standard")};
    const WindowProfile &profile = WindowProfile::Play();
    Board board;
    View view;
    BoardView display{profile.display, board, pieces, clock, pump, view};

    GlideBoard() { board.ClearBoard(); }

    void show() {
        display.BoardColor = profile.display.boardColor;
        display.DrawRollUpBoard();
        display.SetBoardSize();
        display.ShowCBoard();
    }
    // Calibrates the speed as the play window does; the speed it would store.
    float calibrate() {
        float stored = 0;
        display.SetGameSpeed([&](float speed) { stored = speed; });
        return stored;
    }
};

} // namespace zorbly
