// The book file is the child's progress, so a rewrite killed at any moment
// must leave it whole. A helper rewrites a book in a loop; it is killed with
// SIGKILL after a random wait, again and again. After every kill the book
// must be, byte for byte, one of the two contents the helper writes, and at
// most one temporary file (the killed rewrite's own) may be left.
//
// How long a rewrite takes depends on the processor, the disk, the build
// (a sanitizer build is several times slower) and the load, so the waits are
// not fixed: the test first has the helper time its own rewrites, then kills
// each helper between 0 and kRewritesSpanned rewrite times after it says it
// is ready, so that kills land before, inside and after its first rewrites
// on any machine.
#include "books/book_file.h"
#include "books/book_test_support.h"
#include "children/roster.h"
#include "core/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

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

// The content after k finished rewrites: the reset for k = 0 and every odd
// k, the miss for every even k from 2 on. Spread over four rewrite times,
// about a quarter of the kills find the miss.
constexpr double kRewritesSpanned = 4;

// A running helper and the read end of its standard output.
struct Helper {
    pid_t pid = -1;
    int output = -1;
};

Helper startHelper(const std::vector<std::string> &args) {
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    Helper helper;
    const int error = ::posix_spawn(&helper.pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (error != 0) {
        ::close(pipeEnds[0]);
        return {};
    }
    helper.output = pipeEnds[0];
    return helper;
}

// The next line the helper writes, without its line end; empty when it ends
// or stays silent for a minute.
std::string readLine(const Helper &helper) {
    std::string line;
    char c = 0;
    for (;;) {
        struct pollfd ready {
            helper.output, POLLIN, 0
        };
        if (::poll(&ready, 1, 60000) <= 0 || ::read(helper.output, &c, 1) != 1 || c == '\n')
            return line;
        line += c;
    }
}

// Waits for the helper to end; true when it was killed by SIGKILL, and
// exitCode is its exit code when it ended by itself.
bool reap(Helper &helper, int &exitCode) {
    int status = 0;
    exitCode = -1;
    const pid_t pid = ::waitpid(helper.pid, &status, 0);
    ::close(helper.output);
    helper.output = -1;
    if (pid != helper.pid)
        return false;
    if (WIFEXITED(status))
        exitCode = WEXITSTATUS(status);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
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

    // The rewrite time of this build on this machine now: the middle one of
    // three runs of 40 rewrites, each timed by the helper itself.
    std::vector<double> timings;
    for (int run = 0; run < 3; ++run) {
        Helper helper = startHelper({ZORBLY_REWRITE_LOOP, dir.str(), "40"});
        ASSERT_GT(helper.pid, 0) << "could not start " << ZORBLY_REWRITE_LOOP;
        ASSERT_EQ(readLine(helper), "ready");
        const std::string seconds = readLine(helper);
        int exitCode = -1;
        ASSERT_FALSE(reap(helper, exitCode));
        ASSERT_EQ(exitCode, 0) << "the timing run failed";
        timings.push_back(std::strtod(seconds.c_str(), nullptr));
        ASSERT_GT(timings.back(), 0) << "no timing in \"" << seconds << "\"";
    }
    std::sort(timings.begin(), timings.end());
    const double rewrite = timings[1];
    const long longestWait = std::max(1L, std::lround(rewrite * kRewritesSpanned * 1e6));
    std::printf("one rewrite takes %.3f ms here; kills land 0 to %.3f ms after start-up\n",
                rewrite * 1e3, static_cast<double>(longestWait) / 1e3);
    WriteAll(book, reset);

    std::mt19937 random(seed);
    std::uniform_int_distribution<long> wait(0, longestWait);
    long sawReset = 0, sawMissed = 0, leftTemporary = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long k = 0; k < kills; ++k) {
        Helper helper = startHelper({ZORBLY_REWRITE_LOOP, dir.str()});
        ASSERT_GT(helper.pid, 0) << "could not start " << ZORBLY_REWRITE_LOOP;
        const std::string said = readLine(helper);
        sleepMicroseconds(wait(random));
        ::kill(helper.pid, SIGKILL);
        int exitCode = -1;
        ASSERT_TRUE(reap(helper, exitCode))
            << "kill " << k << ": the helper ended by itself, exit code " << exitCode;
        ASSERT_EQ(said, "ready") << "kill " << k;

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
    Helper helper = startHelper({ZORBLY_REWRITE_LOOP, dir.str(), "2"});
    ASSERT_GT(helper.pid, 0);
    int exitCode = -1;
    ASSERT_FALSE(reap(helper, exitCode));
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(ReadAll(book), missed);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Zorbly.txt"});
}

// The roster and the books seeded for a child: a helper adds a child, takes
// her off again and empties the trash, in a loop, and is killed at random
// moments. After every kill the next start (a load) must find a roster it
// can read, every child on it with a folder of whole seeded books, and
// nothing else in the children's folder: no temporary file, no folder an
// Add left half-made (those go to the trash, never deleted).
TEST(KillDuringRewrite, TheRosterAndSeededBooksAreAlwaysWhole) {
    const long kills = envNumber("ZORBLY_ROSTER_KILLS", 200);
    const unsigned seed =
        static_cast<unsigned>(envNumber("ZORBLY_KILL_SEED", std::random_device{}()));
    std::printf("kills: %ld, seed: %u (ZORBLY_KILL_SEED repeats the waits)\n", kills, seed);

    TempFolder dir;
    const fs::path installed = dir.path() / "installed";
    const fs::path data = dir.path() / "data";
    fs::create_directories(installed / "levels");
    std::vector<BookRecord> records = fullBook();
    const std::map<std::string, std::string> books = {{"Zorbly.txt", FormatBook("80", records)},
                                                      {"boards.txt", std::string(40000, 'b')},
                                                      {"level-1.txt", FormatBook("100", records)}};
    for (const auto &[name, content] : books)
        WriteAll((name.rfind("level", 0) == 0 ? installed / "levels" : installed) / name, content);

    std::vector<double> timings;
    for (int run = 0; run < 3; ++run) {
        Helper helper = startHelper({ZORBLY_ROSTER_LOOP, data.string(), installed.string(), "10"});
        ASSERT_GT(helper.pid, 0) << "could not start " << ZORBLY_ROSTER_LOOP;
        ASSERT_EQ(readLine(helper), "ready");
        const std::string seconds = readLine(helper);
        int exitCode = -1;
        ASSERT_FALSE(reap(helper, exitCode));
        ASSERT_EQ(exitCode, 0) << "the timing run failed";
        timings.push_back(std::strtod(seconds.c_str(), nullptr));
    }
    std::sort(timings.begin(), timings.end());
    const long longestWait = std::max(1L, std::lround(timings[1] * 2 * 1e6));
    std::printf("one round takes %.3f ms here\n", timings[1] * 1e3);

    std::mt19937 random(seed);
    std::uniform_int_distribution<long> wait(0, longestWait);
    long withChild = 0, tidied = 0;
    for (long k = 0; k < kills; ++k) {
        Helper helper = startHelper({ZORBLY_ROSTER_LOOP, data.string(), installed.string()});
        ASSERT_GT(helper.pid, 0);
        const std::string said = readLine(helper);
        sleepMicroseconds(wait(random));
        ::kill(helper.pid, SIGKILL);
        int exitCode = -1;
        ASSERT_TRUE(reap(helper, exitCode)) << "kill " << k << ": exit code " << exitCode;
        ASSERT_EQ(said, "ready");

        std::size_t trashBefore = 0;
        std::error_code ec;
        for (auto it = fs::directory_iterator(data / "trash", ec); !ec && it != fs::end(it); ++it)
            ++trashBefore;
        Roster roster(QString::fromStdString(data.string()));
        ASSERT_TRUE(roster.load()) << "kill " << k << ": " << roster.problem().toStdString();
        std::set<std::string> expected = {"roster.txt"};
        for (const Child &child : roster.children()) {
            ASSERT_EQ(child.name, "Anna");
            ++withChild;
            expected.insert(child.folder.toStdString());
            for (const auto &[name, content] : books)
                ASSERT_EQ(ReadAll(data / "children" / child.folder.toStdString() / name), content)
                    << "kill " << k << ": " << name << " is not whole";
            ASSERT_FALSE(fs::exists(data / "children" / child.folder.toStdString() / ".adding"));
        }
        std::set<std::string> found;
        for (auto it = fs::directory_iterator(data / "children", ec); !ec && it != fs::end(it);
             ++it)
            found.insert(it->path().filename().string());
        if (!fs::exists(data / "children" / "roster.txt"))
            expected.erase("roster.txt");
        ASSERT_EQ(found, expected) << "kill " << k;
        std::size_t trashAfter = 0;
        for (auto it = fs::directory_iterator(data / "trash", ec); !ec && it != fs::end(it); ++it)
            ++trashAfter;
        tidied += trashAfter > trashBefore ? 1 : 0;
    }
    std::printf("%ld of %ld kills left Anna on the roster; %ld left a half-made folder, put in "
                "the trash\n",
                withChild, kills, tidied);
}

} // namespace
} // namespace zorbly
