/*
 * Plans when a puzzle or lesson level comes back for review, and picks the next one to show in a
 * session. Dates are plain day numbers, so gaps are added and compared as integers; the functions
 * at the top convert them to and from calendar dates and text. Record moves an item through the
 * gaps after each result, Settle pulls in dates that lie too far ahead after the clock went back,
 * and Due lists what is ready. ReviewSession reads that list and holds reviews back until enough
 * new items have been shown.
 */
#include "review/review_plan.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <tuple>

namespace zorbly {

// Days from civil dates and back: count whole 400-year eras of 146097 days
// from 0000-03-01, so that the leap day falls at the end of each year.
Day DayOfDate(int year, int month, int day) {
    // January and February count as the end of the year before: 2026-02-10 is worked out in year
    // 2025.
    const int y = year - (month <= 2 ? 1 : 0);
    // Division rounds toward zero, so negative years are shifted first: year -1 gives era -1 and
    // yearOfEra 399, not era 0 with a negative year.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April,
    // 61 for May.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the day count from 0000-03-01 to 1970-01-01, which makes 1970-01-01 day 0.
    return era * 146097 + dayOfEra - 719468;
}

void DateOfDay(Day day, int &year, int &month, int &dayOfMonth) {
    const int z = day + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    // Leap days are taken out before dividing by 365. Day 1460, the leap day closing the fourth
    // year, becomes 1459 and gives year 3; undivided by this step it would give 4.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March here. Day 0 has dayOfYear 306, so mp is 10, the month is January and
    // the year moves on from 1969 to 1970.
    const int mp = (5 * dayOfYear + 2) / 153;
    dayOfMonth = dayOfYear - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

std::string DayText(Day day) {
    int year = 0, month = 0, dayOfMonth = 0;
    DateOfDay(day, year, month, dayOfMonth);
    // The digits below are placed by hand for exactly four-digit years; others go through
    // snprintf, and DayFromText does not promise to read them back.
    if (year < 0 || year > 9999) {
        char text[24];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, dayOfMonth);
        return text;
    }
    const char text[10] = {char('0' + year / 1000),
                           char('0' + year / 100 % 10),
                           char('0' + year / 10 % 10),
                           char('0' + year % 10),
                           '-',
                           char('0' + month / 10),
                           char('0' + month % 10),
                           '-',
                           char('0' + dayOfMonth / 10),
                           char('0' + dayOfMonth % 10)};
    // The array has no terminating zero, so the length must be passed.
    return std::string(text, sizeof text);
}

std::optional<Day> DayFromText(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    auto number = [&](std::size_t at, std::size_t length, int &value) {
        const char *first = text.data() + at;
        const char *last = first + length;
        const auto [end, error] = std::from_chars(first, last, value);
        // The digit check refuses a sign, as in a month written "-5", and end == last refuses a
        // field only partly numeric.
        return error == std::errc() && end == last && *first >= '0' && *first <= '9';
    };
    int year = 0, month = 0, day = 0;
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day))
        return std::nullopt;
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    // The month is checked first because it indexes kLengths. 2028-02-29 passes, 2026-02-29 does
    // not.
    if (month < 1 || month > 12 || day < 1 ||
        day > kLengths[month - 1] + (month == 2 && leap ? 1 : 0))
        return std::nullopt; // 2026-02-30 and the like
    return DayOfDate(year, month, day);
}

// The day follows the local calendar, so it changes at local midnight. Should the conversion fail,
// the UTC day stands in.
Day LocalDayOf(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    if (!::localtime_r(&seconds, &local))
        return static_cast<Day>(seconds / 86400);
    return DayOfDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

Day Today(const ReviewClock &clock) {
    return LocalDayOf(clock ? clock() : std::chrono::system_clock::now());
}

// The level fields keep their defaults; valid() requires them to be zero, as it requires the
// puzzle fields to be unset for a level.
ReviewKey ReviewKey::Puzzle(std::string file, int book, int puzzle) {
    ReviewKey key;
    key.kind = Kind::Puzzle;
    key.file = std::move(file);
    key.book = book;
    key.puzzle = puzzle;
    return key;
}

ReviewKey ReviewKey::Level(int unit, int stage, int level) {
    ReviewKey key;
    key.kind = Kind::Level;
    key.unit = unit;
    key.stage = stage;
    key.level = level;
    return key;
}

bool ReviewKey::valid() const {
    if (kind == Kind::Level)
        return unit >= 1 && stage >= 1 && level >= 1 && file.empty() && book == 0 && puzzle == 0;
    return book >= 1 && puzzle >= 1 && unit == 0 && stage == 0 && level == 0 && !file.empty() &&
           file.find_first_of("\r\n\t") == std::string::npos;
}

// One step of help without a miss still counts as a first try; a second step does not.
ReviewResult ResultOf(int misses, int helpStep) {
    return misses > 0 || helpStep >= 2 ? ReviewResult::NeedsAgain : ReviewResult::FirstTry;
}

namespace {

int GapOf(int step) {
    return kReviewGaps[std::clamp(step, 0, kReviewSteps - 1)];
}

} // namespace

// With gaps of 1, 3 and 7 days, a miss on day 100 is due on 101; successes on 101 and 104 move it
// to 104 and 111, and one on 111 removes it. A miss at any point returns it to step 0. A success
// on an item not in the plan adds nothing.
bool ReviewPlan::Record(const ReviewKey &key, ReviewResult result, Day today) {
    if (!key.valid())
        return false;
    Settle(today);
    // Settle leaves an earlier day in place. If 100 stayed here after a miss on day 105, a clock
    // set back to 102 would count as settled, though the item is due on 106.
    m_settledFor = today; // what is planned now is due within its gap of today
    const auto found = m_entries.find(key);
    if (result == ReviewResult::NeedsAgain) {
        m_entries[key] = ReviewEntry{0, today + GapOf(0)};
        return true;
    }
    // A success before the day it is due (the same puzzle again, later the
    // same day) is no spaced review: the item waits out its gap as it was.
    if (found == m_entries.end() || found->second.due > today)
        return true;
    const int next = found->second.step + 1;
    if (next >= kReviewSteps)
        m_entries.erase(found);
    else
        found->second = ReviewEntry{next, today + GapOf(next)};
    return true;
}

void ReviewPlan::Settle(Day today) {
    // Settled for a day, a plan is settled for every later day too.
    if (m_settledFor && today >= *m_settledFor)
        return;
    m_settledFor = today;
    for (auto &[key, entry] : m_entries) {
        entry.step = std::clamp(entry.step, 0, kReviewSteps - 1);
        // Dates are only ever brought closer: at step 2, a due day of 107 becomes 57 when today is
        // 50, while an overdue item keeps its date.
        if (entry.due > today + GapOf(entry.step))
            entry.due = today + GapOf(entry.step);
    }
}

std::vector<ReviewKey> ReviewPlan::Due(Day today) const {
    std::vector<std::map<ReviewKey, ReviewEntry>::const_iterator> due;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->second.due <= today)
            due.push_back(it);
    // Stable: equal days and steps keep the key's order.
    std::stable_sort(due.begin(), due.end(), [](const auto &a, const auto &b) {
        // The longest overdue come first; on equal days the lower step, with the shorter gap,
        // wins.
        return std::tie(a->second.due, a->second.step) < std::tie(b->second.due, b->second.step);
    });
    std::vector<ReviewKey> keys;
    keys.reserve(due.size());
    for (const auto &it : due)
        keys.push_back(it->first);
    return keys;
}

bool ReviewPlan::Add(const ReviewKey &key, ReviewEntry entry) {
    if (!key.valid() || entry.step < 0 || entry.step >= kReviewSteps)
        return false;
    // The new entry may carry any date, so the next Settle must look at the whole plan again.
    m_settledFor.reset();
    // A file lists its items in the key's order: each goes at the end.
    if (m_entries.empty() || m_entries.rbegin()->first < key) {
        m_entries.emplace_hint(m_entries.end(), key, entry);
        return true;
    }
    // Reached for keys out of order or repeated. emplace leaves an existing entry alone, and the
    // lesser of the two is then kept.
    const auto [it, added] = m_entries.emplace(key, entry);
    if (!added && entry < it->second)
        it->second = entry;
    return true;
}

void ReviewSession::ReviewShown(const ReviewKey &key) {
    ++m_reviewsShown;
    m_shown.insert(key);
}

bool ReviewSession::ReviewAllowed() const {
    const int shown = reviewsShown();
    // The first review needs kNewItemsPerReview new items shown, the second twice as many, up to
    // kReviewsPerSession reviews.
    return shown < kReviewsPerSession && (shown + 1) * kNewItemsPerReview <= m_newShown;
}

// Choosing a key does not mark it: until ReviewShown is called, the same key can be returned
// again. Once marked, it is passed over for the rest of the session, even if still due.
std::optional<ReviewKey> ReviewSession::NextReview(const ReviewPlan &plan, Day today) const {
    if (!ReviewAllowed())
        return std::nullopt;
    for (const ReviewKey &key : plan.Due(today))
        if (!m_shown.count(key))
            return key;
    return std::nullopt;
}

} // namespace zorbly
