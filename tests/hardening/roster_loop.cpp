// Changes the roster the way the grown-ups' corner does, over and over, until
// it is killed: adds a child (which makes their folder and seeds it with the
// installed books), takes the child off again (the folder goes to the trash)
// and empties the trash. The kill test starts it and kills it at random
// moments.
//
//   zorbly-roster-loop DATA INSTALLED [ROUNDS]
//
// It writes "ready" and a line end once it is about to make its first
// change. With ROUNDS it stops after that many rounds and writes the seconds
// one round took on average on a line of its own. Exit codes: 0 done,
// 1 usage, 2 a change failed.
#include "children/roster.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s DATA INSTALLED [ROUNDS]\n", argv[0]);
        return 1;
    }
    const long rounds = argc == 4 ? std::strtol(argv[3], nullptr, 10) : 0;
    const QString data = QString::fromLocal8Bit(argv[1]);
    const QString installed = QString::fromLocal8Bit(argv[2]);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; rounds <= 0 || i < rounds; ++i) {
        zorbly::Roster roster(data);
        roster.load();
        // A kill may have left her on the roster: the round starts as it finds it.
        const bool listed = roster.find(QStringLiteral("Anna")) != nullptr;
        for (const zorbly::RosterChange &change :
             {listed ? zorbly::RosterChange{}
                     : roster.add(QStringLiteral("Anna"), QStringLiteral("cat"), installed),
              roster.remove(QStringLiteral("Anna")), roster.emptyTrash()}) {
            if (!change.ok()) {
                std::fprintf(stderr, "%s\n", qPrintable(change.problem));
                return 2;
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.9f\n", seconds / static_cast<double>(rounds));
    return 0;
}
