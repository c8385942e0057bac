#pragma once
// The colours of the boards, as 0xAARRGGBB values (the layout of Qt's QRgb),
// without Qt, so that the window profiles can name them.
#include <cstdint>

namespace zorbly {

using Rgb = std::uint32_t;

constexpr Rgb OpaqueRgb(int r, int g, int b) {
    return 0xff000000u | (static_cast<Rgb>(r & 0xff) << 16) | (static_cast<Rgb>(g & 0xff) << 8) |
           static_cast<Rgb>(b & 0xff);
}

inline constexpr Rgb kBackgroundGrey = OpaqueRgb(64, 64, 64);
inline constexpr Rgb kBlack = OpaqueRgb(0, 0, 0);
inline constexpr Rgb kWhite = OpaqueRgb(255, 255, 255);
inline constexpr Rgb kGreen = OpaqueRgb(0, 128, 0);
inline constexpr Rgb kYellow = OpaqueRgb(255, 255, 0);
inline constexpr Rgb kLightGreen = OpaqueRgb(0, 255, 0);  // palette 10
inline constexpr Rgb kLightCyan = OpaqueRgb(0, 255, 255); // palette 11
inline constexpr Rgb kLightRed = OpaqueRgb(255, 0, 0);    // palette 12

} // namespace zorbly
