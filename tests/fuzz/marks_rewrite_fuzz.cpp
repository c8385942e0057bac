// The marks reader and the rewrites that follow it. The input is a book file;
// the puzzle to mark and the new mark are picked from the input itself. After
// each rewrite the file must hold every record it held before, in order, with
// only the mark character changed, in the program's own 648-character CR LF
// lines, and must read back as the records kept in memory. A book whose
// reader lost its place is never written at all.
#include "books/book_file.h"
#include "books/puzzle_book.h"
#include "core/text.h"
#include "fuzz_support.h"
#include "play/window_profile.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace zorbly::fuzz {
namespace {

std::string firstFields(const BookRecord &r) {
    return PadCell(r.BookId, kBookIdWidth) + PadCell(r.PuzzleId, kPuzzleIdWidth) +
           PadCell(r.BoardText, kBoardTextWidth) + PadCell(r.MoveText, kMoveTextWidth);
}

// A record number as SaveScoreToFile takes it, or 0 when it is not a whole
// int (such a record can never be the one saved).
int wholeNumber(double value) {
    if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(value);
}

// The file must be the grade line and then exactly the given records, each
// with the given mark character.
void checkFile(const fs::path &file, const std::string &grade,
               const std::vector<BookRecord> &records, const std::vector<char> &marks) {
    const std::string content = readFile(file);
    const std::size_t lineSize = kWrittenLineChars + 2;
    FUZZ_CHECK(content.size() == grade.size() + 2 + records.size() * lineSize);
    FUZZ_CHECK(content.compare(0, grade.size(), grade) == 0);
    FUZZ_CHECK(content.compare(grade.size(), 2, "\r\n") == 0);
    std::size_t at = grade.size() + 2;
    for (std::size_t i = 0; i < records.size(); ++i, at += lineSize) {
        const std::string_view line(content.data() + at, lineSize);
        FUZZ_CHECK(line.substr(0, kRecordChars - 1) == firstFields(records[i]));
        FUZZ_CHECK(line[kRecordChars - 1] == marks[i]);
        FUZZ_CHECK(line.substr(kRecordChars, kWrittenLineChars - kRecordChars) ==
                   std::string(kWrittenLineChars - kRecordChars, ' '));
        FUZZ_CHECK(line.substr(kWrittenLineChars) == "\r\n");
    }

    const ParsedBook back = ParseBookText(content, file.filename().string());
    FUZZ_CHECK(back.gradeLine == grade);
    FUZZ_CHECK(back.records.size() == records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        FUZZ_CHECK(firstFields(back.records[i]) == firstFields(records[i]));
        FUZZ_CHECK(back.records[i].Mark == PadCell(std::string(1, marks[i]), kMarkCellWidth));
    }
}

// A write refused because the reader lost its place in the book.
bool lostItsPlace(const WriteResult &result) {
    return !result.ok && result.error.find("is shorter than a puzzle line") != std::string::npos;
}

std::vector<char> marksOf(const std::vector<BookRecord> &records) {
    std::vector<char> marks;
    for (const BookRecord &r : records)
        marks.push_back(r.Mark.empty() ? ' ' : r.Mark[0]);
    return marks;
}

void run(std::string_view text) {
    const std::uint64_t h = hashOf(text);
    const bool hub = (h & 1) != 0;
    const fs::path dir = freshFolder("marks");
    PuzzleBook book(hub ? WindowProfile::Hub().book : WindowProfile::Play().book);
    book.folder = dir.string();
    const fs::path file = dir / (book.BookFileStem + ".txt");
    writeFile(file, text);

    book.LoadScores();
    FUZZ_CHECK(book.scoresRead());
    const std::vector<BookRecord> before = book.FileRecords;
    // A book whose reader lost its place (a record ran on into the next
    // line) is never written: a rewrite would lose what the reader skipped.
    const bool lostPlace = ParseBookText(text, file.filename().string()).runOnLine != 0;
    const std::string grade = book.lblGrade;

    // Mostly a puzzle the file has, sometimes one it has not.
    int bookNumber = static_cast<int>((h >> 1) % 7);
    int puzzleIndex = static_cast<int>((h >> 4) % 22);
    if ((h >> 10) % 4 != 0 && !before.empty()) {
        const BookRecord &r = before[(h >> 12) % before.size()];
        bookNumber = wholeNumber(Val(r.BookId));
        puzzleIndex = wholeNumber(Val(r.PuzzleId));
    }
    static const char *const kScores[] = {"X", " ", "", "x", "  X ", "?"};
    const std::string_view score = kScores[(h >> 40) % std::size(kScores)];

    const WriteResult saved = book.SaveScoreToFile(score, bookNumber, puzzleIndex);
    if (lostPlace || lostItsPlace(saved)) {
        FUZZ_CHECK(readFile(file) == text);
        FUZZ_CHECK(!book.ResetMarks().ok);
        FUZZ_CHECK(readFile(file) == text);
        return;
    }
    FUZZ_CHECK(saved.ok);
    std::vector<char> marks = marksOf(before);
    if (hub) {
        // The hub never records a mark: the file is left as it was.
        FUZZ_CHECK(readFile(file) == text);
        FUZZ_CHECK(book.FileRecords == before);
    } else {
        const char newMark = score.empty() ? ' ' : score.front();
        bool marked = false;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (Val(before[i].BookId) == bookNumber && Val(before[i].PuzzleId) == puzzleIndex) {
                marks[i] = newMark;
                marked = true;
            }
        }
        FUZZ_CHECK(book.LastMark == TrimOrBlank(score));
        // A save that finds no record of that puzzle leaves the file alone.
        if (marked)
            checkFile(file, grade, before, marks);
        else
            FUZZ_CHECK(readFile(file) == text);
    }

    const std::string beforeReset = readFile(file);
    const WriteResult reset = book.ResetMarks();
    if (lostItsPlace(reset)) {
        // The reader lost its place when the reset read the book again:
        // nothing is written.
        FUZZ_CHECK(readFile(file) == beforeReset);
        return;
    }
    FUZZ_CHECK(reset.ok);
    checkFile(file, hub ? std::string() : grade, before, std::vector<char>(before.size(), 'x'));

    // The next load sees what was written.
    book.LoadScores();
    FUZZ_CHECK(book.FileRecords.size() == before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        FUZZ_CHECK(firstFields(book.FileRecords[i]) == firstFields(before[i]));
    FUZZ_CHECK(marksOf(book.FileRecords) == std::vector<char>(before.size(), 'x'));

    // Nothing but the book is left in the folder.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto &e : fs::directory_iterator(dir))
        ++entries;
    FUZZ_CHECK(entries == 1);
}

} // namespace
} // namespace zorbly::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    zorbly::fuzz::run(std::string_view(reinterpret_cast<const char *>(data), size));
    return 0;
}
