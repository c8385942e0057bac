/*
 * Turns the events of play into journal records and appends them through m_writer. They are built
 * by record(), which stamps the time from m_now and, except for the session's start and end, the
 * book file. Construction writes the session's start and destruction its end, so the object's
 * lifetime spans the session. Shown has to come before Finished for a puzzle, since the solving
 * time is counted from m_shownAt.
 */
#include "play/play_recorder.h"

#include "journal/class_folder.h"

#include <cctype>
#include <chrono>

namespace zorbly {

std::int64_t SystemTimeMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Gives lower-case board codes as capitals and upper-case ones as small letters: 'k' becomes "N",
// 'K' becomes "n". A code that is no piece gives an empty text.
std::string ChessLetter(char code) {
    // The board's codes: White in lower case, Black in upper case; c is the
    // king, k the knight.
    char letter = 0;
    switch (std::tolower(static_cast<unsigned char>(code))) {
    case 'c':
        letter = 'K';
        break;
    case 'k':
        letter = 'N';
        break;
    case 'q':
    case 'r':
    case 'b':
    case 'p':
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(code)));
        break;
    default:
        return {};
    }
    const bool white = std::islower(static_cast<unsigned char>(code)) != 0;
    return std::string(
        1, white ? letter : static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
}

JournalRecorder::JournalRecorder(std::string journalPath, std::string bookFile, std::string player,
                                 std::string machine, std::function<std::int64_t()> now)
    : m_writer(std::move(journalPath)), m_bookFile(std::move(bookFile)), m_now(std::move(now)) {
    // record() calls m_now, which the initializer list has already set.
    JournalRecord start = record(JournalEvent::SessionStart, 0, 0);
    // The player with no child added is told apart by the account.
    if (player.empty())
        start.account = AccountName();
    start.player = std::move(player);
    start.machine = std::move(machine);
    m_writer.Append(start);
}

JournalRecorder::~JournalRecorder() {
    m_writer.Append(record(JournalEvent::SessionEnd, 0, 0));
}

// For session events file, book and puzzle keep their defaults, so the zeros passed there are not
// used.
JournalRecord JournalRecorder::record(JournalEvent event, int book, int puzzle) const {
    JournalRecord r;
    r.timeMs = m_now();
    r.event = event;
    if (event != JournalEvent::SessionStart && event != JournalEvent::SessionEnd) {
        r.file = m_bookFile;
        r.book = book;
        r.puzzle = puzzle;
    }
    return r;
}

void JournalRecorder::Shown(int book, int puzzle) {
    const JournalRecord r = record(JournalEvent::Shown, book, puzzle);
    m_shownAt = r.timeMs;
    m_writer.Append(r);
}

void JournalRecorder::Clicked(int book, int puzzle, const std::string &square, char piece,
                              bool right) {
    JournalRecord r = record(JournalEvent::Click, book, puzzle);
    r.square = square;
    r.right = right;
    r.piece = ChessLetter(piece);
    m_writer.Append(r);
}

void JournalRecorder::ShowMe(int book, int puzzle) {
    m_writer.Append(record(JournalEvent::ShowMe, book, puzzle));
}

void JournalRecorder::Finished(int book, int puzzle, const FinishedPuzzle &finished) {
    JournalRecord r = record(JournalEvent::Finished, book, puzzle);
    r.mark = std::string(1, finished.mark);
    r.tries = finished.tries;
    r.misses = finished.misses;
    r.showedMe = finished.showedMe;
    r.percent = finished.percent;
    r.grade = finished.grade;
    r.kind = finished.kind;
    // Shown at 10000 ms and finished at 12500 ms gives 2.5 seconds; a clock set back in between
    // gives 0, not a negative time.
    r.seconds = m_shownAt > 0 && r.timeMs >= m_shownAt
                    ? static_cast<double>(r.timeMs - m_shownAt) / 1000.0
                    : 0;
    m_writer.Append(r);
    // Called last, once the record has been handed to the writer.
    if (afterFinished)
        afterFinished();
}

void JournalRecorder::Reset() {
    m_writer.Append(record(JournalEvent::Reset, 0, 0));
}

} // namespace zorbly
