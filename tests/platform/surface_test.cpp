/*
 * Checks the board picture class and its two copy routines, mostly by working out a result a
 * second way and comparing pixel by pixel. Patterned pictures go through BitBlt and, with the same
 * arguments, through a slow per-pixel model; the difference comes back as text, empty when the
 * pictures agree. DrawMasked is in turn held against two BitBlt calls, AND first and XOR second,
 * so its tests lean on the BitBlt ones. The Surface tests read pixels back, or measure the count
 * and bounding box of one colour, after resizing, filling, outlining and printing text.
 */
#include "platform/surface.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace zorbly {
namespace {

// The colour a surface shows where nothing was drawn. The top byte is 0xFF because pixels are
// compared as whole 32-bit values, alpha included.
constexpr QRgb kGrey = 0xFF404040u;

// A picture whose every pixel differs from its neighbours, so that a pixel
// copied from the wrong place shows.
Surface patterned(int w, int h, int seed) {
    Surface s(w, h, kGrey);
    // One step to the right changes red by 37 modulo 256 and one step down changes it by 11, so
    // direct neighbours can't be equal. The seed shifts all three channels: with seed 7, pixel (1,
    // 0) is red 37 + 7 = 44, green 5 + 21 = 26 and blue 113 ^ 7 = 118.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            s.setPixel(x, y,
                       qRgb((x * 37 + y * 11 + seed) & 0xFF, (x * 5 + y * 71 + seed * 3) & 0xFF,
                            ((x * 113) ^ (y * 29) ^ seed) & 0xFF));
    }
    return s;
}

// The expected value of one destination pixel d after source pixel s is laid on it. AND and XOR
// force the alpha byte to 0xFF; a copy passes s through as it is, so s has to be opaque for the
// result to be opaque.
QRgb apply(RasterOp op, QRgb d, QRgb s) {
    switch (op) {
    case RasterOp::SrcCopy:
        return s;
    case RasterOp::SrcAnd:
        return 0xFF000000u | (d & s);
    case RasterOp::SrcInvert:
        // Two opaque pixels have 0xFF ^ 0xFF = 0 in the alpha byte, so XOR is limited to the
        // colour bits and the opaque byte is put back afterwards.
        return 0xFF000000u | ((d ^ s) & 0xFFFFFFu);
    }
    // Reached only for a value that is none of the three operations.
    return 0;
}

// The rectangle copy defined pixel by pixel: a destination pixel changes
// only if it lies in the placed rectangle and the pixel it maps to lies in
// the source.
Surface reference(const Surface &dst, int dx, int dy, int w, int h, const Surface &src, int sx,
                  int sy, RasterOp op) {
    Surface out = dst;
    // Copies of a QImage share one pixel buffer until somebody writes. Detaching gives out its own
    // buffer, so the writes below can't reach dst, which is still being read.
    out.image().detach();
    for (int y = 0; y < dst.height(); ++y) {
        for (int x = 0; x < dst.width(); ++x) {
            // Position inside the rectangle. Subtracting dx from x stays within int even for the
            // far away cases: x = 6 with dx = -2000000000 gives 2000000006.
            const int u = x - dx, v = y - dy;
            // This test comes before sx and sy are added, so that only offsets inside the
            // rectangle are mapped to the source. With a zero or negative w or h no offset passes,
            // and the destination stays as it was.
            if (u < 0 || v < 0 || u >= w || v >= h)
                continue;
            const int px = sx + u, py = sy + v;
            if (px < 0 || py < 0 || px >= src.width() || py >= src.height())
                continue;
            // Reads the old pixel from dst, not from out, so the result doesn't depend on the
            // order in which pixels are visited.
            out.setPixel(x, y, apply(op, dst.pixel(x, y), src.pixel(px, py)));
        }
    }
    return out;
}

// Names the first pixel, row by row, where two pictures differ, or returns an empty string when
// they agree. Comparing that string with "" makes a failing test print the position. The sizes are
// compared first because b is read at a's coordinates.
std::string firstDifference(const Surface &a, const Surface &b) {
    if (a.width() != b.width() || a.height() != b.height())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.image().pixel(x, y) != b.image().pixel(x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return {};
}

const char *opName(RasterOp op) {
    return op == RasterOp::SrcCopy ? "SRCCOPY" : op == RasterOp::SrcAnd ? "SRCAND" : "SRCINVERT";
}

// One placement in BitBlt's argument order: the top left corner in the destination, the size, then
// the top left corner in the source. The name goes into the failure message.
struct BlitCase {
    const char *name;
    int dx, dy, w, h, sx, sy;
};

// Destination 7 x 5, source 4 x 3.
const BlitCase kBlitCases[] = {
    {"whole source inside", 1, 1, 4, 3, 0, 0},
    {"part of the source", 2, 0, 2, 2, 1, 1},
    {"cut at the left edge", -2, 1, 4, 3, 0, 0},
    {"cut at the top edge", 1, -2, 4, 3, 0, 0},
    {"cut at the right edge", 5, 1, 4, 3, 0, 0},
    {"cut at the bottom edge", 1, 3, 4, 3, 0, 0},
    {"cut at all four edges", -1, -1, 99, 99, 0, 0},
    {"rectangle leaves the source right and below", 0, 0, 6, 5, 1, 1},
    {"rectangle starts left of and above the source", 2, 2, 4, 3, -1, -2},
    {"negative offsets on both sides", -1, -1, 5, 4, -1, -1},
    {"completely left of the destination", -10, 0, 4, 3, 0, 0},
    {"completely below the destination", 0, 5, 4, 3, 0, 0},
    {"source rectangle outside the source", 0, 0, 4, 3, 4, 0},
    {"zero width", 1, 1, 0, 3, 0, 0},
    {"negative height", 1, 1, 3, -2, 0, 0},
    {"far away offsets", 2000000000, -2000000000, 2000000000, 2000000000, 0, 0},
    {"from far left, reaching in", -2000000000, 0, 2000000003, 3, -2000000000, 0},
};

// Runs each placement with all three operations. An example of cutting on both sides: size 4 x 3
// at (2, 2) from source (-1, -2) loses its first column and first two rows, so only row 4, columns
// 3 to 5, may change, taking source row 0, columns 0 to 2.
TEST(BitBlt, TableOfPlacementsForEveryOperation) {
    const Surface src = patterned(4, 3, 7);
    for (RasterOp op : {RasterOp::SrcCopy, RasterOp::SrcAnd, RasterOp::SrcInvert}) {
        for (const BlitCase &c : kBlitCases) {
            const Surface dst = patterned(7, 5, 200);
            // got is changed by the call, while dst keeps the picture from before it, which the
            // model needs as its input.
            Surface got = dst;
            BitBlt(got, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, op);
            const Surface want = reference(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, op);
            EXPECT_EQ(firstDifference(got, want), "") << opName(op) << ": " << c.name;
        }
    }
}

TEST(BitBlt, WholeRowsOfPicturesOfOneWidth) {
    // Whole rows of equally wide pictures are copied as one block.
    const Surface src = patterned(6, 4, 21);
    for (RasterOp op : {RasterOp::SrcCopy, RasterOp::SrcAnd, RasterOp::SrcInvert}) {
        // The rows are still cut at top and bottom, in both pictures. With dy 3, sy 2 and h 9 just
        // two rows are left, source rows 2 and 3 onto destination rows 3 and 4; with dy -2, sy 0
        // and h 3 only source row 2 lands, on row 0.
        for (int dy : {-2, 0, 1, 3}) {
            for (int sy : {-1, 0, 2}) {
                for (int h : {1, 3, 9}) {
                    const Surface dst = patterned(6, 5, 77);
                    Surface got = dst;
                    BitBlt(got, 0, dy, 6, h, src, 0, sy, op);
                    EXPECT_EQ(firstDifference(got, reference(dst, 0, dy, 6, h, src, 0, sy, op)), "")
                        << opName(op) << " dy " << dy << " sy " << sy << " h " << h;
                }
            }
        }
    }
}

// Slides rectangles of 1 x 2, 2 x 3 and 5 x 6 pixels over and past the borders of both pictures.
// The ranges reach positions with nothing left to copy, such as dx 6 on a picture 5 wide, and ones
// with a thin rest: size 5 at dx -4 keeps one column.
TEST(BitBlt, EveryOffsetAroundTheEdges) {
    const Surface src = patterned(3, 4, 11);
    const Surface dst = patterned(5, 3, 90);
    for (RasterOp op : {RasterOp::SrcCopy, RasterOp::SrcAnd, RasterOp::SrcInvert}) {
        for (int dx = -4; dx <= 6; ++dx) {
            for (int dy = -4; dy <= 4; ++dy) {
                for (int sx = -3; sx <= 3; ++sx) {
                    for (int sy = -4; sy <= 4; sy += 2) {
                        for (int size : {1, 2, 5}) {
                            Surface got = dst;
                            BitBlt(got, dx, dy, size, size + 1, src, sx, sy, op);
                            const Surface want =
                                reference(dst, dx, dy, size, size + 1, src, sx, sy, op);
                            // ASSERT ends the test at the first mismatch; a single mistake in the
                            // clipping could otherwise print thousands of messages from these
                            // nested loops.
                            ASSERT_EQ(firstDifference(got, want), "")
                                << opName(op) << " dx " << dx << " dy " << dy << " sx " << sx
                                << " sy " << sy << " size " << size;
                        }
                    }
                }
            }
        }
    }
}

// Expected values are written out as literals here, so a mistake shared by BitBlt and the
// per-pixel model would still show.
TEST(BitBlt, ChannelsByHand) {
    Surface dst(2, 1);
    dst.setPixel(0, 0, qRgb(0xAA, 0xBB, 0xCC));
    dst.setPixel(1, 0, qRgb(0x12, 0x34, 0x56));
    Surface src(2, 1);
    src.setPixel(0, 0, qRgb(0xF0, 0x0F, 0xFF));
    src.setPixel(1, 0, qRgb(0x0F, 0x0F, 0x0F));

    Surface anded = dst;
    BitBlt(anded, 0, 0, 2, 1, src, 0, 0, RasterOp::SrcAnd);
    // Channel by channel: AA & F0 = A0, BB & 0F = 0B, CC & FF = CC. The alpha byte stays FF.
    EXPECT_EQ(anded.pixel(0, 0), 0xFFA00BCCu);
    EXPECT_EQ(anded.pixel(1, 0), 0xFF020406u);

    Surface xored = dst;
    BitBlt(xored, 0, 0, 2, 1, src, 0, 0, RasterOp::SrcInvert);
    // AA ^ F0 = 5A, BB ^ 0F = B4, CC ^ FF = 33. The alpha byte is FF although FF ^ FF would be 0.
    EXPECT_EQ(xored.pixel(0, 0), 0xFF5AB433u);
    EXPECT_EQ(xored.pixel(1, 0), 0xFF1D3B59u);

    Surface copied = dst;
    // Copies a single pixel from source column 0 to destination column 1, so the left pixel must
    // keep its old colour.
    BitBlt(copied, 1, 0, 1, 1, src, 0, 0, RasterOp::SrcCopy);
    EXPECT_EQ(copied.pixel(0, 0), 0xFFAABBCCu);
    EXPECT_EQ(copied.pixel(1, 0), 0xFFF00FFFu);
}

// A figure drawn through its mask: white mask keeps the board, black mask
// shows the image. Checked against Qt's own raster-op composition.
TEST(BitBlt, MaskedDrawMatchesQtRasterOps) {
    // The fixed seed gives the same pictures in each run, so a failure can be repeated. The alpha
    // byte is forced to 0xFF on each random pixel.
    std::mt19937 random(5);
    auto randomSurface = [&](int w, int h) {
        Surface s(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                s.setPixel(x, y, random() | 0xFF000000u);
        return s;
    };
    const Surface board = randomSurface(20, 16);
    Surface mask(12, 10, qRgb(255, 255, 255));
    // fillRect includes both corners, so the black hole is 6 x 6 pixels, columns 3 to 8 and rows 2
    // to 7. The figure's coloured part below must cover exactly the same pixels: colour outside
    // the hole would be XORed into the board.
    mask.fillRect(3, 2, 8, 7, qRgb(0, 0, 0));
    Surface figure(12, 10, qRgb(0, 0, 0));
    const Surface colours = randomSurface(12, 10);
    BitBlt(figure, 3, 2, 6, 6, colours, 3, 2, RasterOp::SrcCopy);

    Surface ours = board;
    // AND has to come first. It blackens the board inside the hole and keeps it under white; XOR
    // then adds the figure to black, which gives the figure itself, and black leaves the rest
    // alone. In the other order the AND would wipe out the figure.
    BitBlt(ours, 5, 4, 11, 9, mask, 1, 1, RasterOp::SrcAnd);
    BitBlt(ours, 5, 4, 11, 9, figure, 1, 1, RasterOp::SrcInvert);

    // A deep copy, so that Qt's painter starts from the same board pixels without touching board.
    QImage qt = board.image().copy();
    {
        // The inner block ends the painter before the image is read; a QPainter has to be finished
        // with its device before the result is used.
        QPainter painter(&qt);
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.drawImage(QPoint(5, 4), mask.image(), QRect(1, 1, 11, 9));
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.drawImage(QPoint(5, 4), figure.image(), QRect(1, 1, 11, 9));
    }
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(ours.pixel(x, y) & 0xFFFFFFu, qt.pixel(x, y) & 0xFFFFFFu) << x << "," << y;
    }
    // Inside the silhouette the figure shows; outside it the board stays.
    EXPECT_EQ(ours.pixel(5 + 4, 4 + 3), colours.pixel(5, 4));
    EXPECT_EQ(ours.pixel(5, 4), board.pixel(5, 4));
    // QImage::pixel() reports RGB32 pixels as opaque whatever the stored
    // byte says; the stored byte itself must stay 0xFF.
    for (int y = 0; y < 16; ++y) {
        // constScanLine gives the stored 32-bit values directly and, unlike scanLine, doesn't
        // detach the image.
        const auto *row = reinterpret_cast<const QRgb *>(ours.image().constScanLine(y));
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(qAlpha(row[x]), 255) << x << "," << y;
    }
}

// A figure's pair drawn in one pass must give exactly what the two raster
// operations give one after the other, wherever it is placed and however
// long its rows (the row loop runs in wide blocks with a remainder).
TEST(DrawMasked, SameAsAndThenXorForEveryPlacement) {
    // The size of the mask and image pair, followed by the placement in DrawMasked's argument
    // order.
    struct Case {
        const char *name;
        int srcW, srcH, dx, dy, w, h, sx, sy;
    };
    const Case cases[] = {
        {"a figure inside the board", 99, 202, 40, 30, 96, 240, 1, 1},
        {"a figure reaching above the board", 99, 202, 87, -102, 96, 240, 1, 1},
        {"a figure cut at the right and bottom", 99, 202, 150, 100, 96, 240, 1, 1},
        {"a small symbol", 48, 48, -5, 10, 96, 240, 1, 1},
        {"rows of one to nine pixels", 9, 5, 3, 3, 9, 5, 0, 0},
        {"source rectangle outside the source", 20, 20, 0, 0, 5, 5, 20, 0},
        {"far away offsets", 20, 20, 2000000000, -2000000000, 2000000000, 2000000000, 0, 0},
    };
    const Surface board = patterned(200, 180, 13);
    for (const Case &c : cases) {
        // Narrows the pair one pixel at a time over up to nine widths, so the row length passes
        // through different remainders. The pair 99 wide, starting at source column 1, gives rows
        // of 96 down to 90 pixels; the one 9 wide gives rows of 9 down to 1.
        for (int width = c.srcW; width >= std::max(1, c.srcW - 8); --width) {
            const Surface mask = patterned(width, c.srcH, 41);
            const Surface image = patterned(width, c.srcH, 97);
            Surface want = board;
            // The mask is a colour pattern rather than black and white, so the result must be
            // (board & mask) ^ image bit by bit, not merely a choice between board and image.
            BitBlt(want, c.dx, c.dy, c.w, c.h, mask, c.sx, c.sy, RasterOp::SrcAnd);
            BitBlt(want, c.dx, c.dy, c.w, c.h, image, c.sx, c.sy, RasterOp::SrcInvert);
            Surface got = board;
            DrawMasked(got, c.dx, c.dy, c.w, c.h, mask, image, c.sx, c.sy);
            ASSERT_EQ(firstDifference(got, want), "") << c.name << ", width " << width;
        }
    }
}

TEST(DrawMasked, PicturesOfDifferentSizesOrFormatsAndOntoItself) {
    const Surface board = patterned(30, 20, 5);
    const Surface mask = patterned(12, 10, 6);
    const Surface image = patterned(9, 14, 7);
    // Takes the destination by value, so the caller's picture stays as it was and the result is
    // returned. The 40 x 40 rectangle is larger than the sources used here; each BitBlt cuts it to
    // its own source.
    auto twoSteps = [](Surface dst, const Surface &m, const Surface &i, int dx, int dy) {
        BitBlt(dst, dx, dy, 40, 40, m, 1, 1, RasterOp::SrcAnd);
        BitBlt(dst, dx, dy, 40, 40, i, 1, 1, RasterOp::SrcInvert);
        return dst;
    };

    // Each picture cut to its own size.
    Surface got = board;
    // From (1, 1) the mask covers 11 x 9 pixels and the image 8 x 13. Placed at (10, 3), columns
    // 18 to 20 of the mask's rows are only ANDed, and rows 12 to 15 under the image are only
    // XORed. Cutting both to their common area would miss these strips.
    DrawMasked(got, got.width() - 20, 3, 40, 40, mask, image, 1, 1);
    EXPECT_EQ(firstDifference(got, twoSteps(board, mask, image, board.width() - 20, 3)), "");

    // Sources with stray alpha bytes, and one that is no 32-bit picture: the
    // destination stays opaque and takes only their colours.
    Surface argbMask = mask, argbImage = patterned(12, 10, 8);
    argbMask.image() = argbMask.image().convertToFormat(QImage::Format_ARGB32);
    argbImage.image() = argbImage.image().convertToFormat(QImage::Format_ARGB32);
    // Puts a pixel with alpha 0 at (3, 3) in both. Drawing starts at source (1, 1) and lands at
    // (2, 2), so this pixel falls on board pixel (4, 4) and really takes part.
    for (Surface *s : {&argbMask, &argbImage})
        s->image().setPixel(3, 3, 0x00123456u);
    // RGB888 stores three bytes for each pixel, so its rows can't be read as an array of 32-bit
    // values.
    Surface rgb888 = patterned(12, 10, 9);
    rgb888.image() = rgb888.image().convertToFormat(QImage::Format_RGB888);
    for (const Surface *i : {&argbImage, &rgb888}) {
        Surface got2 = board;
        DrawMasked(got2, 2, 2, 40, 40, argbMask, *i, 1, 1);
        const Surface want = twoSteps(board, argbMask, *i, 2, 2);
        EXPECT_EQ(firstDifference(got2, want), "");
        for (int y = 0; y < got2.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(got2.image().constScanLine(y));
            for (int x = 0; x < got2.width(); ++x)
                ASSERT_EQ(qAlpha(row[x]), 255) << x << "," << y;
        }
    }

    // Drawn with itself as the mask: as if both were read before writing.
    Surface self = patterned(12, 10, 6);
    const Surface selfImage = patterned(12, 10, 10);
    const Surface before = self;
    // Destination pixel (x, y) takes its mask value from (x - 1, y) of the same picture. Writing
    // from left to right without a saved copy would therefore read pixels that had already been
    // changed.
    DrawMasked(self, 2, 1, 40, 40, self, selfImage, 1, 1);
    EXPECT_EQ(firstDifference(self, twoSteps(before, before, selfImage, 2, 1)), "");
}

TEST(BitBlt, OntoItself) {
    Surface s = patterned(6, 4, 3);
    const Surface before = s;
    // Each pixel comes from one column left and one row up. A plain top-down copy would overwrite
    // row 1 before it is read for row 2, repeating the top row downwards.
    BitBlt(s, 1, 1, 5, 3, s, 0, 0, RasterOp::SrcCopy);
    const Surface want = reference(before, 1, 1, 5, 3, before, 0, 0, RasterOp::SrcCopy);
    EXPECT_EQ(firstDifference(s, want), "");
}

// No colour is passed, so this fixes the default background. RGB32 matters because other tests
// read the rows as 32-bit pixels.
TEST(Surface, NewSurfaceShowsTheBackground) {
    const Surface s(3, 2);
    EXPECT_EQ(s.background(), kGrey);
    EXPECT_EQ(s.image().format(), QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(s.pixel(x, y), kGrey);
}

TEST(Surface, ResizeKeepsTheSharedArea) {
    const Surface original = patterned(6, 5, 1);

    Surface grown = original;
    grown.resize(8, 7);
    ASSERT_EQ(grown.width(), 8);
    ASSERT_EQ(grown.height(), 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The old picture stays at the top left corner; the two new columns and two new rows
            // show the background.
            const bool shared = x < 6 && y < 5;
            EXPECT_EQ(grown.pixel(x, y), shared ? original.pixel(x, y) : kGrey) << x << "," << y;
        }
    }

    Surface backAndForth = original;
    // Shrinking discards what is cut off. Growing back to the old size must show grey there, not
    // the earlier pixels.
    backAndForth.resize(3, 2);
    backAndForth.resize(6, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool kept = x < 3 && y < 2;
            EXPECT_EQ(backAndForth.pixel(x, y), kept ? original.pixel(x, y) : kGrey)
                << x << "," << y;
        }
    }

    Surface wider = original; // wider but lower
    // One side grows while the other shrinks, so the kept area is 6 x 2: column 5 is its last
    // column and column 6 the first new one.
    wider.resize(9, 2);
    EXPECT_EQ(wider.pixel(5, 1), original.pixel(5, 1));
    EXPECT_EQ(wider.pixel(6, 1), kGrey);

    Surface empty;
    empty.resize(2, 2);
    EXPECT_EQ(empty.pixel(1, 1), empty.background());
}

// Counts the pixels of one colour and their bounding box.
struct Area {
    int count = 0;
    // The start values lie outside any picture used here, so the first matching pixel replaces all
    // four. With no match the box stays inside out, and only count tells that nothing was found.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Area areaOf(const Surface &s, QRgb color) {
    Area a;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            // The alpha byte is set before comparing, so a colour may be passed with or without
            // it.
            if (s.pixel(x, y) != (color | 0xFF000000u))
                continue;
            ++a.count;
            a.left = std::min(a.left, x);
            a.top = std::min(a.top, y);
            a.right = std::max(a.right, x);
            a.bottom = std::max(a.bottom, y);
        }
    }
    return a;
}

TEST(Surface, FillRectIncludesBothCornersInAnyOrder) {
    struct Case {
        int x1, y1, x2, y2;
        int left, top, right, bottom; // expected, inside a 10 x 8 picture
    };
    const Case cases[] = {
        {2, 1, 5, 3, 2, 1, 5, 3},    {5, 3, 2, 1, 2, 1, 5, 3},   {5, 1, 2, 3, 2, 1, 5, 3},
        {4, 4, 4, 4, 4, 4, 4, 4},    {-3, -2, 1, 1, 0, 0, 1, 1}, {7, 5, 40, 30, 7, 5, 9, 7},
        {-5, 2, 100, 2, 0, 2, 9, 2},
    };
    for (const Case &c : cases) {
        Surface s(10, 8);
        s.fillRect(c.x1, c.y1, c.x2, c.y2, qRgb(255, 255, 0));
        const Area a = areaOf(s, qRgb(255, 255, 0));
        EXPECT_EQ(a.left, c.left);
        EXPECT_EQ(a.top, c.top);
        EXPECT_EQ(a.right, c.right);
        EXPECT_EQ(a.bottom, c.bottom);
        // Equal box and count mean that the rectangle is filled without holes. For corners (2, 1)
        // and (5, 3) that is 4 * 3 = 12 pixels.
        EXPECT_EQ(a.count, (c.right - c.left + 1) * (c.bottom - c.top + 1));
    }
    Surface s(10, 8);
    // Both rectangles end or begin exactly one pixel outside: column 10 is the first past a width
    // of 10, and row -1 the last above the picture. Neither may leave a line on the border.
    s.fillRect(10, 0, 20, 7, qRgb(255, 0, 0));
    s.fillRect(0, -9, 9, -1, qRgb(255, 0, 0));
    EXPECT_EQ(areaOf(s, qRgb(255, 0, 0)).count, 0);
}

TEST(Surface, BoardSquaresOverlapByOneLine) {
    // A 92-pixel square filled corner to corner covers 93 x 93 pixels.
    Surface s(200, 100);
    s.fillRect(0, 0, 92, 92, qRgb(0, 128, 0));
    s.fillRect(92, 0, 184, 92, qRgb(255, 255, 0));
    // Both fills include column 92. The later one owns it, which leaves the first square columns 0
    // to 91, with all 93 rows.
    EXPECT_EQ(areaOf(s, qRgb(0, 128, 0)).count, 92 * 93);
    EXPECT_EQ(areaOf(s, qRgb(255, 255, 0)).count, 93 * 93);
}

TEST(Surface, DrawRectIsAOnePixelOutline) {
    Surface s(6, 5);
    s.drawRect(4, 3, 0, 0, qRgb(0, 0, 0));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            // The corners are given bottom right first. The outline runs along columns 0 and 4 and
            // rows 0 and 3, corners included; the inside, column 5 and row 4 stay grey.
            const bool edge = (x == 0 || x == 4 || y == 0 || y == 3) && x <= 4 && y <= 3;
            EXPECT_EQ(s.pixel(x, y), edge ? 0xFF000000u : kGrey) << x << "," << y;
        }
    }
    // Half outside: only the sides that fall inside are drawn.
    Surface cut(6, 5);
    // Of the four sides only the right one, x = 2, crosses the picture. It shows in rows 0 to 4,
    // which makes the 5 pixels counted below.
    cut.drawRect(-2, -2, 2, 8, qRgb(0, 0, 0));
    const Area a = areaOf(cut, qRgb(0, 0, 0));
    EXPECT_EQ(a.count, 5);
    EXPECT_EQ(a.left, 2);
    EXPECT_EQ(a.right, 2);
}

TEST(Surface, SetPixelInsideAndOutside) {
    Surface s(4, 3);
    s.setPixel(3, 2, qRgb(1, 2, 3));
    EXPECT_EQ(s.pixel(3, 2), qRgb(1, 2, 3));
    // Column 4 is the first outside a width of 4. Writes outside change nothing, and a read
    // outside returns the background colour.
    s.setPixel(4, 0, qRgb(1, 2, 3));
    s.setPixel(-1, 1, qRgb(1, 2, 3));
    EXPECT_EQ(areaOf(s, qRgb(1, 2, 3)).count, 1);
    EXPECT_EQ(s.pixel(-1, 1), kGrey);
}

// The box around the pixels that are neither background nor the marker pixel.
Area textArea(const Surface &s, QRgb marker, int fromY = 0) {
    Area a;
    for (int y = fromY; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const QRgb p = s.pixel(x, y);
            if (p == kGrey || p == (marker | 0xFF000000u))
                continue;
            ++a.count;
            a.left = std::min(a.left, x);
            a.top = std::min(a.top, y);
            a.right = std::max(a.right, x);
            a.bottom = std::max(a.bottom, y);
        }
    }
    return a;
}

TEST(Surface, PrintTextStartsAtThePixelLastSet) {
    QFont font;
    font.setPixelSize(16);
    const QFontMetrics metrics(font);

    Surface s(300, 80);
    s.setPixel(120, 20, qRgb(255, 255, 255)); // also moves the text position
    s.printText(QStringLiteral("Hello"), font, qRgb(0, 0, 0));
    const Area first = textArea(s, qRgb(255, 255, 255));
    ASSERT_GT(first.count, 0);
    // A glyph may start a little to the right of the text position, so a few pixels are allowed
    // instead of an exact column.
    EXPECT_GE(first.left, 120);
    EXPECT_LE(first.left, 124);
    EXPECT_GE(first.top, 20);
    EXPECT_LE(first.bottom, 20 + metrics.height());
    EXPECT_EQ(areaOf(s, qRgb(0, 0, 0)).count > 0, true) << "drawn in the given colour";

    // The next line starts at the left edge, one line further down.
    s.printText(QStringLiteral("World"), font, qRgb(0, 0, 255));
    // No position is set between the two calls; the first one must have moved it. The search
    // starts below the first word's ink so that its pixels can't count for the second.
    const Area second = textArea(s, qRgb(255, 255, 255), first.bottom + 1);
    ASSERT_GT(second.count, 0);
    EXPECT_LE(second.left, 4);
    EXPECT_GE(second.top, 20 + metrics.height());
    EXPECT_GT(areaOf(s, qRgb(0, 0, 255)).count, 0);
}

TEST(Surface, PrintTextRunsPastTheRightEdgeUnwrapped) {
    QFont font;
    font.setPixelSize(16);
    Surface s(60, 60);
    s.setTextPosition(10, 5);
    s.printText(QStringLiteral("A rather long line of text"), font, qRgb(0, 0, 0));
    // Black with its lowest bit flipped is 0xFF000001, a colour other than the ink. Passing black
    // itself would make the scan skip the letters.
    const Area a = textArea(s, qRgb(0, 0, 0) ^ 1u); // no marker pixel here
    ASSERT_GT(a.count, 0);
    EXPECT_EQ(a.right, 59) << "the text is cut by the edge, not wrapped";
    EXPECT_LT(a.bottom, 5 + QFontMetrics(font).height()) << "one line only";
}

} // namespace
} // namespace zorbly
