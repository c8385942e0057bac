// zorbly-book cheese: the cheese's reply and the distance to mate after it,
// read from the table, and the boards it refuses.
#include "tool_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace zorbly {
namespace {

using testing::BoardTextFromFen;
using testing::RunTool;

testing::RunResult Cheese(const std::string &fen, const std::string &level,
                          const std::string &seed = "1") {
    return RunTool(
        {"cheese", "--level", level, "--position", BoardTextFromFen(fen), "--seed", seed});
}

TEST(CheeseCommand, PrintsTheReplyAndTheDistanceAfterIt) {
    struct Case {
        const char *fen;
        const char *level;
        const char *out;
    };
    const Case cases[] = {
        // The cheese's only move, then mate by the queen (or the rook) on d8.
        {"k7/3Q4/1K6/8/8/8/8/8 b - - 0 1", "3", "b8 1\n"},
        {"k7/3R4/1K6/8/8/8/8/8 b - - 0 1", "1", "b8 1\n"},
        // Six moves; c6 alone keeps mate six White moves away.
        {"8/2k5/8/8/K4Q2/8/8/8 b - - 0 1", "3", "c6 6\n"},
        // The queen unprotected beside the cheese: eaten, and no mate after.
        {"kQ6/8/8/3K4/8/8/8/8 b - - 0 1", "2", "b8 draw\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " level " + c.level);
        const testing::RunResult result = Cheese(c.fen, c.level);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
    }
}

TEST(CheeseCommand, TheLevelsChooseAsTheySayAndASeedRepeats) {
    const std::string fen = "8/2k5/8/8/K4Q2/8/8/8 b - - 0 1";
    std::set<std::string> sleepy, running;
    for (const char *seed : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}) {
        sleepy.insert(Cheese(fen, "1", seed).out);
        running.insert(Cheese(fen, "2", seed).out);
    }
    // Replies of the table (c8 4, d8 4, d7 5, c6 6, b6 5, b7 4): running
    // stays among the three that keep mate furthest away.
    const std::set<std::string> threeBest = {"c6 6\n", "d7 5\n", "b6 5\n"};
    EXPECT_TRUE(std::includes(threeBest.begin(), threeBest.end(), running.begin(), running.end()))
        << *running.begin();
    EXPECT_GE(running.size(), 2u);
    EXPECT_GT(sleepy.size(), running.size());
    EXPECT_EQ(Cheese(fen, "1", "99").out, Cheese(fen, "1", "99").out);
}

TEST(CheeseCommand, RefusesBoardsThatAreNotTheCheesesTurn) {
    struct Case {
        std::string position;
        const char *said;
    };
    const std::string good = BoardTextFromFen("k7/3Q4/1K6/8/8/8/8/8 b - - 0 1");
    const Case cases[] = {
        {good.substr(0, 63), "63 square codes"},
        {good.substr(0, 63) + "z", "h8 holds 'z'"},
        {BoardTextFromFen("k7/3Q4/1K6/8/P7/8/8/8 b - - 0 1"), "the White pawn on a4"},
        {BoardTextFromFen("k7/8/1K6/8/8/8/8/3Q4 b - - 0 1"), "the White queen on d1 is off"},
        {BoardTextFromFen("k7/3Q4/8/8/8/8/8/8 b - - 0 1"), "White king"},
        {BoardTextFromFen("k7/3Q4/1K6/8/4R3/8/8/8 b - - 0 1"), "one queen (q) or one rook (r)"},
        {BoardTextFromFen("k7/1K1Q4/8/8/8/8/8/8 b - - 0 1"), "White's king is in check"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        const testing::RunResult result =
            RunTool({"cheese", "--position", c.position, "--seed", "1"});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    }
    // A mated cheese is a position of the game, but it has no reply.
    const testing::RunResult mated = Cheese("k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", "3");
    EXPECT_EQ(mated.status, 1);
    EXPECT_NE(mated.err.find("mated"), std::string::npos) << mated.err;
    EXPECT_EQ(RunTool({"cheese", "--level", "4", "--position", good}).status, 2);
}

} // namespace
} // namespace zorbly
