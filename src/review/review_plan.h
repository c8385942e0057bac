#pragma once
// The review plan: a puzzle or a lesson level finished with a miss, or with
// the second or third step of help, comes back on a later day, after 1 day,
// then 3, then 7. A first-try success on a day it is due moves it on to the
// next gap, a miss sends it back to 1 day, and a success at the 7-day step
// retires it. A session shows at most three reviews, and one per three new
// items.
//
// A day is the player's own calendar day in local time, counted from
// 1970-01-01; the clock that says which day it is is handed in, so that a
// test (or a machine whose date was wrong) decides what "today" is.
#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zorbly {

// A calendar day: 0 is 1970-01-01, 1 the day after.
using Day = std::int32_t;

// The day of a calendar date, and back (the proleptic Gregorian calendar).
Day DayOfDate(int year, int month, int day);
void DateOfDay(Day day, int &year, int &month, int &dayOfMonth);
// "2026-12-18", and the day of such a text (nullopt for anything else,
// including dates that do not exist such as 2026-02-30).
std::string DayText(Day day);
std::optional<Day> DayFromText(std::string_view text);

// What time it is now; the system clock unless a test says otherwise.
using ReviewClock = std::function<std::chrono::system_clock::time_point()>;
// The player's calendar day at that moment, in the local time zone.
Day LocalDayOf(std::chrono::system_clock::time_point when);
Day Today(const ReviewClock &clock);

// Something that can come back: a puzzle of a book, or a level of a lesson.
struct ReviewKey {
    enum class Kind { Puzzle, Level };
    Kind kind = Kind::Puzzle;
    std::string file; // the book file's name, for a puzzle
    int book = 0;     // for a puzzle, from 1
    int puzzle = 0;   // for a puzzle, from 1
    int unit = 0;     // for a lesson level, from 1
    int stage = 0;
    int level = 0;

    static ReviewKey Puzzle(std::string file, int book, int puzzle);
    static ReviewKey Level(int unit, int stage, int level);
    // A key the file can hold: numbers from 1, a book file's name that is
    // not empty and has no line break or tab in it.
    bool valid() const;
    auto operator<=>(const ReviewKey &) const = default;
};

// How a puzzle or level was finished, as far as the plan cares.
enum class ReviewResult {
    FirstTry,   // no miss, and no help beyond its first step
    NeedsAgain, // a miss, or help step 2 or 3
};
// misses: the misses counted for it; helpStep: the highest help step shown
// (0 for none).
ReviewResult ResultOf(int misses, int helpStep);

// The gaps in days, step by step; past the last step an item is retired.
inline constexpr int kReviewGaps[] = {1, 3, 7};
inline constexpr int kReviewSteps = 3;
// At most this many reviews a session, and one per this many new items.
inline constexpr int kReviewsPerSession = 3;
inline constexpr int kNewItemsPerReview = 3;

struct ReviewEntry {
    int step = 0; // index into kReviewGaps: the gap it waits out now
    Day due = 0;  // the first day it may come back
    auto operator<=>(const ReviewEntry &) const = default;
};

class ReviewPlan {
public:
    // key was finished today with result. Returns false (and changes
    // nothing) for a key the file could not hold.
    bool Record(const ReviewKey &key, ReviewResult result, Day today);

    // Puts the plan right after the clock jumped: an item due further ahead
    // of today than its own gap (the date was set back, or had been set
    // forward when it was planned) is due its gap from today. Nothing is
    // dropped. Record settles on its own; a plan read from a file is
    // settled as it is read.
    void Settle(Day today);

    // The items due today, the longest waiting first (then the lower step,
    // then the key's order).
    std::vector<ReviewKey> Due(Day today) const;

    // Adds an entry as read from a file; a key met twice keeps the one
    // that comes back sooner (the lower step, then the earlier day).
    bool Add(const ReviewKey &key, ReviewEntry entry);

    const std::map<ReviewKey, ReviewEntry> &entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }

private:
    std::map<ReviewKey, ReviewEntry> m_entries;
    // A day for which no item is due further ahead than its gap.
    std::optional<Day> m_settledFor;
};

// What one session has shown so far, and whether a review may come now.
// The count is the session's own: a clock that jumps while it runs does not
// start it again.
class ReviewSession {
public:
    void NewShown() { ++m_newShown; }
    void ReviewShown(const ReviewKey &key);

    // True when one more review fits the session's limits.
    bool ReviewAllowed() const;
    // The review to show now, or nullopt when none may come or none is due:
    // the plan's first due item not shown yet this session.
    std::optional<ReviewKey> NextReview(const ReviewPlan &plan, Day today) const;

    int newShown() const { return m_newShown; }
    int reviewsShown() const { return m_reviewsShown; }

private:
    int m_newShown = 0;
    int m_reviewsShown = 0;
    std::set<ReviewKey> m_shown;
};

} // namespace zorbly
