// Writes pictures of the two boards, painted by the program's own painter:
// the play window with every piece code, the hub with White's first two ranks,
// and the play window with the cartoon Black figures, each kind once on a
// yellow and once on a green square. Used for the pictures in docs/.
//
//   zorbly-board-shot OUTPUT-FOLDER [LEVELS-FOLDER]
//
// With a folder of level books (level-1.txt ... level-5.txt), it also paints
// levels.png: from each level the first puzzle with a Black piece besides
// the cheese (the first puzzle when there is none), with the cartoon Black
// figures, side by side from level 1 on the left.
#include "books/book_file.h"
#include "pieces/piece_set.h"
#include "platform/data_folder.h"
#include "play/board_render.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

bool HasBlackPiece(const std::string &boardText) {
    for (const char code : boardText)
        if (code >= 'A' && code <= 'Z' && code != 'C')
            return true;
    return false;
}

// Level pictures side by side, 16 pixels apart; false when a book is missing.
bool PaintLevels(const QString &levels, const QString &out, const zorbly::PieceSet &cartoons) {
    std::vector<QImage> shots;
    for (int level = 1; level <= 5; ++level) {
        const QString path = levels + QStringLiteral("/level-%1.txt").arg(level);
        const zorbly::ParsedBook book = zorbly::ReadBookFile(path.toStdString());
        if (!book.opened || book.records.empty()) {
            std::fprintf(stderr, "zorbly-board-shot: cannot read %s\n", qPrintable(path));
            return false;
        }
        const zorbly::BookRecord *chosen = &book.records.front();
        for (const zorbly::BookRecord &record : book.records) {
            if (HasBlackPiece(record.BoardText)) {
                chosen = &record;
                break;
            }
        }
        std::printf("level %d: book %s puzzle %s%s\n", level, chosen->BookId.c_str(),
                    chosen->PuzzleId.c_str(),
                    HasBlackPiece(chosen->BoardText) ? "" : " (no Black piece besides the cheese)");
        zorbly::Board board;
        board.FillFromText(chosen->BoardText);
        shots.push_back(zorbly::RenderBoard(zorbly::WindowProfile::Play(), board, cartoons));
    }
    const int gap = 16;
    int width = -gap;
    int height = 0;
    for (const QImage &shot : shots) {
        width += shot.width() + gap;
        height = std::max(height, shot.height());
    }
    QImage all(width, height, QImage::Format_RGB32);
    all.fill(Qt::white);
    QPainter painter(&all);
    int x = 0;
    for (const QImage &shot : shots) {
        painter.drawImage(x, 0, shot);
        x += shot.width() + gap;
    }
    painter.end();
    return all.save(out + "/levels.png");
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: zorbly-board-shot OUTPUT-FOLDER [LEVELS-FOLDER]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const zorbly::PieceSet pieces(zorbly::DataFolder() + "/pieces/standard");
    const QString out = QString::fromLocal8Bit(argv[1]);

    // Every code on the squares the play window shows: files a-f, ranks 8-4.
    zorbly::Board play;
    play.FillFromText(std::string(24, '*') + "c*qr*b" + "**" + "*kp*C*" + "**" + "Q*R*B*" + "**" +
                      "**K*P*" + "**" + "r**b**" + "**");
    zorbly::Board hub;
    hub.FillFromText("rkbqcbkrpppppppp" + std::string(48, '*'));

    // Black's small pictures stand in the square above their own, so every
    // kind is seen against both colours: on rank 6 from file a, on rank 4
    // from file b. The White queen and the cheese stand beside them.
    const zorbly::PieceSet cartoons(zorbly::DataFolder() + "/pieces/standard",
                                    zorbly::BlackFigures::Cartoons);
    zorbly::Board black;
    black.FillFromText(std::string(24, '*') + "CQRBKP**" + std::string(8, '*') + "QRBKPq**" +
                       std::string(16, '*'));

    bool ok = zorbly::RenderBoard(zorbly::WindowProfile::Play(), black, cartoons)
                  .save(out + "/board-black-pieces.png");
    if (argc == 3)
        ok = PaintLevels(QString::fromLocal8Bit(argv[2]), out, cartoons) && ok;
    ok = zorbly::RenderBoard(zorbly::WindowProfile::Play(), play, pieces)
             .save(out + "/board-play.png") &&
         ok;
    ok = zorbly::RenderBoard(zorbly::WindowProfile::Hub(), hub, pieces)
             .save(out + "/board-hub.png") &&
         ok;
    return ok ? 0 : 1;
}
