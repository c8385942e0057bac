#pragma once
// The book side of one puzzle window: the loaded book (`BookRecords`), every
// record of the file with its mark (`FileRecords`), the table of marks and
// the writers that record progress. Both puzzle windows use this class; what
// differs between them is in BookProfile.
#include "books/book_file.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zorbly {

// The values for the hub and the play window stand side by side with every
// other difference of the two windows in play/window_profile.cpp
// (WindowProfile::Hub().book, WindowProfile::Play().book).
struct BookProfile {
    std::string stem;         // the file's name without ".txt": "boards" (hub), "Zorbly" (play)
    bool gradeIsCaption;      // line 1 becomes lblGrade (play) or is discarded (hub)
    int puzzlesPerBook;       // 10 (play) or 20 (hub): the range of PuzzleMarks
    bool recordsMarks;        // SaveScoreToFile writes (play) or returns at once (hub)
    bool resetKeepsGradeLine; // the reset writes lblGrade (play) or an empty line (hub)
};

inline constexpr int kBookRecordsCapacity = 300; // BookRecords 0..300, filled from 1
inline constexpr int kFileRecordsLimit = 301;    // records the mark table expects at most
inline constexpr int kBooks = 5;

class PuzzleBook {
public:
    explicit PuzzleBook(BookProfile profile);

    const BookProfile &profile() const { return m_profile; }

    // Folder the book file is looked up in; empty means the current folder.
    std::string folder;

    // Loader -------------------------------------------------------------
    std::string BookFileStem;
    std::string BookFilePath; // folder + trimmed stem + ".txt"
    std::array<BookRecord, kBookRecordsCapacity + 1> BookRecords{};
    int BookRecordEnd = 1;        // one past the last stored record
    std::string lblGrade = "100"; // the grade caption (play window)

    // Sets every entry 0 to 300 of BookRecords to blanks.
    void ClearSQLArrays();

    // Stores the records of book BookToLoad (compared by numeric value) in
    // BookRecords from index 1. Play window: line 1 becomes lblGrade.
    // Returns the problems found (file missing, short last record, more than
    // 300 records of the book, ...); the caller shows them.
    std::vector<BookProblem> LoadBookArray(std::string_view GameToLoad,
                                           std::string_view BookToLoad);

    // Marks --------------------------------------------------------------
    std::vector<BookRecord> FileRecords; // every record of the file, in order
    int FileRecordCount = 0;             // FileRecords.size(), kept for callers
    // PuzzleMarks[book][puzzle], books 0..5, puzzles 0..20 (the play window
    // uses 0..10). Cells start as the empty text.
    std::array<std::array<std::string, 21>, kBooks + 1> PuzzleMarks{};
    std::string LastMark;

    // Reads every record and its mark. Sets "0" for books 1-5 x puzzles 1-10
    // first (the hub's 11-20 keep their values); a later record with the same
    // numbers overrides an earlier one. Records whose numbers fall outside
    // the table are kept in FileRecords (and written back) but placed nowhere.
    std::vector<BookProblem> LoadScores();

    // The five rows of the progress grid, books 1 to 5:
    // " 1\tx\tX\t \t0\t0\t0\t0\t0\t0\t0\t".
    std::array<std::string, kBooks> GridRows() const;

    // Records NewScore for (BookNumber, PuzzleIndex) in the file as it is
    // now: under the book's lock the file is read again, the records with
    // those numbers and the content read at the last load get the mark, and
    // everything else in the file stays as it is (other copies' marks, new
    // puzzles). A record no longer there is not marked. A save that cannot
    // get the lock in time is kept and tried again with the next one.
    // Hub: returns at once. Refused (ok = false, nothing written) when the
    // last LoadScores could not read the file, so that a failed read can
    // never turn into an emptied book, and when the reader lost its place in
    // it (a short line in the middle), so that no puzzle is written away.
    WriteResult SaveScoreToFile(std::string_view NewScore, int BookNumber, int PuzzleIndex);

    // Every mark of the file as it is now becomes "x" (in memory too).
    WriteResult ResetMarks();
    // The same for the records of one book (compared by numeric value): the
    // other books' marks and the grade line stay as they are in the file.
    WriteResult ResetBookMarks(int BookNumber);

    // True when the last LoadScores read the file.
    bool scoresRead() const { return m_scoresRead; }

    // Set when the book may only be read (an installed copy, with no folder of
    // the user's own): every save is refused with this sentence.
    std::string readOnlyReason;

    // How long a save waits for another writer's lock before it gives up
    // (the mark is then tried again with the next save).
    double lockWaitSeconds = 2.0;

    // The sentence for a book whose reader lost its place at line.
    static std::string RunOnText(const std::string &fileName, int line);

private:
    // A mark change waiting to be saved: for the records of the book and
    // puzzle numbers and the content held in records, or every record (reset).
    struct PendingChange {
        bool reset = false;
        int resetBook = 0; // with reset: only this book's records, 0 for all
        std::vector<BookRecord> records;
        char mark = ' ';
        std::string gradeLine; // reset: the grade line to write
    };
    WriteResult savePending();
    std::vector<BookProblem> tellProblems(ParsedBook &book);

    std::string bookPath() const;
    WriteResult refusal() const;
    std::string fileNameOfBook() const;
    static void setMark(BookRecord &record, char mark);

    BookProfile m_profile;
    bool m_scoresRead = false;
    int m_runOnLine = 0; // the last read found the reader losing its place here
    std::vector<PendingChange> m_pending;
};

} // namespace zorbly
