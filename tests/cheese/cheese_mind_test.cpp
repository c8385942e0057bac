// The cheese's choice at each level, the guards' questions about a White
// move, and a thousand games of a child clicking at random with the guards
// and the help of the easiest level.
#include "cheese/cheese_mind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace zorbly::cheese {
namespace {

using rules::Position;
using rules::Side;

Position PlayBoardPosition(const std::string &fen) {
    std::optional<Position> position = Position::FromFen(fen);
    EXPECT_TRUE(position) << fen;
    position->setArea(rules::BoardArea::PlayBoard());
    return *position;
}

const MateTable &QueenTable() {
    static const MateTable table(Ending::Queen);
    return table;
}

// The replies' distances, best for the cheese first.
std::vector<int> DistancesFromBest(const std::vector<CheeseReply> &replies) {
    std::vector<int> distances;
    for (const CheeseReply &reply : replies)
        distances.push_back(reply.after.moves);
    std::sort(distances.rbegin(), distances.rend());
    return distances;
}

TEST(CheeseChoice, EachLevelPicksAmongTheMovesItShould) {
    // The cheese with six moves: one best, two next, three worse.
    const Position position = PlayBoardPosition("8/2k5/8/8/K4Q2/8/8/8 b - - 0 1");
    const std::vector<CheeseReply> replies = CheeseReplies(QueenTable(), position);
    ASSERT_GE(replies.size(), 4u);
    const std::vector<int> distances = DistancesFromBest(replies);
    // Moves of unequal worth, the third best better than the fourth.
    ASSERT_GT(distances.front(), distances[1]);
    ASSERT_GT(distances[2], distances[3]);

    std::set<int> sleepy, running, clever;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        std::mt19937 random(seed);
        sleepy.insert(ChooseCheeseMove(QueenTable(), position, Level::Sleepy, random)->move.to);
        const CheeseReply run = *ChooseCheeseMove(QueenTable(), position, Level::Running, random);
        EXPECT_GE(run.after.moves, distances[2]);
        running.insert(run.move.to);
        const CheeseReply best = *ChooseCheeseMove(QueenTable(), position, Level::Clever, random);
        EXPECT_EQ(best.after.moves, distances.front());
        clever.insert(best.move.to);
    }
    // Sleepy goes anywhere; running among three; clever among the best only.
    EXPECT_EQ(sleepy.size(), replies.size());
    EXPECT_EQ(running.size(), 3u);
    EXPECT_EQ(static_cast<long>(clever.size()),
              std::count(distances.begin(), distances.end(), distances.front()));
    // The distance of the best reply is the table's word on the position.
    EXPECT_EQ(QueenTable().lookup(position).moves, distances.front());
}

TEST(CheeseChoice, TheSameSeedGivesTheSameGame) {
    const Position position = PlayBoardPosition("8/2k5/8/8/K4Q2/8/8/8 b - - 0 1");
    for (const Level level : {Level::Sleepy, Level::Running}) {
        std::vector<int> first, second;
        std::mt19937 a(7), b(7);
        for (int i = 0; i < 20; ++i) {
            first.push_back(ChooseCheeseMove(QueenTable(), position, level, a)->move.to);
            second.push_back(ChooseCheeseMove(QueenTable(), position, level, b)->move.to);
        }
        EXPECT_EQ(first, second);
    }
}

TEST(CheeseChoice, AnUnprotectedPieceIsEatenAboveAllAndAMatedCheeseHasNoMove) {
    // The queen on b8 beside the cheese, the White king far away.
    const Position eat = PlayBoardPosition("kQ6/8/8/3K4/8/8/8/8 b - - 0 1");
    for (const Level level : {Level::Running, Level::Clever})
        for (std::uint32_t seed = 0; seed < 20; ++seed) {
            std::mt19937 random(seed);
            const std::optional<CheeseReply> reply =
                ChooseCheeseMove(QueenTable(), eat, level, random);
            ASSERT_TRUE(reply);
            EXPECT_TRUE(reply->eats);
            EXPECT_EQ(rules::SquareName(reply->move.to), "b8");
        }
    std::mt19937 random(1);
    for (const char *fen : {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", "k7/2Q5/1K6/8/8/8/8/8 b - - 0 1"})
        EXPECT_FALSE(ChooseCheeseMove(QueenTable(), PlayBoardPosition(fen), Level::Sleepy, random))
            << fen;
}

TEST(WhiteMoveGuards, SayWhatAMoveDoes) {
    struct Case {
        const char *fen;
        const char *move;
        bool eat, stalemate, mate, nearer;
    };
    const Case cases[] = {
        {"k7/3Q4/1K6/8/8/8/8/8 w - - 0 1", "d7b7", false, false, true, true},
        {"k7/8/1K1Q4/8/8/8/8/8 w - - 0 1", "d6c7", false, true, false, false},
        {"k7/8/3Q4/3K4/8/8/8/8 w - - 0 1", "d6b8", true, false, false, false},
        {"k7/3Q4/1K6/8/8/8/8/8 w - - 0 1", "d7f7", false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.move);
        const Position position = PlayBoardPosition(c.fen);
        const std::optional<rules::ChessMove> move = position.findMove(c.move);
        ASSERT_TRUE(move);
        const WhiteMoveCheck check = CheckWhiteMove(QueenTable(), position, *move);
        EXPECT_EQ(check.letsCheeseEat, c.eat);
        EXPECT_EQ(check.stalemates, c.stalemate);
        EXPECT_EQ(check.mates, c.mate);
        EXPECT_EQ(check.bringsMateNearer(), c.nearer);
        EXPECT_TRUE(check.before.won());
        const std::vector<rules::ChessMove> best = BestWhiteMoves(QueenTable(), position);
        EXPECT_EQ(std::find(best.begin(), best.end(), *move) != best.end(), c.nearer);
    }
}

// A child at the easiest level clicks any legal move. A move that lets the
// cheese eat the queen or stalemates it is taken back and another tried; a
// move that does not bring mate nearer is replaced by the best move, as the
// help shows it. Games start anywhere in the table.
TEST(SleepyGame, ARandomChildWithTheGuardsAlwaysMatesSoon) {
    const MateTable &table = QueenTable();
    std::vector<Position> starts;
    for (int k : MateTable::Squares())
        for (int q : MateTable::Squares())
            for (int b : MateTable::Squares()) {
                const std::optional<Position> start =
                    TablePosition(Ending::Queen, k, q, b, Side::White);
                if (start && table.lookup(*start).won())
                    starts.push_back(*start);
            }
    ASSERT_EQ(starts.size(), 9956u);

    std::mt19937 random(2026);
    int longest = 0, replaced = 0, takenBack = 0, childMoves = 0;
    for (int game = 0; game < 1000; ++game) {
        Position position = starts[RandomBelow(random, starts.size())];
        SCOPED_TRACE("game " + std::to_string(game) + " from " + position.fen());
        int moves = 0;
        for (;;) {
            ASSERT_LE(++moves, 12) << "no mate within 12 moves";
            std::vector<rules::ChessMove> legal = position.legalMoves();
            rules::ChessMove move;
            for (;;) {
                ASSERT_FALSE(legal.empty()) << "every move was taken back";
                const std::size_t pick = RandomBelow(random, legal.size());
                const WhiteMoveCheck check = CheckWhiteMove(table, position, legal[pick]);
                if (check.letsCheeseEat || check.stalemates) {
                    ++takenBack;
                    legal.erase(legal.begin() + static_cast<std::ptrdiff_t>(pick));
                    continue;
                }
                move = legal[pick];
                if (!check.bringsMateNearer()) {
                    const std::vector<rules::ChessMove> best = BestWhiteMoves(table, position);
                    ASSERT_FALSE(best.empty());
                    move = best[RandomBelow(random, best.size())];
                    ++replaced;
                } else {
                    ++childMoves;
                }
                break;
            }
            position = position.after(move);
            const std::optional<CheeseReply> reply =
                ChooseCheeseMove(table, position, Level::Sleepy, random);
            if (!reply) {
                ASSERT_TRUE(position.isCheckmate()) << "stalemate";
                break;
            }
            ASSERT_FALSE(reply->eats) << "the queen was eaten";
            position = position.after(reply->move);
            ASSERT_TRUE(table.lookup(position).won()) << position.fen();
        }
        longest = std::max(longest, moves);
    }
    // The guards and the help had work to do, and the child's own moves
    // counted too, or the games would prove nothing.
    EXPECT_GT(takenBack, 0);
    EXPECT_GT(replaced, 0);
    EXPECT_GT(childMoves, 0);
    RecordProperty("longest_game", longest);
}

} // namespace
} // namespace zorbly::cheese
