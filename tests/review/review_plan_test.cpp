#include "review/review_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <time.h>

namespace zorbly {
namespace {

using Result = ReviewResult;
constexpr Result kMiss = Result::NeedsAgain;
constexpr Result kClean = Result::FirstTry;

const ReviewKey kPuzzle = ReviewKey::Puzzle("Zorbly.txt", 2, 7);

// The first day from `from` on which key is offered, or nullopt when it is
// not offered in the next 60 days.
std::optional<Day> FirstDayOffered(const ReviewPlan &plan, const ReviewKey &key, Day from) {
    for (Day day = from; day < from + 60; ++day) {
        const std::vector<ReviewKey> due = plan.Due(day);
        if (std::find(due.begin(), due.end(), key) != due.end())
            return day;
    }
    return std::nullopt;
}

TEST(ReviewPlan, FollowsTheScheduleOfOneThreeAndSevenDays) {
    struct Case {
        const char *what;
        ReviewKey key;
        std::vector<std::pair<Day, Result>> finished;
        std::optional<Day> offered; // nullopt: not in the plan at all
    };
    const ReviewKey level = ReviewKey::Level(3, 2, 4);
    const std::vector<Case> cases = {
        {"missed today: the next day", kPuzzle, {{100, kMiss}}, 101},
        {"then after 3 days", kPuzzle, {{100, kMiss}, {101, kClean}}, 104},
        {"then after 7 days", kPuzzle, {{100, kMiss}, {101, kClean}, {104, kClean}}, 111},
        {"then retired",
         kPuzzle,
         {{100, kMiss}, {101, kClean}, {104, kClean}, {111, kClean}},
         std::nullopt},
        {"a miss at the 3-day step: back to 1 day",
         kPuzzle,
         {{100, kMiss}, {101, kClean}, {104, kMiss}},
         105},
        {"a miss at the 7-day step: back to 1 day",
         kPuzzle,
         {{100, kMiss}, {101, kClean}, {104, kClean}, {111, kMiss}},
         112},
        {"after a miss sent it back, the steps start again",
         kPuzzle,
         {{100, kMiss}, {101, kClean}, {104, kMiss}, {105, kClean}},
         108},
        {"solved again the same day: still the next day",
         kPuzzle,
         {{100, kMiss}, {100, kClean}},
         101},
        {"solved before it is due: the gap is waited out",
         kPuzzle,
         {{100, kMiss}, {101, kClean}, {102, kClean}},
         104},
        {"done late: the next gap counts from that day",
         kPuzzle,
         {{100, kMiss}, {109, kClean}},
         112},
        {"solved at the first try, never missed: nothing to review",
         kPuzzle,
         {{100, kClean}},
         std::nullopt},
        {"a lesson level like a puzzle", level, {{100, kMiss}, {101, kClean}, {104, kClean}}, 111},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ReviewPlan plan;
        for (const auto &[day, result] : c.finished) {
            ASSERT_TRUE(plan.Record(c.key, result, day));
        }
        const Day last = c.finished.back().first;
        EXPECT_EQ(FirstDayOffered(plan, c.key, last), c.offered);
        EXPECT_EQ(plan.size(), c.offered ? 1u : 0u);
    }
}

TEST(ReviewPlan, HelpBeyondTheFirstStepOrAMissBringsItBack) {
    struct Case {
        int misses, helpStep;
        Result result;
    };
    for (const Case &c : std::vector<Case>{{0, 0, kClean},
                                           {0, 1, kClean},
                                           {0, 2, kMiss},
                                           {0, 3, kMiss},
                                           {1, 0, kMiss},
                                           {2, 1, kMiss}}) {
        EXPECT_EQ(ResultOf(c.misses, c.helpStep), c.result)
            << c.misses << " misses, help step " << c.helpStep;
    }
}

TEST(ReviewPlan, OffersTheLongestWaitingFirstAndRefusesKeysItCannotKeep) {
    ReviewPlan plan;
    const ReviewKey a = ReviewKey::Puzzle("Zorbly.txt", 1, 1);
    const ReviewKey b = ReviewKey::Puzzle("Zorbly.txt", 1, 2);
    const ReviewKey c = ReviewKey::Level(1, 1, 1);
    ASSERT_TRUE(plan.Record(b, kMiss, 10)); // due 11
    ASSERT_TRUE(plan.Record(c, kMiss, 12)); // due 13
    ASSERT_TRUE(plan.Record(a, kMiss, 12)); // due 13, before c in the key's order
    EXPECT_EQ(plan.Due(12), std::vector<ReviewKey>({b}));
    EXPECT_EQ(plan.Due(20), std::vector<ReviewKey>({b, a, c}));

    for (const ReviewKey &bad :
         {ReviewKey::Puzzle("", 1, 1), ReviewKey::Puzzle("Zorbly.txt", 0, 1),
          ReviewKey::Puzzle("Zorbly.txt", 1, -2), ReviewKey::Puzzle("two\nlines.txt", 1, 1),
          ReviewKey::Puzzle("a\ttab.txt", 1, 1), ReviewKey::Level(1, 0, 1)}) {
        EXPECT_FALSE(plan.Record(bad, kMiss, 12)) << bad.file << " " << bad.book;
    }
    EXPECT_EQ(plan.size(), 3u);
}

// Shows items as a window would: a review whenever one may come, else a
// new item; "N" for new, "R" for a review.
std::string Session(const ReviewPlan &plan, Day today, int items) {
    ReviewSession session;
    std::string shown;
    for (int i = 0; i < items; ++i) {
        if (const std::optional<ReviewKey> review = session.NextReview(plan, today)) {
            session.ReviewShown(*review);
            shown += 'R';
        } else {
            session.NewShown();
            shown += 'N';
        }
    }
    return shown;
}

TEST(ReviewSession, ShowsAtMostThreeReviewsAndOnePerThreeNewItems) {
    ReviewPlan many;
    for (int puzzle = 1; puzzle <= 8; ++puzzle)
        ASSERT_TRUE(many.Record(ReviewKey::Puzzle("Zorbly.txt", 1, puzzle), kMiss, 50));
    ReviewPlan two;
    ASSERT_TRUE(two.Record(ReviewKey::Puzzle("Zorbly.txt", 1, 1), kMiss, 50));
    ASSERT_TRUE(two.Record(ReviewKey::Level(1, 1, 1), kMiss, 50));

    EXPECT_EQ(Session(many, 51, 18), "NNNRNNNRNNNRNNNNNN");
    EXPECT_EQ(Session(two, 51, 18), "NNNRNNNRNNNNNNNNNN"); // each once only
    EXPECT_EQ(Session(many, 50, 10), "NNNNNNNNNN");        // none due yet
    EXPECT_EQ(Session(ReviewPlan(), 51, 10), "NNNNNNNNNN");
}

TEST(ReviewPlan, AClockThatJumpsNeverLosesAnItem) {
    const Day real = DayOfDate(2026, 12, 18);
    // Missed while the machine's date was a year ahead, then mended: the item
    // comes back the next real day, not a year later.
    ReviewPlan plan;
    ASSERT_TRUE(plan.Record(kPuzzle, kMiss, real + 365));
    plan.Settle(real);
    EXPECT_EQ(FirstDayOffered(plan, kPuzzle, real), real + 1);

    // At the 7-day step planned 40 days "ahead", then the clock goes back: it
    // waits its own 7 days from today, no more.
    ReviewPlan later;
    ASSERT_TRUE(later.Add(kPuzzle, ReviewEntry{2, real + 40}));
    later.Settle(real);
    EXPECT_EQ(later.entries().at(kPuzzle), (ReviewEntry{2, real + 7}));
    // Recording anything settles too: the others are not left far ahead.
    const ReviewKey other = ReviewKey::Level(1, 1, 1);
    ASSERT_TRUE(later.Add(other, ReviewEntry{1, real + 30}));
    ASSERT_TRUE(later.Record(ReviewKey::Level(2, 1, 1), kMiss, real));
    EXPECT_EQ(later.entries().at(other).due, real + 3);

    // A date a year ahead makes everything due at once; the session still
    // shows three at most.
    ReviewPlan crowd;
    for (int puzzle = 1; puzzle <= 20; ++puzzle)
        ASSERT_TRUE(crowd.Add(ReviewKey::Puzzle("Zorbly.txt", 3, puzzle),
                              ReviewEntry{puzzle % 3, real + puzzle % 7}));
    EXPECT_EQ(crowd.Due(real + 365).size(), 20u);
    EXPECT_EQ(Session(crowd, real + 365, 30), "NNNRNNNRNNNRNNNNNNNNNNNNNNNNNN");
}

TEST(ReviewPlan, JumpingBackAndForthOnlyRetirementsRemoveItems) {
    // Random days, far ahead and far back, and random results: no record
    // ever removes an item but the success that retires it, a key is never
    // there twice, and after every record nothing waits longer than its gap.
    std::mt19937 random(27);
    std::vector<ReviewKey> keys;
    for (int puzzle = 1; puzzle <= 6; ++puzzle)
        keys.push_back(ReviewKey::Puzzle("Zorbly.txt", 1, puzzle));
    keys.push_back(ReviewKey::Level(1, 1, 1));
    keys.push_back(ReviewKey::Level(1, 2, 1));
    ReviewPlan plan;
    Day today = 20000;
    int retired = 0;
    for (int turn = 0; turn < 2000; ++turn) {
        today += std::uniform_int_distribution<int>(-400, 400)(random) / (turn % 5 == 0 ? 1 : 100);
        const ReviewKey &key = keys[random() % keys.size()];
        const Result result = random() % 3 == 0 ? kMiss : kClean;
        const auto before = plan.entries();
        ASSERT_TRUE(plan.Record(key, result, today));
        for (const auto &[kept, entry] : before) {
            if (plan.entries().count(kept))
                continue;
            // Only the key just done, at its last step, due and solved.
            EXPECT_EQ(kept, key);
            EXPECT_EQ(result, kClean);
            EXPECT_EQ(entry.step, kReviewSteps - 1);
            ++retired;
        }
        for (const auto &[kept, entry] : plan.entries())
            EXPECT_LE(entry.due, today + kReviewGaps[entry.step]);
    }
    EXPECT_GT(retired, 0); // the walk did reach retirements
}

TEST(ReviewDays, DatesAndDaysAgree) {
    EXPECT_EQ(DayOfDate(1970, 1, 1), 0);
    EXPECT_EQ(DayOfDate(2000, 3, 1), 11017);
    EXPECT_EQ(DayText(DayOfDate(2024, 2, 29) + 1), "2024-03-01");
    for (Day day = -800000; day < 800000; day += 997) {
        const std::optional<Day> back = DayFromText(DayText(day));
        if (day >= DayOfDate(0, 1, 1) && day <= DayOfDate(9999, 12, 31)) {
            ASSERT_EQ(back, day) << DayText(day);
        }
    }
    struct Case {
        const char *text;
        std::optional<Day> day;
    };
    for (const Case &c : std::vector<Case>{{"2026-12-18", DayOfDate(2026, 12, 18)},
                                           {"2024-02-29", DayOfDate(2024, 2, 29)},
                                           {"2026-02-29", std::nullopt},
                                           {"2026-04-31", std::nullopt},
                                           {"2026-13-01", std::nullopt},
                                           {"2026-00-10", std::nullopt},
                                           {"26-12-18", std::nullopt},
                                           {"2026-12-1x", std::nullopt},
                                           {"2026-12-+1", std::nullopt},
                                           {"2026/12/18", std::nullopt},
                                           {"", std::nullopt}})
        EXPECT_EQ(DayFromText(c.text), c.day) << c.text;
}

TEST(ReviewDays, ADayIsThePlayersOwnLocalCalendarDay) {
    const char *saved = std::getenv("TZ");
    const std::string old = saved ? saved : "";
    // 2026-12-18 05:00 UTC: still the 17th ten hours west, the 18th east.
    const auto when = std::chrono::system_clock::from_time_t(
        static_cast<std::time_t>(DayOfDate(2026, 12, 18)) * 86400 + 5 * 3600);
    const ReviewClock clock = [&] { return when; };
    ::setenv("TZ", "WEST+10", 1);
    ::tzset();
    EXPECT_EQ(DayText(Today(clock)), "2026-12-17");
    ::setenv("TZ", "EAST-10", 1);
    ::tzset();
    EXPECT_EQ(DayText(Today(clock)), "2026-12-18");
    EXPECT_EQ(DayText(Today([&] { return when + std::chrono::hours(9); })), "2026-12-19");
    if (saved)
        ::setenv("TZ", old.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

} // namespace
} // namespace zorbly
