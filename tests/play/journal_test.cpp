// The play window tells the journal what the child does, and the journal's
// marks are the marks the book got.
#include "game_fixture.h"
#include "journal/journal_summary.h"

#include <cmath>
#include <filesystem>
#include <tuple>

namespace zorbly::testing {
namespace {

class JournalTest : public GameTest {
protected:
    std::string journalPath() const { return (dir / "journal.jsonl").string(); }
    std::unique_ptr<JournalRecorder> recorder() {
        return std::make_unique<JournalRecorder>(journalPath(), "Zorbly.txt", "Ada", "kitchen",
                                                 [this] { return ++m_now; });
    }
    std::int64_t m_now = 1797343200000;
};

std::string Describe(const JournalRecord &r) {
    std::string text(JournalEventName(r.event));
    if (r.book > 0)
        text += " " + std::to_string(r.book) + "." + std::to_string(r.puzzle);
    if (r.event == JournalEvent::Click)
        text += " " + r.square + (r.right ? " right " : " miss ") + r.piece;
    if (r.event == JournalEvent::Finished)
        text += " [" + r.mark + "] " + std::to_string(r.tries) + "/" + std::to_string(r.misses) +
                (r.showedMe ? " showed" : "") + " " + std::to_string(r.percent) + "% of " +
                std::to_string(static_cast<int>(r.grade)) + " " + r.kind;
    return text;
}

TEST_F(JournalTest, EveryClickShowMeAndFinishIsALineAndTheMarksAgreeWithTheBook) {
    const std::string board = BoardText({{"e5", 'q'}, {"c6", 'c'}, {"e8", 'C'}});
    writeBook("100", {Record(1, 1, board, "5575 "), Record(1, 2, board, "5575 ")});
    auto journal = recorder();
    start();
    game->recorder = journal.get();
    game->SetGame();   // the puzzle shown again, now with the journal listening
    clickSquare(1, 1); // a8: nothing there
    clickSquare(3, 3); // c6: the king
    clickSquare(5, 3); // e6, the queen's head: right
    clickSquare(2, 2); // moving on
    game->cmdShowMe_Click();
    game->cmdShowMe_Click(); // a second Show Me on the same puzzle is no new line
    clickPiece("e5");
    clickSquare(2, 2);
    game->recorder = nullptr;
    journal.reset();

    const JournalContents contents = ReadJournal(journalPath());
    ASSERT_EQ(contents.skipped(), 0);
    std::vector<std::string> lines;
    for (const JournalRecord &r : contents.records)
        lines.push_back(Describe(r));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "session_start",
                         "shown 1.1",
                         "click 1.1 a8 miss ",
                         "click 1.1 c6 miss K",
                         "click 1.1 e6 right Q",
                         "finished 1.1 [X] 3/2 33% of 100 queen",
                         "shown 1.2",
                         "show_me 1.2",
                         "click 1.2 e5 right Q",
                         "finished 1.2 [ ] 1/0 showed 100% of 100 queen",
                         "shown 1.3", // the book has no third puzzle: the empty board
                         "session_end",
                     }));
    // What the book holds: the first puzzle open (two misses in three under a
    // grade of 100), the second solved.
    EXPECT_EQ(fileMarks(), "X ");
    EXPECT_EQ(contents.records.front().player, "Ada");
    // The first puzzle, kept open by its grade, is no puzzle solved after a
    // miss: it counts as open, where its mark puts it.
    const BookFigures figures = SummariseJournal(contents.records).Books().at({"Zorbly.txt", 1});
    EXPECT_EQ(figures.withMisses, 0);
    EXPECT_EQ(figures.withShowMe, 1);
    EXPECT_EQ(figures.open, 2); // the first, and the third that was shown
}

// Every way a puzzle can go, under grades that pass and fail it: the journal
// says what the grade counted and the mark the book got, and the summary
// puts the puzzle where that mark puts it.
TEST_F(JournalTest, TheJournalCountsWhatTheGradeCountedAndThePuzzleCountsWhereItsMarkIs) {
    const std::string board = BoardText({{"e5", 'q'}, {"c6", 'c'}, {"e8", 'C'}});
    for (const int grade : {100, 67, 50, 0}) {
        for (const int misses : {0, 1, 2}) {
            for (const bool showMe : {false, true}) {
                SCOPED_TRACE("grade " + std::to_string(grade) + ", " + std::to_string(misses) +
                             " misses" + (showMe ? ", Show Me" : ""));
                writeBook(std::to_string(grade),
                          {Record(1, 1, board, "5575 "), Record(1, 2, board, "5575 ")});
                std::filesystem::remove(journalPath());
                auto journal = recorder();
                start();
                game->recorder = journal.get();
                game->SetGame();
                if (showMe)
                    game->cmdShowMe_Click();
                for (int miss = 0; miss < misses; ++miss)
                    clickSquare(1, 1); // a8: nothing there
                clickPiece("e5");
                clickSquare(2, 2); // moving on
                game->recorder = nullptr;
                game.reset();
                journal.reset();

                // Worked out here from the rules: the share of right clicks
                // (Show Me is no click), rounded, against the grade.
                const int percent = static_cast<int>(std::lround(100.0 / (misses + 1)));
                const bool solved = (misses == 0 && !showMe) || percent >= grade;
                EXPECT_EQ(fileMarks().substr(0, 1), solved ? " " : "X");

                const JournalContents contents = ReadJournal(journalPath());
                const JournalRecord *finished = nullptr;
                for (const JournalRecord &r : contents.records)
                    if (r.event == JournalEvent::Finished)
                        finished = &r;
                ASSERT_TRUE(finished);
                EXPECT_EQ(finished->mark, solved ? " " : "X");
                EXPECT_EQ(finished->tries, misses + 1);
                EXPECT_EQ(finished->misses, misses);
                EXPECT_EQ(finished->showedMe, showMe);
                EXPECT_EQ(finished->percent, percent);
                EXPECT_EQ(finished->grade, grade);

                const BookFigures figures =
                    SummariseJournal(contents.records).Books().at({"Zorbly.txt", 1});
                BookFigures expected;
                expected.Add(!solved  ? PuzzleStanding::Open
                             : showMe ? PuzzleStanding::WithShowMe
                             : misses ? PuzzleStanding::WithMisses
                                      : PuzzleStanding::FirstTry);
                expected.Add(PuzzleStanding::Open); // the second, shown next
                EXPECT_EQ(std::tie(figures.firstTry, figures.withMisses, figures.withShowMe,
                                   figures.open),
                          std::tie(expected.firstTry, expected.withMisses, expected.withShowMe,
                                   expected.open));
            }
        }
    }
}

TEST_F(JournalTest, AResetIsALine) {
    const std::string board = BoardText({{"e5", 'q'}, {"e8", 'C'}});
    writeBook("100", {Record(1, 1, board, "5575 ")});
    auto journal = recorder();
    start();
    game->recorder = journal.get();
    dialogs.queueAnswer(true);
    game->mnuReset_Click();
    game->recorder = nullptr;
    journal.reset();
    bool reset = false;
    for (const JournalRecord &r : ReadJournal(journalPath()).records)
        reset = reset || r.event == JournalEvent::Reset;
    EXPECT_TRUE(reset);
}

TEST(ChessLetters, BoardCodesBecomeChessLetters) {
    EXPECT_EQ(ChessLetter('c'), "K");
    EXPECT_EQ(ChessLetter('k'), "N");
    EXPECT_EQ(ChessLetter('q'), "Q");
    EXPECT_EQ(ChessLetter('C'), "k");
    EXPECT_EQ(ChessLetter('K'), "n");
    EXPECT_EQ(ChessLetter('P'), "p");
    EXPECT_EQ(ChessLetter('*'), "");
    EXPECT_EQ(ChessLetter(' '), "");
}

} // namespace
} // namespace zorbly::testing
