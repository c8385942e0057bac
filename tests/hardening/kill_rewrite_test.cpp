// The book file is the child's progress, so a rewrite killed at any moment
// must leave it whole. A helper rewrites a book in a loop; it is killed with
// SIGKILL after a random wait of 0 to 20 ms, again and again. After every kill
// the book must be, byte for byte, one of the two contents the helper writes,
// and at most one temporary file (the killed rewrite's own) may be left.
#include "books/book_file.h"
#include "books/book_test_support.h"
#include "core/text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

extern char **environ;

namespace zorbly {
namespace {

using namespace zorbly::testing;

long envNumber(const char *name, long fallback) {
    const char *text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// A full play-window book: five books of ten puzzles, every mark "x".
std::vector<BookRecord> fullBook() {
    std::vector<BookRecord> records;
    for (int b = 1; b <= 5; ++b) {
        for (int p = 1; p <= 10; ++p) {
            BookRecord r;
            r.BookId = PadCell(SignedText(b), kBookIdWidth);
            r.PuzzleId = PadCell(SignedText(p), kPuzzleIdWidth);
            r.BoardText = kStartBoard;
            r.MoveText = PadCell("5254 7675 ", kMoveTextWidth);
            r.Mark = PadCell("x", kMarkCellWidth);
            records.push_back(r);
        }
    }
    return records;
}

pid_t startHelper(const std::vector<std::string> &args) {
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    return error == 0 ? pid : -1;
}

void sleepMicroseconds(long us) {
    struct timespec t {
        us / 1000000, (us % 1000000) * 1000
    };
    while (::nanosleep(&t, &t) != 0) {
    }
}

TEST(KillDuringRewrite, TheBookIsAlwaysWholeAndLeftoversDoNotPileUp) {
    const long kills = envNumber("ZORBLY_KILLS", 1000);
    const unsigned seed =
        static_cast<unsigned>(envNumber("ZORBLY_KILL_SEED", std::random_device{}()));
    std::printf("kills: %ld, seed: %u (ZORBLY_KILL_SEED repeats the waits)\n", kills, seed);

    std::vector<BookRecord> records = fullBook();
    const std::string reset = FormatBook("80", records);
    records[0].Mark[0] = 'X';
    const std::string missed = FormatBook("80", records);

    TempFolder dir;
    const fs::path book = dir.path() / "Zorbly.txt";
    WriteAll(book, reset);
    const std::string tempPrefix = ".Zorbly.txt.tmp.";

    std::mt19937 random(seed);
    std::uniform_int_distribution<long> wait(0, 20000);
    long sawReset = 0, sawMissed = 0, leftTemporary = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long k = 0; k < kills; ++k) {
        const pid_t pid = startHelper({ZORBLY_REWRITE_LOOP, dir.str()});
        ASSERT_GT(pid, 0) << "could not start " << ZORBLY_REWRITE_LOOP;
        sleepMicroseconds(wait(random));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "kill " << k << ": the helper ended by itself, exit code "
            << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        const std::string content = ReadAll(book);
        if (content == reset) {
            ++sawReset;
        } else if (content == missed) {
            ++sawMissed;
        } else {
            FAIL() << "kill " << k << ": the book is neither content (" << content.size()
                   << " bytes, expected " << reset.size() << ")";
        }

        long temporaries = 0;
        for (const std::string &name : dir.entries()) {
            if (name == "Zorbly.txt")
                continue;
            ASSERT_EQ(name.rfind(tempPrefix, 0), 0u) << "kill " << k << ": stray file " << name;
            ++temporaries;
        }
        ASSERT_LE(temporaries, 1) << "kill " << k << ": temporary files pile up";
        leftTemporary += temporaries;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%ld of %ld kills left a whole book (%ld the reset, %ld the miss); "
                "%ld left a temporary file; %.1f s\n",
                sawReset + sawMissed, kills, sawReset, sawMissed, leftTemporary, seconds);
    // Both contents seen: the helper really got to rewrite between kills.
    EXPECT_GT(sawReset, 0);
    EXPECT_GT(sawMissed, 0);

    // A rewrite that is not killed cleans up what the last kill left.
    const pid_t pid = startHelper({ZORBLY_REWRITE_LOOP, dir.str(), "2"});
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadAll(book), missed);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Zorbly.txt"});
}

} // namespace
} // namespace zorbly
