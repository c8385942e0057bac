// Rewrites the book file in the given folder the way the play window does,
// over and over, until it is killed: every mark cleared to "x" (the reset),
// then puzzle 1 of book 1 marked "X" (a miss), each time after reading the
// marks back from the file. The kill test starts it and kills it at random
// moments.
//
//   zorbly-rewrite-loop FOLDER [ROUNDS]
//
// It writes "ready" and a line end to its standard output once it is started
// and about to read the book for the first time, so that the kill test can
// time its kills from there. With ROUNDS it stops after that many rewrites
// (0 or none: never) and then writes the seconds one rewrite took on average
// (its read-back included) on a line of its own. Exit codes: 0 done, 1 usage,
// 2 a rewrite failed, 3 the book could not be read back.
#include "books/puzzle_book.h"
#include "play/window_profile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FOLDER [ROUNDS]\n", argv[0]);
        return 1;
    }
    const long rounds = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 0;

    zorbly::PuzzleBook book(zorbly::WindowProfile::Play().book);
    book.folder = argv[1];
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; rounds <= 0 || i < rounds; ++i) {
        book.LoadScores();
        if (!book.scoresRead() || book.FileRecords.empty()) {
            std::fprintf(stderr, "could not read the book back\n");
            return 3;
        }
        const zorbly::WriteResult result =
            i % 2 == 0 ? book.ResetMarks() : book.SaveScoreToFile("X", 1, 1);
        if (!result.ok) {
            std::fprintf(stderr, "%s\n", result.error.c_str());
            return 2;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.9f\n", seconds / static_cast<double>(rounds));
    return 0;
}
