/*
 * Runs PuzzleBook against small book files: loading one book into BookRecords, loading the marks
 * of all books into PuzzleMarks and FileRecords, and writing marks back. PlayBook and HubBook
 * prepare a book object on a TempFolder, usually with a fixture copied in under the name that
 * object looks for. A save or reset needs a successful LoadScores first, so those tests load,
 * change a mark and then compare the file's lines with the fixture. Ids are matched by numeric
 * value throughout, while their text has to survive a rewrite unchanged.
 */
#include "books/puzzle_book.h"

#include "book_test_support.h"
#include "core/moves.h"
#include "play/window_profile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zorbly {
namespace {

using namespace zorbly::testing;

// Records of tests/data/books/two-books/Zorbly.txt (grade line 80), by line:
//   2: "1"            1  x  (648 characters)     6: ""   1  x  (book 0)
//   3: "          2"  1  X                       7: "1"  3  blank
//   4: "1"  "          2" X                      8: "2"  3  x  (648, three moves)
//   5: "2.0"          2  blank (648)
PuzzleBook PlayBook(const TempFolder &dir, const std::string &fixture) {
    // An empty fixture name copies nothing. Tests use that for a missing file, for a file they
    // wrote themselves, and for a second book object on a folder already in use.
    if (!fixture.empty())
        dir.copy(fixture, WindowProfile::Play().book.stem + ".txt");
    PuzzleBook book(WindowProfile::Play().book);
    // Only the folder is replaced. The file stem stays that of the profile, which is why the copy
    // above is named after the same stem.
    book.folder = dir.str();
    return book;
}

// Does the same with the hub's profile, whose file is boards.txt. A fixture with another name is
// renamed by the copy.
PuzzleBook HubBook(const TempFolder &dir, const std::string &fixture) {
    if (!fixture.empty())
        dir.copy(fixture, WindowProfile::Hub().book.stem + ".txt");
    PuzzleBook book(WindowProfile::Hub().book);
    book.folder = dir.str();
    return book;
}

// Turns problems into their full texts, with file name and line, so that a whole list can be
// compared at once.
std::vector<std::string> Texts(const std::vector<BookProblem> &problems) {
    std::vector<std::string> texts;
    for (const auto &p : problems)
        texts.push_back(p.text());
    return texts;
}

// bookId is the id text as the file has it, without padding. The puzzle is held as a number
// because the fixture writes some puzzle ids with leading blanks.
struct Stored {
    const char *bookId;
    int puzzle;
    char mark;
};

// stored lists the expected records in file order; the first of them belongs at index 1.
struct WantedBookCase {
    const char *bookToLoad;
    std::vector<Stored> stored;
};

TEST(LoadBookArray, StoresTheWantedBookFromIndexOne) {
    // Book 2 is found under three spellings: blanks before the 2, "2.0" and "2". The wanted id may
    // have a leading blank or not. An empty id has the value 0, so it belongs to book 0, and a
    // book without records is no problem.
    const WantedBookCase cases[] = {
        {" 2", {{"          2", 1, 'X'}, {"2.0", 2, ' '}, {"2", 3, 'x'}}},
        {"2", {{"          2", 1, 'X'}, {"2.0", 2, ' '}, {"2", 3, 'x'}}},
        {" 1", {{"1", 1, 'x'}, {"1", 2, 'X'}, {"1", 3, ' '}}},
        {" 0", {{"", 1, 'x'}}},
        {" 3", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bookToLoad);
        TempFolder dir;
        PuzzleBook book = PlayBook(dir, "two-books/Zorbly.txt");
        book.ClearSQLArrays();
        EXPECT_TRUE(book.LoadBookArray(book.BookFileStem, c.bookToLoad).empty());
        EXPECT_EQ(book.BookFilePath, (dir.path() / "Zorbly.txt").string());
        EXPECT_EQ(book.lblGrade, "80");
        // BookRecordEnd is the index after the last stored record: 4 for three records and 1 for
        // none.
        ASSERT_EQ(book.BookRecordEnd, static_cast<int>(c.stored.size()) + 1);
        // Index 0 is not used for a record, and the slot after the last one must still be empty,
        // so a loop that starts at 1 finds where the book ends.
        EXPECT_EQ(book.BookRecords[0], BookRecord{});
        EXPECT_EQ(book.BookRecords[c.stored.size() + 1], BookRecord{});
        for (std::size_t i = 0; i < c.stored.size(); ++i) {
            const BookRecord &r = book.BookRecords[i + 1];
            EXPECT_EQ(r.BookId, PadCell(c.stored[i].bookId, kBookIdWidth));
            EXPECT_EQ(Val(r.PuzzleId), c.stored[i].puzzle);
            EXPECT_EQ(r.BoardText, kStartBoard);
            EXPECT_EQ(r.Mark, PadCell(std::string(1, c.stored[i].mark), kMarkCellWidth));
        }
    }
}

TEST(LoadBookArray, ThreeMovesThenBlanksFillTheFirstThreeSlots) {
    TempFolder dir;
    PuzzleBook book = PlayBook(dir, "two-books/Zorbly.txt");
    // The third record of book 2 is the fixture's line with three moves, which lands at index 3.
    book.LoadBookArray(book.BookFileStem, " 2");
    ASSERT_EQ(book.BookRecordEnd, 4);
    MoveList moves;
    // A move takes five characters, four digits and a blank, so "2122 7776 1213 " fills slots 1 to
    // 3. The blank rest of the cell gives slots of five blanks, not empty strings.
    FillMoveList(moves, book.BookRecords[3].MoveText);
    EXPECT_EQ(moves[1], "2122 ");
    EXPECT_EQ(moves[2], "7776 ");
    EXPECT_EQ(moves[3], "1213 ");
    for (int i = 4; i <= kFilledMoveSlots; ++i)
        EXPECT_EQ(moves[i], "     ") << i;
}

TEST(LoadBookArray, PathUsesTheTrimmedStem) {
    TempFolder dir;
    PuzzleBook book = PlayBook(dir, "two-books/Zorbly.txt");
    book.BookFileStem = "  Zorbly ";
    // The extra slash may end up doubled in BookFilePath. The check below therefore compares
    // fs::path values, for which repeated separators are equal, and not strings.
    book.folder = dir.str() + "/";
    EXPECT_TRUE(book.LoadBookArray(book.BookFileStem, " 1").empty());
    EXPECT_EQ(book.BookRecordEnd, 4);
    EXPECT_EQ(fs::path(book.BookFilePath), dir.path() / "Zorbly.txt");
}

// A file with just a grade line is a valid book without puzzles: no problem is reported and
// BookRecordEnd is 1. The play book takes its grade from the file, while the hub keeps 100.
TEST(LoadBookArray, GradeLineOnlyFile) {
    TempFolder dir;
    PuzzleBook play = PlayBook(dir, "only-grade/Zorbly.txt");
    EXPECT_TRUE(play.LoadBookArray(play.BookFileStem, " 1").empty());
    EXPECT_EQ(play.BookRecordEnd, 1);
    EXPECT_EQ(play.lblGrade, "80");

    PuzzleBook hub = HubBook(dir, "only-grade/Zorbly.txt");
    EXPECT_TRUE(hub.LoadBookArray(hub.BookFileStem, " 1").empty());
    EXPECT_EQ(hub.BookRecordEnd, 1);
    EXPECT_EQ(hub.lblGrade, "100"); // the hub reads line 1 and ignores it
}

// problem holds the start of the expected text, not necessarily all of it. recordEnd has the same
// meaning as BookRecordEnd.
struct FileProblemCase {
    const char *fixture; // empty: no file at all
    int recordEnd;
    const char *grade;
    std::string problem;
};

TEST(LoadBookArray, FileProblemsAreReportedNotFatal) {
    // Without a usable first line the grade is 100. The cut-short record still counts, so that
    // file gives two records and an end index of 3.
    const FileProblemCase cases[] = {
        {"", 1, "100", "Zorbly.txt: could not open the book file"},
        {"empty/Zorbly.txt", 1, "100",
         "Zorbly.txt: the file is empty; it has neither a grade line nor any puzzles."},
        {"cut-short/Zorbly.txt", 3, "80",
         "Zorbly.txt, line 3: the last puzzle is cut short (312 of 599 characters)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        TempFolder dir;
        PuzzleBook book = PlayBook(dir, c.fixture);
        std::vector<std::string> problems = Texts(book.LoadBookArray(book.BookFileStem, " 1"));
        EXPECT_EQ(book.BookRecordEnd, c.recordEnd);
        EXPECT_EQ(book.lblGrade, c.grade);
        ASSERT_EQ(problems.size(), 1u);
        // Only the start is compared, because the message for a missing file goes on with a full
        // path that differs from run to run.
        EXPECT_EQ(problems[0].substr(0, c.problem.size()), c.problem);
    }
}

TEST(LoadBookArray, KeepsTheFirst300RecordsOfABook) {
    TempFolder dir;
    std::vector<std::string> lines;
    for (int i = 1; i <= 305; ++i) {
        lines.push_back(RecordLine("1", std::to_string(i), "x"));
        if (i == 150)
            lines.push_back(RecordLine("2", "1", "x"));
    }
    WriteAll(dir.path() / "Zorbly.txt", BookText("80", lines));
    PuzzleBook book = PlayBook(dir, "");
    std::vector<std::string> problems = Texts(book.LoadBookArray(book.BookFileStem, " 1"));
    EXPECT_EQ(book.BookRecordEnd, 301);
    EXPECT_EQ(Trim(book.BookRecords[300].PuzzleId), "300");
    EXPECT_EQ(problems, std::vector<std::string>{
                            "Zorbly.txt, line 303: book 1 has 305 puzzles; only the first 300 "
                            "can be used."});
}

TEST(LoadScores, MarksAndGridRowsFromTheFile) {
    TempFolder dir;
    PuzzleBook book = PlayBook(dir, "two-books/Zorbly.txt");
    // Neither this value nor the mark below comes from the file, so the checks can tell what the
    // load overwrites from what it leaves alone.
    book.lblGrade = "55";
    book.PuzzleMarks[0][0] = "Q"; // only a record numbered 0 writes there
    EXPECT_TRUE(book.LoadScores().empty());
    EXPECT_TRUE(book.scoresRead());
    EXPECT_EQ(book.lblGrade, "80");
    EXPECT_EQ(book.FileRecordCount, 7);
    EXPECT_EQ(book.FileRecords.size(), 7u);
    EXPECT_EQ(book.PuzzleMarks[0][0], "Q");
    EXPECT_EQ(book.PuzzleMarks[0][1], "x");

    const std::array<std::string, kBooks> rows = book.GridRows();
    // A row is the book number, right-aligned in two characters, and ten marks, with a tab after
    // each of them. "0" means there is no record for the puzzle, while a blank is the mark of a
    // record that exists. Row index 0 belongs to book 1; book 0 has no row.
    EXPECT_EQ(rows[0], " 1\tx\tX\t \t0\t0\t0\t0\t0\t0\t0\t");
    EXPECT_EQ(rows[1], " 2\tX\t \tx\t0\t0\t0\t0\t0\t0\t0\t");
    for (int b = 3; b <= kBooks; ++b)
        EXPECT_EQ(rows[b - 1], " " + std::to_string(b) + "\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t");
}

TEST(LoadScores, ResetsOldMarksAndLetsLaterRecordsWin) {
    TempFolder dir;
    // The third record spells its ids " 1 " and "1.0", which have the same values as those of the
    // first. Its blank mark must replace the "X", because records are applied in file order.
    WriteAll(dir.path() / "Zorbly.txt",
             BookText("80", {RecordLine("1", "1", "X"), RecordLine("3", "2", "x"),
                             RecordLine(" 1 ", "1.0", " ")}));
    PuzzleBook book = PlayBook(dir, "");
    // No record has these numbers, so the old mark must give way to "0".
    book.PuzzleMarks[4][4] = "X";
    EXPECT_TRUE(book.LoadScores().empty());
    EXPECT_EQ(book.PuzzleMarks[1][1], " ");
    EXPECT_EQ(book.PuzzleMarks[3][2], "x");
    EXPECT_EQ(book.PuzzleMarks[4][4], "0");
}

TEST(LoadScores, HubKeepsPuzzles11To20AndResets1To10) {
    TempFolder dir;
    PuzzleBook hub = HubBook(dir, "hub/boards.txt");
    // None of these three marks comes from the file. Puzzle 5 lies in the range that is reset and
    // must become "0"; puzzles 15 and 18 lie above it and must keep their marks.
    hub.PuzzleMarks[1][5] = "X";
    hub.PuzzleMarks[1][15] = "X";
    hub.PuzzleMarks[3][18] = " ";
    std::vector<std::string> problems = Texts(hub.LoadScores());
    EXPECT_EQ(hub.lblGrade, "100");
    // The count includes puzzle 21, which has no cell in the table but still has to stay in the
    // file.
    EXPECT_EQ(hub.FileRecordCount, 5);
    EXPECT_EQ(hub.PuzzleMarks[1][1], "x");
    EXPECT_EQ(hub.PuzzleMarks[1][5], "0");
    EXPECT_EQ(hub.PuzzleMarks[1][12], "X");
    EXPECT_EQ(hub.PuzzleMarks[1][15], "X");
    EXPECT_EQ(hub.PuzzleMarks[1][20], " ");
    EXPECT_EQ(hub.PuzzleMarks[2][11], "x");
    EXPECT_EQ(hub.PuzzleMarks[3][18], " ");
    // The hub's table goes up to puzzle 20, but a grid row still shows only puzzles 1 to 10, so
    // the mark of puzzle 12 is missing here.
    EXPECT_EQ(hub.GridRows()[0], " 1\tx\t0\t0\t0\t0\t0\t0\t0\t0\t0\t");
    EXPECT_EQ(problems, std::vector<std::string>{
                            "boards.txt, line 6: puzzle 21 of book 1 is outside the progress "
                            "table (books 0 to 5, puzzles 0 to 20); it is kept in the file, "
                            "but its mark is not shown."});
}

// Lines 3 to 6 of the fixture: book 6, puzzle 11, puzzle 2.5 and book -1.
TEST(LoadScores, NumbersOutsideTheTableAreReportedKeptAndWrittenBack) {
    TempFolder dir;
    PuzzleBook book = PlayBook(dir, "out-of-range/Zorbly.txt");
    const std::string before = ReadAll(dir.path() / "Zorbly.txt");
    std::vector<BookProblem> problems = book.LoadScores();
    // Only the line numbers are gathered for the four reports; the full text is checked for the
    // first of them.
    std::vector<int> lines;
    for (const auto &p : problems)
        lines.push_back(p.line);
    EXPECT_EQ(lines, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(problems[0].text(),
              "Zorbly.txt, line 3: puzzle 1 of book 6 is outside the progress table (books 0 "
              "to 5, puzzles 0 to 10); it is kept in the file, but its mark is not shown.");
    EXPECT_EQ(book.FileRecordCount, 6);
    EXPECT_EQ(book.PuzzleMarks[1][1], "x");
    EXPECT_EQ(book.PuzzleMarks[1][2], " "); // not the "X" of puzzle 2.5

    // A save rewrites the file from its records, so a record that was merely left out of the table
    // must not be lost on the way.
    ASSERT_TRUE(book.SaveScoreToFile("X", 1, 1).ok);
    std::vector<std::string> oldLines = CrLfLines(before);
    std::vector<std::string> newLines = CrLfLines(ReadAll(dir.path() / "Zorbly.txt"));
    ASSERT_EQ(newLines.size(), oldLines.size());
    // Starts at index 2 because index 0 is the grade line and index 1 the record whose mark was
    // just changed. The comparison stops at 599 characters, since a save may change the blank tail
    // of a line.
    for (std::size_t i = 2; i < newLines.size(); ++i)
        EXPECT_EQ(newLines[i].substr(0, kRecordChars), oldLines[i].substr(0, kRecordChars));
    EXPECT_EQ(newLines[1][598], 'X');
}

TEST(LoadScores, MoreThan301RecordsAreAllKeptAndWrittenBack) {
    TempFolder dir;
    std::vector<std::string> lines;
    for (int i = 0; i < 303; ++i)
        lines.push_back(RecordLine(std::to_string(i % 5 + 1), std::to_string(i % 10 + 1), "x"));
    WriteAll(dir.path() / "Zorbly.txt", BookText("80", lines));
    PuzzleBook book = PlayBook(dir, "");
    EXPECT_EQ(Texts(book.LoadScores()),
              std::vector<std::string>{"Zorbly.txt, line 303: the file holds 303 puzzles, more "
                                       "than the 301 it is made for; all of them are kept in "
                                       "the file."});
    EXPECT_EQ(book.FileRecordCount, 303);

    ASSERT_TRUE(book.SaveScoreToFile("X", 5, 5).ok);
    std::vector<std::string> written = CrLfLines(ReadAll(dir.path() / "Zorbly.txt"));
    // One grade line and 303 records.
    ASSERT_EQ(written.size(), 304u);
    for (std::size_t i = 1; i < written.size(); ++i) {
        EXPECT_EQ(written[i].substr(0, 598), lines[i - 1].substr(0, 598));
        // Reads the ids from their cells, each 11 characters wide, at 0 and 11. The mark is at
        // index 598, after the ids, 64 board characters and 512 move characters.
        const bool saved =
            Val(lines[i - 1].substr(0, 11)) == 5 && Val(lines[i - 1].substr(11, 11)) == 5;
        EXPECT_EQ(written[i][598], saved ? 'X' : 'x');
    }
}

// A failed load still clears the table: the old mark becomes "0" and no records remain.
// scoresRead() stays false, which later blocks a save.
TEST(LoadScores, MissingFileReadsAsNoRecords) {
    TempFolder dir;
    PuzzleBook book = PlayBook(dir, "");
    book.PuzzleMarks[2][2] = "X";
    std::vector<BookProblem> problems = book.LoadScores();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_FALSE(book.scoresRead());
    EXPECT_EQ(book.FileRecordCount, 0);
    EXPECT_EQ(book.PuzzleMarks[2][2], "0");
    EXPECT_EQ(book.lblGrade, "100");
}

// mark is the character expected in the file, and lastMark the text expected in LastMark. The two
// can differ, because they are taken from newScore in different ways.
struct SaveCase {
    const char *newScore;
    int book;
    int puzzle;
    int changedLine; // file line whose mark changes; 0 for none
    char mark;
    const char *lastMark;
};

TEST(SaveScoreToFile, ChangesOnlyTheMarkOfTheMatchingRecord) {
    // The file gets the first character of newScore, or a blank when it is empty. LastMark gets
    // the text without its outer blanks, or one blank if nothing is left. So " X " writes a blank
    // but leaves LastMark as "X", and "Xyz" writes X but keeps all three letters. LastMark is set
    // even when no record matches, as for 4/4.
    const SaveCase cases[] = {
        {"X", 2, 3, 8, 'X', "X"},   {" ", 1, 2, 4, ' ', " "},     {"", 1, 1, 2, ' ', " "},
        {" X ", 2, 1, 3, ' ', "X"}, {"Xyz", 0, 1, 6, 'X', "Xyz"}, {"X", 4, 4, 0, 0, "X"},
    };
    // Read from the fixture itself, which the saves do not touch because they work on copies.
    const std::vector<std::string> old = CrLfLines(ReadAll(FixturePath("two-books/Zorbly.txt")));
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("\"") + c.newScore + "\" " + std::to_string(c.book) + "/" +
                     std::to_string(c.puzzle));
        TempFolder dir;
        PuzzleBook book = PlayBook(dir, "two-books/Zorbly.txt");
        book.LoadBookArray(book.BookFileStem, SignedText(c.book));
        book.LoadScores();
        WriteResult result = book.SaveScoreToFile(c.newScore, c.book, c.puzzle);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(book.LastMark, c.lastMark);
        if (c.changedLine == 0) {
            // No such puzzle: nothing to change, so the file is left alone.
            EXPECT_EQ(ReadAll(dir.path() / "Zorbly.txt"),
                      ReadAll(FixturePath("two-books/Zorbly.txt")));
            continue;
        }

        std::vector<std::string> lines = CrLfLines(ReadAll(dir.path() / "Zorbly.txt"));
        ASSERT_EQ(lines.size(), old.size());
        EXPECT_EQ(lines[0], "80");
        for (std::size_t i = 1; i < lines.size(); ++i) {
            SCOPED_TRACE(i + 1);
            ASSERT_EQ(lines[i].size(), kWrittenLineChars);
            // Takes the old record and changes one character at most, so any other difference in
            // ids, board, moves or marks fails the check.
            std::string expected = old[i].substr(0, kRecordChars);
            if (static_cast<int>(i) + 1 == c.changedLine)
                expected[598] = c.mark;
            EXPECT_EQ(lines[i].substr(0, kRecordChars), expected);
            // A written line has 648 characters: the 599 of the record and 49 blanks, which fill
            // up the 50-character mark cell.
            EXPECT_EQ(lines[i].substr(kRecordChars), std::string(49, ' '));
        }
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"Zorbly.txt"});
    }
}

// The second save must not bring back the file as it was loaded and so undo the first. The result
// is read with a new object, so it comes from the disk and not from the memory of the book that
// saved.
TEST(SaveScoreToFile, TwoSavesInARowKeepBothMarks) {
    TempFolder dir;
    PuzzleBook book = PlayBook(dir, "two-books/Zorbly.txt");
    book.LoadScores();
    ASSERT_TRUE(book.SaveScoreToFile("X", 1, 3).ok);
    ASSERT_TRUE(book.SaveScoreToFile(" ", 1, 2).ok);

    PuzzleBook again = PlayBook(dir, "");
    again.LoadScores();
    EXPECT_EQ(again.GridRows()[0], " 1\tx\t \tX\t0\t0\t0\t0\t0\t0\t0\t");
    EXPECT_EQ(again.lblGrade, "80");
}

// Two records can stand for the same puzzle under different spellings: "1.0" and " 1" have the
// values 1 and 1. A save changes them all, in FileRecords as well as in the file, and leaves
// puzzle 2 between them alone.
TEST(SaveScoreToFile, EveryRecordWithTheNumbersChanges) {
    TempFolder dir;
    WriteAll(dir.path() / "Zorbly.txt",
             BookText("80", {RecordLine("1", "1", "x"), RecordLine("1", "2", "x"),
                             RecordLine("1.0", " 1", "x")}));
    PuzzleBook book = PlayBook(dir, "");
    book.LoadScores();
    ASSERT_TRUE(book.SaveScoreToFile("X", 1, 1).ok);
    EXPECT_EQ(book.FileRecords[0].Mark, PadCell("X", kMarkCellWidth));
    EXPECT_EQ(book.FileRecords[1].Mark, PadCell("x", kMarkCellWidth));
    EXPECT_EQ(book.FileRecords[2].Mark, PadCell("X", kMarkCellWidth));
    std::vector<std::string> lines = CrLfLines(ReadAll(dir.path() / "Zorbly.txt"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(std::string({lines[1][598], lines[2][598], lines[3][598]}), "XxX");
}

TEST(SaveScoreToFile, HubReturnsAtOnce) {
    TempFolder dir;
    PuzzleBook hub = HubBook(dir, "hub/boards.txt");
    hub.LoadScores();
    // Differs from the "X" passed below, so the check would notice if the save set LastMark before
    // returning.
    hub.LastMark = "x";
    const std::vector<BookRecord> records = hub.FileRecords;
    // The result is ok although nothing is written: for the hub a save is simply not done, and
    // that is no error to show.
    WriteResult result = hub.SaveScoreToFile("X", 1, 1);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(hub.LastMark, "x");
    EXPECT_EQ(hub.FileRecords, records);
    EXPECT_EQ(ReadAll(dir.path() / "boards.txt"), ReadAll(FixturePath("hub/boards.txt")));
}

TEST(SaveScoreToFile, RefusedWhenTheFileWasNotRead) {
    TempFolder dir;
    const fs::path file = dir.path() / "Zorbly.txt";
    const std::string refusal = "Could not save your progress in Zorbly.txt: the book file "
                                "could not be read, so it was left as it was.";

    // This object has not called LoadScores and there is no file either. The save must refuse and
    // must not create one.
    PuzzleBook never = PlayBook(dir, "");
    EXPECT_EQ(never.SaveScoreToFile("X", 1, 1).error, refusal);
    EXPECT_EQ(never.ResetMarks().error, refusal);
    EXPECT_FALSE(fs::exists(file));

    PuzzleBook book = PlayBook(dir, "two-books/Zorbly.txt");
    book.LoadScores();
    // The first load succeeds and the second finds no file. Once the file is back in place it
    // could be read, but the latest load failed and left no records, so writing now would replace
    // a full book with an empty one.
    fs::rename(file, dir.path() / "away");
    book.LoadScores();
    fs::rename(dir.path() / "away", file);
    WriteResult save = book.SaveScoreToFile("X", 1, 1);
    EXPECT_FALSE(save.ok);
    EXPECT_EQ(save.error, refusal);
    WriteResult reset = book.ResetMarks();
    EXPECT_FALSE(reset.ok);
    EXPECT_EQ(ReadAll(file), ReadAll(FixturePath("two-books/Zorbly.txt")));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Zorbly.txt"});
}

TEST(SaveScoreToFile, ReadOnlyBookIsRefusedAndUntouched) {
    TempFolder dir;
    PuzzleBook book = PlayBook(dir, "two-books/Zorbly.txt");
    const fs::path file = dir.path() / "Zorbly.txt";
    // The load comes before the change of mode, so the book counts as read and the refusal has to
    // come from the writing step.
    book.LoadScores();
    ::chmod(file.c_str(), 0444);
    WriteResult result = book.SaveScoreToFile("X", 1, 1);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Could not save your progress in Zorbly.txt: the file is read-only.");
    EXPECT_FALSE(book.ResetMarks().ok);
    EXPECT_EQ(ReadAll(file), ReadAll(FixturePath("two-books/Zorbly.txt")));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Zorbly.txt"});
}

// name is the file's name in the temporary folder, and firstLine the grade line expected there
// after the reset.
struct ResetCase {
    bool hub;
    const char *fixture;
    const char *name;
    const char *firstLine;
};

// Unlike a save, a reset does write the hub's file. Records that are blank or already solved
// become "x" too, and the 598 characters before the mark must stay the same.
TEST(ResetMarks, EveryMarkBecomesSmallX) {
    const ResetCase cases[] = {
        {false, "two-books/Zorbly.txt", "Zorbly.txt", "80"},
        {true, "hub/boards.txt", "boards.txt", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        PuzzleBook book = c.hub ? HubBook(dir, c.fixture) : PlayBook(dir, c.fixture);
        book.LoadScores();
        WriteResult result = book.ResetMarks();
        ASSERT_TRUE(result.ok) << result.error;
        // The whole mark cell of 50 characters is compared, so nothing of an older mark may remain
        // behind the x.
        for (const BookRecord &r : book.FileRecords)
            EXPECT_EQ(r.Mark, PadCell("x", 50));

        const std::vector<std::string> old = CrLfLines(ReadAll(FixturePath(c.fixture)));
        std::vector<std::string> lines = CrLfLines(ReadAll(dir.path() / c.name));
        ASSERT_EQ(lines.size(), old.size());
        EXPECT_EQ(lines[0], c.firstLine);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].size(), kWrittenLineChars);
            EXPECT_EQ(lines[i].substr(0, 598), old[i].substr(0, 598));
            EXPECT_EQ(lines[i][598], 'x');
        }
    }
}

// One book's reset: only the records of that book (by value: "2", "  2",
// "2.0") get "x", in the file as it is now (a mark another copy wrote since
// the load stays), and the grade line stays.
TEST(ResetBookMarks, OnlyThatBooksMarksBecomeSmallX) {
    TempFolder dir;
    PuzzleBook book = PlayBook(dir, "two-books/Zorbly.txt");
    book.LoadScores();
    // The second object saves after the first has loaded, so the first still holds the old "x" for
    // puzzle 1 of book 1. Writing its own copy of the records back would undo the blank mark just
    // saved.
    PuzzleBook other = PlayBook(dir, "");
    other.LoadScores();
    ASSERT_TRUE(other.SaveScoreToFile(" ", 1, 1).ok);

    WriteResult result = book.ResetBookMarks(2);
    ASSERT_TRUE(result.ok) << result.error;
    const std::vector<std::string> old = CrLfLines(ReadAll(FixturePath("two-books/Zorbly.txt")));
    const std::vector<std::string> lines = CrLfLines(ReadAll(dir.path() / "Zorbly.txt"));
    ASSERT_EQ(lines.size(), old.size());
    EXPECT_EQ(lines[0], "80");
    // Lines 2 to 8 (index 0 unused); line 2 was solved by the other copy.
    const std::string marks = "- xXxx x";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(lines[i].substr(0, 598), old[i].substr(0, 598));
        EXPECT_EQ(lines[i][598], marks[i]);
    }
    // The table in memory follows: book 2's puzzles are "x", book 1's stay.
    EXPECT_EQ(book.FileRecords[1].Mark[0], 'x');
    EXPECT_EQ(book.FileRecords[2].Mark[0], 'X');
}

} // namespace
} // namespace zorbly
