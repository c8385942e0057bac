#pragma once
// The moves of a lesson and the solver that finds the fewest moves to finish
// a level.
//
// A lesson is played by the program's rules (rules/chess_rules.h) with two
// additions for stars: the king collects a star by stepping onto it, and a
// pawn collects one by stepping straight onto it (one step, or two from its
// first square over an empty square) as well as by taking it on the slant.
// Stars still block every line. In Walk, Collect and Eat, Black never moves:
// White moves again after each move.
#include "lessons/lesson_unit.h"
#include "rules/chess_rules.h"

#include <optional>
#include <vector>

namespace zorbly::lessons {

// White's moves in a lesson position (White to move). A pawn is crowned a
// queen only: that is what the program makes of it. No move takes the cheese.
std::vector<rules::ChessMove> LessonMoves(const rules::Position &position);
// The position after a lesson move, with White to move again (Black stands
// still).
rules::Position AfterLessonMove(const rules::Position &position, const rules::ChessMove &move);

// Whether the goal is reached in the position, White having just moved.
bool GoalReached(Goal goal, const rules::Position &position);

struct Solution {
    enum class Verdict { Solved, Unfinishable, TooLarge };
    Verdict verdict = Verdict::Unfinishable;
    std::vector<rules::ChessMove> moves; // one shortest way, when solved
    long positions = 0;                  // positions the search visited
};

// The positions the search visits at most before it answers TooLarge.
inline constexpr long kSolverPositionLimit = 2'000'000;

// The fewest White moves that finish the level. For check and mate that is
// one move (a level whose goal takes more is unfinishable).
Solution Solve(const LessonLevel &level, long positionLimit = kSolverPositionLimit);

} // namespace zorbly::lessons
