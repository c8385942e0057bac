#pragma once
// Paints a position with a window's own painter, without any window: for
// pictures of books (zorbly-book show --png), documentation and benchmarks.
#include "core/board.h"
#include "play/window_profile.h"

#include <QImage>

namespace zorbly {

class PieceSet;

// The board picture as the window shows it at rest: the empty board in the
// window's colours, then the position painted over it.
QImage RenderBoard(const WindowProfile& profile, const Board& board, const PieceSet& pieces,
                   const std::string& style = "Standard");

} // namespace zorbly
