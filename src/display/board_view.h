#pragma once
// The board of one puzzle window: the four drawing surfaces, the empty board,
// painting the position with piece pictures, and gliding a piece from square
// to square. The child only ever sees PicBoard; every frame is composed in
// picWork and copied over in one piece, so nothing flickers. picWorkBoard,
// the board under a gliding piece, is made by the first glide.
#include "core/board.h"
#include "display/display_profile.h"
#include "display/palette.h"
#include "pieces/piece_set.h"
#include "platform/services.h"
#include "platform/surface.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace zorbly {

class PuzzleView;

inline constexpr int kSquare = 92;
inline constexpr int kPathPoints = 1001;
// The palette's colours are Qt's colour values.
static_assert(std::is_same_v<Rgb, QRgb>);

// The figure standing on (rank, file) as a window's painter draws it at
// rest, placed as the profile says and moved by (originX, originY): where
// the window paints the cheese on a black square that comes first, then the
// pair's mask is ANDed and its image XORed, clip-sized. In the play window
// the picture starts 5 pixels left of the square and 102 above it, so that
// the figure rises into the square above. A code the window does not paint
// at rest, or one without a picture, draws nothing.
void PaintFigure(Surface &target, const PieceSet &pieces, char code, int rank, int file,
                 const DisplayProfile &profile, int originX = 0, int originY = 0);

class BoardView {
public:
    BoardView(const DisplayProfile &profile, const Board &board, const PieceSet &pieces,
              const Clock &clock, EventPump &pump, PuzzleView &view);

    // Drawing surfaces -----------------------------------------------------
    Surface PicBoard, picBack, picWork, picWorkBoard;
    PiecePair picPieceClip;

    QRgb BoardColor = 0;
    QRgb SquareColor = 0;
    // The piece style ("Standard" or "Vantrel"); ChessSet in the play window,
    // CheeseSet in the hub.
    std::string ChessSet = "Standard";

    // Glide state ------------------------------------------------------------
    std::array<std::int16_t, kPathPoints> PathX{}, PathY{};
    int PathCount = 0;
    int PathIndex = 0;
    std::int16_t GlideX = 0, GlideY = 0, GlideEndX = 0, GlideEndY = 0;
    std::int16_t SteepError = 0, FlatError = 0;
    float Pausetime = 0.0f;
    float DragSpeed = 0.0f;
    std::int16_t FloatBusy = 0;      // set (1) while a glide is shown
    std::int16_t OpponentMoving = 0; // set (-1) while Black's reply plays

    // Board geometry ---------------------------------------------------------
    void SetBoardSize();
    void DrawRollUpBoard();
    void ChangeRollSquareColor();

    // Painting ---------------------------------------------------------------
    void ShowCBoard();
    void CopyPieceToClip(std::string_view chrPiece);

    // Motion -----------------------------------------------------------------
    void MovePiece(std::int16_t StartX, std::int16_t StartY, std::int16_t endx, std::int16_t endy,
                   std::string_view mPiece);
    void getnew(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2);
    void FloatPiece();
    // Glides a rook across the board with a growing frame pause until a
    // glide lasts half a second, then hands the frame pause to
    // SaveSpeedOption. A trial counts at the pace of the quickest frame seen,
    // so that a machine busy with other work while it calibrates stores the
    // same pause it would store when quiet.
    void SetGameSpeed(const std::function<void(float)> &SaveSpeedOption);
    // Asked before every trial of SetGameSpeed: true ends it at once,
    // nothing stored. None: it runs to its end.
    std::function<bool()> stopCalibration;
    // The last glide: its frames, and the shortest time one of them took
    // from being drawn to the end of its pause.
    int framesShown() const { return m_framesShown; }
    double quickestFrame() const { return m_quickestFrame; }

    // The message balloon, drawn straight onto PicBoard; it stays until the
    // next painting.
    void DrawBalloon(const std::string &text);
    // Told every balloon's text as it is drawn (its line is spoken).
    std::function<void(const std::string &)> onBalloon;

    // Unfilled rectangle straight onto PicBoard (the Show Me frames).
    void FrameOnBoard(int x1, int y1, int x2, int y2, QRgb color);

    const DisplayProfile &profile() const { return m_profile; }
    const PieceSet &pieces() const { return m_pieces; }

private:
    void paintSquare(int rank, int file);
    void drawMasked(Surface &target, const PiecePair &pair, int x, int y, int w, int h);
    void pixelPoint(int gx, int gy, std::int16_t &px, std::int16_t &py) const;

    const DisplayProfile &m_profile;
    const Board &m_board;
    const PieceSet &m_pieces;
    const Clock &m_clock;
    EventPump &m_pump;
    PuzzleView &m_view;
    int m_framesShown = 0;
    double m_quickestFrame = 0.0;
};

} // namespace zorbly
