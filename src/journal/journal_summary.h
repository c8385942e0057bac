#pragma once
// What a grown-up wants to know from a child's journal: how each puzzle
// went, how long the child played on each day, and which puzzles were
// hardest. Both the report window and the book tool's class report are drawn
// from this one summary.
#include "journal/journal.h"

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zorbly {

struct PuzzleKey {
    std::string file; // "Zorbly.txt"
    int book = 0;
    int puzzle = 0;

    auto operator<=>(const PuzzleKey &) const = default;
};

// How a puzzle was solved, the last time its mark was set to solved.
enum class PuzzleOutcome {
    FirstTry,   // the right piece at the first click
    WithMisses, // found after one or more wrong clicks, and graded solved
    WithShowMe, // Show Me was used
};

// Where a puzzle counts in a book's figures: its mark says solved or open,
// and a solved one counts by how the journal says it was solved.
enum class PuzzleStanding {
    FirstTry,
    WithMisses,
    WithShowMe,
    SolvedUnrecorded, // solved, and the journal does not say how (lines lost, an older copy)
    Open,             // not solved: new, or kept open ("X") by its grade
};

struct PuzzleEffort {
    int timesShown = 0;
    int timesFinished = 0;
    int clicks = 0;
    int misses = 0;  // over every time it was played
    int showMes = 0; // ...
    double seconds = 0;
    // The mark as the journal last left it: solved by a finish whose mark
    // was " ", open again after a finish that kept it open ("X") or a reset.
    bool solved = false;
    // How it was solved the last time it was (a reset does not change
    // that); unset when it never was.
    std::optional<PuzzleOutcome> solvedHow;
    std::string kind; // the kind of mate its lines name ("queen"), empty when none did
    std::vector<std::string> missedSquares; // every square wrongly clicked, in order
    std::vector<std::string> missedPieces;  // what stood there, beside each square
    std::int64_t lastTimeMs = 0;

    bool finished() const { return timesFinished > 0; }
};

// The standing of a puzzle whose book mark says solved or not; effort is
// null for a puzzle the journal never names.
PuzzleStanding StandingOf(bool markSolved, const PuzzleEffort *effort);

struct DayFigures {
    int day = 0;              // days since 1970-01-01 in the player's own time
    double secondsPlayed = 0; // the time between events, each gap counted up to kLongestPause
    int puzzlesSolved = 0;    // finishes that left the puzzle solved
};

// A book's puzzles by standing; every puzzle counted is in exactly one.
struct BookFigures {
    int firstTry = 0;
    int withMisses = 0;
    int withShowMe = 0;
    int solvedUnrecorded = 0;
    int open = 0;

    void Add(PuzzleStanding standing);
    int solved() const { return firstTry + withMisses + withShowMe + solvedUnrecorded; }
    int total() const { return solved() + open; }
};

// A child who leaves the board for longer than this has stopped playing.
inline constexpr double kLongestPauseSeconds = 120;

struct JournalSummary {
    std::map<PuzzleKey, PuzzleEffort> puzzles;
    std::vector<DayFigures> days; // the days played, in order
    int sessions = 0;
    std::int64_t firstTimeMs = 0;
    std::int64_t lastTimeMs = 0;

    // Per (file, book): the puzzles the journal names, each where the
    // journal's own marks put it (open when never solved).
    std::map<std::pair<std::string, int>, BookFigures> Books() const;
    // Puzzles solved over every day: the sum of the days' figures.
    int PuzzlesSolved() const;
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
