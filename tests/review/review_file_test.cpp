/*
 * Checks how a review plan is kept on disk: the exact text written, what is read back, and what
 * happens to a file that cannot be understood. The fixture gives each test an empty folder and a
 * fixed day, and the tests put bytes into review.txt directly or let ReviewFile write it, then
 * compare the bytes or load them again. ReviewFile must be loaded before its plan is changed and
 * saved. The last test runs whole sessions, where the file alone carries the plan from one to the
 * next while an injected clock moves through the days.
 */
#include "review/review_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace zorbly {
namespace {

namespace fs = std::filesystem;

// Binary, so line ends are compared exactly as they lie on disk. A missing file reads as an empty
// string.
std::string ReadBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before a ReviewFile looks at them.
void WriteBytes(const fs::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ReviewFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs running at the same time out of each other's
        // folder.
        m_folder = fs::temp_directory_path() / ("zorbly-review-" + std::to_string(::getpid()));
        // An earlier run that broke off may have left a folder with the same number, and the first
        // test needs to start without a file.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        std::error_code ec;
        // With an error code the removal does not throw, so a folder that cannot be deleted does
        // not fail the test.
        fs::remove_all(m_folder, ec);
    }
    // Must be the name ReviewFile uses inside its folder, since the tests write and read this path
    // behind its back.
    fs::path file() const { return m_folder / "review.txt"; }

    fs::path m_folder;
    const Day m_today = DayOfDate(2026, 12, 18);
};

TEST_F(ReviewFileTest, ThePlanComesBackAsItWasWritten) {
    ReviewFile written(m_folder.string());
    ASSERT_TRUE(written.Load(m_today)); // no file yet: an empty plan
    EXPECT_TRUE(written.plan().empty());
    ASSERT_TRUE(written.Save());
    EXPECT_FALSE(fs::exists(file())) << "an empty plan needs no file";

    ReviewPlan &plan = written.plan();
    ASSERT_TRUE(
        plan.Record(ReviewKey::Puzzle("Zorbly.txt", 1, 4), ReviewResult::NeedsAgain, m_today - 2));
    ASSERT_TRUE(plan.Record(ReviewKey::Puzzle("My book (2).txt", 3, 12), ReviewResult::NeedsAgain,
                            m_today - 1));
    // The miss on the 16th made it due on the 17th. Solved on that day, it moves to the 3-day gap
    // and is due on the 20th, as the second line of the expected file says.
    ASSERT_TRUE(
        plan.Record(ReviewKey::Puzzle("Zorbly.txt", 1, 4), ReviewResult::FirstTry, m_today - 1));
    // Add sets step and day directly. Step 2 is the third gap, 7 days, and the file holds the gap
    // and not the step.
    ASSERT_TRUE(plan.Add(ReviewKey::Level(2, 3, 1), ReviewEntry{2, m_today + 5}));
    ASSERT_TRUE(written.Save()) << written.problem();

    // The fields are parted by tabs, so the spaces and brackets in a book's name come through
    // unchanged. The lines follow the order of the keys and not the order of recording.
    EXPECT_EQ(ReadBytes(file()), "zorbly review plan 1\n"
                                 "puzzle\t1\t2026-12-18\t3\t12\tMy book (2).txt\n"
                                 "puzzle\t3\t2026-12-20\t1\t4\tZorbly.txt\n"
                                 "level\t7\t2026-12-23\t2\t3\t1\n");
    // A second object, so the entries can only have come from the file.
    ReviewFile read(m_folder.string());
    ASSERT_TRUE(read.Load(m_today)) << read.problem();
    EXPECT_EQ(read.plan().entries(), written.plan().entries());
    EXPECT_TRUE(read.problem().empty());
}

TEST_F(ReviewFileTest, ReadingSettlesAPlanMadeUnderAWrongDate) {
    WriteBytes(file(), "zorbly review plan 1\n"
                       "puzzle\t3\t2027-06-01\t1\t4\tZorbly.txt\n"
                       "puzzle\t1\t2026-12-10\t1\t5\tZorbly.txt\n");
    ReviewFile read(m_folder.string());
    ASSERT_TRUE(read.Load(m_today)) << read.problem();
    // A 3-day gap cannot reach from December to June, so the day is pulled in to today + 3. The
    // step stays as it was.
    EXPECT_EQ(read.plan().entries().at(ReviewKey::Puzzle("Zorbly.txt", 1, 4)),
              (ReviewEntry{1, m_today + 3}));
    EXPECT_EQ(read.plan().entries().at(ReviewKey::Puzzle("Zorbly.txt", 1, 5)),
              (ReviewEntry{0, m_today - 8})); // overdue stays due
}

// The suite has a name of its own because GoogleTest does not allow TEST and TEST_F in one suite.
TEST(ReviewFileText, ReadsWhatItWritesAndNothingElse) {
    struct Case {
        const char *what;
        // A std::string and not a char pointer, because one case has a NUL inside its text.
        std::string text;
        std::size_t items; // when understood
        const char *why;   // when not: the start of why
    };
    const std::string head = "zorbly review plan 1\n";
    // In the NUL case the length 25 is given by hand: 24 characters and the NUL itself. Without it
    // the string would end before the NUL and the line would be a good one.
    const std::vector<Case> cases = {
        {"comments, blank lines and CRLF",
         head + "# what comes back\r\n\r\nlevel\t1\t2026-12-19\t1\t2\t3\r\n", 1, nullptr},
        {"a key twice keeps the sooner",
         head + "level\t7\t2026-12-19\t1\t2\t3\nlevel\t3\t2026-12-30\t1\t2\t3\n", 1, nullptr},
        {"no last line break", head + "level\t1\t2026-12-19\t1\t2\t3", 1, nullptr},
        {"empty", "", 0, "the file is empty"},
        {"another first line", "zorbly review plan 2\n", 0, "line 1: "},
        {"a gap that is no step", head + "level\t2\t2026-12-19\t1\t2\t3\n", 0,
         "line 2: a gap of 2"},
        {"a date that is none", head + "level\t1\t2026-02-30\t1\t2\t3\n", 0, "line 2: no date"},
        {"a number missing", head + "level\t1\t2026-12-19\t1\t2\n", 0, "line 2: a number missing"},
        {"a number below 1", head + "level\t1\t2026-12-19\t1\t0\t3\n", 0, "line 2: no lesson"},
        {"a seventh field", head + "level\t1\t2026-12-19\t1\t2\t3\t4\n", 0, "line 2: more fields"},
        {"a puzzle without its book's name", head + "puzzle\t1\t2026-12-19\t1\t2\t\n", 0,
         "line 2: no puzzle"},
        {"something else", head + "level\t1\t2026-12-19\t1\t2\t3\nhello\n", 0,
         "line 3: neither a puzzle nor a level"},
        {"a NUL in a field", head + std::string("level\t1\t2026-12-19\t1\t2\t3\0", 25) + "\n", 0,
         "line 2: a number missing"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ReviewPlan plan;
        std::string why;
        const bool understood = ParseReviewPlan(c.text, plan, why);
        EXPECT_EQ(understood, c.why == nullptr) << why;
        EXPECT_EQ(plan.size(), c.items);
        if (c.why) {
            // Looking backwards from position 0 can only match at the very start, so this tests
            // for a prefix and leaves the rest of the message free.
            EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
        }
    }
}

TEST_F(ReviewFileTest, AFileThatCannotBeReadIsKeptAsItIs) {
    // Cut off in the middle of the date, as a write that broke off would leave it.
    const std::string damaged = "zorbly review plan 1\npuzzle\t1\t2026-1";
    WriteBytes(file(), damaged);
    ReviewFile review(m_folder.string());
    EXPECT_FALSE(review.Load(m_today));
    EXPECT_TRUE(review.kept());
    // The message has to name the file and the line, so that a grown-up can find and mend it.
    EXPECT_NE(review.problem().find(file().string()), std::string::npos) << review.problem();
    EXPECT_NE(review.problem().find("line 2"), std::string::npos) << review.problem();
    EXPECT_TRUE(review.plan().empty());
    // The session goes on with a plan in memory; the file is not written.
    ASSERT_TRUE(review.plan().Record(ReviewKey::Level(1, 1, 1), ReviewResult::NeedsAgain, m_today));
    EXPECT_FALSE(review.Save());
    EXPECT_EQ(review.plan().size(), 1u);
    EXPECT_EQ(ReadBytes(file()), damaged);
}

TEST_F(ReviewFileTest, AFileDamagedAfterReadingIsNotWrittenOver) {
    ReviewFile review(m_folder.string());
    ASSERT_TRUE(review.Load(m_today));
    ASSERT_TRUE(review.plan().Record(ReviewKey::Level(1, 1, 1), ReviewResult::NeedsAgain, m_today));
    // This save works, so the object has already written the file once. The next one must still
    // look at what is there now before writing.
    ASSERT_TRUE(review.Save());
    const std::string foreign = "something a grown-up typed\n";
    WriteBytes(file(), foreign);
    ASSERT_TRUE(review.plan().Record(ReviewKey::Level(1, 2, 1), ReviewResult::NeedsAgain, m_today));
    EXPECT_FALSE(review.Save());
    EXPECT_TRUE(review.kept());
    EXPECT_FALSE(review.problem().empty());
    EXPECT_EQ(ReadBytes(file()), foreign);
}

// A session as the windows will run it: the plan read for the clock's day,
// new puzzles shown until a review may come, the review (if any) solved at
// the first try, the plan written. Returns the review offered.
std::optional<ReviewKey> PlaySession(const std::string &folder, const ReviewClock &clock) {
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one to
    // return. A new file object and session each time act like a program started again.
    ReviewFile file(folder);
    EXPECT_TRUE(file.Load(Today(clock))) << file.problem();
    ReviewSession session;
    std::optional<ReviewKey> offered;
    // A review may come only after some new items, so the session is asked before each one. Twelve
    // is enough for a due review to turn up, and it ends the loop when none is due.
    for (int item = 0; item < 12 && !offered; ++item) {
        offered = session.NextReview(file.plan(), Today(clock));
        if (!offered)
            session.NewShown();
    }
    if (offered) {
        session.ReviewShown(*offered);
        EXPECT_TRUE(file.plan().Record(*offered, ReviewResult::FirstTry, Today(clock)));
    }
    EXPECT_TRUE(file.Save()) << file.problem();
    return offered;
}

TEST_F(ReviewFileTest, AMissedPuzzleComesBackOnTheScheduleOfAnInjectedClock) {
    const char *saved = std::getenv("TZ");
    // Copied now, because the setenv below may make the pointer from getenv invalid. Later saved
    // is only tested for null.
    const std::string old = saved ? saved : "";
    ::setenv("TZ", "CET-1", 1); // an hour east of UTC, no summer time
    ::tzset();
    using namespace std::chrono;
    // Local 23:59 of 2026-12-18 (22:59 UTC), and then any later local time.
    const system_clock::time_point lateEvening =
        system_clock::from_time_t(static_cast<std::time_t>(m_today) * 86400 + 22 * 3600 + 59 * 60);
    system_clock::time_point now = lateEvening;
    // Takes now by reference, so assigning to now moves the clock for the sessions that follow.
    const ReviewClock clock = [&] { return now; };
    const std::string folder = m_folder.string();
    const ReviewKey missed = ReviewKey::Puzzle("Zorbly.txt", 2, 7);

    {
        ReviewFile file(folder);
        ASSERT_TRUE(file.Load(Today(clock)));
        // One miss and no help gives NeedsAgain, so the puzzle is due on the 19th.
        ASSERT_TRUE(file.plan().Record(missed, ResultOf(1, 0), Today(clock)));
        ASSERT_TRUE(file.Save());
    }
    struct Step {
        minutes after; // from the evening it was missed
        std::optional<ReviewKey> offered;
    };
    const std::optional<ReviewKey> none;
    // On the calendar: solved on the 19th, due on the 22nd; solved then, due on the 29th; solved
    // then and gone. The checks on the 21st and the 28th are each one day too early.
    const std::vector<Step> steps = {
        {minutes(0), none},              // the same evening: not yet
        {minutes(2), missed},            // 00:01 the next day: due, solved
        {minutes(2) + days(2), none},    // two days later: the 3-day gap
        {minutes(2) + days(3), missed},  // after 3 days: due, solved
        {minutes(2) + days(9), none},    // six days later: the 7-day gap
        {minutes(2) + days(10), missed}, // after 7 days: solved, retired
        {minutes(2) + days(40), none},   // never again
    };
    for (const Step &step : steps) {
        // Counted from the first evening and not from the step before, so the times do not add up.
        now = lateEvening + step.after;
        SCOPED_TRACE(DayText(Today(clock)));
        EXPECT_EQ(PlaySession(folder, clock), step.offered);
    }
    ReviewFile left(folder);
    ASSERT_TRUE(left.Load(Today(clock)));
    EXPECT_TRUE(left.plan().empty());
    // TZ that was not set is removed again and not set to empty, since an empty TZ means UTC and
    // not the machine's own zone.
    if (saved)
        ::setenv("TZ", old.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

} // namespace
} // namespace zorbly
