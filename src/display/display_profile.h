#pragma once
// How the two puzzle windows differ in drawing and gliding. The values for
// the hub and the play window stand side by side in play/window_profile.cpp.
#include <QRgb>
#include <QSize>

namespace zorbly {

struct DisplayProfile {
    bool hubPainting;    // hub: ranks 8..1, six White codes, 97 x 200 copies
    QSize boardSize;     // PicBoard in pixels
    QSize backSize;      // picBack as laid out, before SetBoardSize
    QSize workSize;      // picWork
    QSize workBoardSize; // picWorkBoard
    int gridOriginY;     // 20 in the hub, where the top strip holds no squares
    QRgb boardColor;     // first square colour
    QRgb secondColor;
    int clipWidth, clipHeight;      // size of every piece copy
    int glideOffsetX, glideOffsetY; // pixel point of glide square g: 92 g - offset
    short flatErrorAfterPaint;      // 200 in the hub, 0 in the play window
    bool paintBeforeGlide;          // hub: FloatPiece paints the board and pumps first
    bool pumpAfterEveryFrame;       // hub: events run after each frame too
};

} // namespace zorbly
