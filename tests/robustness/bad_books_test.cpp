// Books the program did not write: empty, cut short, with long lines, other
// line ends, binary garbage, too many records, numbers outside the grid, a
// grade that is not a number. The play window is put through everything it
// can do on each of them; the book must come out with every puzzle intact.
#include "robust_game.h"

#include <random>

namespace zorbly::testing {
namespace {

const std::string kBoard = BoardText({{"e5", 'q'}, {"c6", 'c'}, {"e8", 'C'}});

std::string Replace(std::string text, const std::string &from, const std::string &to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// A book of `count` puzzles in `books` books: "5575 " mates in one, the
// first of each book with a two-move line.
std::string GoodBook(int count, int books = 1, const std::string &grade = "100") {
    std::vector<BookRecord> records;
    for (int i = 0; i < count; ++i) {
        const int book = i % books + 1;
        const int puzzle = i / books + 1;
        records.push_back(Record(book, puzzle, kBoard, puzzle == 1 ? "5565 8878 6575 " : "5575 "));
    }
    return FormatBook(grade, records);
}

std::string Garbage(unsigned seed, std::size_t size) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char &c : bytes)
        c = static_cast<char>(random() & 0xff);
    // Line ends are what the reader cares about most: plenty of them.
    for (std::size_t i = 0; i < size / 50; ++i)
        bytes[random() % size] = random() % 2 ? '\r' : '\n';
    return bytes;
}

struct BadBook {
    const char *name;
    std::string content;
};

std::vector<BadBook> BadBooks() {
    const std::string good = GoodBook(6);
    std::vector<BadBook> books = {
        {"empty file", ""},
        {"grade line only", "100\r\n"},
        {"last record shorter than 599 characters", good + good.substr(4, 312)},
        {"last record of two characters", good + "\r\n"},
        {"lines longer than 648 characters",
         Replace(good, std::string(49, ' ') + "\r\n",
                 std::string(49, ' ') + "tail" + std::string(3000, '#') + "\r\n")},
        {"LF line ends only", Replace(good, "\r\n", "\n")},
        {"CR line ends only", Replace(good, "\r\n", "\r")},
        {"mixed line ends", Replace(Replace(good, "\r\n", "\n\r"), "\n\r\n", "\r\r\n")},
        {"NUL bytes", std::string(5000, '\0')},
        {"301 and more records", GoodBook(360)},
        {"320 records of one book", GoodBook(320, 1)},
        {"grade that is not a number", GoodBook(4, 1, "abc")},
        {"grade line of 100000 characters", GoodBook(4, 1, std::string(100000, '9'))},
    };
    // Book and puzzle numbers the grid has no cell for, or no number at all.
    std::vector<BookRecord> outside;
    const char *numbers[][2] = {{"0", "1"},   {"6", "1"},   {"-1", "2"},  {"99999", "3"},
                                {"1e9", "4"}, {"abc", "5"}, {"3.7", "6"}, {"1", "0"},
                                {"1", "11"},  {"1", "21"},  {"1", "-5"},  {"1", "65536"},
                                {"1", "2.5"}, {"", ""},     {"1", "1"},   {"2", "2"}};
    for (const auto &n : numbers) {
        BookRecord r = Record(1, 1, kBoard, "5575 ");
        r.BookId = PadCell(n[0], 11);
        r.PuzzleId = PadCell(n[1], 11);
        outside.push_back(r);
    }
    books.push_back({"book and puzzle numbers out of range", FormatBook("100", outside)});
    // Moves and squares that name nothing on the board.
    std::vector<BookRecord> odd = {Record(1, 1, std::string(64, '?'), "9999 0000 "),
                                   Record(1, 2, kBoard, "abcd efgh 5575 "), Record(1, 3, "", ""),
                                   Record(1, 4, kBoard, "5500 8878 ")};
    books.push_back({"moves and squares off the board", FormatBook("100", odd)});
    for (unsigned seed = 1; seed <= 6; ++seed) {
        books.push_back({"binary garbage", Garbage(seed, seed * 7001 % 40000)});
        // Garbage after a good start, and good records after garbage.
        books.push_back({"garbage tail", good + Garbage(seed + 100, 3000)});
        books.push_back({"garbage head", Garbage(seed + 200, 700) + good.substr(5)});
    }
    return books;
}

class BadBookTest : public RobustGameTest {};

TEST_F(BadBookTest, EveryPuzzleSurvivesAndEachProblemIsShownOnce) {
    for (const BadBook &bad : BadBooks()) {
        SCOPED_TRACE(bad.name);
        SCOPED_TRACE(::testing::Message() << bad.content.size() << " bytes");
        writeRaw(bad.content);
        const ParsedBook before = ParseBookText(bad.content, "Zorbly.txt");
        dialogs = RecordingDialogs();

        playEverything();

        const std::string after = readFile();
        EXPECT_EQ(PuzzleContent(after), PuzzleContent(bad.content));
        const ParsedBook parsedAfter = ParseBookText(after, "Zorbly.txt");
        if (before.hasGradeLine) {
            EXPECT_EQ(parsedAfter.gradeLine, before.gradeLine);
        }
        EXPECT_EQ(repeatedBookMessage(), "");
        EXPECT_TRUE(strayFiles().empty()) << strayFiles().front();
        EXPECT_GE(game->BookNumber, 1);
        EXPECT_LE(game->BookNumber, kBooks);
        EXPECT_GE(game->PuzzleIndex, 0);
        EXPECT_LE(game->PuzzleIndex, 10);
        EXPECT_EQ(game->ResetBusy, 0);
        game.reset();
    }
}

// The problems a parent is told about, for the books whose content the
// program cannot take as it stands.
TEST_F(BadBookTest, ProblemsAreNamedWithTheirLine) {
    const struct {
        std::string content;
        const char *expected;
    } cases[] = {
        {"", "Zorbly.txt: the file is empty"},
        {GoodBook(3) + GoodBook(3).substr(4, 312),
         "Zorbly.txt, line 5: the last puzzle is cut short"},
        {GoodBook(320, 1), "Zorbly.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        writeRaw(c.content);
        dialogs = RecordingDialogs();
        start();
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_EQ(dialogs.messages().front().rfind(c.expected, 0), 0u)
            << dialogs.messages().front();
        game.reset();
    }
}

// A line too short for a puzzle in the middle of a book makes the reader take
// parts of two lines as one record; written back from that, the book would
// lose puzzles. Such a book is never written, whatever the child does, and
// the parent is told once.
TEST_F(BadBookTest, ABookWhoseReaderLostItsPlaceIsNeverWritten) {
    const std::string good = GoodBook(6);
    const std::string line = good.substr(5, kWrittenLineChars); // the first record's line
    std::string solvedFirst = good;
    solvedFirst[5 + kRecordChars - 1] = ' ';
    auto stripped = [](std::string text) {
        // What an editor that strips trailing blanks makes of it.
        std::string out;
        std::size_t at = 0;
        for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
            std::string l = text.substr(at, end - at);
            l.erase(l.find_last_not_of(' ') + 1);
            out += l + "\r\n";
        }
        return out;
    };
    const struct {
        const char *name;
        std::string content;
        int line;
    } cases[] = {
        // Line 3 (puzzle 2) of 597 characters, then CR LF.
        {"short line in the middle",
         good.substr(0, 5 + kWrittenLineChars + 2) + line.substr(0, 597) + "\r\n" +
             good.substr(5 + 2 * (kWrittenLineChars + 2)),
         3},
        // Puzzle 1 solved: its mark is a blank, so its line loses the mark
        // and the padding of its moves, and runs on far into puzzle 2.
        {"trailing blanks stripped", stripped(solvedFirst), 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeRaw(c.content);
        dialogs = RecordingDialogs();
        playEverything();

        EXPECT_EQ(readFile(), c.content); // byte for byte
        EXPECT_TRUE(strayFiles().empty()) << strayFiles().front();
        const std::string told =
            "Zorbly.txt, line " + std::to_string(c.line) +
            " is shorter than a puzzle line; to keep every puzzle safe, progress will not be "
            "saved in this book until it is mended. `zorbly-book check` shows where.";
        int seen = 0;
        for (const std::string &message : dialogs.messages()) {
            for (std::size_t at = 0; (at = message.find(told, at)) != std::string::npos; ++at)
                ++seen;
            EXPECT_EQ(message.find("runs on into the next line"), std::string::npos) << message;
        }
        EXPECT_EQ(seen, 1);
        game.reset();
    }
}

// Blank lines after the last puzzle are not a puzzle: nothing is said about
// them, and the first save leaves them out.
TEST_F(BadBookTest, BlankLinesAtTheEndAreIgnoredAndNotWrittenBack) {
    const std::string good = GoodBook(6);
    for (const std::string &tail : {std::string("\r\n"), std::string("      \r\n\r\n"),
                                    std::string("\n"), std::string("   ")}) {
        SCOPED_TRACE(::testing::Message() << tail.size() << " characters of tail");
        writeRaw(good + tail);
        dialogs = RecordingDialogs();
        start();
        game->Activate();
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
        game->SaveScoreToFile("X");
        std::string expected = good;
        const std::size_t mark =
            5 + static_cast<std::size_t>(game->PuzzleIndex - 1) * (kWrittenLineChars + 2) +
            kRecordChars - 1;
        expected[mark] = 'X';
        EXPECT_EQ(readFile(), expected);
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
        game.reset();
    }
}

} // namespace
} // namespace zorbly::testing
