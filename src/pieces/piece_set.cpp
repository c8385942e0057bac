/*
 * Turns the SVG drawings of the chess figures into image and mask pairs that raster operations can
 * copy. The PieceSet constructor does all the loading: for each entry of kPiecePictures it picks a
 * drawing, renders it at the table's size and splits it by coverage. The pairs are stored in table
 * order, and the lookups by code and by name rely on that shared index.
 */
#include "pieces/piece_set.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace zorbly {

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// Half coverage or more counts as figure: the edge then follows the drawing's
// outline as closely as a hard-edged mask can.
constexpr int kFigureAlpha = 128;

// Draws the figure at exactly the picture's size, whatever size the file
// claims, so that the painter's placement rules always hold.
QImage renderFigure(QSvgRenderer &renderer, int width, int height) {
    QImage figure(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and any left over could pass for part of the figure.
    figure.fill(Qt::transparent);
    QPainter painter(&figure);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    return figure;
}

} // namespace

// Codes without a cartoon, White's and the cheese 'C', fall through to the picture passed in. That
// argument comes back by reference, so it must outlive the result.
const PiecePicture &DrawingFor(const PiecePicture &picture, BlackFigures black) {
    if (black == BlackFigures::Cartoons)
        for (const PiecePicture &cartoon : kCartoonBlackPictures)
            if (cartoon.code == picture.code)
                return cartoon;
    return picture;
}

PiecePair EmptyPiecePair(int width, int height) {
    return PiecePair{Surface(width, height, kBlack), Surface(width, height, kWhite)};
}

PiecePair MakePiecePair(const QImage &figure) {
    // Premultiplied colour is the colour already laid over black.
    const QImage source = figure.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    PiecePair pair = EmptyPiecePair(source.width(), source.height());
    QImage &image = pair.image.image();
    QImage &mask = pair.mask.image();
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *imageRow = reinterpret_cast<QRgb *>(image.scanLine(y));
        auto *maskRow = reinterpret_cast<QRgb *>(mask.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // Alpha 128 is kept and 127 skipped; a skipped pixel keeps the black image and white
            // mask that EmptyPiecePair gave it.
            if (qAlpha(in[x]) < kFigureAlpha)
                continue;
            // qRgb makes the pixel opaque without brightening it: pure red at alpha 128 is stored
            // as (128, 0, 0), a darker edge.
            imageRow[x] = qRgb(qRed(in[x]), qGreen(in[x]), qBlue(in[x]));
            maskRow[x] = kBlack;
        }
    }
    return pair;
}

PieceSet::PieceSet(const QString &folder, BlackFigures black) : m_black(black) {
    const QDir dir(folder);
    for (std::size_t i = 0; i < kPiecePictures.size(); ++i) {
        const PiecePicture &picture = DrawingFor(kPiecePictures[i], black);
        const QString path =
            dir.filePath(QString::fromLatin1(picture.file.data(), picture.file.size()));
        // Filled before the checks, so that each continue below leaves a blank pair of the right
        // size in this slot.
        m_pairs[i] = EmptyPiecePair(picture.width, picture.height);
        if (!QFileInfo::exists(path)) {
            m_problems << QStringLiteral("missing: %1").arg(path);
            continue;
        }
        QSvgRenderer renderer(path);
        if (!renderer.isValid()) {
            m_problems << QStringLiteral("not a drawing: %1").arg(path);
            continue;
        }
        const QSize drawn = renderer.defaultSize();
        // A wrong size is only reported: a 96 x 96 queen symbol is still rendered, at 48 x 48.
        if (drawn != QSize(picture.width, picture.height)) {
            m_problems << QStringLiteral("%1 is %2 x %3, expected %4 x %5 (stretched to fit)")
                              .arg(path)
                              .arg(drawn.width())
                              .arg(drawn.height())
                              .arg(picture.width)
                              .arg(picture.height);
        }
        m_pairs[i] = MakePiecePair(renderFigure(renderer, picture.width, picture.height));
    }
}

// Case matters: 'c' is the white king, 'C' the cheese. The pointer leads into this set and must
// not outlive it.
const PiecePair *PieceSet::pair(char code) const {
    for (std::size_t i = 0; i < kPiecePictures.size(); ++i)
        if (kPiecePictures[i].code == code)
            return &m_pairs[i];
    return nullptr;
}

const PiecePair *PieceSet::picture(std::string_view name) const {
    for (std::size_t i = 0; i < kPiecePictures.size(); ++i)
        if (kPiecePictures[i].name == name)
            return &m_pairs[i];
    return nullptr;
}

PiecePair PieceSet::initialClip() const {
    PiecePair clip = EmptyPiecePair(kPieceClipWidth, kPieceClipHeight);
    // Safe to dereference, as 'c' is in the table; if its drawing failed to load, the clip is
    // simply blank.
    const PiecePair &king = *pair('c');
    BitBlt(clip.image, 0, 0, king.image.width(), king.image.height(), king.image, 0, 0,
           RasterOp::SrcCopy);
    BitBlt(clip.mask, 0, 0, king.mask.width(), king.mask.height(), king.mask, 0, 0,
           RasterOp::SrcCopy);
    return clip;
}

} // namespace zorbly
