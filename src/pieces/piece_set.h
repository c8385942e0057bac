#pragma once
// The piece pictures of the standard set, the holder that the board painter
// takes its figures from (the hidden window frmStPieces, "Standard Pieces").
//
// Each figure is drawn as an SVG file and rendered once, at start-up, into a
// pair of pictures the painter can copy with raster operations: the image
// holds the figure's colours on pure black, the mask the figure in pure black
// on pure white. ANDing the mask and then XORing the image onto the board
// leaves the board alone outside the figure and shows exactly the figure's
// colours inside it. A file that is missing or cannot be read gives an empty
// pair of the right size, so the board shows no figure there but never fails.
#include "platform/surface.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <string_view>

namespace zorbly {

struct PiecePair {
    Surface image; // the figure on pure black
    Surface mask;  // the figure in pure black on pure white
};

// One picture of the set: the name the painter knows it by, the piece code it
// shows, the drawing it is made from and its size in pixels.
struct PiecePicture {
    std::string_view name; // "picWhiteKing"
    char code;             // 'c'
    std::string_view file; // "white-king.svg", in the set's folder
    int width;
    int height;
};

inline constexpr std::string_view kPieceSetCaption = "Standard Pieces";
inline constexpr std::string_view kPieceClipName = "picPieceClip";
// The glide clip is as large as the largest figure.
inline constexpr int kPieceClipWidth = 106;
inline constexpr int kPieceClipHeight = 202;

// The twelve pictures: White's six tall figures, the cheese, and Black's five
// small symbols. The small symbols are what the board shows unless cartoon
// Black figures are asked for.
inline constexpr std::array<PiecePicture, 12> kPiecePictures{{
    {"picWhiteKing", 'c', "white-king.svg", 106, 202},
    {"picWhiteQueen", 'q', "white-queen.svg", 99, 202},
    {"picWhiteRook", 'r', "white-rook.svg", 99, 202},
    {"picWhiteBishop", 'b', "white-bishop.svg", 102, 202},
    {"picWhiteKnight", 'k', "white-knight.svg", 99, 202},
    {"picWhitePawn", 'p', "white-pawn.svg", 99, 202},
    {"picBlackKing", 'C', "black-king.svg", 106, 202},
    {"picBlackQueen", 'Q', "black-queen.svg", 48, 48},
    {"picBlackRook", 'R', "black-rook.svg", 48, 48},
    {"picBlackBishop", 'B', "black-bishop.svg", 48, 48},
    {"picBlackKnight", 'K', "black-knight.svg", 48, 48},
    {"picBlackPawn", 'P', "black-pawn.svg", 48, 48},
}};

// What Black's queen, rook, bishop, knight and pawn look like: the small plain
// symbols, or cartoon figures in the style of White's. Both kinds are the same
// size and stand in the same place, so the board's geometry is the same.
enum class BlackFigures { Symbols, Cartoons };

// The cartoon drawings for Black's five small pictures, under the same names
// and codes as the symbols they stand in for.
inline constexpr std::array<PiecePicture, 5> kCartoonBlackPictures{{
    {"picBlackQueen", 'Q', "black-queen-cartoon.svg", 48, 48},
    {"picBlackRook", 'R', "black-rook-cartoon.svg", 48, 48},
    {"picBlackBishop", 'B', "black-bishop-cartoon.svg", 48, 48},
    {"picBlackKnight", 'K', "black-knight-cartoon.svg", 48, 48},
    {"picBlackPawn", 'P', "black-pawn-cartoon.svg", 48, 48},
}};

// The drawing the set renders for one of kPiecePictures.
const PiecePicture &DrawingFor(const PiecePicture &picture, BlackFigures black);

// Splits a figure drawn on a transparent background into its pair. A pixel at
// least half covered belongs to the figure: its mask pixel is black and its
// image pixel is the figure's colour laid over black. Every other pixel is
// white in the mask and exactly black in the image.
PiecePair MakePiecePair(const QImage &figure);

// A pair with no figure: the mask all white, the image all black.
PiecePair EmptyPiecePair(int width, int height);

class PieceSet {
public:
    // Renders every drawing of kPiecePictures found in folder; with cartoon
    // Black figures, Black's five small pictures come from the drawings of
    // kCartoonBlackPictures instead.
    explicit PieceSet(const QString &folder, BlackFigures black = BlackFigures::Symbols);

    BlackFigures blackFigures() const { return m_black; }

    // The pair for a piece code ("c" ... "P"); nullptr for any other code.
    const PiecePair *pair(char code) const;
    // The pair by its picture name ("picWhiteKing" ...); nullptr when unknown.
    const PiecePair *picture(std::string_view name) const;

    // What the glide clip holds before its first load: the white king, on a
    // picture the size of the largest figure.
    PiecePair initialClip() const;

    // One line for each drawing that is missing, broken or of the wrong size.
    const QStringList &problems() const { return m_problems; }

private:
    std::array<PiecePair, kPiecePictures.size()> m_pairs;
    QStringList m_problems;
    BlackFigures m_black;
};

} // namespace zorbly
