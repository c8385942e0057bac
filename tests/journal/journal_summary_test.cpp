#include "journal/journal_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

namespace zorbly {
namespace {

// 2026-12-15 14:00:00 UTC
constexpr std::int64_t kStart = 1797343200000;
constexpr std::int64_t kSecond = 1000;

// A journal written the way a game writes it, one call per event.
class Game {
public:
    explicit Game(std::int64_t start) : m_now(start) {}

    Game &Wait(double seconds) {
        m_now += static_cast<std::int64_t>(seconds * kSecond);
        return *this;
    }
    Game &Start() { return Add(JournalEvent::SessionStart, 0); }
    Game &End() { return Add(JournalEvent::SessionEnd, 0); }
    Game &Show(int puzzle) {
        m_misses = 0;
        m_showMe = false;
        m_shownAt = m_now;
        return Add(JournalEvent::Shown, puzzle);
    }
    Game &Miss(int puzzle, std::string square, std::string piece) {
        ++m_misses;
        JournalRecord &record = AddRecord(JournalEvent::Click, puzzle);
        record.square = std::move(square);
        record.piece = std::move(piece);
        return *this;
    }
    Game &Hit(int puzzle) {
        JournalRecord &record = AddRecord(JournalEvent::Click, puzzle);
        record.square = "d8";
        record.right = true;
        record.piece = "Q";
        return *this;
    }
    // book 0: every book of the file; puzzle 0: every puzzle of the book.
    Game &Reset(int book, int puzzle) {
        JournalRecord &record = AddRecord(JournalEvent::Reset, 1);
        record.book = book;
        record.puzzle = puzzle;
        return *this;
    }
    Game &ShowMe(int puzzle) {
        m_showMe = true;
        return Add(JournalEvent::ShowMe, puzzle);
    }
    // mark is what the book got: " " solved, "X" kept open by its grade.
    Game &Finish(int puzzle, const char *mark = " ") {
        JournalRecord &record = AddRecord(JournalEvent::Finished, puzzle);
        record.mark = mark;
        record.misses = m_misses;
        record.tries = m_misses + 1;
        record.showedMe = m_showMe;
        record.seconds = static_cast<double>(m_now - m_shownAt) / kSecond;
        return *this;
    }
    std::vector<JournalRecord> records;

private:
    Game &Add(JournalEvent event, int puzzle) {
        AddRecord(event, puzzle);
        return *this;
    }
    JournalRecord &AddRecord(JournalEvent event, int puzzle) {
        JournalRecord record;
        record.timeMs = m_now;
        record.event = event;
        if (puzzle > 0) {
            record.file = "Zorbly.txt";
            record.book = 1;
            record.puzzle = puzzle;
        }
        records.push_back(std::move(record));
        return records.back();
    }

    std::int64_t m_now;
    std::int64_t m_shownAt = 0;
    int m_misses = 0;
    bool m_showMe = false;
};

// Puzzle 1 after two misses, 2 at the first try, 3 by Show Me, 4 left open
// when the child walked away for ten minutes.
Game AnAfternoon() {
    Game game(kStart);
    game.Start()
        .Wait(2)
        .Show(1)
        .Wait(5)
        .Miss(1, "e7", "r")
        .Wait(3)
        .Miss(1, "a5", "")
        .Wait(4)
        .Hit(1)
        .Wait(1)
        .Finish(1);
    game.Wait(2).Show(2).Wait(6).Hit(2).Wait(1).Finish(2);
    game.Wait(2).Show(3).Wait(20).ShowMe(3).Wait(8).Finish(3);
    game.Wait(2).Show(4).Wait(600).End();
    return game;
}

TEST(JournalSummary, EachBookCountsHowItsPuzzlesWent) {
    const JournalSummary summary = SummariseJournal(AnAfternoon().records);
    const auto books = summary.Books();
    ASSERT_EQ(books.size(), 1u);
    const BookFigures &book = books.at({"Zorbly.txt", 1});
    EXPECT_EQ(book.firstTry, 1);
    EXPECT_EQ(book.withMisses, 1);
    EXPECT_EQ(book.withShowMe, 1);
    EXPECT_EQ(book.open, 1);
    EXPECT_EQ(summary.sessions, 1);

    const PuzzleEffort &first = summary.puzzles.at({"Zorbly.txt", 1, 1});
    EXPECT_EQ(first.clicks, 3);
    EXPECT_EQ(first.misses, 2);
    EXPECT_EQ(first.missedSquares, (std::vector<std::string>{"e7", "a5"}));
    EXPECT_EQ(first.missedPieces, (std::vector<std::string>{"r", ""}));
    EXPECT_DOUBLE_EQ(first.seconds, 13);
}

TEST(JournalSummary, APuzzleCountsWhereItsLastMarkPutsIt) {
    Game game = AnAfternoon();
    // Puzzle 4 kept open after three misses, then played again and solved;
    // puzzle 5 kept open twice.
    game.Show(4).Miss(4, "a1", "").Miss(4, "a2", "").Miss(4, "a3", "").Hit(4).Finish(4, "X");
    game.Show(5).Miss(5, "a1", "").Hit(5).Finish(5, "X");
    game.Show(4).Hit(4).Finish(4);
    game.Show(5).ShowMe(5).Miss(5, "a1", "").Hit(5).Finish(5, "X");
    JournalSummary summary = SummariseJournal(game.records);
    BookFigures book = summary.Books().at({"Zorbly.txt", 1});
    EXPECT_EQ(std::tie(book.firstTry, book.withMisses, book.withShowMe, book.open),
              std::make_tuple(2, 1, 1, 1));
    EXPECT_EQ(book.total(), 5);
    // Only solves count as puzzles done, day by day.
    EXPECT_EQ(summary.PuzzlesSolved(), 4);

    // A reset of puzzle 1 sets it back to open; one of book 1 every puzzle
    // of it, one of book 2 none of them.
    game.Reset(1, 1);
    summary = SummariseJournal(game.records);
    book = summary.Books().at({"Zorbly.txt", 1});
    EXPECT_EQ(std::tie(book.firstTry, book.withMisses, book.open), std::make_tuple(2, 0, 2));
    // ...and a book that still says it is solved gets how it was solved.
    EXPECT_EQ(StandingOf(true, &summary.puzzles.at({"Zorbly.txt", 1, 1})),
              PuzzleStanding::WithMisses);
    game.Reset(2, 0);
    EXPECT_EQ(SummariseJournal(game.records).Books().at({"Zorbly.txt", 1}).open, 2);
    game.Reset(0, 0);
    book = SummariseJournal(game.records).Books().at({"Zorbly.txt", 1});
    EXPECT_EQ(book.open, 5);
    EXPECT_EQ(book.total(), 5);
    // Solved again after the reset, it counts by how it went this time.
    game.Show(1).Hit(1).Finish(1);
    EXPECT_EQ(SummariseJournal(game.records).Books().at({"Zorbly.txt", 1}).firstTry, 1);
}

TEST(JournalSummary, ASolvedPuzzleTheJournalSaysNothingAboutCountsAsSolvedAnyway) {
    PuzzleEffort kept;
    kept.solvedHow = PuzzleOutcome::WithMisses; // solved once, kept open since
    const struct {
        bool markSolved;
        const PuzzleEffort *effort;
        PuzzleStanding standing;
    } cases[] = {
        {true, nullptr, PuzzleStanding::SolvedUnrecorded},
        {false, nullptr, PuzzleStanding::Open},
        {true, &kept, PuzzleStanding::WithMisses},
        {false, &kept, PuzzleStanding::Open},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StandingOf(c.markSolved, c.effort), c.standing) << c.markSolved;
}

TEST(JournalSummary, ShowMeWeighsMoreThanAMissAndUntouchedPuzzlesAreNotHard) {
    const JournalSummary summary = SummariseJournal(AnAfternoon().records);
    const std::vector<PuzzleKey> hardest = summary.Hardest(10);
    ASSERT_EQ(hardest.size(), 2u);
    EXPECT_EQ(hardest[0].puzzle, 3);
    EXPECT_EQ(hardest[1].puzzle, 1);
    EXPECT_EQ(summary.Hardest(1).size(), 1u);
}

TEST(JournalSummary, TimePlayedLeavesOutLongPausesAndTheTimeBetweenSessions) {
    Game game = AnAfternoon();
    // Back after an hour, one more puzzle, and the program killed (no end).
    game.Wait(3600).Start().Wait(1).Show(4).Wait(9).Hit(4).Wait(1).Finish(4);
    const JournalSummary summary = SummariseJournal(game.records);
    // First session: 56 s of play, then a 600 s pause counted as 120 s.
    EXPECT_DOUBLE_EQ(summary.SecondsPlayed(), 56 + kLongestPauseSeconds + 11);
    EXPECT_EQ(summary.sessions, 2);
    ASSERT_EQ(summary.days.size(), 1u);
    EXPECT_EQ(summary.days[0].puzzlesSolved, 4);
    EXPECT_EQ(summary.PuzzlesSolved(), 4);
    EXPECT_EQ(summary.Books().at({"Zorbly.txt", 1}).open, 0);
}

TEST(JournalSummary, DaysFollowThePlayersClock) {
    // 23:30 UTC is the next morning's 00:30 in Berlin in winter.
    Game game(1797377400000); // 2026-12-15 23:30 UTC
    game.Start().Show(1).Wait(5).Hit(1).Finish(1).End();
    const int utcDay = 1797377400000 / 86'400'000;
    EXPECT_EQ(SummariseJournal(game.records, 0).days.at(0).day, utcDay);
    EXPECT_EQ(SummariseJournal(game.records, 60).days.at(0).day, utcDay + 1);
    // Before 1970 the day still counts down.
    Game early(-1000);
    early.Start();
    EXPECT_EQ(SummariseJournal(early.records).days.at(0).day, -1);
}

TEST(JournalSummary, JournalsJoinedInAnyOrderSayTheSame) {
    const std::vector<JournalRecord> inOrder = AnAfternoon().records;
    std::vector<JournalRecord> shuffled = inOrder;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    const JournalSummary a = SummariseJournal(inOrder);
    const JournalSummary b = SummariseJournal(shuffled);
    EXPECT_EQ(a.SecondsPlayed(), b.SecondsPlayed());
    EXPECT_EQ(a.Hardest(10), b.Hardest(10));
    EXPECT_EQ(a.firstTimeMs, kStart);
    EXPECT_EQ(b.firstTimeMs, kStart);
    EXPECT_EQ(a.lastTimeMs, b.lastTimeMs);
    EXPECT_EQ(b.Books().at({"Zorbly.txt", 1}).withMisses, 1);
}

} // namespace
} // namespace zorbly
