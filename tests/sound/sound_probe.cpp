// Plays clips through QtClipPlayer and stays alive while they sound.
//   sound_probe [--silence <clip>] <sounds folder> <seconds to stay> <clip>
//               [<after seconds> <clip>] ...
// The first clip starts at once; each further clip starts the given number
// of seconds after the program started. A clip named by --silence plays
// silenced, as a switched-off kind of sound does in the program.
#include "platform/qt_clip_player.h"

#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    std::string silenced;
    if (argc > 2 && std::string(argv[1]) == "--silence") {
        silenced = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s <folder> <seconds> <clip> [<at> <clip>]...\n", argv[0]);
        return 2;
    }
    zorbly::QtClipPlayer player(QString::fromLocal8Bit(argv[1]));
    player.setAudible([silenced](const std::string &clip) { return clip != silenced; });
    const int stayMs = static_cast<int>(std::atof(argv[2]) * 1000);

    player.play(argv[3]);
    for (int i = 4; i + 1 < argc; i += 2) {
        const int atMs = static_cast<int>(std::atof(argv[i]) * 1000);
        const std::string clip = argv[i + 1];
        QTimer::singleShot(atMs, [&player, clip] { player.play(clip); });
    }
    QTimer::singleShot(stayMs, &app, &QCoreApplication::quit);
    return app.exec();
}
