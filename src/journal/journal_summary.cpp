/*
 * Turns journal records into figures per puzzle and per day, and answers questions from them.
 * SummariseJournal sorts the records by time and makes one pass, because both the solved flags and
 * the time played depend on what came before. The member functions Books, PuzzlesSolved, Hardest
 * and SecondsPlayed then read the finished summary without changing it. StandingOf joins a solved
 * mark with a recorded effort.
 */
#include "journal/journal_summary.h"

#include <algorithm>

namespace zorbly {
namespace {

constexpr std::int64_t kDayMs = 86'400'000;

// The offset is added before dividing, so the day changes at the player's midnight. With 60
// minutes, 84,600,000 ms (23:30 UTC on day 0) becomes 88,200,000 and falls on day 1. With no
// offset, -1 ms falls on day -1.
int DayOf(std::int64_t timeMs, int utcOffsetMinutes) {
    const std::int64_t local = timeMs + std::int64_t{utcOffsetMinutes} * 60'000;
    std::int64_t day = local / kDayMs;
    if (local % kDayMs < 0)
        --day; // days before 1970 count down, not towards zero
    return static_cast<int>(day);
}

PuzzleKey KeyOf(const JournalRecord &record) {
    return {record.file, record.book, record.puzzle};
}

} // namespace

// The other overload sorts the list of pointers, so the caller's journal keeps its order. The
// summary holds no pointers to the records afterwards.
JournalSummary SummariseJournal(const std::vector<JournalRecord> &journal, int utcOffsetMinutes) {
    std::vector<const JournalRecord *> records;
    records.reserve(journal.size());
    for (const JournalRecord &record : journal)
        records.push_back(&record);
    return SummariseJournal(std::move(records), utcOffsetMinutes);
}

JournalSummary SummariseJournal(std::vector<const JournalRecord *> records, int utcOffsetMinutes) {
    // Stable, so that records with the same time keep the order they were given in.
    std::stable_sort(
        records.begin(), records.end(),
        [](const JournalRecord *a, const JournalRecord *b) { return a->timeMs < b->timeMs; });
    JournalSummary summary;
    std::map<int, DayFigures> days;
    bool playing = false; // within a session whose last event was at lastMs
    std::int64_t lastMs = 0;
    if (!records.empty()) {
        summary.firstTimeMs = records.front()->timeMs;
        summary.lastTimeMs = records.back()->timeMs;
    }
    for (const JournalRecord *next : records) {
        const JournalRecord &record = *next;
        const int day = DayOf(record.timeMs, utcOffsetMinutes);
        DayFigures &figures = days[day];
        figures.day = day;
        // A gap goes whole to the day of its later event, even across midnight. Events at 0, 50
        // and 300 seconds add 50 and then 120, the cap, making 170. The time before a session
        // start is left out, even when the session before it has no end.
        if (playing && record.event != JournalEvent::SessionStart) {
            const double gap = static_cast<double>(record.timeMs - lastMs) / 1000.0;
            figures.secondsPlayed += std::clamp(gap, 0.0, kLongestPauseSeconds);
        }
        playing = record.event != JournalEvent::SessionEnd;
        lastMs = record.timeMs;

        switch (record.event) {
        case JournalEvent::SessionStart:
            ++summary.sessions;
            break;
        case JournalEvent::SessionEnd:
            break;
        // Only puzzles already in the map are touched, and only their solved flag: counts, misses
        // and solvedHow stay.
        case JournalEvent::Reset:
            // Book 0 sets back every book of the file, puzzle 0 every puzzle
            // of the book.
            for (auto &[key, effort] : summary.puzzles)
                if (key.file == record.file && (record.book == 0 || key.book == record.book) &&
                    (record.puzzle == 0 || key.puzzle == record.puzzle))
                    effort.solved = false;
            break;
        case JournalEvent::Shown: {
            PuzzleEffort &effort = summary.puzzles[KeyOf(record)];
            ++effort.timesShown;
            effort.lastTimeMs = record.timeMs;
            break;
        }
        case JournalEvent::Click: {
            PuzzleEffort &effort = summary.puzzles[KeyOf(record)];
            ++effort.clicks;
            effort.lastTimeMs = record.timeMs;
            if (!record.right) {
                ++effort.misses;
                effort.missedSquares.push_back(record.square);
                effort.missedPieces.push_back(record.piece);
            }
            break;
        }
        case JournalEvent::ShowMe: {
            PuzzleEffort &effort = summary.puzzles[KeyOf(record)];
            ++effort.showMes;
            effort.lastTimeMs = record.timeMs;
            break;
        }
        case JournalEvent::Finished: {
            PuzzleEffort &effort = summary.puzzles[KeyOf(record)];
            ++effort.timesFinished;
            effort.seconds += record.seconds;
            effort.lastTimeMs = record.timeMs;
            if (!record.kind.empty())
                effort.kind = record.kind;
            // The mark the book got decides: a puzzle kept open by its grade
            // is not solved, however it was finished.
            effort.solved = record.mark == " ";
            // A finish that leaves the puzzle open does not touch solvedHow. Show Me outranks
            // misses, and the misses are this record's, not the effort's running total.
            if (effort.solved) {
                effort.solvedHow = record.showedMe     ? PuzzleOutcome::WithShowMe
                                   : record.misses > 0 ? PuzzleOutcome::WithMisses
                                                       : PuzzleOutcome::FirstTry;
                // Counted per finish: a puzzle solved twice adds two, and a later reset takes
                // nothing back.
                ++figures.puzzlesSolved;
            }
            break;
        }
        }
    }
    for (const auto &[day, figures] : days)
        summary.days.push_back(figures);
    return summary;
}

// The mark wins over the journal: after a first-try solve and a reset, solvedHow is still FirstTry
// but the standing is Open.
PuzzleStanding StandingOf(bool markSolved, const PuzzleEffort *effort) {
    if (!markSolved)
        return PuzzleStanding::Open;
    if (!effort || !effort->solvedHow)
        return PuzzleStanding::SolvedUnrecorded;
    switch (*effort->solvedHow) {
    case PuzzleOutcome::FirstTry:
        return PuzzleStanding::FirstTry;
    case PuzzleOutcome::WithMisses:
        return PuzzleStanding::WithMisses;
    case PuzzleOutcome::WithShowMe:
        return PuzzleStanding::WithShowMe;
    }
    return PuzzleStanding::SolvedUnrecorded;
}

void BookFigures::Add(PuzzleStanding standing) {
    switch (standing) {
    case PuzzleStanding::FirstTry:
        ++firstTry;
        break;
    case PuzzleStanding::WithMisses:
        ++withMisses;
        break;
    case PuzzleStanding::WithShowMe:
        ++withShowMe;
        break;
    case PuzzleStanding::SolvedUnrecorded:
        ++solvedUnrecorded;
        break;
    case PuzzleStanding::Open:
        ++open;
        break;
    }
}

// SummariseJournal sets solvedHow whenever it sets solved, so its summaries put no puzzle under
// SolvedUnrecorded here.
std::map<std::pair<std::string, int>, BookFigures> JournalSummary::Books() const {
    std::map<std::pair<std::string, int>, BookFigures> books;
    for (const auto &[key, effort] : puzzles)
        books[{key.file, key.book}].Add(StandingOf(effort.solved, &effort));
    return books;
}

int JournalSummary::PuzzlesSolved() const {
    int solved = 0;
    for (const DayFigures &day : days)
        solved += day.puzzlesSolved;
    return solved;
}

// Puzzles with neither a miss nor a Show Me are left out, so fewer than count may come back. Two
// misses and one Show Me score 5 and go before four misses, which score 4.
std::vector<PuzzleKey> JournalSummary::Hardest(std::size_t count) const {
    struct Scored {
        const PuzzleKey *key;
        int score;
        std::int64_t lastTimeMs;
    };
    std::vector<Scored> scored;
    for (const auto &[key, effort] : puzzles) {
        const int score = effort.misses + 3 * effort.showMes;
        if (score > 0)
            scored.push_back({&key, score, effort.lastTimeMs});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const Scored &a, const Scored &b) {
        return a.score != b.score ? a.score > b.score : a.lastTimeMs > b.lastTimeMs;
    });
    std::vector<PuzzleKey> hardest;
    for (std::size_t i = 0; i < scored.size() && i < count; ++i)
        hardest.push_back(*scored[i].key);
    return hardest;
}

double JournalSummary::SecondsPlayed() const {
    double seconds = 0;
    for (const DayFigures &day : days)
        seconds += day.secondsPlayed;
    return seconds;
}

} // namespace zorbly
