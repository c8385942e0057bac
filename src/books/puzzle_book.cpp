/*
 * Keeps one puzzle window's view of its book file and carries mark changes back to it. One load
 * fills the numbered slots for a single book; the other takes in the whole file and its mark
 * table, and has to succeed before any mark can be saved. Mark changes are applied to the records
 * in memory, queued, and then replayed onto a fresh parse of the file under its lock, so what
 * other writers did in between survives. A busy file leaves the queue standing for the next save,
 * while every other outcome empties it.
 */
#include "books/puzzle_book.h"

#include "core/text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

namespace zorbly {

namespace {

constexpr int kMarkedPuzzles = 10; // the grid and the loader's reset cover puzzles 1 to 10

// Used in messages only: the fields are padded to their cell width, so the blanks are trimmed off
// and a field of nothing but blanks is named as such.
std::string numberText(std::string_view field) {
    std::string t = Trim(field);
    return t.empty() ? std::string("(blank)") : t;
}

// The table index of a record number, or -1 when the table has no place for it.
int tableIndex(double value, int last) {
    // The whole-number test comes first, so 2.5 gives -1 instead of being cut down to 2; a NaN
    // fails it too. With last = 5, the values 0 and 5 are accepted and 6 is not.
    if (value != std::floor(value) || value < 0 || value > last)
        return -1;
    return static_cast<int>(value);
}

} // namespace

// BookFileStem is declared before m_profile in the class, so the stem is copied out before profile
// is moved from. Swapping the two declarations would break that.
PuzzleBook::PuzzleBook(BookProfile profile)
    : BookFileStem(profile.stem), m_profile(std::move(profile)) {}

std::string PuzzleBook::bookPath() const {
    std::string name = Trim(BookFileStem) + ".txt";
    if (folder.empty())
        return name;
    return (std::filesystem::path(folder) / name).string();
}

// BookRecordEnd is not touched here. LoadBookArray does not clear the array either, so slots at or
// past BookRecordEnd can still hold records of an earlier, longer book until this is called.
void PuzzleBook::ClearSQLArrays() {
    BookRecords.fill(BookRecord{});
}

std::vector<BookProblem> PuzzleBook::LoadBookArray(std::string_view GameToLoad,
                                                   std::string_view BookToLoad) {
    // Callers pass BookFileStem; the name is always built from the window's
    // own stem, so a stray argument cannot point the window at another book.
    (void)GameToLoad;
    // Set before the read, so that a file that cannot be opened leaves the book with no records,
    // not with the count of the previous one.
    BookRecordEnd = 1;
    BookFilePath = bookPath();
    ParsedBook book = ReadBookFile(BookFilePath);
    std::vector<BookProblem> problems = tellProblems(book);
    if (!book.opened)
        return problems;
    if (m_profile.gradeIsCaption && book.hasGradeLine)
        lblGrade = book.gradeLine;

    const double wanted = Val(BookToLoad);
    int extra = 0;
    int firstExtraLine = 0;
    for (std::size_t i = 0; i < book.records.size(); ++i) {
        const BookRecord &record = book.records[i];
        if (Val(record.BookId) != wanted)
            continue;
        // Index 300 is the last slot. A book of 305 puzzles stops storing with BookRecordEnd at
        // 301 and counts 5 extra, which the message adds back to 305; the line reported is that of
        // the 301st puzzle.
        if (BookRecordEnd > kBookRecordsCapacity) {
            if (extra++ == 0)
                firstExtraLine = book.recordLines[i];
            continue;
        }
        BookRecords[static_cast<std::size_t>(BookRecordEnd)] = record;
        ++BookRecordEnd;
    }
    if (extra > 0) {
        problems.push_back({fileNameOfBook(), firstExtraLine,
                            "book " + numberText(BookToLoad) + " has " +
                                std::to_string(kBookRecordsCapacity + extra) +
                                " puzzles; only the first " + std::to_string(kBookRecordsCapacity) +
                                " can be used."});
    }
    return problems;
}

std::vector<BookProblem> PuzzleBook::LoadScores() {
    if (BookFilePath.empty())
        BookFilePath = bookPath();
    ParsedBook book = ReadBookFile(BookFilePath);
    std::vector<BookProblem> problems = tellProblems(book);
    // This flag is the gate for all the save methods. A failed read also empties FileRecords
    // below, and the gate keeps that empty list from being taken for the book.
    m_scoresRead = book.opened;
    if (m_profile.gradeIsCaption && book.hasGradeLine)
        lblGrade = book.gradeLine;

    for (int b = 1; b <= kBooks; ++b)
        for (int p = 1; p <= kMarkedPuzzles; ++p)
            PuzzleMarks[b][p] = "0";

    // Only the records are moved out; book.recordLines stays and runs parallel to FileRecords, so
    // the same index serves both below.
    FileRecords = std::move(book.records);
    FileRecordCount = static_cast<int>(FileRecords.size());
    if (FileRecordCount > kFileRecordsLimit) {
        problems.push_back({fileNameOfBook(), book.recordLines[kFileRecordsLimit],
                            "the file holds " + std::to_string(FileRecordCount) +
                                " puzzles, more than the " + std::to_string(kFileRecordsLimit) +
                                " it is made for; all of them are kept in the file."});
    }

    // Each row of PuzzleMarks has 21 cells, so 20 is the highest index that fits, whatever the
    // profile says.
    const int lastPuzzle = std::min(m_profile.puzzlesPerBook, 20);
    for (std::size_t i = 0; i < FileRecords.size(); ++i) {
        const BookRecord &record = FileRecords[i];
        const int b = tableIndex(Val(record.BookId), kBooks);
        const int p = tableIndex(Val(record.PuzzleId), lastPuzzle);
        if (b < 0 || p < 0) {
            problems.push_back(
                {fileNameOfBook(), book.recordLines[i],
                 "puzzle " + numberText(record.PuzzleId) + " of book " + numberText(record.BookId) +
                     " is outside the progress table (books 0 to " + std::to_string(kBooks) +
                     ", puzzles 0 to " + std::to_string(lastPuzzle) +
                     "); it is kept in the file, but its mark is not shown."});
            continue;
        }
        PuzzleMarks[b][p] = TrimOrBlank(record.Mark);
    }
    return problems;
}

std::array<std::string, kBooks> PuzzleBook::GridRows() const {
    std::array<std::string, kBooks> rows;
    for (int b = 1; b <= kBooks; ++b) {
        std::string row = SignedText(b) + "\t";
        // Every cell is followed by a tab, the last one included, so a row always ends in a tab.
        for (int p = 1; p <= kMarkedPuzzles; ++p)
            row += PuzzleMarks[b][p] + "\t";
        rows[static_cast<std::size_t>(b - 1)] = std::move(row);
    }
    return rows;
}

WriteResult PuzzleBook::SaveScoreToFile(std::string_view NewScore, int BookNumber,
                                        int PuzzleIndex) {
    // A window that records no marks reports success here and leaves LastMark and the queue
    // unchanged.
    if (!m_profile.recordsMarks)
        return {};
    LastMark = TrimOrBlank(NewScore);
    if (!m_scoresRead)
        return refusal();

    BookFilePath = bookPath();
    PendingChange change;
    change.mark = NewScore.empty() ? ' ' : NewScore.front();
    // The numbers are compared by value here, but the copies queued are matched by exact text in
    // savePending. The copy keeps the old mark, which does no harm because the mark is not part of
    // that match.
    for (BookRecord &record : FileRecords) {
        if (Val(record.BookId) == BookNumber && Val(record.PuzzleId) == PuzzleIndex) {
            change.records.push_back(record);
            setMark(record, change.mark);
        }
    }
    if (!change.records.empty())
        m_pending.push_back(std::move(change));
    // Called even when no record matched, since marks left over from an earlier busy save may
    // still be waiting.
    return savePending();
}

WriteResult PuzzleBook::ResetMarks() {
    if (!m_scoresRead)
        return refusal();
    if (BookFilePath.empty())
        BookFilePath = bookPath();
    for (BookRecord &record : FileRecords)
        setMark(record, 'x');
    PendingChange change;
    change.reset = true;
    change.mark = 'x';
    if (m_profile.resetKeepsGradeLine)
        change.gradeLine = lblGrade;
    // A reset covers every mark waiting to be saved.
    m_pending.clear();
    m_pending.push_back(std::move(change));
    return savePending();
}

WriteResult PuzzleBook::ResetBookMarks(int BookNumber) {
    if (!m_scoresRead)
        return refusal();
    if (BookFilePath.empty())
        BookFilePath = bookPath();
    for (BookRecord &record : FileRecords)
        if (Val(record.BookId) == BookNumber)
            setMark(record, 'x');
    PendingChange change;
    change.reset = true;
    change.resetBook = BookNumber;
    change.mark = 'x';
    // Added behind the waiting changes, not in place of them: they may hold marks for other books,
    // and those for this book are overwritten when the queue is replayed in order.
    m_pending.push_back(std::move(change));
    return savePending();
}

WriteResult PuzzleBook::savePending() {
    if (m_pending.empty())
        return {};
    if (!readOnlyReason.empty()) {
        m_pending.clear();
        return {false, false, readOnlyReason};
    }
    // Known from the last read, so the file is not opened again. Later saves keep being refused
    // until a load finds the file in order and sets m_runOnLine back to 0.
    if (m_runOnLine > 0) {
        m_pending.clear();
        return {false, false, RunOnText(fileNameOfBook(), m_runOnLine)};
    }
    bool resetKeepsGrade = m_profile.resetKeepsGradeLine;
    // The function passed here runs while UpdateBookFile holds the lock, and works from the
    // content it is handed, never from FileRecords.
    WriteResult result = UpdateBookFile(
        BookFilePath,
        [&](std::string_view current, bool exists,
            std::string &error) -> std::optional<std::string> {
            if (!exists) {
                error = "the book file is no longer there.";
                return std::nullopt;
            }
            ParsedBook now = ParseBookText(current, fileNameOfBook());
            if (now.runOnLine > 0) {
                // This is how the function tells the code after the call that the file has lost
                // its line structure; returning nothing leaves the file unwritten.
                m_runOnLine = now.runOnLine;
                error = "";
                return std::nullopt;
            }
            // Taken from the file, not from lblGrade, so a grade line changed since the last load
            // is kept.
            std::string grade = now.gradeLine;
            // The order of the queue matters: if a puzzle was marked x while the file was busy and
            // X afterwards, X is applied last and is what gets written.
            for (const PendingChange &change : m_pending) {
                if (change.reset && change.resetBook != 0) {
                    for (BookRecord &record : now.records)
                        if (Val(record.BookId) == change.resetBook)
                            setMark(record, change.mark);
                    continue;
                }
                if (change.reset) {
                    for (BookRecord &record : now.records)
                        setMark(record, change.mark);
                    if (!resetKeepsGrade)
                        grade.clear();
                    continue;
                }
                // The same puzzle: its numbers and its content as read.
                for (BookRecord &record : now.records) {
                    for (const BookRecord &meant : change.records) {
                        if (record.BookId == meant.BookId && record.PuzzleId == meant.PuzzleId &&
                            record.BoardText == meant.BoardText &&
                            record.MoveText == meant.MoveText) {
                            setMark(record, change.mark);
                            break;
                        }
                    }
                }
            }
            // In a file already in the written form only mark bytes can differ now, unless the
            // grade line was cleared, so the sizes agree and the bytes are changed in place. A
            // file with shorter record lines is rewritten whole, with full mark cells.
            return FormatBook(grade, now.records);
        },
        lockWaitSeconds);
    // Has to be tested before the result is used, because the function gave no reason of its own
    // for declining.
    if (m_runOnLine > 0) {
        m_pending.clear();
        return {false, false, RunOnText(fileNameOfBook(), m_runOnLine)};
    }
    // Returning here skips the clearing of m_pending below, which is what makes the retry
    // possible.
    if (result.busy) {
        result.error = "Could not save your progress in " + fileNameOfBook() +
                       " just now: another copy of the program or the book tool is using it. "
                       "It will be tried again at the next mark.";
        return result;
    }
    // FileRecords stays what was read at the last load, marks applied: the
    // next save looks for the puzzles as the child was given them.
    m_pending.clear();
    return result;
}

std::string PuzzleBook::RunOnText(const std::string &fileName, int line) {
    return fileName + ", line " + std::to_string(line) +
           " is shorter than a puzzle line; to keep every puzzle safe, progress will not be "
           "saved in this book until it is mended. `zorbly-book check` shows where.";
}

std::vector<BookProblem> PuzzleBook::tellProblems(ParsedBook &book) {
    m_runOnLine = book.runOnLine;
    std::vector<BookProblem> problems;
    for (BookProblem &problem : book.problems) {
        if (book.runOnLine > 0 && problem.runOn) {
            // One sentence for them all, where the first was.
            if (problem.line == book.runOnLine)
                problems.push_back({"", 0, RunOnText(fileNameOfBook(), book.runOnLine)});
            else if (problem.line > book.runOnLine)
                continue;
            else
                problems.push_back(std::move(problem));
            continue;
        }
        problems.push_back(std::move(problem));
    }
    return problems;
}

WriteResult PuzzleBook::refusal() const {
    return {false, false,
            "Could not save your progress in " + fileNameOfBook() +
                ": the book file could not be read, so it was left as it was."};
}

std::string PuzzleBook::fileNameOfBook() const {
    // The conditional yields a temporary string in both cases, and binding it to a const reference
    // keeps it alive to the end of the function.
    const std::string &path = BookFilePath.empty() ? bookPath() : BookFilePath;
    return std::filesystem::path(path).filename().string();
}

void PuzzleBook::setMark(BookRecord &record, char mark) {
    // Writing to index 0 needs at least one character. Only that first one changes, so the blanks
    // after it keep the cell at its full width.
    if (record.Mark.empty())
        record.Mark = std::string(kMarkCellWidth, ' ');
    record.Mark[0] = mark;
}

} // namespace zorbly
