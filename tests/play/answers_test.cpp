// Judging clicks and playing the stored moves in the play window.
#include "game_fixture.h"

namespace zorbly::testing {
namespace {

// A White queen on e5 and king c6 against the Black king on e8; lower case codes are White's,
// upper case Black's. The move 5575 used with it reads rank, file, rank, file: from e5 to e7.
const std::string kQueenMate = BoardText({{"e5", 'q'}, {"c6", 'c'}, {"e8", 'C'}});

class AnswerTest : public GameTest {};

TEST_F(AnswerTest, PieceSquareOrTheSquareAboveIsRightTargetIsAMiss) {
    struct Case {
        int column, row;
        bool right;
    };
    // Queen on e5 (column 5, row 4) moving to e7 (row 2).
    const Case cases[] = {{5, 4, true},  {5, 3, true},  {5, 2, false},
                          {5, 5, false}, {4, 4, false}, {6, 3, false}};
    // The book is written and the window started anew for each case, so the counters and the mark
    // always begin fresh and one click is judged alone.
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "column " << c.column << " row " << c.row);
        writeBook("100", {Record(1, 1, kQueenMate, "5575 ")});
        clips.clear();
        start();
        clickSquare(c.column, c.row);
        EXPECT_EQ(game->TryCount, 1);
        if (c.right) {
            // -1 means solved and 0 still open. The board is indexed by rank and then file, so e7
            // is at(7, 5).
            EXPECT_EQ(game->PuzzleDone, -1);
            EXPECT_EQ(game->board.at(7, 5), 'q');
            EXPECT_EQ(game->board.at(5, 5), '*');
            EXPECT_EQ(game->MissCount, 0);
            EXPECT_EQ(view.message, " Great!");
            EXPECT_TRUE(view.nextVisible);
            EXPECT_EQ(clips.last(), "Clap");
            EXPECT_EQ(game->TargetColumn, 5);
            // Rows count from the top while ranks count from the bottom: row = 9 - rank, so rank 7
            // is row 2.
            EXPECT_EQ(game->TargetRow, 2);
        } else {
            EXPECT_EQ(game->PuzzleDone, 0);
            EXPECT_EQ(game->MoveCursor, 0);
            EXPECT_EQ(game->MissCount, 1);
            EXPECT_EQ(game->board.at(5, 5), 'q');
            EXPECT_EQ(view.message, " Try again!");
            EXPECT_EQ(view.messageColor, kLightRed);
            EXPECT_EQ(clips.last(), "Click");
            // The mark in the book changes with the wrong click itself, not only when the puzzle
            // is left.
            EXPECT_EQ(fileMarks(), "X");
        }
    }
}

TEST_F(AnswerTest, APieceOnTheTopRankIsRightOnlyOnItsOwnSquare) {
    writeBook("100", {Record(1, 1, BoardText({{"a8", 'r'}, {"h8", 'C'}}), "8187 ")});
    start();
    // a8 is row 1, so no square lies above it. The square below, row 2, is a miss, and the puzzle
    // can still be solved afterwards.
    clickSquare(1, 2);
    EXPECT_EQ(game->MissCount, 1);
    clickSquare(1, 1);
    EXPECT_EQ(game->PuzzleDone, -1);
    EXPECT_EQ(game->board.at(8, 7), 'r');
}

TEST_F(AnswerTest, ClicksOffTheSquaresCountNothing) {
    writeBook("100", {Record(1, 1, kQueenMate, "5575 ")});
    start();
    // Squares repeat every 92 pixels, and the coordinates 1, 93, 185 and 737, each a multiple of
    // 92 plus 1, still belong to the border. The other points lie at the corner or beyond the last
    // square.
    const std::pair<float, float> offSquares[] = {{93, 300}, {1, 300},   {300, 93},  {300, 1},
                                                  {0, 0},    {737, 300}, {800, 300}, {185, 40}};
    for (auto [x, y] : offSquares) {
        // Switched on before each click to show that the arrow is hidden even by a click that
        // counts as neither try nor miss.
        view.nextVisible = true;
        game->PicBoard_MouseDown(1, 0, x, y);
        EXPECT_FALSE(view.nextVisible) << x << "," << y;
    }
    EXPECT_EQ(game->TryCount, 0);
    EXPECT_EQ(game->MissCount, 0);
    game->PicBoard_MouseDown(2, 0, 93.5f, 94.0f); // just inside square (2, 2); any button counts
    EXPECT_EQ(game->TryCount, 1);
}

TEST_F(AnswerTest, AMissKeepsTheMovePendingAndCountsRightClicksOverTries) {
    // Three White moves, so that two right clicks come before the miss.
    const std::string board = BoardText({{"e5", 'q'}, {"h8", 'C'}, {"c1", 'c'}});
    writeBook("100", {Record(1, 1, board, "5565 8878 6555 7888 5575 ")});
    start();
    clickPiece("e5");
    clickPiece("e6");
    // White's moves are in slots 0, 2 and 4 with Black's replies between them. Two right clicks
    // have played slots 0 to 3, so slot 4 is pending, and a miss leaves it there.
    EXPECT_EQ(game->MoveCursor, 4);
    clickSquare(1, 1);
    EXPECT_EQ(game->MoveCursor, 4);
    // Right clicks over tries: two of three, and 66.67 is rounded to 67.
    EXPECT_EQ(game->lblCount, " 2/3");
    EXPECT_EQ(game->Percent, 67);
    EXPECT_EQ(game->PuzzleMissed, 1);
    // The queen went from e5 to e6 and back, so the last move, 5575, starts on e5 again.
    clickPiece("e5");
    EXPECT_EQ(game->PuzzleDone, -1);
    EXPECT_EQ(game->board.at(7, 5), 'q');
    EXPECT_EQ(game->board.at(8, 8), 'C');
}

TEST_F(AnswerTest, OnlyTheKingCastlesAndSkipsTheExtraSlot) {
    struct Case {
        char piece;
        const char *moves;
        bool castles;
    };
    // After the king's 1517 the rook's slot is skipped; after the rook's own
    // 1517 the next slot is already Black's reply.
    for (const Case c : {Case{'c', "1517 1816 8878 ", true}, Case{'r', "1517 8878 ", false}}) {
        SCOPED_TRACE(c.piece);
        const std::string board = BoardText({{"e1", c.piece}, {"h1", 'r'}, {"h8", 'C'}});
        writeBook("100", {Record(1, 1, board, c.moves)});
        start();
        clickSquare(5, 8);
        EXPECT_EQ(game->board.at(1, 7), c.piece);
        EXPECT_EQ(game->board.at(1, 5), '*');
        EXPECT_EQ(game->board.at(7, 8), 'C');
        EXPECT_EQ(game->board.at(1, 6), c.castles ? 'r' : '*');
        EXPECT_EQ(game->board.at(1, 8), c.castles ? '*' : 'r');
        // The king's castling uses slots 0 and 1, the rook's part 1816 being played along with it,
        // and the reply is slot 2, so the cursor stops at 3. The plain rook move and its reply use
        // two slots.
        EXPECT_EQ(game->MoveCursor, c.castles ? 3 : 2);
    }
}

TEST_F(AnswerTest, BlackCastlesWithItsKingCode) {
    const std::string board = BoardText({{"e8", 'C'}, {"h8", 'R'}, {"a5", 'q'}, {"c1", 'c'}});
    writeBook("100", {Record(1, 1, board, "5152 8587 8886 5255 ")});
    start();
    clickPiece("a5");
    EXPECT_EQ(game->board.at(8, 7), 'C');
    EXPECT_EQ(game->board.at(8, 6), 'R');
    EXPECT_EQ(game->board.at(8, 8), '*');
    EXPECT_EQ(game->board.at(8, 5), '*');
    // White's move is slot 0, Black's castling fills slots 1 and 2, and slot 3 holds White's next
    // move. That is why the puzzle is still unsolved here.
    EXPECT_EQ(game->MoveCursor, 3);
    EXPECT_EQ(game->display.OpponentMoving, 0);
    EXPECT_EQ(game->PuzzleDone, 0);
}

TEST_F(AnswerTest, PawnsBecomeQueensOnTheLastRank) {
    for (int row : {2, 1}) { // the pawn's own square and the square above it
        SCOPED_TRACE(row);
        const std::string board = BoardText({{"e7", 'p'}, {"a8", 'C'}, {"d2", 'P'}});
        writeBook("100", {Record(1, 1, board, "7585 2414 ")});
        start();
        clickSquare(5, row);
        // The code changes but its case stays, so each side gets a queen of its own: p on e8
        // becomes q, and P reaching d1 in Black's reply becomes Q.
        EXPECT_EQ(game->board.at(8, 5), 'q');
        EXPECT_EQ(game->board.at(1, 4), 'Q');
    }
}

TEST_F(AnswerTest, ABlankOrZeroReplyFinishesThePuzzleWithoutAClip) {
    for (const char *reply : {"     ", "0000 "}) {
        SCOPED_TRACE(reply);
        // Each slot is five characters long, so five blanks make one empty reply. The filled slot
        // after it must not be played: the cursor stops at 2.
        writeBook("100", {Record(1, 1, kQueenMate, std::string("5575 ") + reply + "8878 ")});
        start();
        // Cleared after the start, so that the list holds only the sounds made by the click.
        clips.clear();
        clickPiece("e5");
        EXPECT_EQ(game->PuzzleDone, -1);
        EXPECT_EQ(game->MoveCursor, 2);
        EXPECT_EQ(clips.played(), std::vector<std::string>{"Clap"});
        EXPECT_EQ(game->board.at(8, 5), 'C');
    }
}

TEST_F(AnswerTest, ClicksDuringAGlideAreIgnored) {
    writeBook("100", {Record(1, 1, kQueenMate, "5575 8584 ")});
    start();
    int busyClicks = 0;
    // Click again and again while the pieces glide.
    for (int p = 1; p <= 100; ++p) {
        // Hooks the next 100 rounds of event handling, which also run while a glide is in
        // progress. The click thus arrives inside the handler of the click that started the glide.
        pump.at(pump.count() + p, [&] {
            // Tested when the hook fires, not when it is set, so hooks that fire before or after
            // the movement do nothing.
            if (game->display.FloatBusy || game->display.OpponentMoving) {
                ++busyClicks;
                clickPiece("e5");
                game->cmdShowMe_Click();
            }
        });
    }
    clickPiece("e5");
    // Without this check the test would also pass if no hook ever met a moving piece.
    EXPECT_GT(busyClicks, 3);
    EXPECT_EQ(game->TryCount, 1);
    EXPECT_EQ(game->MissCount, 0);
    EXPECT_EQ(game->board.at(7, 5), 'q');
    EXPECT_EQ(game->board.at(8, 4), 'C');
    // The mark is unchanged although Show Me was pressed too; had that been obeyed, it would be a
    // capital X.
    EXPECT_EQ(fileMarks(), "x");
}

TEST_F(AnswerTest, GradingAtTheBoundary) {
    // Three tries with one miss give 66.67, stored as 67.
    struct Case {
        const char *grade;
        char mark;
    };
    // A result equal to the grade passes, so 67 is enough for 67 but not for 70. A grade that is
    // no number doesn't let 67 pass.
    for (const Case c : {Case{"67", ' '}, Case{"70", 'X'}, Case{"0", ' '}, Case{"abc", 'X'}}) {
        SCOPED_TRACE(c.grade);
        const std::string board = BoardText({{"e5", 'q'}, {"h8", 'C'}});
        writeBook(c.grade, {Record(1, 1, board, "5565 8878 6575 "), Record(1, 2, board, "5575 ")});
        start();
        clickPiece("e5");
        clickSquare(1, 1);
        clickPiece("e6");
        ASSERT_EQ(game->PuzzleDone, -1);
        EXPECT_EQ(game->Percent, 67);
        // On a finished puzzle a click on a square goes to the next one instead of being judged.
        // The mark of the first is settled then: a blank for passed, X for failed, while the
        // second keeps its x.
        clickSquare(1, 1); // moves on
        EXPECT_EQ(fileMarks(), std::string(1, c.mark) + "x");
        EXPECT_EQ(game->PuzzleIndex, 2);
        EXPECT_EQ(game->TryCount, 0);
    }
}

TEST_F(AnswerTest, ShowMeFramesThePieceAndCountsAsAMissButNotAsATry) {
    const std::string board = BoardText({{"e5", 'q'}, {"e8", 'C'}});
    writeBook("100", {Record(1, 1, board, "5575 "), Record(1, 2, board, "5575 ")});
    start();
    game->cmdShowMe_Click();
    // Three light red frames around e5 and the square above it: left edges at
    // x = 367, 368, 369, bottoms at y = 367, 368, 369.
    const Surface &pic = game->display.PicBoard;
    // Square e5 starts at x = 92 * 4 = 368 and ends at y = 92 * 4 = 368; the frames lie one pixel
    // outside, on and inside that line. With the square above included, the middle frame begins at
    // y = 184.
    for (int x : {367, 368, 369})
        EXPECT_EQ(pic.pixel(x, 300), kLightRed) << x;
    for (int y : {367, 368, 369})
        EXPECT_EQ(pic.pixel(400, y), kLightRed) << y;
    EXPECT_EQ(pic.pixel(460, 184), kLightRed); // top of the middle frame
    EXPECT_EQ(game->TryCount, 0);
    EXPECT_EQ(game->MissCount, 0);
    EXPECT_EQ(game->MoveCursor, 0);
    // The mark becomes X at once, although neither counter moves. The result in percent is
    // therefore untouched, and a clean solution can replace the mark later.
    EXPECT_EQ(fileMarks(), "Xx");
    EXPECT_EQ(view.message, " Try again!");
    EXPECT_GT(view.boardFocus, 0);

    // Solved without a wrong click: it still passes a grade of 100.
    clickPiece("e5");
    ASSERT_EQ(game->PuzzleDone, -1);
    // Asked again after the solution, it only shows the message; the marks don't change until the
    // click below moves on.
    game->cmdShowMe_Click();
    EXPECT_EQ(dialogs.messages().back(), "It is Cheese-mate! Click on the board!");
    EXPECT_EQ(fileMarks(), "Xx");
    clickSquare(3, 3);
    EXPECT_EQ(fileMarks(), " x");
}

TEST_F(AnswerTest, APuzzleWithoutMovesCountsAsFinished) {
    const std::string board = BoardText({{"e5", 'q'}, {"e8", 'C'}});
    writeBook("100", {Record(1, 1, board, ""), Record(1, 2, board, "5575 ")});
    start();
    game->cmdShowMe_Click();
    EXPECT_EQ(dialogs.messages().back(), "It is Cheese-mate! Click on the board!");
    EXPECT_EQ(fileMarks(), "xx");
    // The picture at the place of e5's left frame equals the work picture, so no frame was drawn:
    // with no stored move there is no piece to point at.
    EXPECT_EQ(game->display.PicBoard.pixel(368, 300), game->display.picWork.pixel(368, 300));
    clickSquare(2, 2);
    EXPECT_EQ(game->PuzzleIndex, 2);
    EXPECT_EQ(game->TryCount, 0);
}

TEST_F(AnswerTest, NextArrowMovesOnFromAFinishedPuzzleAndOnlyHidesItselfOtherwise) {
    const std::string board = BoardText({{"e5", 'q'}, {"e8", 'C'}});
    writeBook("100", {Record(1, 1, board, "5575 "), Record(1, 2, board, "5575 ")});
    start();
    view.nextVisible = true;
    // The puzzle is still open, so pressing the arrow hides it without counting a try or leaving
    // the puzzle.
    game->picNext_Click();
    EXPECT_FALSE(view.nextVisible);
    EXPECT_EQ(game->TryCount, 0);
    EXPECT_EQ(game->PuzzleIndex, 1);
    clickPiece("e5");
    EXPECT_TRUE(view.nextVisible);
    // Now that the puzzle is solved, the same press grades it, goes to the second and puts the
    // opening message back.
    game->picNext_Click();
    EXPECT_EQ(game->PuzzleIndex, 2);
    EXPECT_EQ(fileMarks(), " x");
    EXPECT_EQ(view.message, " Click on the piece that eats the cheese!");
    EXPECT_EQ(view.messageColor, kLightGreen);
}

} // namespace
} // namespace zorbly::testing
