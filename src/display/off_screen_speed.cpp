#include "display/off_screen_speed.h"

#include "display/puzzle_view.h"

#include <QImage>
#include <QPainter>

namespace zorbly {

namespace {

// Paints every new board picture onto an image of its own, as the board's
// widget paints it onto the window; shows nothing else.
class PaintingView : public NoView {
public:
    explicit PaintingView(const Surface &board) : m_board(board) {}

    void boardChanged() override {
        const QImage &picture = m_board.image();
        if (m_shown.size() != picture.size())
            m_shown = QImage(picture.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&m_shown);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QPoint(0, 0), picture);
    }

private:
    const Surface &m_board;
    QImage m_shown;
};

// A view that can be made before the board it paints.
class LateView : public NoView {
public:
    PuzzleView *target = nullptr;
    void boardChanged() override {
        if (target)
            target->boardChanged();
    }
};

} // namespace

std::optional<float> MeasureSpeedOffScreen(const DisplayProfile &profile, const PieceSet &pieces,
                                           const Clock &clock, EventPump &pump,
                                           std::function<bool()> stop) {
    const Board board; // empty: the rook glides over bare squares, as on a new board
    LateView view;
    BoardView display(profile, board, pieces, clock, pump, view);
    PaintingView painter(display.PicBoard);
    view.target = &painter;
    display.BoardColor = profile.boardColor;
    display.DrawRollUpBoard();
    display.SetBoardSize();
    display.ShowCBoard();
    display.stopCalibration = std::move(stop);
    std::optional<float> measured;
    display.SetGameSpeed([&](float speed) { measured = speed; });
    return measured;
}

} // namespace zorbly
