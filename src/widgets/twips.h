#pragma once
// Window layouts are drawn up in twips, 15 to the pixel on an ordinary
// screen. Widgets are placed in logical pixels; Qt's own scaling takes care
// of screens with more pixels per inch, so the board keeps its pixel units.
// Every layout converts through Twips(), which rounds to the nearest pixel.
// Qt Core only, so that the logic libraries may size their boards with it.
#include <QRect>
#include <QSize>

namespace zorbly {

inline constexpr int kTwipsPerPixel = 15;

constexpr int Twips(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

constexpr QSize TwipsSize(int width, int height) {
    return QSize(Twips(width), Twips(height));
}

} // namespace zorbly
