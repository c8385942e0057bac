#pragma once
// Twips (core/twips.h) as Qt's rectangles and sizes. Widgets are placed in
// logical pixels; Qt's own scaling takes care of screens with more pixels per
// inch, so the board keeps its pixel units. Qt Core only.
#include "core/twips.h"

#include <QRect>
#include <QSize>

namespace zorbly {

constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

constexpr QSize TwipsSize(int width, int height) {
    return QSize(Twips(width), Twips(height));
}

} // namespace zorbly
