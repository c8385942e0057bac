// Moving on, skipping solved puzzles, the all-done reset and the Reset menu.
#include "game_fixture.h"

namespace zorbly::testing {
namespace {

// The queen on e5 is the piece to click: the stored line "5575 " used with this board gives rank
// then file, so it runs from rank 5, file 5 (e5) to rank 7, file 5 (e7).
const std::string kBoard = BoardText({{"e5", 'q'}, {"c6", 'c'}, {"e8", 'C'}});

// Each character of marks becomes one puzzle, numbered from 1, so the string's length sets how
// many puzzles the book has. A blank means solved, 'x' or 'X' still open: "  xX" gives four
// puzzles, of which 3 and 4 are open.
std::vector<BookRecord> Book(const std::string &marks, int book = 1) {
    std::vector<BookRecord> records;
    for (std::size_t i = 0; i < marks.size(); ++i)
        records.push_back(Record(book, static_cast<int>(i) + 1, kBoard, "5575 ", marks[i]));
    return records;
}

class NavigationTest : public GameTest {};

TEST_F(NavigationTest, StartSkipsSolvedPuzzlesAndFillsTheGrid) {
    writeBook("100", Book("  xX"));
    start();
    EXPECT_EQ(game->BookNumber, 1);
    EXPECT_EQ(game->PuzzleIndex, 3);
    // After the row's number come ten cells: a blank for a solved puzzle, the mark itself for an
    // open one, and 0 where the book has no puzzle of that number.
    EXPECT_EQ(view.rows[0], " 1\t \t \tx\tX\t0\t0\t0\t0\t0\t0\t");
    EXPECT_EQ(view.rows[1], " 2\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t");
    EXPECT_EQ(game->board.at(5, 5), 'q');
}

TEST_F(NavigationTest, NumbersWrapAfterTenInThePlayWindowAndTwentyInTheHub) {
    struct Case {
        bool hub;
        int from, to;
    };
    // The book written below holds just two puzzles, so these numbers test the counting alone: 10
    // goes to 1 in the play window but to 11 in the hub, which wraps at 20.
    for (const Case c :
         {Case{false, 10, 1}, Case{false, 3, 4}, Case{true, 10, 11}, Case{true, 20, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.hub << " " << c.from);
        const WindowProfile &profile = c.hub ? WindowProfile::Hub() : WindowProfile::Play();
        writeBook("", Book("xx"), profile.book.stem);
        start(profile);
        game->PuzzleIndex = static_cast<std::int16_t>(c.from);
        // Starts away from zero so that the check below can see the cursor being put back.
        game->MoveCursor = 3;
        game->SetNextPuzzle();
        EXPECT_EQ(game->PuzzleIndex, c.to);
        EXPECT_EQ(game->MoveCursor, 0);
    }
}

TEST_F(NavigationTest, CheckForOpenPuzzleStopsWhenEverythingIsSolved) {
    writeBook("100", Book("          "));
    start();
    game->LoadScores();
    game->PuzzleIndex = 4;
    game->CheckForOpenPuzzle();
    EXPECT_EQ(game->PuzzleIndex, 4);
}

TEST_F(NavigationTest, FirstFiveSolvedGoesToTheFirstOpenPuzzleOfAnyBook) {
    // Book 1: puzzles 1-5 solved, 7 open. Book 2: all five solved.
    auto records = Book("      x");
    for (auto &r : Book("     ", 2))
        records.push_back(r);
    writeBook("100", records);
    start();
    EXPECT_EQ(game->BookNumber, 1);
    EXPECT_EQ(game->PuzzleIndex, 7);

    // Clicking book 2 on the grid leads back to the open puzzle of book 1.
    game->MSFlexGrid1_MouseDown(2);
    EXPECT_EQ(game->BookNumber, 1);
    EXPECT_EQ(game->PuzzleIndex, 7);
    EXPECT_EQ(view.cell, std::make_pair(1, 7));
}

TEST_F(NavigationTest, SolvingTheLastPuzzleStartsTheBookAgainWithApplause) {
    auto records = Book("         x");
    // A solved puzzle in another book: the reset has to reach beyond the book being played.
    records.push_back(Record(3, 1, kBoard, "5575 ", ' '));
    writeBook("90", records);
    start();
    ASSERT_EQ(game->PuzzleIndex, 10);
    clickPiece("e5");
    const double before = clock.seconds();
    // The click on e5 finished puzzle 10, the last open one; this next click moves on, finds
    // nothing open and sets off the reset.
    clickSquare(2, 2);
    EXPECT_GE(clock.seconds() - before, 2.0); // the two one-second waits
    // Ten marks from book 1 and one from book 3.
    EXPECT_EQ(fileMarks(), std::string(11, 'x'));
    EXPECT_EQ(readFile().substr(0, 4), "90\r\n");
    EXPECT_NE(std::find(clips.played().begin(), clips.played().end(), "Applause"),
              clips.played().end());
    EXPECT_EQ(game->BookNumber, 1);
    EXPECT_EQ(game->PuzzleIndex, 1);
    EXPECT_EQ(game->ResetBusy, 0);
    EXPECT_EQ(game->Mark(1, 10), "x");
    EXPECT_EQ(game->Mark(3, 1), "x");
    // Book 2 has no records, and the reset must not make up marks for it.
    EXPECT_EQ(game->Mark(2, 1), "0");
}

TEST_F(NavigationTest, ASecondAllDoneResetWhileTheFirstWaitsOnlyApplauds) {
    writeBook("100", Book("   "));
    start();
    // The first reset began at start-up and is over; start another and nest one in it.
    clips.clear();
    bool nested = false;
    // Runs thirty pumps from now, while the outer StartBookAgain is still waiting. The captured
    // locals stay valid because that call returns before the test ends.
    pump.at(pump.count() + 30, [&] {
        nested = game->ResetBusy != 0;
        game->StartBookAgain();
    });
    game->StartBookAgain();
    EXPECT_TRUE(nested);
    // One from the outer call and one from the nested call; the clip played at start-up was
    // cleared above.
    EXPECT_EQ(std::count(clips.played().begin(), clips.played().end(), "Applause"), 2);
    EXPECT_EQ(game->ResetBusy, 0);
    EXPECT_EQ(fileMarks(), "xxx");
}

TEST_F(NavigationTest, ResetAnsweredNoChangesNothing) {
    writeBook("100", Book(" xX"));
    start();
    const std::string before = readFile();
    // The answer has to be queued before the menu click, which asks its question and acts on the
    // reply within the same call.
    dialogs.queueAnswer(false);
    game->mnuReset_Click();
    ASSERT_EQ(dialogs.questions().size(), 1u);
    EXPECT_EQ(dialogs.questions()[0].text, "Reset?");
    EXPECT_EQ(dialogs.questions()[0].title, "Plavex");
    EXPECT_EQ(dialogs.messages().back(), "Reset Cancelled");
    EXPECT_EQ(readFile(), before);
    EXPECT_EQ(game->PuzzleIndex, 2);
    EXPECT_EQ(game->Confirm("x"), " No");
}

TEST_F(NavigationTest, ResetWhileAFinishedPuzzleWaitsJudgesTheNextClickAsAnAnswer) {
    writeBook("100", Book(" xX"));
    start();
    clickPiece("e5");
    ASSERT_EQ(game->PuzzleDone, -1);
    dialogs.queueAnswer(true);
    game->mnuReset_Click();
    EXPECT_EQ(fileMarks(), "xxx");
    EXPECT_EQ(game->PuzzleIndex, 1);
    EXPECT_EQ(game->PuzzleDone, 0);
    EXPECT_EQ(game->MoveCursor, 0);
    EXPECT_EQ(game->board.at(5, 5), 'q');
    // Compared as a difference, so the test doesn't depend on what the reset does to the count.
    // Had PuzzleDone stayed at -1, the click would have moved on instead of being judged.
    const int tries = game->TryCount;
    clickPiece("e5");
    EXPECT_EQ(game->TryCount, tries + 1);
    EXPECT_EQ(game->PuzzleDone, -1);
}

TEST_F(NavigationTest, TheHubStepsThroughItsPositionsAndNeverWritesMarks) {
    std::vector<BookRecord> records;
    // The rook stands on b1, c1 and d1 in turn, so the square it is found on tells which position
    // is loaded: puzzle 2 has it at rank 1, file 3.
    for (int p = 1; p <= 3; ++p)
        records.push_back(
            Record(1, p, BoardText({{std::string(1, char('a' + p)) + "1", 'r'}}), "", 'x'));
    const std::string &hubBook = WindowProfile::Hub().book.stem;
    writeBook("", records, hubBook);
    start(WindowProfile::Hub());
    const std::string before = readFile(hubBook);
    EXPECT_EQ(game->PuzzleIndex, 1);
    EXPECT_EQ(game->board.at(1, 2), 'r');
    game->StepToNextBoard();
    EXPECT_EQ(game->PuzzleIndex, 2);
    EXPECT_EQ(game->board.at(1, 3), 'r');
    EXPECT_EQ(view.cell, std::make_pair(1, 2));
    EXPECT_GT(view.gridFocus, 0);
    game->SaveScoreToFile("X");
    EXPECT_EQ(readFile(hubBook), before);
    game->PicBoard_MouseDown(1, 0, 46, 66); // the hub's board takes no answers
    EXPECT_EQ(game->TryCount, 0);
}

TEST_F(NavigationTest, GridClickOnAnEmptyBookSaysSo) {
    writeBook("", Book("xx"), WindowProfile::Hub().book.stem);
    start(WindowProfile::Hub());
    game->MSFlexGrid1_MouseDown(4);
    EXPECT_EQ(dialogs.messages().back(), "No puzzles. Load a different book");
    // The book number follows the click even though book 4 has no puzzles; the puzzle number drops
    // to 0.
    EXPECT_EQ(game->BookNumber, 4);
    EXPECT_EQ(game->PuzzleIndex, 0);
}

TEST_F(NavigationTest, AMissingBookIsReportedOnceAndNothingBreaks) {
    start();
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_NE(dialogs.messages()[0].find("Zorbly.txt"), std::string::npos);
    // Counted after start-up, so that a repeat of the missing-book report by the clicks below
    // would show.
    const auto shown = dialogs.messages().size();
    clickSquare(3, 3);
    clickSquare(3, 3);
    game->cmdShowMe_Click();
    EXPECT_EQ(dialogs.messages().size(), shown + 1); // only Show Me's own message
    // Neither the clicks nor Show Me may create the book as a side effect of saving a mark.
    EXPECT_FALSE(std::filesystem::exists(dir / "Zorbly.txt"));
}

} // namespace
} // namespace zorbly::testing
