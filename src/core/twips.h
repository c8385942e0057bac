#pragma once
// Window layouts are drawn up in twips, 15 to the pixel on an ordinary
// screen. Every layout converts through Twips(), which rounds to the nearest
// pixel. Nothing but integers, so that the profiles of the windows need no
// Qt; widgets/twips.h adds Qt's rectangles and sizes.
namespace zorbly {

inline constexpr int kTwipsPerPixel = 15;

constexpr int Twips(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

} // namespace zorbly
