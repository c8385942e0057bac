// The built zorbly-book run as a parent or teacher runs it: messages, files
// written and exit status.
#include "core/text.h"
#include "support/man_page.h"
#include "tool_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <tuple>

namespace zorbly {
namespace {

using testing::BoardTextFromFen;
using testing::DataPath;
using ::testing::HasSubstr;
using testing::HaveStockfish;
using ::testing::Not;
using testing::ReadText;
using testing::RunTool;
using testing::TempDir;

// Field offsets of a record line.
constexpr std::size_t kBookAt = 0, kPuzzleAt = 11, kBoardAt = 22, kMovesAt = 86, kMarkAt = 598;

// Only text closed by CR LF becomes a line, and whatever follows the last CR LF is dropped, so
// "a\r\nb" gives just "a". An empty text gives no lines, and a lone LF stays inside its line. The
// line counts in the tests below rest on this.
std::vector<std::string> SplitCrLf(const std::string &content) {
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = content.find("\r\n", start)) != std::string::npos) {
        lines.push_back(content.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Undoes SplitCrLf for text that ends in CR LF: every line gets its line end, the last one too. No
// lines give an empty text, not a blank line.
std::string JoinCrLf(const std::vector<std::string> &lines) {
    std::string content;
    for (const std::string &line : lines)
        content += line + "\r\n";
    return content;
}

// Overwrites one fixed-width field of a record line. The replacement has to be as wide as the
// field, hence PadCell; otherwise the fields behind it would move away from their offsets. The
// line must reach at least to the offset, or replace() throws.
void Put(std::string &line, std::size_t at, std::size_t width, const std::string &text) {
    line.replace(at, width, PadCell(text, width));
}

// Read once, before main runs. Being const, the text is copied by each case that changes it, so no
// case sees the edits of another.
const std::string kGoodPlay = ReadText(DataPath("good/Zorbly.txt"));
const std::string kGoodHub = ReadText(DataPath("good/boards.txt"));

// The good play book with its record lines changed (index 1 is the first record).
std::string EditPlay(const std::function<void(std::vector<std::string> &)> &edit) {
    std::vector<std::string> lines = SplitCrLf(kGoodPlay);
    edit(lines);
    return JoinCrLf(lines);
}

// One damaged book and what the check must say about it. The cases are rows of data so that a
// single test body can run them all.
struct BrokenBook {
    const char *name;
    // A function rather than a text, so the damaged book is built when its test runs and not when
    // the table is set up.
    std::function<std::string()> content;
    // The name matters beyond the messages: a row named boards.txt is judged by the hub's rules
    // without any --kind option.
    const char *fileName;
    std::vector<std::string> extraArgs;
    // Looked for as a part of the output, so other messages about the same damage do not fail the
    // case.
    const char *expected;
    // 0 for a book that passes, 1 for a problem in the book, 2 for a command line the tool
    // refuses.
    int status;
    // Set for damage that only a chess engine can find. Such a case runs without --engine=none and
    // is skipped where Stockfish is not installed.
    bool needsEngine = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenBook. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenBook &c, std::ostream *os) {
    *os << c.name;
}

class BrokenBookCheck : public ::testing::TestWithParam<BrokenBook> {};

// Writes the damaged book into its own folder, runs check on it and compares the exit status and
// the message.
TEST_P(BrokenBookCheck, IsReportedWithFileAndLine) {
    const BrokenBook &c = GetParam();
    if (c.needsEngine && !HaveStockfish())
        GTEST_SKIP() << "no stockfish installed";
    // Removed with its content when the test ends, also after a failed expectation.
    TempDir dir;
    const std::string path = dir.write(c.fileName, c.content());
    std::vector<std::string> args{"check", path};
    if (!c.needsEngine)
        args.push_back("--engine=none");
    // The extra options come after the path, which the tool accepts because options may stand
    // anywhere on the line.
    args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
    const testing::RunResult run = RunTool(args);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    // Problems in a book are printed on stdout but a refused option on stderr, so joining the two
    // lets one expectation serve both kinds of row.
    EXPECT_THAT(run.out + run.err, HasSubstr(c.expected));
}

// Each row damages one thing in a good book. Codes in a move slot are rank, file, rank, file:
// "4644" goes from f4 to d4. On the board text, offset 39 is 4 * 8 + 7, which is h5, because rank
// 1 comes first.
const BrokenBook kBrokenBooks[] = {
    {"LoneLineFeeds",
     [] {
         std::string s = kGoodPlay;
         // Erasing at the CR leaves the LF alone. Each pass removes one CR LF pair, so the search
         // from the start ends once none is left. The grade line and seven records make the 8
         // lines of the message.
         for (std::size_t at; (at = s.find("\r\n")) != std::string::npos;)
             s.erase(at, 1);
         return s;
     },
     "Zorbly.txt",
     {},
     "Zorbly.txt, line 1: 8 lines end in a lone LF or CR",
     1},
    {"NoFinalLineEnd",
     [] { return kGoodPlay.substr(0, kGoodPlay.size() - 2); },
     "Zorbly.txt",
     {},
     "line 8: the last line has no line end",
     1},
    {"ShortLine",
     [] { return EditPlay([](auto &l) { l[2].resize(590); }); },
     "Zorbly.txt",
     {},
     "Zorbly.txt, line 3: this puzzle line has only 590 characters before its line end (599 "
     "are needed)",
     1},
    {"EmptyLastLine",
     [] { return kGoodPlay + "\r\n"; },
     "Zorbly.txt",
     {},
     // Blank lines at the end are no puzzle: the program ignores them.
     "records for the play window, no problems",
     0},
    {"GradeNotANumber",
     [] { return EditPlay([](auto &l) { l[0] = "hard"; }); },
     "Zorbly.txt",
     {},
     "line 1: the grade line \"hard\" holds no number; the program then grades with 100",
     1},
    {"BookOutOfRange",
     [] { return EditPlay([](auto &l) { Put(l[1], kBookAt, 11, "6"); }); },
     "Zorbly.txt",
     {},
     "line 2: book 6 puzzle 1: book number \"6\" is not a whole number from 1 "
     "to 5",
     1},
    {"PuzzleOutOfRange",
     [] { return EditPlay([](auto &l) { Put(l[7], kPuzzleAt, 11, "11"); }); },
     "Zorbly.txt",
     {},
     "line 8: book 1 puzzle 11: puzzle number \"11\" is not a whole number from 1 to 10",
     1},
    {"NumberingGap",
     [] { return EditPlay([](auto &l) { Put(l[2], kPuzzleAt, 11, "3"); }); },
     "Zorbly.txt",
     {},
     "line 3: book 1 puzzle 3: puzzle 2 of book 1 was expected here",
     1},
    {"PuzzleTwice",
     [] { return EditPlay([](auto &l) { l.insert(l.begin() + 2, l[1]); }); },
     "Zorbly.txt",
     {},
     "line 3: book 1 puzzle 1: puzzle 2 of book 1 was expected here",
     1},
    {"UnknownCode",
     [] { return EditPlay([](auto &l) { l[1][kBoardAt] = 'x'; }); },
     "Zorbly.txt",
     {},
     "\"x\" on a1 (character 1) is not a square code",
     1},
    {"UnknownMark",
     [] { return EditPlay([](auto &l) { l[1][kMarkAt] = 'Y'; }); },
     "Zorbly.txt",
     {},
     "mark \"Y\" is not x",
     1},
    {"TabInARecord",
     [] { return EditPlay([](auto &l) { l[1][4] = '\t'; }); },
     "Zorbly.txt",
     {},
     "line 2: column 5 holds the byte 0x09",
     1},
    {"PieceOffTheBoard",
     [] { return EditPlay([](auto &l) { l[1][kBoardAt + 39] = 'P'; }); },
     "Zorbly.txt",
     {},
     "Black's pawn on h5 is off the visible board (files a-f, ranks 4-8) at "
     "the start",
     1},
    {"PieceAboveTheRightPiece",
     [] { return EditPlay([](auto &l) { l[1][kBoardAt + 37] = 'P'; }); },
     "Zorbly.txt",
     {},
     "White's move in slot 1 (4644): Black's pawn on f5 stands right above the piece to move, "
     "so a click on it is judged right as well",
     1},
    {"WhiteMovesTheCheese",
     [] { return EditPlay([](auto &l) { Put(l[1], kMovesAt, 512, "7464 "); }); },
     "Zorbly.txt",
     {},
     "White's move in slot 1 (7464) starts from d7, which holds the cheese",
     1},
    {"IllegalMove",
     [] { return EditPlay([](auto &l) { Put(l[1], kMovesAt, 512, "4655 "); }); },
     "Zorbly.txt",
     {},
     "is not a legal move: the rook cannot move from f4 to e5",
     1},
    {"NotMate",
     [] { return EditPlay([](auto &l) { Put(l[1], kMovesAt, 512, "4641 "); }); },
     "Zorbly.txt",
     {},
     "the line does not end in checkmate",
     1},
    {"EndsWithBlack",
     [] { return EditPlay([](auto &l) { Put(l[4], kMovesAt, 512, "4543 8281 "); }); },
     "Zorbly.txt",
     {},
     "line 5: book 2 puzzle 1: the line ends with Black's reply in slot 2",
     1},
    {"TwoRightPieces",
     [] {
         // The rook on d4 mates with 4484 (Rd8), but the rook on e5 mates on e8 just as well,
         // since the king on b6 guards a7 and b7. Board and moves are both replaced so that the
         // stored line itself stays correct. A second mate in one is found without an engine.
         return EditPlay([](auto &l) {
             Put(l[1], kBoardAt, 64, BoardTextFromFen("k7/8/1K6/4R3/3R4/8/8/8 w - - 0 1"));
             Put(l[1], kMovesAt, 512, "4484 ");
         });
     },
     "Zorbly.txt",
     {},
     "more than one right piece at White's move 1: the rook on e5 also mates",
     1},
    {"TooManyRecords",
     [] {
         // 303 lines are the grade line and 302 records, one more than the program keeps. The
         // copies also repeat a puzzle number, which does not matter here because only the message
         // about the count is looked for.
         return EditPlay([](auto &l) {
             while (l.size() < 303)
                 l.push_back(l[1]);
         });
     },
     "Zorbly.txt",
     {},
     "line 303: the file holds 302 records; the program keeps at most 301",
     1},
    {"HubPieceOnRank5",
     [] {
         // Offset 32 is 4 * 8 + 0, the square a5, just above the ranks 1-4 the hub shows. Unlike
         // in a FEN, small letters are White's pieces here and capitals Black's, so 'q' is
         // reported as White's queen.
         std::vector<std::string> l = SplitCrLf(kGoodHub);
         l[1][kBoardAt + 32] = 'q';
         return JoinCrLf(l);
     },
     "boards.txt",
     {},
     "White's queen on a5 is off the visible board (files a-h, ranks 1-4)",
     1},
    {"HubBookCheckedAsPlay",
     [] { return kGoodHub; },
     "boards.txt",
     {"--kind", "play"},
     "boards.txt, line 2: book 1 puzzle 1: no moves",
     1},
    {"UnknownOption",
     [] { return kGoodPlay; },
     "Zorbly.txt",
     {"--frobnicate"},
     "unknown option --frobnicate",
     2},
    {"SecondPieceForcesMate",
     [] {
         // The stored line is 1. Rd7 Kb8 2. Rf8#, but 1. Rf7 Kb8 2. Rd8# works with the other
         // rook. Seeing that takes a search of mate in 2, which is why this row needs the engine.
         return EditPlay([](auto &l) {
             Put(l[4], kBoardAt, 64, BoardTextFromFen("2k5/8/4KR2/8/3R4/8/8/8 w - - 0 1"));
             Put(l[4], kMovesAt, 512, "4474 8382 6686 ");
         });
     },
     "Zorbly.txt",
     {},
     "line 5: book 2 puzzle 1: more than one right piece at White's move 1: "
     "the rook on f6 also forces mate in 2",
     1,
     true},
};

// The name of the row becomes part of the test's name, so it must be unique in the table and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenBookCheck, ::testing::ValuesIn(kBrokenBooks),
                         [](const auto &info) { return std::string(info.param.name); });

// Warnings and a missing engine leave the status at 0, but both must be told in the output, so
// that a pass without an engine is not mistaken for a full check.
TEST(CheckCommand, GoodBooksPassAndAMissingEngineIsNeverSilent) {
    const testing::RunResult play = RunTool(
        {"check", DataPath("good/Zorbly.txt"), DataPath("good/boards.txt"), "--engine", "none"});
    // Both books go through one run, each judged by its own kind and each with its own summary
    // line.
    EXPECT_EQ(play.status, 0) << play.out << play.err;
    EXPECT_THAT(play.out, HasSubstr("Zorbly.txt: 7 puzzles in 7 records for the play window, "
                                    "no problems, 5 warnings (no chess engine)"));
    EXPECT_THAT(play.out, HasSubstr("Zorbly.txt: warning: book 2 has 3 puzzles of 10"));
    // Three of its puzzles the play window shows badly: refused with --strict.
    const testing::RunResult strict =
        RunTool({"check", "--strict", DataPath("good/Zorbly.txt"), "--engine", "none", "--quiet"});
    // The same book that just passed now fails: --strict makes its badly shown puzzles count, and
    // --quiet does not hide the reason.
    EXPECT_EQ(strict.status, 1) << strict.out << strict.err;
    EXPECT_THAT(strict.out, HasSubstr("Zorbly.txt, line 4: book 1 puzzle 3: the board shows it "
                                      "badly: a White figure on the top rank (a8)"));
    // Mates in one are judged without an engine; the three longer puzzles are the ones the notice
    // has to count.
    EXPECT_THAT(play.out, HasSubstr("Zorbly.txt: notice: no chess engine (--engine none); for "
                                    "3 puzzles of mate in 2 or more"));
    EXPECT_THAT(play.out, HasSubstr("boards.txt: 2 puzzles in 7 records for the hub, no "
                                    "problems"));

    // Skipping leaves the function here, so the expectations above have already run on every
    // machine and just the part with a real engine is left out.
    if (!HaveStockfish())
        GTEST_SKIP() << "no stockfish installed";
    const testing::RunResult engine = RunTool({"check", DataPath("good/Zorbly.txt")});
    EXPECT_EQ(engine.status, 0) << engine.out;
    EXPECT_THAT(engine.out, HasSubstr("(moves judged with Stockfish"));
    // With an engine at work nothing remains unjudged, so the notice must be gone.
    EXPECT_THAT(engine.out, Not(HasSubstr("notice")));
}

// An engine that dies in the middle of a search must not make a puzzle pass: the one being judged
// becomes a problem and the rest are named as not judged.
TEST(CheckCommand, AnEngineThatStopsIsReportedNotTrusted) {
    TempDir dir;
    // Speaks just enough UCI to start, then leaves at the first search.
    const std::string engine = dir.write("fake-engine", "#!/bin/sh\n"
                                                        "while read line; do case \"$line\" in\n"
                                                        "uci) echo 'id name Fake'; echo uciok;;\n"
                                                        "isready) echo readyok;;\n"
                                                        "go*|quit) exit 0;;\n"
                                                        "esac; done\n");
    // The file is written without the right to execute it, and the tool could not start it as a
    // program.
    std::filesystem::permissions(engine, std::filesystem::perms::owner_all);
    const testing::RunResult run =
        RunTool({"check", DataPath("good/Zorbly.txt"), "--engine", engine});
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_THAT(run.out, HasSubstr("line 5: book 2 puzzle 1: the chess engine failed at White's "
                                   "move 1: the engine"));
    EXPECT_THAT(run.out, HasSubstr("notice: the chess engine " + engine +
                                   " stopped working; "
                                   "for 2 puzzles of mate in 2 or more"));

    const testing::RunResult missing =
        RunTool({"check", DataPath("good/Zorbly.txt"), "--engine", dir.file("none-here")});
    // An engine that cannot be started at all is a wrong argument, so the status is 2 and the
    // message goes to stderr, before any result about the book.
    EXPECT_EQ(missing.status, 2);
    EXPECT_THAT(missing.err, HasSubstr("cannot start the chess engine"));
}

// The script loops without end once it gets "go", so only the tool's own time limit can finish
// this test. Its steady output also shows that the limit counts the time to an answer, not the
// time without any output.
TEST(CheckCommand, AnEngineThatNeverAnswersIsEndedAndThePuzzleReportedNotChecked) {
    TempDir dir;
    // Starts well, then prints "info" lines for ever at every search.
    const std::string engine =
        testing::WriteFakeEngine(dir, "chatty",
                                 "while read line; do case \"$line\" in\n"
                                 "uci) echo 'id name Chatty'; echo uciok;;\n"
                                 "isready) echo readyok;;\n"
                                 "go*) while :; do echo 'info depth 1 score cp 0'; sleep 0.1; "
                                 "done;;\n"
                                 "esac; done\n");
    const testing::RunResult run =
        RunTool({"check", DataPath("good/Zorbly.txt"), "--engine", engine, "--timeout", "1"});
    // Not checked is neither passed nor a problem, so the status stays 0 but the puzzle is named
    // with its line.
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_THAT(run.out, HasSubstr("Zorbly.txt, line 5: book 2 puzzle 1: not checked: at White's "
                                   "move 1: the chess engine gave no answer within 1 s and was "
                                   "ended"));
    // All three longer puzzles count as not checked: running out of time on one is reported for
    // each of them, unlike the engine that quits, which fails one and leaves the others to the
    // notice.
    EXPECT_THAT(run.out,
                HasSubstr("no problems, 5 warnings, 3 not checked (moves judged with Chatty)"));

    // import leaves such a puzzle out rather than trust it.
    const testing::RunResult import = RunTool({"import", "-", "--engine", engine, "--timeout", "1"},
                                              "8/k7/4R3/5R2/4Kp2/8/8/8 w - - 0 1;f5f7 a7a8 e6e8\n");
    // The one row on stdin is a mate in 2, so it depends on the engine. With nothing imported the
    // status is 1, where check gave 0 for the same silence.
    EXPECT_EQ(import.status, 1);
    EXPECT_THAT(import.err,
                HasSubstr("imported 0 puzzles of 1\n  skipped 1: not checked (the chess engine "
                          "gave no answer in time)"));
}

// A file that cannot be opened is reported like a problem in a book, on stdout with status 1, and
// not as a wrong command line with status 2.
TEST(CheckCommand, AMissingFileIsAProblem) {
    const testing::RunResult run = RunTool({"check", "/no/such/Zorbly.txt", "--engine=none"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out, HasSubstr("Zorbly.txt: cannot open /no/such/Zorbly.txt"));
}

// ------------------------------------------------------------------ import

TEST(ImportCommand, PrintsRecordsOrAppendsThemToABook) {
    // Without --output the records go to stdout and the report to stderr, so the size below counts
    // nothing but the record. One imported puzzle is enough for status 0, although others were
    // skipped.
    const testing::RunResult printed = RunTool({"import", DataPath("mate_rows.csv")});
    EXPECT_EQ(printed.status, 0) << printed.err;
    // One record line in the program's own layout: 648 characters and CR LF.
    ASSERT_EQ(printed.out.size(), 650u) << printed.out;
    // The book and the puzzle number are fields of 11 characters each, a digit and ten blanks,
    // which gives the 22 compared here.
    EXPECT_EQ(printed.out.substr(0, 22), "1          1          ");
    // Rank 7, file 6 to rank 8, file 6 is f7 to f8, the same move the report on stderr names as
    // Rf8#.
    EXPECT_EQ(printed.out.substr(kMovesAt, 5), "7686 ");
    EXPECT_EQ(printed.out.substr(kMarkAt, 1), "x");
    EXPECT_THAT(printed.err, HasSubstr("(nonzero-L4402): book 1 puzzle 1 (mirrored): 1. Rf8#"));
    // The reasons by kind, one line each; --verbose for every puzzle's.
    EXPECT_THAT(printed.err, HasSubstr("imported 1 puzzle of 8\n  skipped 5: cannot be shown ("));
    EXPECT_THAT(printed.err, HasSubstr("\n  skipped 1: cannot be stored ("));
    // Skipped puzzles are only counted by kind; their own names come with --verbose, as the next
    // run shows.
    EXPECT_THAT(printed.err, Not(HasSubstr("game-Reinle-NN-1936-m1")));
    const testing::RunResult verbose = RunTool({"import", DataPath("mate_rows.csv"), "--verbose"});
    EXPECT_THAT(verbose.err, HasSubstr("(game-Reinle-NN-1936-m1): skipped: the line promotes"));

    // A book of the play window is written only with all its ten puzzles:
    // eight composed ones, then imports that bring it to nine and to ten.
    TempDir dir;
    // Printing to stdout, compose accepts 8 puzzles; the rule of ten applies when a book file is
    // written. The fixed seed keeps the records the same in every run.
    const testing::RunResult eight =
        RunTool({"compose", "--seed", "5", "--count", "8", "--book", "3", "--quiet"});
    ASSERT_EQ(eight.status, 0) << eight.err;
    // compose prints records alone, so the grade line that must open a book is put in front.
    const std::string book = dir.write("Zorbly.txt", "80\r\n" + eight.out);
    const std::string before = ReadText(book);
    const testing::RunResult nine =
        RunTool({"import", DataPath("mate_rows.csv"), "--output", book, "--book", "3"});
    // 8 puzzles and the one usable row make 9, so the whole import is refused and the file must
    // stay exactly as it was, with no part of it appended.
    EXPECT_EQ(nine.status, 1);
    EXPECT_THAT(nine.err, HasSubstr("nothing written to " + book +
                                    ": book 3 has 9 puzzles of 10: the play window steps "
                                    "through all 10, so the child meets 1 empty board. Give 1 "
                                    "more puzzle"));
    EXPECT_EQ(ReadText(book), before);

    const testing::RunResult ten =
        RunTool({"import", DataPath("mate_rows.csv"), "-", "--output", book, "--book", "3"},
                "5k2/3R4/K1Q5/8/8/8/8/8 w - - 0 1;c6c8;easy\n");
    // The argument "-" adds stdin as a second source: 8 composed, 1 from the file and 1 from stdin
    // make 10, and numbering runs on across both sources.
    EXPECT_EQ(ten.status, 0) << ten.err;
    EXPECT_THAT(ten.err, HasSubstr("stdin, line 1 (easy): book 3 puzzle 10: 1. Qc8#"));
    const std::vector<std::string> lines = SplitCrLf(ReadText(book));
    ASSERT_EQ(lines.size(), 11u);
    // Appending keeps the grade line the book already had.
    EXPECT_EQ(lines[0], "80");
    // With the grade line at index 0, index 9 is puzzle 9, the first one that was imported.
    EXPECT_EQ(lines[9].substr(0, 22), "3          9          ");
    const testing::RunResult check = RunTool({"check", book, "--engine=none"});
    EXPECT_EQ(check.status, 0) << check.out;
    // All ten are there: no warning about missing puzzles (some of these
    // puzzles the board shows badly, which is warned about).
    EXPECT_THAT(check.out, Not(HasSubstr("puzzles of 10")));

    // The same puzzle again is not added twice.
    const testing::RunResult again =
        RunTool({"import", DataPath("mate_rows.csv"), "--output", book, "--book", "4"});
    // The import asks for book 4 while the position stands in book 3, so duplicates are looked for
    // in the whole file and not just in the target book.
    EXPECT_EQ(again.status, 1);
    EXPECT_THAT(again.err, HasSubstr("skipped 1: already there (the same position is in the "
                                     "book)"));

    // --fill completes a book with composed mates, so that one puzzle is enough.
    const testing::RunResult filled =
        RunTool({"import", DataPath("lichess_rows.csv"), DataPath("mate_rows.csv"), "--output",
                 book, "--book", "5", "--fill", "--seed", "4"});
    // No row could be used, yet --fill composed all ten, so the command succeeds, unlike an import
    // that adds nothing.
    EXPECT_EQ(filled.status, 0) << filled.err;
    EXPECT_THAT(filled.err, HasSubstr("imported 0 puzzles of 11 and composed 10 into"));
    // One grade line, ten puzzles of book 3 and ten of book 5. Book 4 stays empty, and the check
    // below still accepts that.
    EXPECT_EQ(SplitCrLf(ReadText(book)).size(), 21u);
    EXPECT_EQ(RunTool({"check", book, "--engine=none"}).status, 0);

    const testing::RunResult wrongNumber = RunTool({"import", DataPath("mate_rows.csv"), "--output",
                                                    book, "--book", "3", "--first-puzzle", "7"});
    // A start number that does not follow on from the book is refused as a wrong argument, since
    // it would leave a wrong order in the numbering.
    EXPECT_EQ(wrongNumber.status, 2);
    EXPECT_THAT(wrongNumber.err, HasSubstr("ends with puzzle 10, so the next must be 11"));
}

// Covers both limits of a play book: fewer than ten puzzles are not written, and an eleventh is
// not added.
TEST(ImportCommand, StopsWhenTheBookIsFull) {
    TempDir dir;
    const std::string book = dir.file("Zorbly.txt");
    // A part of a book is refused before any work; a new file gets grade 50.
    const testing::RunResult part =
        RunTool({"compose", "--seed", "3", "--count", "4", "--output", book, "--quiet"});
    EXPECT_EQ(part.status, 2);
    EXPECT_THAT(part.err, HasSubstr("--count 4: nothing written to " + book +
                                    ": book 1 has 4 puzzles of 10: the play window steps "
                                    "through all 10, so the child meets 6 empty boards, and a "
                                    "book with fewer than 5 puzzles never counts as done"));
    // The refusal must not leave an empty or partial file behind, since the next command takes the
    // path as a new book.
    EXPECT_FALSE(std::filesystem::exists(book));
    // Without --count, compose makes the full ten. This is an assertion because the lines read
    // next depend on the file.
    ASSERT_EQ(RunTool({"compose", "--seed", "3", "--output", book, "--quiet"}).status, 0);
    const std::vector<std::string> lines = SplitCrLf(ReadText(book));
    ASSERT_EQ(lines.size(), 11u); // grade line and ten puzzles
    EXPECT_EQ(lines[0], "50");
    const testing::RunResult full =
        RunTool({"import", DataPath("mate_rows.csv"), "--output", book, "--quiet"});
    // No --book is given, so the import goes to book 1, which is already full; the message names
    // the next book to use.
    EXPECT_EQ(full.status, 1);
    EXPECT_THAT(full.err, HasSubstr("book 1 is full (10 puzzles, the most the play window "
                                    "shows); the rest were not imported: use --book 2"));
}

// ------------------------------------------------------------------ compose

TEST(ComposeCommand, TheSameSeedGivesTheSameRecordsAndTheyPassTheCheck) {
    // The engine is switched off so that the records depend on the seed alone and not on what is
    // installed.
    const std::vector<std::string> args{"compose", "--seed",  "12",       "--count",
                                        "4",       "--quiet", "--engine", "none"};
    const testing::RunResult first = RunTool(args);
    const testing::RunResult second = RunTool(args);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out.size(), 4u * 650u);
    // Compared byte for byte, which also covers numbering, padding and marks.
    EXPECT_EQ(first.out, second.out);
    // The seed is told even with --quiet, so that a run can be repeated.
    EXPECT_THAT(first.err, HasSubstr("(seed 12)"));

    TempDir dir;
    const std::string book = dir.write("Zorbly.txt", "100\r\n" + first.out);
    const testing::RunResult check = RunTool({"check", book, "--engine=none"});
    // A book of four puzzles is short of ten, but that is a warning, so without --strict the
    // status is 0.
    EXPECT_EQ(check.status, 0) << check.out;

    const testing::RunResult badPieces = RunTool({"compose", "--white", "KQ"});
    EXPECT_EQ(badPieces.status, 2);
    EXPECT_THAT(badPieces.err, HasSubstr("--white: \"K\" is not one of Q R B N P"));
}

// Checks the figures of measure against a book whose properties are known from the options that
// composed it.
TEST(MeasureCommand, CountsFinishesBelowTheTopAndTheOrderOfWhatComposeMade) {
    // Each option fixes one figure expected below: --black "-" leaves no Black piece, --below-top
    // 100 lets all 4 puzzles end below the top rank, and --easy-first sets the order.
    const testing::RunResult made = RunTool(
        {"compose", "--seed", "3", "--count", "4", "--white", "R,Q", "--black", "-", "--below-top",
         "100", "--whole-figures", "--easy-first", "--quiet", "--engine", "none"});
    ASSERT_EQ(made.status, 0) << made.err;
    TempDir dir;
    const std::string book = dir.write("Zorbly.txt", "50\r\n" + made.out);
    const testing::RunResult report = RunTool({"measure", book, "--engine", "none"});
    EXPECT_EQ(report.status, 0) << report.err;
    EXPECT_THAT(report.out, HasSubstr("Zorbly.txt book 1 puzzle 4: 1. "));
    EXPECT_THAT(report.out, HasSubstr("no Black piece"));
    EXPECT_THAT(report.out, HasSubstr("Zorbly.txt book 1: 4 puzzles, 4 ending below the top rank "
                                      "(100%)"));
    EXPECT_THAT(report.out, HasSubstr("starts with its easiest, easiest first throughout"));
    // The counterpart of the 100%: no single puzzle line may tell of an end on rank 8 either.
    EXPECT_THAT(report.out, Not(HasSubstr("ends on rank 8")));

    // The shipped-style fixture has finishes on the top rank, counted as such.
    const testing::RunResult good =
        RunTool({"measure", DataPath("good/Zorbly.txt"), "--engine", "none", "--quiet"});
    // Only the form of the summary is compared, with "puzzle" or "puzzles", not the numbers.
    EXPECT_THAT(good.out, ::testing::ContainsRegex("Zorbly.txt: [0-9]+ puzzles?, [0-9]+ ending"));

    for (const auto &[option, value, message] :
         std::vector<std::tuple<std::string, std::string, std::string>>{
             {"--black-role", "eat", "\"eat\" is not one of capture, block, guard, any"},
             {"--winner", "K", "\"K\" is not one of"},
             {"--below-top", "101", "--below-top must be a whole number from 0 to 100"}}) {
        // Each option is given alone with a bad value, so the refusal can come from that value
        // only.
        const testing::RunResult bad = RunTool({"compose", option, value});
        EXPECT_EQ(bad.status, 2) << option;
        EXPECT_THAT(bad.err, HasSubstr(message)) << option;
    }
}

// ------------------------------------------------------------------ show

TEST(ShowCommand, DrawsThePuzzleAndNamesTheMovesInChessNotation) {
    const testing::RunResult run = RunTool({"show", DataPath("good/Zorbly.txt"), "2", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("Zorbly.txt, book 2, puzzle 1 (line 5)"));
    // A dash is a square the play window does not show, here the files g and h, while a dot is an
    // empty square in view.
    EXPECT_THAT(run.out, HasSubstr(" 8 | . k . . . . - - | 8\n"));
    EXPECT_THAT(run.out, HasSubstr(" 6 | K . . . . . - - | 6\n"));
    EXPECT_THAT(run.out, HasSubstr(" 4 | . . . . R . - - | 4\n"));
    // Ranks 1 to 3 are wholly out of view in this window, so the row is all dashes.
    EXPECT_THAT(run.out, HasSubstr(" 1 | - - - - - - - - | 1\n"));
    EXPECT_THAT(run.out, HasSubstr("White to move: 1. Rc4 Ka8 2. Rc8#\n"));
    // The same line as codes: 4543 is e4 to c4, 8281 is b8 to a8 and 4383 is c4 to c8.
    EXPECT_THAT(run.out, HasSubstr("Move codes: 4543 8281 4383\n"));
}

// 4 is a possible puzzle number, so the command line is in order; the book just ends at 3, hence
// status 1 and not 2.
TEST(ShowCommand, RefusesAPuzzleTheBookDoesNotHave) {
    const testing::RunResult run = RunTool({"show", DataPath("good/Zorbly.txt"), "2", "4"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("book 2 has 3 puzzles"));
}

TEST(ShowCommand, DrawsThePictureWithTheProgramsPainterWhenBuiltWithIt) {
    TempDir dir;
    const std::string picture = dir.file("board.png");
    const testing::RunResult png =
        RunTool({"show", DataPath("good/Zorbly.txt"), "1", "1", "--png", picture});
    // Failing is accepted for one reason only, a build without the display, and the status and
    // message must say so.
    if (png.status != 0) {
        // Builds without the program's painter leave the option out and say so.
        EXPECT_EQ(png.status, 2);
        EXPECT_THAT(png.err, HasSubstr("built without the program's display"));
        return;
    }
    // A PNG of the play window's board picture: 553 x 457 pixels.
    const std::string bytes = ReadText(picture);
    // The last byte read below is at offset 23, so anything shorter has to stop the test here.
    ASSERT_GT(bytes.size(), 24u);
    // The first byte of a PNG is not a letter; its name follows in bytes 1 to 3.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // A PNG stores width and height as four bytes each, high byte first, at offsets 16 and 20.
    // Both sizes fit in the low two bytes, so 18 and 22 are read: 0x02 0x29 is 2 * 256 + 41 = 553.
    // The casts keep bytes above 127 from turning negative where char is signed.
    auto big = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 8) |
               static_cast<unsigned char>(bytes[at + 1]);
    };
    EXPECT_EQ(big(18), 553);
    EXPECT_EQ(big(22), 457);
}

// ------------------------------------------------------------------ reset

TEST(ResetCommand, SetsEveryMarkToXThroughTheProgramsRewrite) {
    TempDir dir;
    // Three states a reset has to cope with: another mark, a blank mark, and a line cut right
    // after its mark, at 598 + 1 = 599 characters. Filling that one up to 648 takes the 49 blanks.
    std::string content = EditPlay([](auto &l) {
        l[1][kMarkAt] = 'X';
        l[2][kMarkAt] = ' ';
        l[3].resize(599); // a short tail: the program writes its own 49 blanks
    });
    const std::string book = dir.write("Zorbly.txt", content);
    const testing::RunResult run = RunTool({"reset", book});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("Zorbly.txt: every mark is now x (7 puzzles)"));
    const std::vector<std::string> before = SplitCrLf(content);
    const std::vector<std::string> after = SplitCrLf(ReadText(book));
    // The loop below uses one index for both lists, so their sizes must agree first.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0], "100");
    for (std::size_t i = 1; i < after.size(); ++i) {
        EXPECT_EQ(after[i].size(), 648u);
        // Numbers, board and moves in front of the mark must come through the rewrite unchanged.
        EXPECT_EQ(after[i].substr(0, kMarkAt), before[i].substr(0, kMarkAt)) << i;
        EXPECT_EQ(after[i][kMarkAt], 'x') << i;
    }
}

TEST(ResetCommand, TheHubsResetEmptiesTheGradeLineAndABrokenFileIsLeftAlone) {
    TempDir dir;
    std::vector<std::string> hub = SplitCrLf(kGoodHub);
    hub[0] = "anything";
    hub[1][kMarkAt] = ' ';
    const std::string boards = dir.write("boards.txt", JoinCrLf(hub));
    EXPECT_EQ(RunTool({"reset", boards}).status, 0);
    const std::vector<std::string> after = SplitCrLf(ReadText(boards));
    // The hub's book loses its grade text, where the play book above shows 100 after its reset.
    EXPECT_EQ(after[0], "");
    EXPECT_EQ(after[1][kMarkAt], 'x');

    const std::string broken = EditPlay([](auto &l) {
        l[2].resize(500);
        l[1][kMarkAt] = 'X';
    });
    const std::string book = dir.write("Zorbly.txt", broken);
    const testing::RunResult run = RunTool({"reset", book});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("not reset: fix the file first"));
    EXPECT_EQ(ReadText(book), broken);
}

// ------------------------------------------------------------------ options

TEST(Options, EachCommandTakesOnlyItsOwnOptionsAndNamesTheOneItRefuses) {
    TempDir dir;
    const std::string content = EditPlay([](auto &l) { l[1][kMarkAt] = 'X'; });
    const std::string book = dir.write("Zorbly.txt", content);
    // Each row gives one command an option it does not take, or one that is unknown or lacks its
    // value, with the exact first line of the error. An option written as --engine=none is named
    // without its value.
    const struct {
        std::vector<std::string> arguments;
        const char *error;
    } refused[] = {
        {{"reset", book, "--mate", "2"}, "zorbly-book: reset does not take --mate\n"},
        {{"reset", book, "--engine=none"}, "zorbly-book: reset does not take --engine\n"},
        {{"report", dir.file("."), "--kind", "play"}, "zorbly-book: report does not take --kind\n"},
        {{"show", book, "1", "1", "--output", "x.txt"},
         "zorbly-book: show does not take --output\n"},
        {{"check", book, "--engine", "none", "--fill"},
         "zorbly-book: check does not take --fill\n"},
        {{"measure", book, "--strict"}, "zorbly-book: measure does not take --strict\n"},
        {{"compose", "--mirror", "never"}, "zorbly-book: compose does not take --mirror\n"},
        {{"import", "-", "--mate", "2"}, "zorbly-book: import does not take --mate\n"},
        {{"check", book, "-x"}, "zorbly-book: unknown option -x\n"},
        {{"check", book, "--depth"}, "zorbly-book: --depth needs a value\n"},
    };
    for (const auto &r : refused) {
        const testing::RunResult run = RunTool(r.arguments);
        const std::string line = ::testing::PrintToString(r.arguments);
        EXPECT_EQ(run.status, 2) << line << run.out << run.err;
        // Only the first line is compared, line end included. If stderr had no line end, npos + 1
        // would wrap to 0 and the empty text would fail the comparison.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), r.error) << line;
        EXPECT_EQ(run.out, "") << line;
    }
    // Nothing was done: the book keeps its mark.
    EXPECT_EQ(ReadText(book), content);
    // Options may stand anywhere on the line, before the command too, and
    // the last of a repeated one counts.
    const testing::RunResult shown =
        RunTool({"--kind", "hub", "show", "--kind=play", book, "--steps", "2", "1"});
    // The later --kind=play wins over --kind hub. --steps takes no value, so the 2 and the 1 after
    // it remain the book and the puzzle.
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_THAT(shown.out, HasSubstr("Zorbly.txt, book 2, puzzle 1"));
}

// Every "--option" a text names.
std::set<std::string> LongOptions(const std::string &text) {
    // A set drops repeats and order, so two texts can be compared however often and wherever they
    // name an option.
    std::set<std::string> names;
    // An option must open the text or follow a blank, comma, quote or bracket, so dashes inside a
    // word do not count. The second group leaves that character out, and "--engine=none" gives
    // "--engine" because the name stops at the equals sign.
    static const std::regex option(R"((^|[\s,"(])(--[a-z][a-z-]*))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[2]);
    return names;
}

TEST(Options, HelpAndTheManPageNameTheSameOptions) {
    const testing::RunResult help = RunTool({"--help"});
    ASSERT_EQ(help.status, 0);
    const std::set<std::string> listed = LongOptions(help.out);
    // Guards the comparison below: if the pattern stopped matching, two empty sets would be equal
    // and the test would pass without comparing anything.
    ASSERT_TRUE(listed.count("--kind") && listed.count("--csv")) << help.out;
    // Equality works both ways, so an option missing from either text fails the test.
    EXPECT_EQ(listed, LongOptions(testing::ManPageOptionTags(ZORBLY_SOURCE_DIR
                                                             "/packaging/man/zorbly-book.1")));
}

} // namespace
} // namespace zorbly
