/*
 * Lists the moves of a lesson, plays them, tests the goal and searches for the shortest way
 * through a level. LessonMoves filters the legal moves and adds the star steps; AfterLessonMove
 * makes one of them and gives the move back to White. Solve builds on both: it looks one move
 * ahead for check and mate, and searches breadth first for the other goals. The positions passed
 * in are not changed, as the work is done on copies.
 */
#include "lessons/lesson_solver.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>

namespace zorbly::lessons {

using rules::ChessMove;
using rules::Position;

namespace {

bool TakesTheCheese(const Position &position, const ChessMove &move) {
    return position.at(move.to) == 'k';
}

// Crowning makes a queen, as the program's move player does.
bool Kept(const Position &position, const ChessMove &move) {
    return (move.promotion == 0 || move.promotion == 'q') && !TakesTheCheese(position, move);
}

// The moves onto a star that the rules leave to the lessons: a king's step,
// a pawn's straight step. Each is judged by the rules on the board with that
// one star lifted, so that every other star still blocks.
void AddStarSteps(const Position &position, std::vector<ChessMove> &moves) {
    std::vector<int> stars;
    bool stepper = false;
    for (int square = 0; square < 64; ++square) {
        if (!position.area().contains(square))
            continue;
        const char piece = position.at(square);
        if (piece == rules::kStar)
            stars.push_back(square);
        else if (piece == 'K' || piece == 'P')
            stepper = true;
    }
    // Without a king or pawn there is nothing to add, which saves a move list for each star.
    if (!stepper)
        return;
    for (int star : stars) {
        Position lifted = position;
        lifted.set(star, rules::kNoPiece);
        for (const ChessMove &move : lifted.legalMoves()) {
            if (move.to != star || !Kept(lifted, move))
                continue;
            // Other pieces may reach the lifted square too, but their moves are not added here. A
            // pawn must stay on its file.
            const char piece = position.at(move.from);
            if (piece == 'K' ||
                (piece == 'P' && rules::FileOf(move.from) == rules::FileOf(move.to)))
                moves.push_back(move);
        }
    }
}

} // namespace

std::vector<ChessMove> LessonMoves(const Position &position) {
    std::vector<ChessMove> moves;
    for (const ChessMove &move : position.legalMoves())
        if (Kept(position, move))
            moves.push_back(move);
    AddStarSteps(position, moves);
    return moves;
}

Position AfterLessonMove(const Position &position, const ChessMove &move) {
    // The star is taken off first, so that the step is played onto an empty square, just as
    // AddStarSteps judged it.
    Position lifted = position;
    if (lifted.at(move.to) == rules::kStar)
        lifted.set(move.to, rules::kNoPiece);
    Position next = lifted.after(move);
    // The en passant square is dropped as well: Solve compares boards by their squares alone and
    // would not see that difference.
    next.setSideToMove(rules::Side::White);
    next.setEnPassant(-1);
    return next;
}

bool GoalReached(Goal goal, const Position &position) {
    switch (goal) {
    case Goal::Stars:
    case Goal::Eat:
        // One leftover is enough to say no; a board with none, even at the start, has reached the
        // goal. The black king does not count for Eat, as LessonMoves never takes it.
        for (int square = 0; square < 64; ++square) {
            const char piece = position.at(square);
            if (goal == Goal::Stars ? piece == rules::kStar
                                    : rules::IsBlackPiece(piece) && piece != 'k')
                return false;
        }
        return true;
    case Goal::Check:
    case Goal::Mate: {
        // Judged with Black to move, as after a move in a game.
        Position answer = position;
        answer.setSideToMove(rules::Side::Black);
        return goal == Goal::Check ? answer.inCheck() : answer.isCheckmate();
    }
    }
    return false;
}

Solution Solve(const LessonLevel &level, long positionLimit) {
    Solution solution;
    const Position start = level.position();
    // The start itself is not tested, only the boards one move on. When none fits, the verdict
    // stays at its default, Unfinishable.
    if (level.goal == Goal::Check || level.goal == Goal::Mate) {
        for (const ChessMove &move : LessonMoves(start)) {
            ++solution.positions;
            if (GoalReached(level.goal, AfterLessonMove(start, move))) {
                solution.verdict = Solution::Verdict::Solved;
                solution.moves = {move};
                return solution;
            }
        }
        return solution;
    }
    // Breadth first over the boards: Black stands still, so the board alone
    // (where White's pieces are, which stars and Black pieces are left) is
    // the state.
    auto key = [](const Position &position) {
        std::string text(64, '.');
        for (int square = 0; square < 64; ++square)
            text[static_cast<std::size_t>(square)] = position.at(square);
        return text;
    };
    struct Seen {
        std::string parent; // empty for the start
        ChessMove move;
    };
    std::unordered_map<std::string, Seen> seen;
    std::deque<std::pair<Position, std::string>> queue;
    const std::string startKey = key(start);
    seen.emplace(startKey, Seen{});
    queue.emplace_back(start, startKey);
    if (GoalReached(level.goal, start)) {
        solution.verdict = Solution::Verdict::Solved;
        return solution;
    }
    while (!queue.empty()) {
        const auto [position, here] = std::move(queue.front());
        queue.pop_front();
        for (const ChessMove &move : LessonMoves(position)) {
            Position next = AfterLessonMove(position, move);
            std::string nextKey = key(next);
            if (seen.count(nextKey))
                continue;
            seen.emplace(nextKey, Seen{here, move});
            solution.positions = static_cast<long>(seen.size());
            // Boards are found in order of distance, so the first hit is a shortest way. The
            // parents are followed back to the start, which gives the moves last first, and the
            // list is then turned round.
            if (GoalReached(level.goal, next)) {
                for (std::string at = nextKey; at != startKey;) {
                    const Seen &step = seen.at(at);
                    solution.moves.push_back(step.move);
                    at = step.parent;
                }
                std::reverse(solution.moves.begin(), solution.moves.end());
                solution.verdict = Solution::Verdict::Solved;
                return solution;
            }
            // Comes after the goal test, so a solution found at the limit still counts. The start
            // is in seen too, so the first new board makes the count 2.
            if (solution.positions >= positionLimit) {
                solution.verdict = Solution::Verdict::TooLarge;
                return solution;
            }
            queue.emplace_back(std::move(next), std::move(nextKey));
        }
    }
    return solution;
}

} // namespace zorbly::lessons
