// Writes pictures of the two boards, painted by the program's own painter:
// the play window with every piece code, the hub with White's first two ranks,
// and the play window with the cartoon Black figures, each kind once on a
// yellow and once on a green square. Used for the pictures in docs/.
//
//   zorbly-board-shot OUTPUT-FOLDER
#include "pieces/piece_set.h"
#include "platform/data_folder.h"
#include "play/board_render.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zorbly-board-shot OUTPUT-FOLDER\n");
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
    ok = zorbly::RenderBoard(zorbly::WindowProfile::Play(), play, pieces)
             .save(out + "/board-play.png") &&
         ok;
    ok = zorbly::RenderBoard(zorbly::WindowProfile::Hub(), hub, pieces)
             .save(out + "/board-hub.png") &&
         ok;
    return ok ? 0 : 1;
}
