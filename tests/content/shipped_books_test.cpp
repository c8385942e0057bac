// The books in assets/books, as the program itself reads and plays them: the
// play window's five books of ten puzzles, solved click by click through the
// real move player, the grade line at work, and the hub's book stepped
// through by the Setup Song.
#include "books/book_file.h"
#include "books/puzzle_book.h"
#include "core/moves.h"
#include "core/text.h"
#include "play/window_profile.h"
#include "settings/settings.h"
#include "songs/songs.h"

#include "../play/game_fixture.h"
#include "build_paths.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace zorbly::testing {
namespace {

const std::filesystem::path kShipped = std::filesystem::path(ZORBLY_SOURCE_DIR) / "assets/books";

// White's first two ranks in the order the Setup Song builds them.
const char *const kSetUpSquares[16] = {"a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1",
                                       "a2", "b2", "c2", "d2", "e2", "f2", "g2", "h2"};

std::string BoardString(const Board &board) {
    std::string text;
    for (int rank = 1; rank <= 8; ++rank)
        for (int file = 1; file <= 8; ++file)
            text += board.at(rank, file);
    return text;
}

// The piece a line of the song names, as a White code. The label's first
// text, " One Rook", names the rook the song starts from.
char PieceNamed(const std::string &line) {
    static const std::pair<const char *, char> words[] = {
        {"Knight", 'k'}, {"Bishop", 'b'}, {"Queen", 'q'},
        {"King", 'c'},   {"Rook", 'r'},   {"Pawn", 'p'},
    };
    for (const auto &[word, code] : words)
        if (line.find(word) != std::string::npos)
            return code;
    return '?';
}

class ShippedBooksTest : public GameTest {
protected:
    void copyShipped(const std::string &name) {
        std::filesystem::copy_file(kShipped / name, dir / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Clicks White's next stored move's piece, on its square or (when
    // `above`) on the square above it, where the tall figure's head is.
    void clickNextPiece(bool above) {
        const Move move = ReadMoveSlot(game->MoveList[game->MoveCursor + 1]);
        ASSERT_TRUE(std::islower(static_cast<unsigned char>(game->board.at(move.r1, move.f1))))
            << "no White piece on the stored move's square " << move.code();
        // The child can only click what the play window shows.
        ASSERT_LE(move.f1, 6);
        ASSERT_GE(move.r1, 4);
        const bool up = above && move.r1 < 8;
        clickSquare(move.f1, ScreenRow(move.r1) - (up ? 1 : 0));
    }
};

TEST_F(ShippedBooksTest, TheReaderFindsFiveBooksOfTenPuzzlesAndTheHubsTwentyPositions) {
    const ParsedBook play = ReadBookFile((kShipped / "Zorbly.txt").string());
    ASSERT_TRUE(play.opened);
    EXPECT_TRUE(play.problems.empty());
    EXPECT_EQ(play.records.size(), 50u);
    const double grade = Val(play.gradeLine);
    EXPECT_GT(grade, 0);
    EXPECT_LE(grade, 100);

    PuzzleBook book(WindowProfile::Play().book);
    book.folder = kShipped.string();
    for (int b = 1; b <= 5; ++b) {
        SCOPED_TRACE(::testing::Message() << "book " << b);
        book.ClearSQLArrays();
        EXPECT_TRUE(book.LoadBookArray("Zorbly", " " + PlainText(b)).empty());
        ASSERT_EQ(book.BookRecordEnd, 11);
        for (int p = 1; p <= 10; ++p)
            EXPECT_EQ(Val(book.BookRecords[static_cast<std::size_t>(p)].PuzzleId), p);
    }
    EXPECT_EQ(book.lblGrade, play.gradeLine);
    EXPECT_TRUE(book.LoadScores().empty());
    for (int b = 1; b <= 5; ++b)
        for (int p = 1; p <= 10; ++p)
            EXPECT_EQ(book.PuzzleMarks[b][p], "x") << b << "/" << p;

    const ParsedBook hubFile = ReadBookFile((kShipped / "boards.txt").string());
    ASSERT_TRUE(hubFile.opened);
    EXPECT_TRUE(hubFile.problems.empty());
    PuzzleBook hub(WindowProfile::Hub().book);
    hub.folder = kShipped.string();
    EXPECT_TRUE(hub.LoadBookArray("boards", " 1").empty());
    ASSERT_EQ(hub.BookRecordEnd, 21);
    // Puzzle k of book 1 holds exactly the first k pieces of the set-up.
    std::string expected(64, '*');
    const std::string backRank = "rkbqcbkr";
    for (int k = 1; k <= 16; ++k) {
        const char *square = kSetUpSquares[k - 1];
        const char code = k <= 8 ? backRank[static_cast<std::size_t>(k - 1)] : 'p';
        expected[static_cast<std::size_t>((square[1] - '1') * 8 + (square[0] - 'a'))] = code;
        const BookRecord &record = hub.BookRecords[static_cast<std::size_t>(k)];
        EXPECT_EQ(Val(record.PuzzleId), k);
        EXPECT_EQ(record.BoardText, expected) << "puzzle " << k;
    }
}

TEST_F(ShippedBooksTest, EveryPuzzleIsSolvedByClickingItsPieceInBookOrder) {
    copyShipped("Zorbly.txt");
    start(WindowProfile::Play());
    for (int b = 1; b <= 5; ++b) {
        for (int p = 1; p <= 10; ++p) {
            SCOPED_TRACE(::testing::Message() << "book " << b << " puzzle " << p);
            ASSERT_EQ(game->BookNumber, b);
            ASSERT_EQ(game->PuzzleIndex, p);
            int clicks = 0;
            while (!game->PuzzleDone) {
                ASSERT_LT(clicks, 4);
                clickNextPiece(p % 2 == 0);
                ++clicks;
                ASSERT_EQ(game->MissCount, 0);
            }
            // Books 1 to 4 are mates in one; book 5 mates in two with a reply.
            EXPECT_EQ(clicks, b == 5 ? 2 : 1);
            EXPECT_EQ(view.message, " Great!");
            game->picNext_Click();
        }
    }
    // The fiftieth puzzle solved: applause, every mark back to "x", book 1 again.
    const std::vector<std::string> played = clips.played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "Applause"), 1);
    EXPECT_EQ(fileMarks(), std::string(50, 'x'));
    EXPECT_EQ(game->BookNumber, 1);
    EXPECT_EQ(game->PuzzleIndex, 1);
}

// The five levels as a child plays them with "go on to the next level"
// switched on: every puzzle of every book in order, solved by clicking its
// piece; each level ends in the applause and the next level's first puzzle
// follows, and after the last level its books start again.
TEST_F(ShippedBooksTest, EveryLevelPlaysThroughInOrderEachEndingInTheApplause) {
    auto stem = [](int level) { return "level-" + std::to_string(level); };
    for (int level = 1; level <= kLevelCount; ++level)
        std::filesystem::copy_file(kShipped / "levels" / (stem(level) + ".txt"),
                                   dir / (stem(level) + ".txt"));
    WriteSwitch(settings, NextLevelSetting, true);
    start(WindowProfile::Play(), [&](PuzzleGame &g) {
        g.Level = 1;
        g.book.BookFileStem = stem(1);
        g.EnterLevel = [&g, stem](int next) {
            g.Level = next;
            g.book.BookFileStem = stem(next);
        };
    });
    for (int level = 1; level <= kLevelCount; ++level) {
        for (int b = 1; b <= 5; ++b) {
            for (int p = 1; p <= 10; ++p) {
                SCOPED_TRACE(::testing::Message()
                             << "level " << level << " book " << b << " puzzle " << p);
                ASSERT_EQ(game->book.BookFileStem, stem(level));
                ASSERT_EQ(game->BookNumber, b);
                ASSERT_EQ(game->PuzzleIndex, p);
                int clicks = 0;
                while (!game->PuzzleDone) {
                    ASSERT_LT(clicks, 4);
                    clickNextPiece(p % 2 == 0);
                    ++clicks;
                    ASSERT_EQ(game->MissCount, 0);
                }
                EXPECT_EQ(view.message, " Great!");
                game->picNext_Click();
            }
        }
        SCOPED_TRACE(::testing::Message() << "after level " << level);
        const std::vector<std::string> played = clips.played();
        EXPECT_EQ(std::count(played.begin(), played.end(), "Applause"), level);
        const ParsedBook finished = ReadBookFile((dir / (stem(level) + ".txt")).string());
        std::string marks;
        for (const auto &r : finished.records)
            marks += r.Mark[0];
        // A finished level keeps its marks; the last one starts again.
        EXPECT_EQ(marks, std::string(50, level < kLevelCount ? ' ' : 'x'));
        EXPECT_EQ(game->Level, std::min(level + 1, kLevelCount));
    }
    EXPECT_EQ(game->BookNumber, 1);
    EXPECT_EQ(game->PuzzleIndex, 1);
}

TEST_F(ShippedBooksTest, TheGradePassesAPuzzleFoundOnTheSecondTry) {
    const struct {
        int misses;
        char mark;
        int next; // the puzzle the child is given after moving on
    } cases[] = {{0, ' ', 2}, {1, ' ', 2}, {2, 'X', 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.misses << " misses");
        copyShipped("Zorbly.txt");
        start(WindowProfile::Play());
        // h1 is off the picture the child sees, and never the answer.
        for (int i = 0; i < c.misses; ++i)
            clickSquare(8, 8);
        EXPECT_EQ(game->MissCount, c.misses);
        clickNextPiece(false);
        ASSERT_EQ(game->PuzzleDone, -1);
        game->picNext_Click();
        EXPECT_EQ(fileMarks()[0], c.mark);
        EXPECT_EQ(game->PuzzleIndex, c.next);
        // A puzzle below the grade stays open: after the other nine it comes back.
        if (c.mark == 'X') {
            for (int p = 2; p <= 10; ++p) {
                while (!game->PuzzleDone)
                    clickNextPiece(false);
                game->picNext_Click();
            }
            EXPECT_EQ(game->BookNumber, 1);
            EXPECT_EQ(game->PuzzleIndex, 1);
        }
    }
}

TEST_F(ShippedBooksTest, TheSetupSongBuildsTheArmyOnePieceALine) {
    copyShipped("boards.txt");
    start(WindowProfile::Hub());
    HubSongs songs(*game, GameServices{clock, pump, dialogs, clips, settings}, view);
    pump.setStep(0.01);

    // The board as each line of the song leaves it: index 0 before the first
    // line (the label still shows its first text), then after each line.
    std::vector<std::string> boards(16);
    const std::size_t before = view.messages.size();
    std::function<void()> watch = [&] {
        const std::size_t lines = view.messages.size() - before;
        if (lines < boards.size())
            boards[lines] = BoardString(game->board);
        pump.next(watch);
    };
    pump.next(watch);
    const std::string firstLabel = view.message;
    songs.Command1_Click();
    ASSERT_EQ(view.messages.size() - before, 16u);

    std::string expected(64, '*');
    for (std::size_t k = 0; k < 16; ++k) {
        const std::string line = k == 0 ? firstLabel : kSetupSong[k - 1].text;
        SCOPED_TRACE(::testing::Message() << "line " << k << ": \"" << line << "\"");
        const char *square = kSetUpSquares[k];
        expected[static_cast<std::size_t>((square[1] - '1') * 8 + (square[0] - 'a'))] =
            PieceNamed(line);
        EXPECT_EQ(boards[k], expected);
    }
    EXPECT_EQ(game->PuzzleIndex, 16);

    // Four more positions for the hub to step through, then it starts over.
    for (int step = 17; step <= 20; ++step) {
        game->StepToNextBoard();
        EXPECT_EQ(game->PuzzleIndex, step);
    }
    game->StepToNextBoard();
    EXPECT_EQ(game->PuzzleIndex, 1);
    EXPECT_EQ(game->board.at(1, 1), 'r');
    EXPECT_EQ(game->board.at(1, 2), '*');
}

} // namespace
} // namespace zorbly::testing
