// The lesson solver: the fewest moves with stars blocking and Black standing
// still, the star steps of the king and the pawn, check and mate in one.
#include "lessons/lesson_solver.h"

#include <gtest/gtest.h>

namespace zorbly::lessons {
namespace {

LessonLevel Level(const std::string &text) {
    const UnitReading reading = ReadUnit("unit rook\n" + text);
    EXPECT_TRUE(reading.unit) << reading.damage.text();
    return reading.unit ? reading.unit->levels.front() : LessonLevel{};
}

int Fewest(const std::string &text) {
    const Solution solution = Solve(Level(text));
    return solution.verdict == Solution::Verdict::Solved ? static_cast<int>(solution.moves.size())
                                                         : -1;
}

TEST(LessonSolver, MeasuredSampleLevels) {
    struct Case {
        const char *white;
        const char *stars;
        int fewest;
    };
    const Case cases[] = {
        {"Rc5", "c7", 1},
        {"Ra4", "a6 d6", 2},
        {"Rb4", "b7 d7 d5 f5", 4},
        {"Bd4", "b6 c7 f6", 4},
        {"Qa4", "e8 e5 b6 d4 f6", 5},
        {"Kc5", "b6 d6 e5 d4", 5},
        {"Nd5", "c7 b5 c4 e6 f4", 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.white) + " " + c.stars);
        EXPECT_EQ(Fewest(std::string("level Collect 1\nwhite ") + c.white + "\nstars " + c.stars +
                         "\ntarget 1\n"),
                  c.fewest);
    }
}

TEST(LessonSolver, StarsBlockAndTheWayFoundIsPlayable) {
    // The star on c6 stands in the rook's way to c8: it must go round.
    const LessonLevel level = Level("level Collect 1\nwhite Rc5\nstars c6 c8\ntarget 1\n");
    const Solution solution = Solve(level);
    ASSERT_EQ(solution.verdict, Solution::Verdict::Solved);
    EXPECT_EQ(solution.moves.size(), 2u);
    rules::Position position = level.position();
    for (const rules::ChessMove &move : solution.moves) {
        const std::vector<rules::ChessMove> moves = LessonMoves(position);
        ASSERT_NE(std::find(moves.begin(), moves.end(), move), moves.end()) << move.uci();
        position = AfterLessonMove(position, move);
    }
    EXPECT_TRUE(GoalReached(Goal::Stars, position));
    // A star on c6 alone blocks c7: a rook on c5 cannot reach c7 in one.
    EXPECT_EQ(Fewest("level Collect 1\nwhite Rc5\nstars c6 c7\ntarget 1\n"), 2);
}

TEST(LessonSolver, KingAndPawnStepOntoStars) {
    struct Case {
        const char *name;
        const char *level;
        int fewest;
    };
    const Case cases[] = {
        // The king never stands next to the cheese: d6 is refused, the way
        // round to c7... takes longer.
        {"king beside the cheese", "board play\nwhite Kc5\nblack Ke7\nstars d6\ntarget 1\n", -1},
        {"king steps on a star", "white Kc5\nstars c6\ntarget 1\n", 1},
        {"pawn one step", "white Pc5\nstars c6\ntarget 1\n", 1},
        {"pawn two from its first square", "board hub\nwhite Pc2\nstars c4\ntarget 1\n", 1},
        {"pawn cannot jump a star", "board hub\nwhite Pc2\nstars c3 c4\ntarget 1\n", 2},
        {"pawn two only from its first square", "board hub\nwhite Pc3\nstars c4 c1\ntarget 1\n",
         -1},
        {"pawn takes on the slant", "board hub\nwhite Pc2\nstars d3 d4\ntarget 1\n", 2},
        {"pawn crowned, then a queen", "white Pb7\nstars b8 f4\ntarget 1\n", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fewest(std::string("level Collect 1\n") + c.level), c.fewest);
    }
}

TEST(LessonSolver, BlackStandsStillAndTheCheeseIsNeverTaken) {
    // The rook eats both pawns; Black's pawns never move nor take.
    EXPECT_EQ(Fewest("level Eat 1\nwhite Ra4\nblack Pa7 Pe7\ntarget 1\n"), 2);
    // The white king may not step where a Black piece would take it, nor
    // take a protected pawn: c5 is refused, e7 goes first (b4-c4-d5-e6xe7xd6).
    EXPECT_EQ(Fewest("level Eat 1\nwhite Kb4\nblack Pd6 Pe7\ntarget 1\n"), 5);
    // Only the cheese is left: a rook beside it does not take it.
    const LessonLevel level = Level("level Eat 1\nwhite Rd5\nblack Kd6 Pa5\ntarget 1\n");
    for (const rules::ChessMove &move : LessonMoves(level.position()))
        EXPECT_NE(move.to, rules::ParseSquare("d6"));
    EXPECT_EQ(Fewest("level Eat 1\nwhite Rd5\nblack Kd6 Pa5\ntarget 1\n"), 1);
}

TEST(LessonSolver, CheckAndMateInOne) {
    EXPECT_EQ(Fewest("level Poke 1\nwhite Ra4\nblack Kc8\ntarget 1\n"), 1);
    EXPECT_EQ(Fewest("level Catch 1\nwhite Ra4 Kc6\nblack Kc8\ntarget 1\n"), 1);
    // Mate needs the king's help: alone, the rook only checks.
    EXPECT_EQ(Fewest("level Catch 1\nwhite Ra4 Kc5\nblack Kc8\ntarget 1\n"), -1);
    // Check in two is no check in one.
    EXPECT_EQ(Fewest("level Poke 1\nwhite Nb4\nblack Kf8\ntarget 1\n"), -1);
}

TEST(LessonSolver, ALevelTooLargeIsSaidSo) {
    const LessonLevel level =
        Level("level Collect 1\nwhite Qa4 Rb4\nstars a8 b8 c8 d8 e8 f8 c6 d6 e6\ntarget 1\n");
    EXPECT_EQ(Solve(level, 200).verdict, Solution::Verdict::TooLarge);
}

} // namespace
} // namespace zorbly::lessons
