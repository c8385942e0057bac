// The levels: a level's book finished with "go on to the next level"
// switched on leads to the next level's first puzzle; otherwise, and after
// the last level, the books start again as they always have.
#include "game_fixture.h"
#include "journal/journal.h"
#include "settings/settings.h"

#include <memory>

namespace zorbly::testing {
namespace {

// Level 2's puzzles have the queen on e5, level 3's on d5: the board tells
// which level is shown.
const std::string kLevel2Board = BoardText({{"e5", 'q'}, {"c6", 'c'}, {"e8", 'C'}});
const std::string kLevel3Board = BoardText({{"d5", 'q'}, {"c6", 'c'}, {"d8", 'C'}});

std::vector<BookRecord> Book(const std::string &board, const std::string &moves,
                             const std::string &marks) {
    std::vector<BookRecord> records;
    for (std::size_t i = 0; i < marks.size(); ++i)
        records.push_back(Record(1, static_cast<int>(i) + 1, board, moves, marks[i]));
    return records;
}

std::string Stem(int level) {
    return level ? "level-" + std::to_string(level) : "Zorbly";
}

class LevelTest : public GameTest {
protected:
    // The play window on level `level` (0: Zorbly.txt), made as the
    // application makes it: the level's stem and the hook that enters the
    // next one (here it only notes the level; storing it is the
    // application's, tested with the windows).
    void startLevel(int level, bool goOn) {
        WriteSwitch(settings, NextLevelSetting, goOn);
        start(WindowProfile::Play(), [this, level](PuzzleGame &g) {
            g.recorder = journal.get();
            g.Level = level;
            g.book.BookFileStem = Stem(level);
            g.EnterLevel = [this, &g](int next) {
                entered.push_back(next);
                g.Level = next;
                g.book.BookFileStem = Stem(next);
            };
        });
    }
    // Solves the open puzzle (the queen's move) and clicks on to the next.
    void solveAndMoveOn() {
        clickPiece(game->board.at(5, 5) == 'q' ? "e5" : "d5");
        ASSERT_EQ(game->PuzzleDone, -1);
        clickSquare(2, 2);
    }
    std::string marks(const std::string &stem) const {
        std::string result;
        for (const auto &r : ParseBookText(readFile(stem), stem + ".txt").records)
            result += r.Mark[0];
        return result;
    }
    int applause() const {
        return static_cast<int>(
            std::count(clips.played().begin(), clips.played().end(), "Applause"));
    }
    std::string journalPath() const { return (dir / "journal.jsonl").string(); }

    std::unique_ptr<JournalRecorder> journal =
        std::make_unique<JournalRecorder>(journalPath(), "level-2.txt", "Ada", "kitchen");
    std::vector<int> entered;
};

// The last open puzzle of a level solved: with the switch on, the next
// level's first puzzle follows and the finished level keeps its marks; with
// it off, on the last level and on Zorbly.txt the books start again.
TEST_F(LevelTest, AFinishedLevelGoesOnOnlyWhenSwitchedOnAndNotPastTheLast) {
    const struct {
        int level;
        bool goOn;
        int levelAfter; // 0: started again
    } cases[] = {{2, false, 0}, {2, true, 3}, {4, true, 5}, {5, true, 0}, {0, true, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " go on " << c.goOn);
        const std::string stem = Stem(c.level);
        const std::string nextStem = Stem(c.level + 1);
        writeBook("100", Book(kLevel2Board, "5575 ", "         x"), stem);
        writeBook("100", Book(kLevel3Board, "5474 ", "xxxxxxxxxx"), nextStem);
        const std::string nextBefore = readFile(nextStem);
        clips.clear();
        entered.clear();
        startLevel(c.level, c.goOn);
        ASSERT_EQ(game->PuzzleIndex, 10);
        solveAndMoveOn();
        EXPECT_EQ(applause(), 1);
        EXPECT_EQ(game->BookNumber, 1);
        EXPECT_EQ(game->PuzzleIndex, 1);
        EXPECT_EQ(game->MoveCursor, 0);
        EXPECT_EQ(game->PuzzleDone, 0);
        if (c.levelAfter) {
            EXPECT_EQ(entered, std::vector<int>{c.levelAfter});
            EXPECT_EQ(game->book.BookFileStem, nextStem);
            EXPECT_EQ(game->board.at(5, 4), 'q') << "the next level's first puzzle";
            EXPECT_EQ(marks(stem), std::string(10, ' ')) << "the finished level keeps its marks";
            EXPECT_EQ(readFile(nextStem), nextBefore);
            EXPECT_EQ(game->Mark(1, 1), "x");
            EXPECT_EQ(view.rows[0], " 1\tx\tx\tx\tx\tx\tx\tx\tx\tx\tx\t");
            EXPECT_EQ(view.cell, std::make_pair(1, 1));
            // The next level plays: its first puzzle is answered and marked.
            solveAndMoveOn();
            EXPECT_EQ(marks(nextStem), " xxxxxxxxx");
            EXPECT_EQ(game->PuzzleIndex, 2);
        } else {
            EXPECT_TRUE(entered.empty());
            EXPECT_EQ(game->book.BookFileStem, stem);
            EXPECT_EQ(game->board.at(5, 5), 'q');
            EXPECT_EQ(marks(stem), std::string(10, 'x')) << "started again";
        }
        game.reset();
    }
}

// Only the child's finish moves on: a level found done when the window
// opens, and the grown-ups' Reset, start the book again.
TEST_F(LevelTest, AResetOrALevelFoundDoneStartsAgainEvenWhenSwitchedOn) {
    writeBook("100", Book(kLevel2Board, "5575 ", std::string(10, ' ')), "level-2");
    writeBook("100", Book(kLevel3Board, "5474 ", "xxxxxxxxxx"), "level-3");
    startLevel(2, true);
    EXPECT_EQ(marks("level-2"), std::string(10, 'x'));
    EXPECT_EQ(game->book.BookFileStem, "level-2");

    dialogs.queueAnswer(true);
    game->mnuReset_Click();
    EXPECT_EQ(marks("level-2"), std::string(10, 'x'));
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(game->Level, 2);
}

// Taps while the applause plays, after the last puzzle and before the next
// level's first (or the book's restart), answer nothing: the solved puzzle
// keeps its mark and no click reaches the journal.
TEST_F(LevelTest, TapsDuringTheApplauseAreNotAnswers) {
    for (const bool goOn : {true, false}) {
        SCOPED_TRACE(goOn ? "next level" : "book again");
        writeBook("100", Book(kLevel2Board, "5575 ", "         x"), "level-2");
        writeBook("100", Book(kLevel3Board, "5474 ", "xxxxxxxxxx"), "level-3");
        std::filesystem::remove(journalPath());
        journal = std::make_unique<JournalRecorder>(journalPath(), "level-2.txt", "Ada", "kitchen");
        startLevel(2, goOn);
        clickPiece("e5");
        ASSERT_EQ(game->PuzzleDone, -1);
        // From the applause on, a wrong square and the old puzzle's piece are
        // tapped again and again until the taps stop being looked at.
        int taps = 0;
        // The pump may still hold the last tap when this round ends: shared
        // with it, the flag tells that tap to do nothing, and it touches
        // nothing of the round that is gone.
        const auto over = std::make_shared<bool>(false);
        std::function<void()> tap = [&, over] {
            if (*over)
                return;
            if (clips.last() == "Applause" && taps < 20) {
                ++taps;
                clickSquare(1, 1);
                clickPiece("e5");
            }
            pump.next(tap);
        };
        pump.next(tap);
        clickSquare(2, 2);
        *over = true;
        ASSERT_GT(taps, 0) << "the applause was heard";
        EXPECT_EQ(game->TryCount, 0);
        EXPECT_EQ(game->MissCount, 0);
        if (goOn) {
            EXPECT_EQ(marks("level-2"), std::string(10, ' ')) << "the solved puzzle stays solved";
            EXPECT_EQ(marks("level-3"), std::string(10, 'x'));
        } else {
            EXPECT_EQ(marks("level-2"), std::string(10, 'x')) << "started again, nothing missed";
        }
        game.reset();
        journal.reset();
        int clicksAfterFinish = 0;
        bool finished = false;
        for (const JournalRecord &r : ReadJournal(journalPath()).records) {
            finished = finished || r.event == JournalEvent::Finished;
            clicksAfterFinish += finished && r.event == JournalEvent::Click;
        }
        EXPECT_TRUE(finished);
        EXPECT_EQ(clicksAfterFinish, 0);
        entered.clear();
        clips.clear();
    }
}

// The journal names the file of the level each event is about.
TEST_F(LevelTest, TheJournalFollowsTheLevelPlayed) {
    writeBook("100", Book(kLevel2Board, "5575 ", "         x"), "level-2");
    writeBook("100", Book(kLevel3Board, "5474 ", "xxxxxxxxxx"), "level-3");
    startLevel(2, true);
    solveAndMoveOn();
    solveAndMoveOn();
    game.reset();
    journal.reset();
    std::vector<std::string> lines;
    for (const JournalRecord &r : ReadJournal(journalPath()).records)
        if (r.event == JournalEvent::Finished)
            lines.push_back(r.file + " " + std::to_string(r.book) + "." + std::to_string(r.puzzle));
    EXPECT_EQ(lines, (std::vector<std::string>{"level-2.txt 1.10", "level-3.txt 1.1"}));
}

} // namespace
} // namespace zorbly::testing
