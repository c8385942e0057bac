#include "platform/surface.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zorbly {

namespace {

// Every pixel keeps a full alpha byte so that the picture can be shown or
// converted without Qt treating any part of it as transparent.
constexpr QRgb kOpaque = 0xFF000000u;

QRgb opaque(QRgb color) {
    return color | kOpaque;
}

void ensureRgb32(QImage &image) {
    if (!image.isNull() && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
}

// The closed range [a, b] (either order) cut to [0, limit - 1]; false when
// nothing is left.
bool clipSpan(int a, int b, int limit, int &lo, int &hi) {
    lo = std::max(std::min(a, b), 0);
    hi = std::min(std::max(a, b), limit - 1);
    return lo <= hi;
}

} // namespace

Surface::Surface(int width, int height, QRgb background)
    : m_image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32),
      m_background(opaque(background)) {
    m_image.fill(m_background);
}

void Surface::resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == this->width() && height == this->height())
        return;
    QImage grown(width, height, QImage::Format_RGB32);
    grown.fill(m_background);
    ensureRgb32(m_image);
    const int keepW = std::min(width, this->width());
    const int keepH = std::min(height, this->height());
    for (int y = 0; y < keepH; ++y)
        std::memcpy(grown.scanLine(y), m_image.constScanLine(y), keepW * sizeof(QRgb));
    m_image = std::move(grown);
}

void Surface::fillRect(int x1, int y1, int x2, int y2, QRgb color) {
    int left, right, top, bottom;
    if (!clipSpan(x1, x2, width(), left, right) || !clipSpan(y1, y2, height(), top, bottom))
        return;
    ensureRgb32(m_image);
    const QRgb value = opaque(color);
    for (int y = top; y <= bottom; ++y) {
        auto *row = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        std::fill(row + left, row + right + 1, value);
    }
}

void Surface::drawRect(int x1, int y1, int x2, int y2, QRgb color) {
    fillRect(x1, y1, x2, y1, color);
    fillRect(x1, y2, x2, y2, color);
    fillRect(x1, y1, x1, y2, color);
    fillRect(x2, y1, x2, y2, color);
}

void Surface::setPixel(int x, int y, QRgb color) {
    m_textX = x;
    m_textY = y;
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return;
    ensureRgb32(m_image);
    reinterpret_cast<QRgb *>(m_image.scanLine(y))[x] = opaque(color);
}

QRgb Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return m_background;
    return m_image.pixel(x, y);
}

void Surface::setTextPosition(int x, int y) {
    m_textX = x;
    m_textY = y;
}

void Surface::printText(const QString &text, const QFont &font, QRgb color) {
    // Measured on the picture itself: a point size turns into pixels by the
    // picture's resolution, which need not be the screen's.
    const QFontMetrics metrics =
        m_image.isNull() ? QFontMetrics(font) : QFontMetrics(font, &m_image);
    if (!m_image.isNull() && !text.isEmpty()) {
        ensureRgb32(m_image);
        QPainter painter(&m_image);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(opaque(color)));
        painter.drawText(QPoint(m_textX, m_textY + metrics.ascent()), text);
    }
    m_textX = 0;
    m_textY += metrics.height();
}

namespace {

// Where a w x h rectangle copy from (sx, sy) to (dx, dy) lands once cut to
// both pictures: w pixels in each of h rows, from (dx, dy) on in the
// destination and from (sx, sy) on in the source.
struct Placement {
    long long dx, dy, sx, sy, w, h;
};

// False when nothing of the rectangle is left.
bool clipBlt(int dstW, int dstH, int dx, int dy, int w, int h, int srcW, int srcH, int sx, int sy,
             Placement &out) {
    // Work in 64 bits: callers may pass offsets far outside either picture.
    long long x0 = dx, y0 = dy, x1 = sx, y1 = sy, cw = w, ch = h;
    auto clipStart = [](long long &a, long long &b, long long &len) {
        // a and b move together; whichever is negative shortens the run.
        const long long cut = std::max({0LL, -a, -b});
        a += cut;
        b += cut;
        len -= cut;
    };
    clipStart(x0, x1, cw);
    clipStart(y0, y1, ch);
    cw = std::min({cw, dstW - x0, srcW - x1});
    ch = std::min({ch, dstH - y0, srcH - y1});
    out = Placement{x0, y0, x1, y1, cw, ch};
    return cw > 0 && ch > 0;
}

// The source's pixels as 32-bit words: RGB32 and ARGB32 as they are, any
// other format converted into the holder.
const QImage &wordPixels(const Surface &src, QImage &holder) {
    const QImage &in = src.image();
    if (in.format() == QImage::Format_RGB32 || in.format() == QImage::Format_ARGB32)
        return in;
    holder = in.convertToFormat(QImage::Format_RGB32);
    return holder;
}

// One row of a masked draw. The loop is bound by how many bytes each
// instruction moves: on x86-64 a copy for AVX2, chosen when the program
// starts on a processor that has it, takes 32 bytes at a time where the
// baseline's SSE2 takes 16 (on an AMD EPYC this halves the time of a
// painting). The operations are bitwise, so every copy gives the same pixels.
#if defined(__x86_64__) && defined(__linux__)
#define ZORBLY_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define ZORBLY_WIDE_VECTORS
#endif

ZORBLY_WIDE_VECTORS void maskedRow(QRgb *__restrict d, const QRgb *__restrict m,
                                   const QRgb *__restrict f, int n) {
    for (int i = 0; i < n; ++i)
        d[i] = (d[i] & (m[i] | kOpaque)) ^ (f[i] & ~kOpaque);
}

int stride(const QImage &image) {
    return static_cast<int>(image.bytesPerLine() / sizeof(QRgb));
}

} // namespace

void BitBlt(Surface &dst, int dx, int dy, int w, int h, const Surface &src, int sx, int sy,
            RasterOp op) {
    if (&dst == &src) {
        // Overlapping rows of one picture would read pixels already written;
        // a copy of the source keeps the result as if read before writing.
        const Surface copy = src;
        BitBlt(dst, dx, dy, w, h, copy, sx, sy, op);
        return;
    }
    Placement c;
    if (!clipBlt(dst.width(), dst.height(), dx, dy, w, h, src.width(), src.height(), sx, sy, c))
        return;

    QImage &out = dst.image();
    ensureRgb32(out);
    QImage converted;
    const QImage *in = &wordPixels(src, converted);

    const int n = static_cast<int>(c.w);
    const long long ch = c.h;
    const int outStride = stride(out);
    const int inStride = stride(*in);
    QRgb *__restrict d = reinterpret_cast<QRgb *>(out.bits()) + c.dy * outStride + c.dx;
    const QRgb *__restrict s =
        reinterpret_cast<const QRgb *>(in->constBits()) + c.sy * inStride + c.sx;

    switch (op) {
    case RasterOp::SrcCopy:
        if (in->format() == QImage::Format_RGB32) { // alpha is already 0xFF throughout
            if (n == outStride && n == inStride) {  // whole rows: one block
                std::memcpy(d, s, static_cast<std::size_t>(ch) * n * sizeof(QRgb));
                break;
            }
            for (long long row = 0; row < ch; ++row, d += outStride, s += inStride)
                std::memcpy(d, s, n * sizeof(QRgb));
            break;
        }
        for (long long row = 0; row < ch; ++row, d += outStride, s += inStride) {
            for (int i = 0; i < n; ++i)
                d[i] = s[i] | kOpaque;
        }
        break;
    case RasterOp::SrcAnd:
        for (long long row = 0; row < ch; ++row, d += outStride, s += inStride) {
            for (int i = 0; i < n; ++i)
                d[i] &= s[i] | kOpaque;
        }
        break;
    case RasterOp::SrcInvert:
        for (long long row = 0; row < ch; ++row, d += outStride, s += inStride) {
            for (int i = 0; i < n; ++i)
                d[i] ^= s[i] & ~kOpaque;
        }
        break;
    }
}

void DrawMasked(Surface &dst, int dx, int dy, int w, int h, const Surface &mask,
                const Surface &image, int sx, int sy) {
    if (&dst == &mask || &dst == &image || mask.width() != image.width() ||
        mask.height() != image.height()) {
        // Cut to different pictures, or reading what it writes: one
        // operation after the other.
        BitBlt(dst, dx, dy, w, h, mask, sx, sy, RasterOp::SrcAnd);
        BitBlt(dst, dx, dy, w, h, image, sx, sy, RasterOp::SrcInvert);
        return;
    }
    Placement c;
    if (!clipBlt(dst.width(), dst.height(), dx, dy, w, h, mask.width(), mask.height(), sx, sy, c))
        return;

    QImage &out = dst.image();
    ensureRgb32(out);
    QImage maskHolder, imageHolder;
    const QImage &maskIn = wordPixels(mask, maskHolder);
    const QImage &imageIn = wordPixels(image, imageHolder);

    const int n = static_cast<int>(c.w);
    const int outStride = stride(out);
    const int maskStride = stride(maskIn);
    const int imageStride = stride(imageIn);
    QRgb *__restrict d = reinterpret_cast<QRgb *>(out.bits()) + c.dy * outStride + c.dx;
    const QRgb *__restrict m =
        reinterpret_cast<const QRgb *>(maskIn.constBits()) + c.sy * maskStride + c.sx;
    const QRgb *__restrict f =
        reinterpret_cast<const QRgb *>(imageIn.constBits()) + c.sy * imageStride + c.sx;
    for (long long row = 0; row < c.h; ++row, d += outStride, m += maskStride, f += imageStride)
        maskedRow(d, m, f, n);
}

} // namespace zorbly
