/*
 * Draws the empty board when a StillBoard is built, then paints the position over it and returns
 * the finished picture.
 */
#include "play/board_render.h"

namespace zorbly {

StillBoard::StillBoard(const WindowProfile &profile, const Board &board, const PieceSet &pieces)
    : m_display(profile.display, board, pieces, m_clock, m_pump, m_view) {
    m_display.BoardColor = profile.display.boardColor;
    m_display.DrawRollUpBoard();
    m_display.SetBoardSize();
}

QImage RenderBoard(const WindowProfile &profile, const Board &board, const PieceSet &pieces,
                   const std::string &style) {
    StillBoard still(profile, board, pieces);
    still.display().ChessSet = style;
    still.display().ShowCBoard();
    // still goes away on return, so the caller gets pixels of its own.
    return still.display().PicBoard.image().copy();
}

} // namespace zorbly
