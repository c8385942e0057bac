/*
 * Checks how the text of a book becomes records plus a list of problems, and how new text takes
 * the place of a book file without harm to what was there. The parsing tests build their text in
 * memory with RecordLine and compare the result with Expected, so these two helpers must agree on
 * field order, widths and default moves. The ReadBookFile and ReplaceFileContent tests work on
 * real files, in a TempFolder or among the fixtures. Several replace tests also compare the
 * folder's listing, because that is where a leftover temporary file would show.
 */
#include "books/book_file.h"

#include "book_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace zorbly {
namespace {

using namespace zorbly::testing;

// Builds the record the parser should give for a line that RecordLine made from the same ids, mark
// and moves. Cells are padded to full width because the parser keeps the blanks. A 599-character
// line holds a single mark character, but the record's mark cell is wider, so the mark is padded
// too.
BookRecord Expected(std::string_view book, std::string_view puzzle, std::string_view mark,
                    std::string_view moves = "5254 7675 ") {
    BookRecord r;
    r.BookId = PadCell(book, kBookIdWidth);
    r.PuzzleId = PadCell(puzzle, kPuzzleIdWidth);
    r.BoardText = kStartBoard;
    r.MoveText = PadCell(moves, kMoveTextWidth);
    r.Mark = PadCell(mark, kMarkCellWidth);
    return r;
}

// length is the size of a record line without its line end. Whatever goes beyond 599 is a tail of
// blanks that the parser has to skip.
struct LineEndCase {
    const char *name;
    const char *eol;
    std::size_t length;
};

TEST(ParseBookText, ReadsRecordsByCountWhateverTheLineEndsAndTails) {
    const LineEndCase cases[] = {
        {"CR LF, 599", "\r\n", 599}, {"CR LF, 648", "\r\n", 648}, {"CR LF, 700", "\r\n", 700},
        {"CR, 599", "\r", 599},      {"CR, 648", "\r", 648},      {"LF, 599", "\n", 599},
        {"LF, 648", "\n", 648},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = std::string("80") + c.eol + RecordLine("1", "1", "x", c.length) + c.eol +
                           RecordLine("2", "7", "X", c.length) + c.eol;
        ParsedBook book = ParseBookText(text, "Zorbly.txt");
        EXPECT_TRUE(book.opened);
        EXPECT_TRUE(book.hasGradeLine);
        EXPECT_EQ(book.gradeLine, "80");
        // ASSERT and not EXPECT, as in the other size checks: it ends the test before an index
        // could run past the end of a vector that came out too short.
        ASSERT_EQ(book.records.size(), 2u);
        EXPECT_EQ(book.records[0], Expected("1", "1", "x"));
        EXPECT_EQ(book.records[1], Expected("2", "7", "X"));
        EXPECT_EQ(book.recordLines, (std::vector<int>{2, 3}));
        EXPECT_TRUE(book.problems.empty());
    }
}

// RecordLine makes exactly 599 characters by default, so the text stops right after the mark. The
// character count alone has to show that the record is whole.
TEST(ParseBookText, LastRecordWithoutLineEndIsComplete) {
    ParsedBook book = ParseBookText("80\r\n" + RecordLine("1", "1", " "), "Zorbly.txt");
    ASSERT_EQ(book.records.size(), 1u);
    EXPECT_EQ(book.records[0], Expected("1", "1", " "));
    EXPECT_TRUE(book.problems.empty());
}

// nextRecordLine is the file line on which the record after the short one must start. It depends
// on how many line ends the short record takes in as data.
struct ShortLineCase {
    std::size_t lineChars; // characters of line 2 before its CR LF
    int nextRecordLine;
};

// A record is 599 characters by count: a line end among them is data and the
// record runs on. A 598-character line swallows only the CR; the LF then ends
// the line, so the next record still starts on the next line.
TEST(ParseBookText, LineEndInsideARecordIsData) {
    const ShortLineCase cases[] = {{300, 4}, {598, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lineChars);
        const std::string full = RecordLine("1", "1", "x");
        std::string text = "80\r\n" + full.substr(0, c.lineChars) + "\r\n";
        // With 300 characters, 300 + 2 = 302 is below 599, so the record needs more text from the
        // following line. With 598, the CR is already character 599 and the record is full.
        const bool runsOn = c.lineChars + 2 < kRecordChars;
        const std::string rest =
            runsOn ? full.substr(c.lineChars, kRecordChars - c.lineChars - 2) : "";
        if (runsOn)
            text += rest + "\r\n";
        text += RecordLine("3", "4", "X") + "\r\n";

        ParsedBook book = ParseBookText(text, "Zorbly.txt");
        ASSERT_EQ(book.records.size(), 2u);
        // Joins the cells back into the 599 characters as they stood in the file. The first
        // character of Mark came from there; the rest of that cell is padding.
        const std::string read = book.records[0].BookId + book.records[0].PuzzleId +
                                 book.records[0].BoardText + book.records[0].MoveText +
                                 book.records[0].Mark.substr(0, 1);
        // In the 598 case the joined text has 600 characters and substr drops the LF, so the mark
        // that was read is the CR itself.
        EXPECT_EQ(read, (full.substr(0, c.lineChars) + "\r\n" + rest).substr(0, kRecordChars));
        EXPECT_EQ(book.records[1], Expected("3", "4", "X"));
        EXPECT_EQ(book.recordLines, (std::vector<int>{2, c.nextRecordLine}));
        ASSERT_EQ(book.problems.size(), 1u);
        EXPECT_EQ(book.problems[0].line, 2);
        EXPECT_NE(book.problems[0].message.find("only " + std::to_string(c.lineChars) +
                                                " characters before its line end"),
                  std::string::npos)
            << book.problems[0].message;
    }
}

struct GradeOnlyCase {
    const char *text;
    const char *grade;
};

// A first line that is empty but has a line end still counts as a grade line, with an empty grade.
// A grade without a line end counts as well.
TEST(ParseBookText, GradeLineAlone) {
    const GradeOnlyCase cases[] = {{"80\r\n", "80"}, {"80", "80"}, {"\r\n", ""}, {"75\n", "75"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ParsedBook book = ParseBookText(c.text, "Zorbly.txt");
        EXPECT_TRUE(book.hasGradeLine);
        EXPECT_EQ(book.gradeLine, c.grade);
        EXPECT_TRUE(book.records.empty());
        EXPECT_TRUE(book.problems.empty());
    }
}

TEST(ParseBookText, EmptyFileHasNoGradeLine) {
    // Zero bytes are not the same as a lone line end: the file counts as opened, yet there is no
    // first line at all. The problem belongs to the whole file, so its text has no line number.
    ParsedBook book = ParseBookText("", "Zorbly.txt");
    EXPECT_TRUE(book.opened);
    EXPECT_FALSE(book.hasGradeLine);
    EXPECT_TRUE(book.records.empty());
    ASSERT_EQ(book.problems.size(), 1u);
    EXPECT_EQ(book.problems[0].text(),
              "Zorbly.txt: the file is empty; it has neither a grade line nor any puzzles.");
}

TEST(ParseBookText, CutShortLastRecordIsKeptPaddedAndReported) {
    const std::string full = RecordLine("1", "2", "X");
    std::string text = "80\r\n" + RecordLine("1", "1", "x", 648) + "\r\n" + full.substr(0, 312);
    ParsedBook book = ParseBookText(text, "Zorbly.txt");
    ASSERT_EQ(book.records.size(), 2u);
    // The move cell starts at 86 (11 + 11 + 64), so a cut at 312 leaves 226 of its 512 characters
    // and PadCell fills the other 286. The mark at index 598 was not reached, so a blank is
    // expected here and not the "X" of the full line.
    BookRecord cut = Expected("1", "2", " ");
    cut.MoveText = PadCell(full.substr(86, 312 - 86), kMoveTextWidth);
    EXPECT_EQ(book.records[1], cut);
    EXPECT_EQ(book.recordLines, (std::vector<int>{2, 3}));
    ASSERT_EQ(book.problems.size(), 1u);
    EXPECT_EQ(book.problems[0].text(),
              "Zorbly.txt, line 3: the last puzzle is cut short (312 of 599 characters).");
}

TEST(ReadBookFile, MissingFileOrFolderIsAProblemNotACrash) {
    TempFolder dir;
    // reason is compared with message, which lacks the file name that text() puts in front.
    const struct {
        fs::path path;
        std::string reason;
    } cases[] = {
        {dir.path() / "Zorbly.txt", "could not open the book file \"" +
                                        (dir.path() / "Zorbly.txt").string() +
                                        "\" (No such file or directory)."},
        {dir.path(), "this is a folder, not a book file, so it is left alone."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.string());
        ParsedBook book = ReadBookFile(c.path.string());
        EXPECT_FALSE(book.opened);
        EXPECT_TRUE(book.records.empty());
        ASSERT_EQ(book.problems.size(), 1u);
        EXPECT_EQ(book.problems[0].line, 0);
        EXPECT_EQ(book.problems[0].message, c.reason);
    }
}

TEST(ReadBookFile, ReadsAFixture) {
    ParsedBook book = ReadBookFile(FixturePath("two-books/Zorbly.txt").string());
    EXPECT_TRUE(book.opened);
    EXPECT_EQ(book.gradeLine, "80");
    EXPECT_EQ(book.records.size(), 7u);
    EXPECT_EQ(book.recordLines, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(book.problems.empty());
}

// Returns the permission bits with setuid, setgid and sticky; the mask drops the file type bits
// that st_mode also holds. stat follows links, so a link gives the mode of its target. If stat
// fails, the test is marked as failed and the result is 0, since info starts zeroed.
mode_t Mode(const fs::path &path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

TEST(ReplaceFileContent, ReplacesTheFileKeepingItsPermissions) {
    TempFolder dir;
    const fs::path file = dir.path() / "Zorbly.txt";
    // The old text is longer than the new one, so a rewrite in place that forgot to cut the file
    // would leave a visible tail.
    WriteAll(file, "old content that is longer than the new one\r\n");
    ::chmod(file.c_str(), 0640);

    WriteResult result = ReplaceFileContent(file.string(), "new\r\n");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadAll(file), "new\r\n");
    EXPECT_EQ(Mode(file), 0640u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Zorbly.txt"});
}

// With no old file there is no mode to carry over and nothing to replace, and that must not count
// as a failure.
TEST(ReplaceFileContent, CreatesAMissingFile) {
    TempFolder dir;
    const fs::path file = dir.path() / "Zorbly.txt";
    WriteResult result = ReplaceFileContent(file.string(), "80\r\n");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadAll(file), "80\r\n");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Zorbly.txt"});
}

TEST(ReplaceFileContent, ALinkStaysALinkAndItsTargetChanges) {
    TempFolder dir;
    fs::create_directory(dir.path() / "real");
    const fs::path real = dir.path() / "real" / "Zorbly.txt";
    WriteAll(real, "old\r\n");
    const fs::path link = dir.path() / "Zorbly.txt";
    // Renaming a new file onto the link's own path would turn the link into a regular file and
    // leave the target old. That is why both the link and the content of its target are checked
    // below.
    fs::create_symlink(real, link);

    WriteResult result = ReplaceFileContent(link.string(), "new\r\n");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(real), "new\r\n");
    EXPECT_EQ(fs::directory_iterator(dir.path() / "real")->path().filename(), "Zorbly.txt");
}

TEST(ReplaceFileContent, RefusalsLeaveEverythingAsItWas) {
    TempFolder dir;
    const fs::path readOnly = dir.path() / "Zorbly.txt";
    WriteAll(readOnly, "80\r\n");
    ::chmod(readOnly.c_str(), 0444);
    const fs::path folderInTheWay = dir.path() / "boards.txt";
    fs::create_directory(folderInTheWay);
    // The parent folder does not exist, so there is no place for a new file; the save must not
    // create that folder.
    const fs::path nowhere = dir.path() / "missing" / "Zorbly.txt";
    // Only regular files are books: nothing blocks on a FIFO, nothing
    // replaces a device a link points to, nothing reads a huge file in.
    const fs::path fifo = dir.path() / "fifo.txt";
    // Opening a FIFO for reading normally waits until a writer appears, so code that opened it
    // without checking its type first would hang this test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const fs::path device = dir.path() / "device.txt";
    fs::create_symlink("/dev/null", device);
    const fs::path huge = dir.path() / "huge.txt";
    // The grade line's 4 bytes put the file 4 bytes over kLargestBookBytes, which the size check
    // at the end relies on.
    WriteAll(huge, "80\r\n" + std::string(kLargestBookBytes, ' '));

    const struct {
        fs::path path;
        const char *error;
    } cases[] = {
        {readOnly, "Could not save your progress in Zorbly.txt: the file is read-only."},
        {folderInTheWay, "Could not save your progress in boards.txt: this is a folder, not a "
                         "book file, so it is left alone."},
        {nowhere, "Could not save your progress in Zorbly.txt: No such file or directory"},
        {fifo, "Could not save your progress in fifo.txt: this is a named pipe (FIFO), not a "
               "book file, so it is left alone."},
        {device, "Could not save your progress in device.txt: this is a device, not a book "
                 "file, so it is left alone."},
        {huge, "Could not save your progress in huge.txt: the file is 1024 KB or more, larger "
               "than a book can be (1024 KB at most; the largest real book is about 200 KB), so "
               "it is not used."},
    };
    // Taken once, before the first refusal, so a temporary file left by one case also fails the
    // cases after it.
    const std::vector<std::string> before = dir.entries();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.string());
        WriteResult result = ReplaceFileContent(c.path.string(), "new content\r\n");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(dir.entries(), before);
        // The reader refuses the same odd files, with the same reason.
        if (c.path != nowhere && c.path != readOnly) {
            const ParsedBook read = ReadBookFile(c.path.string());
            EXPECT_FALSE(read.opened);
            ASSERT_EQ(read.problems.size(), 1u);
            EXPECT_EQ("Could not save your progress in " + read.problems[0].text(), c.error);
        }
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(device));
    EXPECT_EQ(fs::file_size(huge), kLargestBookBytes + 4);
    EXPECT_EQ(ReadAll(readOnly), "80\r\n");
    EXPECT_EQ(Mode(readOnly), 0444u);
    EXPECT_TRUE(fs::is_empty(folderInTheWay));
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

// A rewrite killed half-way leaves its temporary file; the next rewrite of the
// same book removes such leftovers, and nothing else: not a file another
// running program is still writing, not another book's, not a look-alike.
TEST(ReplaceFileContent, RemovesTemporariesLeftByAKilledRewriteOfTheSameBook) {
    TempFolder dir;
    const fs::path file = dir.path() / "Zorbly.txt";
    WriteAll(file, "old\r\n");

    // Gets a process id that is no longer in use: the child ends at once and waitpid collects it.
    // Until it is collected, the id would still belong to an existing process.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    // _exit leaves out the exit handlers and the flushing of stdio buffers, so the child does not
    // print the test program's pending output a second time.
    if (gone == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone);
    // The parent of the test program stands in for another running program.
    const std::string alive = std::to_string(::getppid());

    // The names have the form dot, book file name, ".tmp.", process id, dot, number. The number
    // may have more than one digit, as 27 shows.
    const std::vector<std::string> stale = {".Zorbly.txt.tmp." + dead + ".1",
                                            ".Zorbly.txt.tmp." + dead + ".27"};
    const std::vector<std::string> kept = {
        ".Zorbly.txt.tmp." + alive + ".3",    // its writer is still running
        ".boards.txt.tmp." + dead + ".1",     // another book's
        ".Zorbly.txt.tmp." + dead + ".1.bak", // not a name we make
        ".Zorbly.txt.tmp." + dead,
        "Zorbly.txt.tmp." + dead + ".1",
        ".Zorbly.txt.tmp.x" + dead + ".1",
    };
    for (const auto &name : stale)
        WriteAll(dir.path() / name, "half a book");
    for (const auto &name : kept)
        WriteAll(dir.path() / name, "keep me");
    // The name fits the pattern in full, so only the check for a regular file can spare this
    // entry.
    fs::create_directory(dir.path() / (".Zorbly.txt.tmp." + dead + ".5")); // not a file

    WriteResult result = ReplaceFileContent(file.string(), "new\r\n");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadAll(file), "new\r\n");
    std::vector<std::string> expected = kept;
    expected.push_back(".Zorbly.txt.tmp." + dead + ".5");
    expected.push_back("Zorbly.txt");
    // entries() returns its names sorted, so the expected list has to be in the same order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.entries(), expected);
}

// A size limit makes write() fail half-way through, as a full disk would.
TEST(ReplaceFileContent, FailureWhileWritingLeavesTheOldFileAndNoTemporary) {
    TempFolder dir;
    const fs::path file = dir.path() / "Zorbly.txt";
    // The old book takes 4 + 648 + 2 = 654 bytes, well below the limit of 4096, while the new text
    // of 200000 bytes goes far beyond it.
    const std::string old = BookText("80", {RecordLine("1", "1", "x", 648)});
    WriteAll(file, old);
    const std::string bigger(200000, 'y');

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. With the signal ignored, write() fails with EFBIG
    // instead, whose text is the "File too large" expected below.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process is allowed to
    // raise the soft one again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit and the signal handler are restored straight after this call and before any check,
    // so that they cannot affect the output of a failing check or the tests that follow.
    WriteResult result = ReplaceFileContent(file.string(), bigger);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Could not save your progress in Zorbly.txt: File too large");
    EXPECT_EQ(ReadAll(file), old);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Zorbly.txt"});
}

} // namespace
} // namespace zorbly
