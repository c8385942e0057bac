/*
 * Turns the mate table's distances into replies for the lone Black king and into facts about
 * White's moves. ChooseCheeseMove gets its candidates from CheeseReplies, shuffles and sorts them,
 * then picks by level, while CheckWhiteMove and BestWhiteMoves compare the table's answers before
 * and after a White move. The only state carried from call to call is the caller's random source,
 * so the number and order of draws matter for repeating a game.
 */
#include "cheese_mind.h"

#include <algorithm>
#include <limits>

namespace zorbly::cheese {
namespace {

using rules::Position;
using rules::Side;

// How far a reply keeps mate away: eating the piece farthest, then a draw,
// then the most White moves still needed.
int KeepsAway(const CheeseReply &reply) {
    // Tested before won(), because CheeseReplies marks an eating reply as Drawn too and it would
    // otherwise rank as a plain draw.
    if (reply.eats)
        return std::numeric_limits<int>::max();
    if (!reply.after.won())
        return std::numeric_limits<int>::max() - 1;
    return reply.after.moves;
}

} // namespace

std::size_t RandomBelow(std::mt19937 &random, std::size_t count) {
    // A count of 0 would divide by zero. The standard fixes the numbers mt19937 gives but not
    // those of its distributions, so a plain remainder keeps a seed repeatable.
    return static_cast<std::size_t>(random() % count);
}

std::vector<CheeseReply> CheeseReplies(const MateTable &table, const Position &position) {
    std::vector<CheeseReply> replies;
    if (position.sideToMove() != Side::Black ||
        table.lookup(position).kind == Outcome::Kind::NotInTable)
        return replies;
    for (const rules::ChessMove &move : position.legalMoves()) {
        CheeseReply reply;
        reply.move = move;
        reply.eats = position.at(move.to) != rules::kNoPiece;
        // Eating leaves two bare kings, which lookup would call NotInTable, so the draw is filled
        // in by hand.
        reply.after =
            reply.eats ? Outcome{Outcome::Kind::Drawn, 0} : table.lookup(position.after(move));
        replies.push_back(reply);
    }
    return replies;
}

std::optional<CheeseReply> ChooseCheeseMove(const MateTable &table, const Position &position,
                                            Level level, std::mt19937 &random) {
    std::vector<CheeseReply> replies = CheeseReplies(table, position);
    // Needed before the shuffle, where size() - 1 of an empty list would wrap round.
    if (replies.empty())
        return std::nullopt;
    if (level == Level::Sleepy)
        return replies[RandomBelow(random, replies.size())];
    // Shuffled first, so that equally good moves are picked among at random.
    for (std::size_t i = replies.size() - 1; i > 0; --i)
        std::swap(replies[i], replies[RandomBelow(random, i + 1)]);
    // Stable, so ties keep their shuffled order: scores 4, 6, 6 become 6, 6, 4 with either 6 in
    // front.
    std::stable_sort(
        replies.begin(), replies.end(),
        [](const CheeseReply &a, const CheeseReply &b) { return KeepsAway(a) > KeepsAway(b); });
    if (level == Level::Running)
        return replies[RandomBelow(random, std::min<std::size_t>(3, replies.size()))];
    return replies.front();
}

WhiteMoveCheck CheckWhiteMove(const MateTable &table, const Position &position,
                              const rules::ChessMove &move) {
    WhiteMoveCheck check;
    check.before = table.lookup(position);
    const Position after = position.after(move);
    check.after = table.lookup(after);
    const std::vector<rules::ChessMove> replies = after.legalMoves();
    check.mates = replies.empty() && after.inCheck();
    check.stalemates = replies.empty() && !after.inCheck();
    check.letsCheeseEat =
        std::any_of(replies.begin(), replies.end(), [&](const rules::ChessMove &reply) {
            return after.at(reply.to) != rules::kNoPiece;
        });
    return check;
}

std::vector<rules::ChessMove> BestWhiteMoves(const MateTable &table, const Position &position) {
    std::vector<rules::ChessMove> best;
    const Outcome now = table.lookup(position);
    if (position.sideToMove() != Side::White || !now.won())
        return best;
    for (const rules::ChessMove &move : position.legalMoves()) {
        const Outcome after = table.lookup(position.after(move));
        // White won in 4 has at least one move to a position at 3, which is how the table arrived
        // at the 4, and none to a lower one.
        if (after.won() && after.moves == now.moves - 1)
            best.push_back(move);
    }
    return best;
}

} // namespace zorbly::cheese
