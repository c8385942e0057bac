// The standard piece pictures, with Black's small symbols or Black's cartoon
// figures: sizes, clean two-colour masks, images that are black outside the
// figure, and figures that stand where the painter expects.
#include "build_paths.h"
#include "pieces/piece_set.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zorbly {
namespace {

QString shippedFolder() {
    return QStringLiteral(ZORBLY_SOURCE_DIR "/assets/pieces/standard");
}

std::string name(const PiecePicture &picture) {
    return std::string(picture.name);
}

// The rows and columns that hold figure pixels (black in the mask).
struct Extent {
    int top = -1, bottom = -1, left = -1, right = -1;
    bool empty() const { return top < 0; }
};

Extent figureExtent(const Surface &mask) {
    Extent e;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            if ((mask.pixel(x, y) & 0xFFFFFF) != 0)
                continue;
            if (e.empty()) {
                e.top = y;
                e.left = e.right = x;
            }
            e.bottom = y;
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
        }
    return e;
}

bool isEmptyPair(const PiecePair &pair) {
    for (int y = 0; y < pair.mask.height(); ++y)
        for (int x = 0; x < pair.mask.width(); ++x)
            if ((pair.mask.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ||
                (pair.image.pixel(x, y) & 0xFFFFFF) != 0)
                return false;
    return true;
}

class ShippedPieces : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_pieces = std::make_unique<PieceSet>(shippedFolder());
        s_cartoons = std::make_unique<PieceSet>(shippedFolder(), BlackFigures::Cartoons);
    }
    static void TearDownTestSuite() {
        s_pieces.reset();
        s_cartoons.reset();
    }
    // Both shipped sets: Black's small symbols and Black's cartoon figures.
    static std::vector<const PieceSet *> bothSets() { return {s_pieces.get(), s_cartoons.get()}; }
    static std::unique_ptr<PieceSet> s_pieces;
    static std::unique_ptr<PieceSet> s_cartoons;
};
std::unique_ptr<PieceSet> ShippedPieces::s_pieces;
std::unique_ptr<PieceSet> ShippedPieces::s_cartoons;

std::string setName(const PieceSet &pieces) {
    return pieces.blackFigures() == BlackFigures::Cartoons ? "cartoons" : "symbols";
}

TEST_F(ShippedPieces, EveryDrawingLoadsWithoutProblems) {
    EXPECT_EQ(PieceSet(shippedFolder()).blackFigures(), BlackFigures::Symbols);
    for (const PieceSet *pieces : bothSets())
        EXPECT_TRUE(pieces->problems().isEmpty())
            << setName(*pieces) << ": " << pieces->problems().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ShippedPieces, PairsHaveTheirSizeAndAreFoundByCodeAndName) {
    for (const PieceSet *pieces : bothSets())
        for (const PiecePicture &picture : kPiecePictures) {
            SCOPED_TRACE(setName(*pieces) + " " + name(picture));
            const PiecePair *pair = pieces->pair(picture.code);
            ASSERT_NE(pair, nullptr);
            EXPECT_EQ(pair, pieces->picture(picture.name));
            EXPECT_EQ(pair->image.width(), picture.width);
            EXPECT_EQ(pair->image.height(), picture.height);
            EXPECT_EQ(pair->mask.width(), picture.width);
            EXPECT_EQ(pair->mask.height(), picture.height);
        }
}

TEST_F(ShippedPieces, OnlyTheTwelveCodesAndNamesHavePictures) {
    for (char code : {'*', ' ', '\0', 'x', 'L', 'a', 'n', 'N'})
        EXPECT_EQ(s_pieces->pair(code), nullptr) << int(code);
    EXPECT_EQ(s_pieces->picture("picWhiteking"), nullptr);
    EXPECT_EQ(s_pieces->picture(""), nullptr);
}

// Mask AND then image XOR must give exactly the figure: the mask may hold only
// pure black and pure white, and the image must be pure black wherever the mask
// is white. The figure itself avoids pure black, the image's background colour.
TEST_F(ShippedPieces, MasksAreTwoColourAndImagesBlackOutsideTheFigure) {
    for (const PieceSet *pieces : bothSets())
        for (const PiecePicture &picture : kPiecePictures) {
            SCOPED_TRACE(setName(*pieces) + " " + name(picture));
            const PiecePair &pair = *pieces->pair(picture.code);
            int figurePixels = 0, blackInFigure = 0, strayImagePixels = 0, otherMaskColours = 0;
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x) {
                    const QRgb mask = pair.mask.pixel(x, y) & 0xFFFFFF;
                    const QRgb image = pair.image.pixel(x, y) & 0xFFFFFF;
                    if (mask == 0) {
                        ++figurePixels;
                        blackInFigure += image == 0;
                    } else if (mask == 0xFFFFFF) {
                        strayImagePixels += image != 0;
                    } else {
                        ++otherMaskColours;
                    }
                }
            EXPECT_EQ(otherMaskColours, 0);
            EXPECT_EQ(strayImagePixels, 0);
            EXPECT_EQ(blackInFigure, 0);
            EXPECT_GT(figurePixels, picture.width * picture.height / 6);
        }
}

// Rows of each figure: the tall ones stand on a foot line 2 to 12 pixels above
// the bottom edge (the cheese may reach it), and reach up about as far as the
// board layout was planned for.
struct FigureRows {
    char code;
    int top;
    int bottom;
};
constexpr FigureRows kFigureRows[] = {
    {'c', 43, 191},  {'q', 21, 189}, {'r', 82, 199},  {'b', 27, 195},
    {'k', 108, 194}, {'p', 97, 192}, {'C', 107, 201},
};

TEST_F(ShippedPieces, TallFiguresStandOnTheirFootLine) {
    constexpr int kTopTolerance = 6;
    constexpr int kBottomTolerance = 3;
    for (const FigureRows &rows : kFigureRows) {
        SCOPED_TRACE(std::string(1, rows.code));
        const PiecePair &pair = *s_pieces->pair(rows.code);
        const Extent e = figureExtent(pair.mask);
        ASSERT_FALSE(e.empty());
        const int lastRow = pair.mask.height() - 1;
        if (rows.code == 'C') {
            EXPECT_GE(e.bottom, lastRow - 6);
        } else {
            EXPECT_GE(lastRow - e.bottom, 2);
            EXPECT_LE(lastRow - e.bottom, 12);
        }
        EXPECT_NEAR(e.top, rows.top, kTopTolerance);
        EXPECT_NEAR(e.bottom, rows.bottom, kBottomTolerance);
    }
}

// The painter copies from the pictures' point (1, 1), 96 columns wide in the
// play window; a figure outside that would lose a slice. The play window puts
// column 52 over the middle of the square.
TEST_F(ShippedPieces, TallFiguresFitTheCopyAndStandInTheMiddle) {
    for (const FigureRows &rows : kFigureRows) {
        SCOPED_TRACE(std::string(1, rows.code));
        const Extent e = figureExtent(s_pieces->pair(rows.code)->mask);
        EXPECT_GE(e.left, 1);
        EXPECT_GE(e.top, 1);
        EXPECT_LE(e.right, 96);
        EXPECT_NEAR((e.left + e.right) / 2.0, 52.0, 6.0);
    }
}

TEST_F(ShippedPieces, SmallSymbolsFillTheirVisiblePart) {
    for (char code : {'Q', 'R', 'B', 'K', 'P'}) {
        SCOPED_TRACE(std::string(1, code));
        const Extent e = figureExtent(s_pieces->pair(code)->mask);
        EXPECT_GE(e.left, 1);
        EXPECT_GE(e.top, 1);
        EXPECT_LE(e.top, 10);
        EXPECT_GE(e.bottom, 40);
        EXPECT_LE(e.right, 47);
        EXPECT_NEAR((e.left + e.right) / 2.0, 24.0, 4.0);
    }
}

constexpr char kBlackSmallCodes[] = {'Q', 'R', 'B', 'K', 'P'};

int differingPixels(const Surface &a, const Surface &b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return count;
}

// The cartoon figures take the place of Black's five symbols and nothing else.
TEST_F(ShippedPieces, CartoonsReplaceOnlyBlacksSmallSymbols) {
    for (const PiecePicture &picture : kPiecePictures) {
        SCOPED_TRACE(name(picture));
        const PiecePair &symbol = *s_pieces->pair(picture.code);
        const PiecePair &cartoon = *s_cartoons->pair(picture.code);
        const bool replaced = std::find(std::begin(kBlackSmallCodes), std::end(kBlackSmallCodes),
                                        picture.code) != std::end(kBlackSmallCodes);
        if (replaced) {
            EXPECT_GT(differingPixels(symbol.image, cartoon.image), 48 * 48 / 4);
        } else {
            EXPECT_EQ(symbol.image.image(), cartoon.image.image());
            EXPECT_EQ(symbol.mask.image(), cartoon.mask.image());
        }
    }
}

// The painter shows a small picture's columns and rows 1 to 47 in the square
// above the piece's own; a cartoon figure stands in that part on a foot line
// near its bottom, in the middle, and is as tall as its kind (the pawn is the
// smallest).
TEST_F(ShippedPieces, CartoonsStandOnAFootLineInTheVisiblePart) {
    for (char code : kBlackSmallCodes) {
        SCOPED_TRACE(std::string(1, code));
        const Extent e = figureExtent(s_cartoons->pair(code)->mask);
        ASSERT_FALSE(e.empty());
        EXPECT_GE(e.left, 1);
        EXPECT_GE(e.top, 1);
        EXPECT_LE(e.right, 47);
        EXPECT_GE(e.bottom, 43);
        EXPECT_LE(e.bottom, 46);
        EXPECT_NEAR((e.left + e.right) / 2.0, 24.0, 3.0);
        EXPECT_LE(e.top, code == 'P' ? 16 : 6);
    }
}

// Each kind is told apart by its shape alone: any two silhouettes, laid one
// over the other, differ in a good part of what they cover together.
TEST_F(ShippedPieces, CartoonSilhouettesDifferFromKindToKind) {
    for (char a : kBlackSmallCodes)
        for (char b : kBlackSmallCodes) {
            if (a >= b)
                continue;
            SCOPED_TRACE(std::string(1, a) + " " + b);
            const Surface &maskA = s_cartoons->pair(a)->mask;
            const Surface &maskB = s_cartoons->pair(b)->mask;
            int either = 0, onlyOne = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x) {
                    const bool inA = (maskA.pixel(x, y) & 0xFFFFFF) == 0;
                    const bool inB = (maskB.pixel(x, y) & 0xFFFFFF) == 0;
                    either += inA || inB;
                    onlyOne += inA != inB;
                }
            EXPECT_GE(onlyOne * 5, either) << onlyOne << " of " << either;
        }
}

// The dark figures must not melt into the dark green squares: just inside
// the edge of every cartoon runs a light line.
TEST_F(ShippedPieces, CartoonsHaveALightLineInsideTheirEdge) {
    for (char code : kBlackSmallCodes) {
        SCOPED_TRACE(std::string(1, code));
        const PiecePair &pair = *s_cartoons->pair(code);
        auto inFigure = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < 48 && y < 48 && (pair.mask.pixel(x, y) & 0xFFFFFF) == 0;
        };
        int edge = 0, lit = 0, dark = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                if (!inFigure(x, y))
                    continue;
                dark += qGray(pair.image.pixel(x, y)) < 80;
                if (inFigure(x - 1, y) && inFigure(x + 1, y) && inFigure(x, y - 1) &&
                    inFigure(x, y + 1))
                    continue;
                ++edge;
                bool light = false;
                for (int dy = -3; dy <= 3; ++dy)
                    for (int dx = -3; dx <= 3; ++dx)
                        light = light || (inFigure(x + dx, y + dy) &&
                                          qGray(pair.image.pixel(x + dx, y + dy)) > 190);
                lit += light;
            }
        ASSERT_GT(edge, 0);
        EXPECT_GE(lit * 100, edge * 95) << lit << " of " << edge;
        // The figure itself is mostly dark: it is Black's.
        int figure = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                figure += inFigure(x, y);
        EXPECT_GE(dark * 3, figure) << dark << " of " << figure;
    }
}

// A figure is one piece: no specks or loose parts float beside it, where the
// masked drawing would leave dots on the squares.
TEST_F(ShippedPieces, EveryFigureIsOneConnectedShape) {
    for (const PieceSet *pieces : bothSets())
        for (const PiecePicture &picture : kPiecePictures) {
            SCOPED_TRACE(setName(*pieces) + " " + name(picture));
            const Surface &mask = pieces->pair(picture.code)->mask;
            const int w = mask.width();
            const int h = mask.height();
            std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
            auto inFigure = [&](int x, int y) {
                return x >= 0 && y >= 0 && x < w && y < h && (mask.pixel(x, y) & 0xFFFFFF) == 0;
            };
            int shapes = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (!inFigure(x, y) || seen[y * w + x])
                        continue;
                    ++shapes;
                    std::vector<QPoint> todo{QPoint(x, y)};
                    seen[y * w + x] = 1;
                    while (!todo.empty()) {
                        const QPoint p = todo.back();
                        todo.pop_back();
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) {
                                const int nx = p.x() + dx, ny = p.y() + dy;
                                if (inFigure(nx, ny) && !seen[ny * w + nx]) {
                                    seen[ny * w + nx] = 1;
                                    todo.push_back(QPoint(nx, ny));
                                }
                            }
                    }
                }
            EXPECT_EQ(shapes, 1);
        }
}

TEST_F(ShippedPieces, ClipStartsWithTheWhiteKing) {
    const PiecePair clip = s_pieces->initialClip();
    const PiecePair &king = *s_pieces->pair('c');
    ASSERT_EQ(clip.image.width(), 106);
    ASSERT_EQ(clip.image.height(), 202);
    ASSERT_EQ(clip.mask.width(), 106);
    ASSERT_EQ(clip.mask.height(), 202);
    EXPECT_EQ(clip.image.image(), king.image.image());
    EXPECT_EQ(clip.mask.image(), king.mask.image());
}

// Drawing a pair through its mask onto either square colour leaves the square
// alone outside the figure and shows the image's colours inside it.
TEST_F(ShippedPieces, MaskedDrawingShowsExactlyTheFigure) {
    const PiecePair &cheese = *s_pieces->pair('C');
    for (QRgb square : {qRgb(255, 255, 0), qRgb(0, 128, 0)}) {
        Surface board(cheese.image.width(), cheese.image.height(), square);
        BitBlt(board, 0, 0, board.width(), board.height(), cheese.mask, 0, 0, RasterOp::SrcAnd);
        BitBlt(board, 0, 0, board.width(), board.height(), cheese.image, 0, 0, RasterOp::SrcInvert);
        int wrong = 0;
        for (int y = 0; y < board.height(); ++y)
            for (int x = 0; x < board.width(); ++x) {
                const bool figure = (cheese.mask.pixel(x, y) & 0xFFFFFF) == 0;
                const QRgb expected = figure ? cheese.image.pixel(x, y) : square;
                wrong += (board.pixel(x, y) & 0xFFFFFF) != (expected & 0xFFFFFF);
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(MakePiecePair, HalfCoveredPixelsBelongToTheFigureInTheirColourOverBlack) {
    QImage figure(4, 1, QImage::Format_ARGB32);
    figure.setPixel(0, 0, qRgba(200, 100, 50, 255)); // solid
    figure.setPixel(1, 0, qRgba(200, 100, 50, 128)); // half covered: in, darkened
    figure.setPixel(2, 0, qRgba(200, 100, 50, 127)); // less than half: out
    figure.setPixel(3, 0, qRgba(255, 255, 255, 0));  // transparent white: out
    const PiecePair pair = MakePiecePair(figure);
    EXPECT_EQ(pair.mask.pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(pair.image.pixel(0, 0) & 0xFFFFFF, qRgb(200, 100, 50) & 0xFFFFFF);
    EXPECT_EQ(pair.mask.pixel(1, 0) & 0xFFFFFF, 0u);
    EXPECT_NEAR(qRed(pair.image.pixel(1, 0)), 100, 1);
    EXPECT_NEAR(qGreen(pair.image.pixel(1, 0)), 50, 1);
    EXPECT_NEAR(qBlue(pair.image.pixel(1, 0)), 25, 1);
    for (int x : {2, 3}) {
        EXPECT_EQ(pair.mask.pixel(x, 0) & 0xFFFFFF, 0xFFFFFFu) << x;
        EXPECT_EQ(pair.image.pixel(x, 0) & 0xFFFFFF, 0u) << x;
    }
}

TEST(PieceSetFailures, MissingFolderGivesEmptyPairsOfTheRightSize) {
    const PieceSet pieces(QStringLiteral("/nonexistent/zorbly/pieces"));
    EXPECT_EQ(pieces.problems().size(), static_cast<qsizetype>(kPiecePictures.size()));
    for (const PiecePicture &picture : kPiecePictures) {
        SCOPED_TRACE(name(picture));
        const PiecePair *pair = pieces.pair(picture.code);
        ASSERT_NE(pair, nullptr);
        EXPECT_EQ(pair->image.width(), picture.width);
        EXPECT_EQ(pair->mask.height(), picture.height);
        EXPECT_TRUE(isEmptyPair(*pair));
    }
    const PiecePair clip = pieces.initialClip();
    EXPECT_EQ(clip.mask.width(), 106);
    EXPECT_TRUE(isEmptyPair(clip));
}

// A broken drawing leaves only its own pair empty; a drawing of another size
// is stretched to the picture's size, and both are reported.
TEST(PieceSetFailures, BrokenAndMisSizedDrawingsAreReported) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const PiecePicture &picture : kPiecePictures) {
        const QString file = QString::fromLatin1(picture.file.data(), picture.file.size());
        ASSERT_TRUE(QFile::copy(shippedFolder() + '/' + file, dir.filePath(file)));
    }
    auto overwrite = [&](const char *file, const QByteArray &text) {
        QFile f(dir.filePath(QString::fromLatin1(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    overwrite("white-queen.svg", "<svg this is not");
    overwrite("white-pawn.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" "
                                "height=\"10\"><rect width=\"10\" height=\"10\" "
                                "fill=\"#ff0000\"/></svg>");
    const PieceSet pieces(dir.path());
    ASSERT_EQ(pieces.problems().size(), 2);
    EXPECT_TRUE(pieces.problems()[0].contains(QStringLiteral("white-queen.svg")));
    EXPECT_TRUE(pieces.problems()[1].contains(QStringLiteral("white-pawn.svg")));

    EXPECT_TRUE(isEmptyPair(*pieces.pair('q')));
    const PiecePair &pawn = *pieces.pair('p');
    ASSERT_EQ(pawn.mask.width(), 99);
    ASSERT_EQ(pawn.mask.height(), 202);
    for (QPoint corner : {QPoint(0, 0), QPoint(98, 201)}) {
        EXPECT_EQ(pawn.mask.pixel(corner.x(), corner.y()) & 0xFFFFFF, 0u);
        EXPECT_EQ(pawn.image.pixel(corner.x(), corner.y()) & 0xFFFFFF, 0xFF0000u);
    }
    EXPECT_FALSE(isEmptyPair(*pieces.pair('c')));
}

// Drawings of cartoon figures that cannot be found leave just those figures
// empty, and are reported; the symbols never need them.
TEST(PieceSetFailures, MissingCartoonsGiveEmptyFiguresOfTheRightSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const PiecePicture &picture : kPiecePictures) {
        const QString file = QString::fromLatin1(picture.file.data(), picture.file.size());
        ASSERT_TRUE(QFile::copy(shippedFolder() + '/' + file, dir.filePath(file)));
    }
    EXPECT_TRUE(PieceSet(dir.path()).problems().isEmpty());
    const PieceSet pieces(dir.path(), BlackFigures::Cartoons);
    ASSERT_EQ(pieces.problems().size(), 5);
    for (const PiecePicture &cartoon : kCartoonBlackPictures) {
        SCOPED_TRACE(name(cartoon));
        EXPECT_TRUE(pieces.problems().join(' ').contains(
            QString::fromLatin1(cartoon.file.data(), cartoon.file.size())));
        const PiecePair &pair = *pieces.pair(cartoon.code);
        EXPECT_EQ(pair.mask.width(), 48);
        EXPECT_EQ(pair.mask.height(), 48);
        EXPECT_TRUE(isEmptyPair(pair));
    }
    EXPECT_FALSE(isEmptyPair(*pieces.pair('C')));
}

} // namespace
} // namespace zorbly
