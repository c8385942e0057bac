#pragma once
// The play journal: what a child did, one event a line, appended as it
// happens. Each line is one JSON object (JSON Lines) with a version number,
// the time in UTC and the event's name, for example
//
//   {"v":1,"t":"2026-12-15T14:20:03.125Z","ev":"click","file":"Zorbly.txt",
//    "book":2,"puzzle":3,"square":"d8","right":false,"piece":"Q"}
//
// (one line in the file). docs/journal.md lists every event and its fields.
//
// The journal sits beside the books and never changes them. A line goes to
// the file in one write as soon as it happens, so a program that is killed
// loses at most the line it was writing; a line cut short like that is
// skipped on reading, and the next line written starts on a line of its own.
// Standard library only, so that the book tool reads journals the same way.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorbly {

inline constexpr int kJournalVersion = 1;

enum class JournalEvent {
    SessionStart, // the program started for this player
    SessionEnd,   // ... and ended
    Shown,        // a puzzle appeared on the board
    Click,        // a square was clicked while a puzzle waited for its answer
    ShowMe,       // Show Me played the answer
    Finished,     // the puzzle's mark was written
    Reset,        // marks set back to open (book 0: every book of the file)
};

// The event's name as written ("session_start", "click", ...).
std::string_view JournalEventName(JournalEvent event);

struct JournalRecord {
    int version = kJournalVersion;
    std::int64_t timeMs = 0; // milliseconds since 1970-01-01 00:00 UTC
    JournalEvent event = JournalEvent::Shown;

    // Which puzzle: every event but the session's.
    std::string file; // the book file's name, e.g. "Zorbly.txt"
    int book = 0;
    int puzzle = 0;

    // Click
    std::string square; // "d8"
    bool right = false;
    std::string piece; // what stood there: "Q", "n", "" for an empty square

    // Finished
    std::string mark; // the mark written: " " solved, "X" open
    int tries = 0;    // clicks it took, the right one included
    int misses = 0;
    bool showedMe = false;
    double seconds = 0;
    // What the grade compared, from the same counts: the share of right
    // clicks in percent and the book's pass grade; -1 when not written (a
    // line from an older program).
    int percent = -1;
    double grade = -1;
    std::string kind; // the kind of mate (MateKindId), empty when none

    // SessionStart
    std::string player;  // the child's name, empty for the default player
    std::string machine; // the computer's name
    std::string account; // the account, for the player with no child added

    bool operator==(const JournalRecord &) const = default;
};

// The whole line for record, ending in "\n". Only the fields its event has
// are written.
std::string FormatJournalLine(const JournalRecord &record);

enum class JournalLineFault {
    None,
    NotJson,       // not one JSON object
    NewerVersion,  // written by a newer program
    MissingFields, // an event without the fields it needs, or with wrong kinds
    UnknownEvent,  // an event this program does not know
};

struct ParsedJournalLine {
    std::optional<JournalRecord> record;
    JournalLineFault fault = JournalLineFault::None;
};

// Reads one line (without its line end). Unknown fields are ignored, so that
// an older program reads what a newer one adds within the same version.
ParsedJournalLine ParseJournalLine(std::string_view line);

// "2026-12-15T14:20:03.125Z" and back; nullopt for anything else.
std::string FormatUtcTime(std::int64_t timeMs);
std::optional<std::int64_t> ParseUtcTime(std::string_view text);

struct JournalContents {
    bool opened = false;
    std::vector<JournalRecord> records; // in file order
    int notJson = 0;
    int newerVersion = 0;
    int missingFields = 0;
    int unknownEvent = 0;
    int cutShort = 0; // a last line without its line end: a write cut off
    // Why the file was not read (opened = false): no file, not a regular
    // file, larger than kLargestJournalBytes, a read error. Empty when read.
    std::string problem;
    bool missing = false; // there is no journal yet (not a problem)

    int skipped() const { return notJson + newerVersion + missingFields + unknownEvent + cutShort; }
};

// No child's journal comes near this (a year of daily play is a few MB); a
// larger one is refused, so that a report never takes the computer's memory.
inline constexpr std::uintmax_t kLargestJournalBytes = 32u * 1024 * 1024;

JournalContents ParseJournal(std::string_view text);
// Reads a journal a block at a time (the file's text is never held whole),
// opened without blocking and only when it is a regular file, no symbolic
// link, of at most kLargestJournalBytes.
JournalContents ReadJournal(const std::string &path);

// Appends lines to one journal file. Never throws and never waits on
// anything but the write itself: a journal that cannot be written (a full
// disk, a read-only folder) loses lines, never the child's play.
class JournalWriter {
public:
    explicit JournalWriter(std::string path);
    ~JournalWriter();
    JournalWriter(const JournalWriter &) = delete;
    JournalWriter &operator=(const JournalWriter &) = delete;

    // Writes the line at once (one write to the end of the file; the file is
    // opened on first use, without blocking and only when it is a regular
    // file and no symbolic link, and made if missing). False when it could not.
    bool Append(const JournalRecord &record);

    const std::string &path() const { return m_path; }

private:
    bool Open();

    std::string m_path;
    int m_fd = -1;
    bool m_startOnNewLine = false; // the file ends in a line cut short
};

} // namespace zorbly
