// The checks that need a chess engine. Debian's stockfish is part of the
// build's packages, so these run wherever the tests are meant to run.
#include "book_check.h"
#include "puzzle_compose.h"
#include "uci_engine.h"

#include "tool_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zorbly {
namespace {

using testing::BoardFromFen;
using testing::DataPath;
using ::testing::HasSubstr;
using testing::Slots;

class WithEngine : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = UciEngine::Find();
        if (path.empty())
            GTEST_SKIP() << "no stockfish installed";
        std::string error;
        ASSERT_TRUE(m_engine.start(path, &error)) << error;
        m_settings.engine = &m_engine;
    }

    std::string judge(const std::string &fen, const std::vector<std::string> &codes) {
        const RecordVerdict verdict = CheckRecord(MakeRecord(1, 1, BoardFromFen(fen), Slots(codes)),
                                                  BookLayout::Of(BookKind::Play), m_settings);
        EXPECT_FALSE(verdict.forcingSkipped);
        std::string text;
        for (const std::string &problem : verdict.problems)
            text += problem + "\n";
        return text;
    }

    UciEngine m_engine;
    EngineSettings m_settings;
};

TEST_F(WithEngine, ReportsMateScoresForTheSideToMove) {
    EXPECT_THAT(m_engine.name(), HasSubstr("Stockfish"));
    const auto mateInTwo = m_engine.search("8/5K1k/8/6r1/8/8/5R2/8 w - - 2 78", 10);
    ASSERT_TRUE(mateInTwo.ok) << mateInTwo.error;
    EXPECT_TRUE(mateInTwo.mate);
    EXPECT_EQ(mateInTwo.mateIn, 2);
    EXPECT_EQ(mateInTwo.bestMove, "f2h2");
    // searchmoves keeps the engine to the moves it is given.
    const auto restricted =
        m_engine.search("8/5K1k/8/6r1/8/8/5R2/8 w - - 2 78", 10, {"f2f1", "f7e7"});
    ASSERT_TRUE(restricted.ok);
    EXPECT_FALSE(restricted.mate && restricted.mateIn > 0 && restricted.mateIn <= 2);
    // A side that is already mated has no move.
    const auto mated = m_engine.search("2Q2k2/3R4/K7/8/8/8/8/8 b - - 0 1", 5);
    ASSERT_TRUE(mated.ok);
    EXPECT_TRUE(mated.mate);
    EXPECT_EQ(mated.mateIn, 0);
}

TEST_F(WithEngine, AFairMateInTwoPasses) {
    EXPECT_EQ(judge("8/k7/4R3/5R2/4Kp2/8/8/8 w - - 0 1", {"5676", "7181", "6585"}), "");
}

TEST_F(WithEngine, ASecondPieceThatForcesMateMakesThePuzzleUnfair) {
    // 1. Rd7 Kb8 2. Rf8#, but 1. Rf7 forces mate in two as well.
    EXPECT_THAT(judge("2k5/8/4KR2/8/3R4/8/8/8 w - - 0 1", {"4474", "8382", "6686"}),
                HasSubstr("more than one right piece at White's move 1: the rook on f6 also "
                          "forces mate in 2"));
}

TEST_F(WithEngine, AFirstMoveThatOnlyMatesAfterABlunderIsNotForced) {
    // 1. Kc6 Ka6? 2. Qa8#: after 1. Kc6 Black need not walk into the mate.
    EXPECT_THAT(judge("4Q3/2K5/8/k7/8/8/8/8 w - - 0 1", {"7363", "5161", "8581"}),
                HasSubstr("White's move 1 (Kc6) does not force mate in 2: the engine finds no "
                          "forced mate after it"));
}

TEST_F(WithEngine, TheReferenceBookAndComposedMatesInTwoAgreeWithTheEngine) {
    CheckOptions options;
    options.engine = m_settings;
    const CheckReport report = CheckBookFile(DataPath("good/Zorbly.txt"), options);
    EXPECT_TRUE(report.ok()) << report.problems.front().text();
    EXPECT_EQ(report.forcingSkipped, 0);

    // The composer's own search against the engine's, on fresh positions.
    ComposeOptions compose;
    compose.mateIn = 2;
    compose.count = 5;
    compose.seed = 2024;
    compose.engine = m_settings;
    const ComposeResult result = ComposePuzzles(compose);
    EXPECT_EQ(result.puzzles.size(), 5u);
    EXPECT_EQ(result.refusedByCheck, 0);
    EXPECT_FALSE(result.forcingSkipped);
}

TEST(Engine, ANamedProgramThatIsNoEngineFailsToStart) {
    UciEngine engine;
    std::string error;
    EXPECT_FALSE(engine.start("/bin/true", &error));
    EXPECT_THAT(error, HasSubstr("/bin/true")); // it may leave before or after "uci"
    EXPECT_FALSE(engine.running());
    EXPECT_FALSE(engine.start("/no/such/engine", &error));
    EXPECT_THAT(error, HasSubstr("not an executable file"));
}

// Chats for three seconds, an "info" line every 0.2 s, before it answers:
// a limit of one second must end the question however much it prints. The
// first search of a folder chats; a started-again engine answers at once.
const char *const kChattyEngine = "dir=$(dirname \"$0\")\n"
                                  "while read line; do case \"$line\" in\n"
                                  "uci) echo 'id name Chatty'; echo uciok;;\n"
                                  "isready) echo readyok;;\n"
                                  "go*) if [ -e \"$dir/asked\" ]; then\n"
                                  "  echo 'info depth 1 score mate 1'; echo 'bestmove e2e4'\n"
                                  "  else touch \"$dir/asked\"; n=0; while [ $n -lt 15 ]; do\n"
                                  "  echo \"info depth $n score cp 0\"; sleep 0.2; n=$((n+1));\n"
                                  "  done; echo 'bestmove a2a3'; fi;;\n"
                                  "quit) exit 0;;\n"
                                  "esac; done\n";

TEST(Engine, TheTimeoutIsADeadlineForTheWholeSearch) {
    testing::TempDir dir;
    UciEngine engine;
    engine.setTimeout(1);
    std::string error;
    ASSERT_TRUE(engine.start(testing::WriteFakeEngine(dir, "chatty", kChattyEngine), &error))
        << error;
    const auto late = engine.search("8/8/8/8/8/8/4P3/K6k w - - 0 1", 5);
    EXPECT_FALSE(late.ok);
    EXPECT_TRUE(late.timedOut);
    EXPECT_EQ(late.error, "the chess engine gave no answer within 1 s and was ended");
    EXPECT_FALSE(engine.running());
    EXPECT_TRUE(engine.usable());
    // The next question starts the engine afresh.
    const auto next = engine.search("8/8/8/8/8/8/4P3/K6k w - - 0 1", 5);
    EXPECT_TRUE(next.ok) << next.error;
    EXPECT_EQ(next.bestMove, "e2e4");
}

TEST(Engine, AHandshakeThatNeverEndsFailsWithinTheTimeout) {
    testing::TempDir dir;
    // Chats for three seconds before "uciok".
    const std::string path =
        testing::WriteFakeEngine(dir, "slow",
                                 "n=0; while [ $n -lt 15 ]; do echo \"info string warming up $n\"; "
                                 "sleep 0.2; n=$((n+1)); done; echo uciok; while read line; do\n"
                                 "[ \"$line\" = isready ] && echo readyok; done\n");
    UciEngine engine;
    engine.setTimeout(1);
    std::string error;
    EXPECT_FALSE(engine.start(path, &error));
    EXPECT_EQ(error, path + " does not speak UCI (no \"uciok\" within 1 s)");
    EXPECT_FALSE(engine.running());
}

} // namespace
} // namespace zorbly
