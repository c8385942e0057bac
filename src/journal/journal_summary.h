#pragma once
// What a grown-up wants to know from a child's journal: how each puzzle
// went, how long the child played on each day, and which puzzles were
// hardest. Both the report window and the book tool's class report are drawn
// from this one summary.
#include "journal/journal.h"

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zorbly {

struct PuzzleKey {
    std::string file; // "Zorbly.txt"
    int book = 0;
    int puzzle = 0;

    auto operator<=>(const PuzzleKey &) const = default;
};

// How a finished puzzle went, the last time it was finished.
enum class PuzzleOutcome {
    FirstTry,   // the right piece at the first click
    WithMisses, // found after one or more wrong clicks
    WithShowMe, // Show Me played it
};

struct PuzzleEffort {
    int timesShown = 0;
    int timesFinished = 0;
    int clicks = 0;
    int misses = 0;  // over every time it was played
    int showMes = 0; // ...
    double seconds = 0;
    PuzzleOutcome lastOutcome = PuzzleOutcome::FirstTry;
    std::vector<std::string> missedSquares; // every square wrongly clicked, in order
    std::vector<std::string> missedPieces;  // what stood there, beside each square
    std::int64_t lastTimeMs = 0;

    bool finished() const { return timesFinished > 0; }
};

struct DayFigures {
    int day = 0;              // days since 1970-01-01 in the player's own time
    double secondsPlayed = 0; // the time between events, each gap counted up to kLongestPause
    int puzzlesFinished = 0;
};

struct BookFigures {
    int firstTry = 0;
    int withMisses = 0;
    int withShowMe = 0;
    int started = 0; // shown at least once, never finished
};

// A child who leaves the board for longer than this has stopped playing.
inline constexpr double kLongestPauseSeconds = 120;

struct JournalSummary {
    std::map<PuzzleKey, PuzzleEffort> puzzles;
    std::vector<DayFigures> days; // the days played, in order
    int sessions = 0;
    std::int64_t firstTimeMs = 0;
    std::int64_t lastTimeMs = 0;

    // Per (file, book): how its finished puzzles went.
    std::map<std::pair<std::string, int>, BookFigures> Books() const;
    // The puzzles that cost the most, hardest first: Show Me counts as
    // three misses; ties go to the puzzle met most recently.
    std::vector<PuzzleKey> Hardest(std::size_t count) const;
    double SecondsPlayed() const;
};

// utcOffsetMinutes puts the days in the player's own time (60 for Berlin in
// winter). Records are taken in time order whatever their order in the file,
// so that journals from two machines can simply be joined.
JournalSummary SummariseJournal(const std::vector<JournalRecord> &records,
                                int utcOffsetMinutes = 0);
// The same for records gathered from several journals, without copying them.
JournalSummary SummariseJournal(std::vector<const JournalRecord *> records,
                                int utcOffsetMinutes = 0);

} // namespace zorbly
