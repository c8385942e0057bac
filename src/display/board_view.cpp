#include "display/board_view.h"

#include "display/puzzle_view.h"

#include <QCoreApplication>
#include <QFont>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorbly {

namespace {
constexpr const char *kStandard = "Standard";

static_assert(kGreen == qRgb(0, 128, 0) && kYellow == qRgb(255, 255, 0) &&
              kBackgroundGrey == qRgb(64, 64, 64));

// The pair's mask ANDed and its image XORed, both from the pictures' point (1, 1).
void drawMaskedPair(Surface &target, const PiecePair &pair, int x, int y, int w, int h) {
    DrawMasked(target, x, y, w, h, pair.mask, pair.image, 1, 1);
}

QFont balloonFont() {
    QFont f("Comic Sans MS");
    f.setPixelSize(17);
    f.setBold(true);
    return f;
}
} // namespace

BoardView::BoardView(const DisplayProfile &profile, const Board &board, const PieceSet &pieces,
                     const Clock &clock, EventPump &pump, PuzzleView &view)
    : PicBoard(profile.boardSize.width, profile.boardSize.height, kBackgroundGrey),
      picBack(profile.backSize.width, profile.backSize.height, kBackgroundGrey),
      picWork(profile.workSize.width, profile.workSize.height, kBackgroundGrey),
      // The glide's copy of the board is made by the first glide: a window that has not
      // glided yet (the hub as it opens) does without it.
      picWorkBoard(0, 0, kBackgroundGrey), picPieceClip(pieces.initialClip()), m_profile(profile),
      m_board(board), m_pieces(pieces), m_clock(clock), m_pump(pump), m_view(view) {}

void BoardView::SetBoardSize() {
    const int w = PicBoard.width();
    const int h = PicBoard.height();
    picWork.resize(w, h);
    if (picWorkBoard.width() > 0)
        picWorkBoard.resize(w, h);
    picBack.resize(w, h);
}

void BoardView::ChangeRollSquareColor() {
    SquareColor = SquareColor == BoardColor ? m_profile.secondColor : BoardColor;
}

void BoardView::DrawRollUpBoard() {
    m_pump.processEvents();
    for (int c = 1; c <= 8; ++c) {
        ChangeRollSquareColor();
        for (int k = 1; k <= 8; ++k) {
            ChangeRollSquareColor();
            const int left = kSquare * (c - 1);
            const int top = m_profile.gridOriginY + kSquare * (k - 1);
            for (Surface *s : {&PicBoard, &picWorkBoard, &picWork, &picBack})
                s->fillRect(left, top, left + kSquare, top + kSquare, SquareColor);
        }
    }
    m_view.boardChanged();
}

void BoardView::drawMasked(Surface &target, const PiecePair &pair, int x, int y, int w, int h) {
    drawMaskedPair(target, pair, x, y, w, h);
}

void PaintFigure(Surface &target, const PieceSet &pieces, char code, int rank, int file,
                 const DisplayProfile &profile, int originX, int originY) {
    if (profile.paintedCodes.find(code) == std::string_view::npos)
        return;
    if (code == 'C' && profile.cheeseOnBlackSquare) { // the cheese
        const int x = originX + kSquare * (file - 1);
        const int y = originY + kSquare * (8 - rank);
        target.fillRect(x, y, x + kSquare, y + kSquare, kBlack);
    }
    if (const PiecePair *pair = pieces.pair(code))
        drawMaskedPair(target, *pair,
                       originX + profile.pieceLeftFile1 + profile.pieceFileStep * (file - 1),
                       originY + profile.pieceTopRank1 - kSquare * (rank - 1), profile.clipWidth,
                       profile.clipHeight);
}

void BoardView::ShowCBoard() {
    FlatError = m_profile.flatErrorAfterPaint;
    const int w = PicBoard.width();
    const int h = PicBoard.height();
    BitBlt(picWork, 0, 0, w, h, picBack, 0, 0, RasterOp::SrcCopy);

    if (!m_profile.piecesNeedStandardStyle || ChessSet == kStandard) {
        if (m_profile.paintOrder == PaintOrder::FarRanksFirst) {
            for (int r = 8; r >= 1; --r)
                for (int f = 1; f <= 8; ++f)
                    paintSquare(r, f);
        } else {
            for (int f = 1; f <= 8; ++f)
                for (int r = 1; r <= 8; ++r)
                    paintSquare(r, f);
        }
    }

    picWork.drawRect(0, 0, w - 1, h - 1, kBlack);
    BitBlt(PicBoard, 0, 0, w, h, picWork, 0, 0, RasterOp::SrcCopy);
    PicBoard.drawRect(0, 0, w - 1, h - 1, kBlack);
    m_view.boardChanged();
}

void BoardView::paintSquare(int rank, int file) {
    PaintFigure(picWork, m_pieces, m_board.at(rank, file), rank, file, m_profile);
}

void BoardView::CopyPieceToClip(std::string_view chrPiece) {
    // Only the standard set has pictures; any other style leaves the clip as it was.
    if (ChessSet != kStandard || chrPiece.size() != 1)
        return;
    const PiecePair *pair = m_pieces.pair(chrPiece[0]);
    if (!pair)
        return;
    // The small Black symbols cover only a corner of the clip: clear it first so
    // that no part of the previous figure glides along with them.
    picPieceClip.mask.fillRect(0, 0, picPieceClip.mask.width(), picPieceClip.mask.height(), kWhite);
    picPieceClip.image.fillRect(0, 0, picPieceClip.image.width(), picPieceClip.image.height(),
                                kBlack);
    const int w = m_profile.clipWidth;
    const int h = m_profile.clipHeight;
    BitBlt(picPieceClip.mask, 1, 1, w, h, pair->mask, 1, 1, RasterOp::SrcCopy);
    BitBlt(picPieceClip.image, 1, 1, w, h, pair->image, 1, 1, RasterOp::SrcCopy);
}

void BoardView::pixelPoint(int gx, int gy, std::int16_t &px, std::int16_t &py) const {
    px = static_cast<std::int16_t>(kSquare * gx - m_profile.glideOffsetX);
    py = static_cast<std::int16_t>(kSquare * gy - m_profile.glideOffsetY);
}

void BoardView::getnew(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2) {
    const int dx = X2 - X1;
    const int dy = Y2 - Y1;
    const int sx = (dx > 0) - (dx < 0);
    const int sy = (dy > 0) - (dy < 0);
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    int x = X1;
    int y = Y1;
    if (ax < ay) {
        int e = SteepError + ax;
        if (e > ay) {
            e -= ay;
            x += sx;
        }
        SteepError = static_cast<std::int16_t>(e);
        y += sy;
    } else {
        int e = FlatError + ay;
        if (e >= ax) {
            e -= ax;
            y += sy;
        }
        FlatError = static_cast<std::int16_t>(e);
        x += sx;
    }
    GlideX = static_cast<std::int16_t>(x);
    GlideY = static_cast<std::int16_t>(y);
}

void BoardView::MovePiece(std::int16_t StartX, std::int16_t StartY, std::int16_t endx,
                          std::int16_t endy, std::string_view mPiece) {
    PathX.fill(0);
    PathY.fill(0);
    PathCount = 0;
    PathIndex = 0;
    pixelPoint(StartX, StartY, GlideX, GlideY);
    pixelPoint(endx, endy, GlideEndX, GlideEndY);
    while (true) {
        getnew(GlideX, GlideY, GlideEndX, GlideEndY);
        PathX[static_cast<std::size_t>(PathCount)] = GlideX;
        PathY[static_cast<std::size_t>(PathCount)] = GlideY;
        ++PathCount;
        const double ex = GlideEndX - GlideX;
        const double ey = GlideEndY - GlideY;
        if (std::sqrt(ex * ex + ey * ey) < 10.0 || PathCount >= kPathPoints)
            break;
    }
    CopyPieceToClip(mPiece);
    FloatPiece();
    BitBlt(picWorkBoard, 0, 0, PicBoard.width(), PicBoard.height(), PicBoard, 0, 0,
           RasterOp::SrcCopy);
    OpponentMoving = 0;
}

void BoardView::FloatPiece() {
    if (m_profile.paintBeforeGlide) {
        ShowCBoard();
        m_pump.processEvents();
    }
    FloatBusy = 1;
    const int w = PicBoard.width();
    const int h = PicBoard.height();
    // The board as the child sees it, without the moving piece: every frame starts from it.
    picWorkBoard.resize(w, h);
    BitBlt(picWorkBoard, 0, 0, w, h, PicBoard, 0, 0, RasterOp::SrcCopy);
    m_framesShown = 0;
    m_quickestFrame = std::numeric_limits<double>::infinity();
    for (PathIndex = 0; PathIndex < PathCount; PathIndex += 10) {
        const double frameStart = m_clock.seconds();
        BitBlt(picWork, 0, 0, w, h, picWorkBoard, 0, 0, RasterOp::SrcCopy);
        const auto i = static_cast<std::size_t>(PathIndex);
        drawMasked(picWork, picPieceClip, PathX[i] - 20, PathY[i] - 20, m_profile.clipWidth,
                   m_profile.clipHeight);
        BitBlt(PicBoard, 0, 0, w, h, picWork, 0, 0, RasterOp::SrcCopy);
        m_view.boardChanged();
        if (m_profile.pumpAfterEveryFrame)
            m_pump.processEvents();
        Delay(Pausetime, m_clock, m_pump);
        m_quickestFrame = std::min(m_quickestFrame, m_clock.seconds() - frameStart);
        ++m_framesShown;
    }
    FloatBusy = 0;
}

void BoardView::SetGameSpeed(const std::function<void(float)> &SaveSpeedOption) {
    DrawBalloon(QT_TRANSLATE_NOOP("Prompts", "Setting piece move speed..."));
    m_pump.processEvents();
    Pausetime = 0.0001f;
    // What a frame costs beyond its pause when nothing else holds the
    // machine up: the least any frame of any trial took beyond it. On a busy
    // machine most frames wait for the processor as well, and a trial timed
    // as a whole would end the calibration with a pause far too short; but
    // some frames run undisturbed, and a glide on a quiet machine runs at
    // their pace.
    double frameCost = std::numeric_limits<double>::infinity();
    for (int trial = 0; trial < 1001; ++trial) {
        if (stopCalibration && stopCalibration())
            return;
        const double start = m_clock.seconds();
        MovePiece(1, 1, 8, 1, "r");
        const double took = m_clock.seconds() - start;
        frameCost = std::min(frameCost, m_quickestFrame - static_cast<double>(Pausetime));
        const double quietGlide =
            m_framesShown * (static_cast<double>(Pausetime) + std::max(frameCost, 0.0));
        // A quiet glide never takes longer than the trial did, so both hold
        // where the trial alone used to be enough.
        if (took >= 0.5 && quietGlide >= 0.5) {
            if (SaveSpeedOption)
                SaveSpeedOption(Pausetime);
            return;
        }
        Pausetime += 0.0005f;
        m_pump.processEvents();
    }
    Pausetime = 0.001f;
}

void BoardView::DrawBalloon(const std::string &text) {
    PicBoard.fillRect(105, 105, 355, 165, kBlack);
    PicBoard.fillRect(100, 100, 350, 160, kLightCyan);
    PicBoard.setPixel(120, 120, kWhite);
    PicBoard.printText(QCoreApplication::translate("Prompts", text.c_str()), balloonFont(), kBlack);
    m_view.boardChanged();
    if (onBalloon)
        onBalloon(text);
}

void BoardView::FrameOnBoard(int x1, int y1, int x2, int y2, QRgb color) {
    PicBoard.drawRect(x1, y1, x2, y2, color);
    m_view.boardChanged();
}

} // namespace zorbly
