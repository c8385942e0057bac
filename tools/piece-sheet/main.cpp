// zorbly-piece-sheet: draws every piece of the standard set onto strips of
// yellow and green squares and writes the result as a PNG.
//
//   zorbly-piece-sheet [--pieces FOLDER] [--zoom N] [--cartoon-black] OUT.png
//
// Each figure is painted by the play window's own painter (PaintFigure), on
// squares of the play board's two colours. The first strip starts with a yellow square, the second
// with a green one, so every figure is seen on both colours. With --cartoon-black Black's five
// small pictures are the cartoon figures instead of the symbols. Run it with
// QT_QPA_PLATFORM=offscreen where there is no display.
#include "display/board_view.h"
#include "pieces/piece_set.h"
#include "platform/data_folder.h"
#include "platform/surface.h"
#include "play/window_profile.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

namespace {

using namespace zorbly;

constexpr int kMargin = 12;
constexpr int kLabelHeight = 16;

// Two rows of squares: the piece stands on the lower one and its figure rises
// into the upper one, as on the board.
void drawStrip(Surface &sheet, const PieceSet &pieces, int top, bool yellowFirst) {
    const DisplayProfile &play = WindowProfile::Play().display;
    const int count = static_cast<int>(kPiecePictures.size());
    for (int column = 0; column < count; ++column) {
        for (int row = 0; row < 2; ++row) {
            const bool yellow = ((column + row) % 2 == 0) == yellowFirst;
            const int x = kMargin + column * kSquare;
            const int y = top + row * kSquare;
            sheet.fillRect(x, y, x + kSquare - 1, y + kSquare - 1,
                           yellow ? play.boardColor : play.secondColor);
        }
    }
    for (int column = 0; column < count; ++column) {
        // Each figure stands on rank 1, file 1 of a board moved so that this
        // square is the sheet's square in the strip.
        PaintFigure(sheet, pieces, kPiecePictures[column].code, 1, 1, play,
                    kMargin + column * kSquare, top + kSquare - 7 * kSquare);
    }
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    QTextStream err(stderr);

    QString folder = DataFolder() + QStringLiteral("/pieces/standard");
    int zoom = 1;
    BlackFigures black = BlackFigures::Symbols;
    QString out;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--pieces") && i + 1 < args.size()) {
            folder = args[++i];
        } else if (args[i] == QLatin1String("--zoom") && i + 1 < args.size()) {
            zoom = std::max(1, args[++i].toInt());
        } else if (args[i] == QLatin1String("--cartoon-black")) {
            black = BlackFigures::Cartoons;
        } else if (out.isEmpty() && !args[i].startsWith(QLatin1Char('-'))) {
            out = args[i];
        } else {
            out.clear();
            break;
        }
    }
    if (out.isEmpty()) {
        err << "usage: zorbly-piece-sheet [--pieces FOLDER] [--zoom N] [--cartoon-black] OUT.png\n";
        return 2;
    }

    const PieceSet pieces(folder, black);
    for (const QString &problem : pieces.problems())
        err << problem << '\n';

    // The rows and columns each figure covers, for checking a drawing against
    // the layout the painter expects.
    QTextStream info(stdout);
    for (const PiecePicture &picture : kPiecePictures) {
        const Surface &mask = pieces.pair(picture.code)->mask;
        int top = -1, bottom = -1, left = mask.width(), right = -1;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                if ((mask.pixel(x, y) & 0xFFFFFF) == 0) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        info << QString::fromLatin1(picture.name.data(), picture.name.size()).leftJustified(16)
             << QStringLiteral(" %1 x %2  rows %3 to %4  columns %5 to %6\n")
                    .arg(mask.width())
                    .arg(mask.height())
                    .arg(top)
                    .arg(bottom)
                    .arg(left)
                    .arg(right);
    }

    const int count = static_cast<int>(kPiecePictures.size());
    const int stripHeight = 2 * kSquare + kMargin;
    Surface sheet(2 * kMargin + count * kSquare, kMargin + 2 * stripHeight + kLabelHeight,
                  kBackgroundGrey);
    for (int strip = 0; strip < 2; ++strip)
        drawStrip(sheet, pieces, kMargin + strip * stripHeight, strip == 0);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    for (int column = 0; column < count; ++column) {
        const PiecePicture &picture = kPiecePictures[column];
        sheet.setTextPosition(kMargin + column * kSquare + 2, kMargin + 2 * stripHeight - 4);
        sheet.printText(
            QStringLiteral("\"%1\" %2")
                .arg(QLatin1Char(picture.code))
                .arg(QString::fromLatin1(picture.name.data() + 3, picture.name.size() - 3)),
            font, qRgb(230, 230, 230));
    }

    QImage image = sheet.image();
    if (zoom > 1)
        image = image.scaled(image.width() * zoom, image.height() * zoom);
    if (!image.save(out)) {
        err << "cannot write " << out << '\n';
        return 1;
    }
    return pieces.problems().isEmpty() ? 0 : 1;
}
