#pragma once
// The glide speed measured where no child waits for it: a board of the
// play window's kind that is never shown glides a rook as the window's own
// calibration does (BoardView::SetGameSpeed), each frame painted onto an
// image the way the window paints its board, so that a frame costs what a
// shown one costs. The program runs it while the splash is shown.
#include "display/board_view.h"

#include <functional>
#include <optional>

namespace zorbly {

// The frame pause the window's calibration would store; nothing when stop()
// turned true before it was done (the child went on: the play window then
// calibrates as it always has).
std::optional<float> MeasureSpeedOffScreen(const DisplayProfile &profile, const PieceSet &pieces,
                                           const Clock &clock, EventPump &pump,
                                           std::function<bool()> stop);

} // namespace zorbly
