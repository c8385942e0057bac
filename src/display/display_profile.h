#pragma once
// How the two puzzle windows differ in drawing and gliding. The values for
// the hub and the play window stand side by side in play/window_profile.cpp.
// Plain values without Qt, so that the book layer and the book tool can read
// the same profiles.
#include "display/palette.h"

#include <string_view>

namespace zorbly {

struct PixelSize {
    int width;
    int height;
};

// A rectangle of squares, files and ranks 1 to 8, ends included.
struct SquareArea {
    int firstFile, lastFile;
    int firstRank, lastRank;

    bool contains(int rank, int file) const {
        return file >= firstFile && file <= lastFile && rank >= firstRank && rank <= lastRank;
    }
};

// The order in which ShowCBoard goes through the squares; a figure painted
// later stands in front of the ones painted before it.
enum class PaintOrder {
    FarRanksFirst, // rank 8 down to 1, each from file 1 to 8: a nearer figure in front
    FilesBottomUp, // file 1 to 8, each from rank 1 up to 8: a figure higher on the
                   // screen over the head of the one below, the right neighbour over the left
};

struct DisplayProfile {
    PixelSize boardSize; // PicBoard in pixels
    PixelSize backSize;  // picBack as laid out, before SetBoardSize
    PixelSize workSize;  // picWork
    int gridOriginY;     // 20 in the hub, where the top strip holds no squares
    Rgb boardColor;      // first square colour
    Rgb secondColor;

    // Painting the position (ShowCBoard). A figure on file f, rank r has its
    // picture's top-left corner at
    //   x = pieceLeftFile1 + pieceFileStep (f - 1),  y = pieceTopRank1 - 92 (r - 1).
    PaintOrder paintOrder;
    std::string_view paintedCodes; // the codes drawn at rest; any other draws nothing
    bool piecesNeedStandardStyle;  // no figure at all unless the style is "Standard"
    bool cheeseOnBlackSquare;      // the cheese's square is filled black before it is drawn
    int pieceLeftFile1;
    int pieceFileStep; // the hub's pictures stand 90 pixels apart on 92-pixel squares
    int pieceTopRank1;
    int clipWidth, clipHeight; // size of every piece copy

    // The squares the board picture shows well enough to see and click: a
    // book for this window keeps its pieces there.
    SquareArea shownSquares;

    // Gliding.
    int glideOffsetX, glideOffsetY; // pixel point of glide square g: 92 g - offset
    short flatErrorAfterPaint;      // 200 in the hub, 0 in the play window
    bool paintBeforeGlide;          // hub: FloatPiece paints the board and pumps first
    bool pumpAfterEveryFrame;       // hub: events run after each frame too
};

} // namespace zorbly
