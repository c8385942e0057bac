#pragma once
// A persistent 32-bit pixel picture with a background colour: what the board
// and its hidden work pictures are made of. Drawing is in pixels; whatever is
// drawn stays until it is drawn over. Rectangle copies use the three raster
// operations the painter needs and are clipped to both pictures.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace zorbly {

enum class RasterOp {
    SrcCopy,   // destination = source
    SrcAnd,    // destination = destination AND source
    SrcInvert, // destination = destination XOR source
};

class Surface {
public:
    explicit Surface(int width = 0, int height = 0, QRgb background = qRgb(64, 64, 64));

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    QRgb background() const { return m_background; }

    // New size; the area shared with the old size keeps its pixels, new area
    // shows the background colour.
    void resize(int width, int height);

    // Fills the rectangle between two opposite corners, both included, clipped.
    void fillRect(int x1, int y1, int x2, int y2, QRgb color);
    // A one-pixel outline of the rectangle between two opposite corners.
    void drawRect(int x1, int y1, int x2, int y2, QRgb color);
    // Sets one pixel (when inside) and moves the text position there.
    void setPixel(int x, int y, QRgb color);
    // The colour at (x, y); outside the picture, the background colour.
    QRgb pixel(int x, int y) const;

    // Prints one line of text with its top-left at the text position, not
    // wrapped or cut; the position then moves to the start of the next line
    // (x = 0, one line height further down).
    void setTextPosition(int x, int y);
    void printText(const QString &text, const QFont &font, QRgb color);

    const QImage &image() const { return m_image; }
    QImage &image() { return m_image; }

private:
    QImage m_image; // Format_RGB32
    QRgb m_background;
    int m_textX = 0;
    int m_textY = 0;
};

// Copies the w x h rectangle at (sx, sy) of src to (dx, dy) of dst with a
// raster operation. Only pixels inside both pictures change; where the
// rectangle leaves the source, the destination stays as it was. SrcAnd and
// SrcInvert act on red, green and blue; every pixel stays opaque.
void BitBlt(Surface &dst, int dx, int dy, int w, int h, const Surface &src, int sx, int sy,
            RasterOp op);

// Draws a figure through its mask: exactly BitBlt of mask with SrcAnd, then
// of image with SrcInvert, over the same rectangle. When mask and image are
// the same size (as a figure's pair is) both are done in one pass over the
// destination.
void DrawMasked(Surface &dst, int dx, int dy, int w, int h, const Surface &mask,
                const Surface &image, int sx, int sy);

} // namespace zorbly
