// The table against a search of its own: a plain depth-limited minimax over
// the rules library, run forwards from every position of both tables (the
// table is built backwards from the mates).
#include "cheese/mate_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_map>

namespace zorbly::cheese {
namespace {

using rules::Position;
using rules::Side;

constexpr int kNoMate = -1;

// Depth-limited minimax: the fewest White moves that force mate, when that
// is at most `depth`; kNoMate otherwise. A position remembers the deepest
// search made of it, so that each is searched once per depth at most.
class MinimaxSearch {
public:
    int whiteToMove(const Position &position, int depth) {
        if (depth <= 0)
            return kNoMate;
        Memo &memo = m_memo[key(position)];
        if (memo.result != kNoMate || memo.depth >= depth)
            return memo.result != kNoMate && memo.result <= depth ? memo.result : kNoMate;
        int best = kNoMate;
        for (const rules::ChessMove &move : position.legalMoves()) {
            const int after =
                blackToMove(position.after(move), best == kNoMate ? depth - 1 : best - 2);
            if (after != kNoMate)
                best = after + 1;
        }
        memo.depth = depth;
        memo.result = best;
        return best;
    }

    // The most White moves the cheese can make White need, at most depth.
    int blackToMove(const Position &position, int depth) {
        const std::vector<rules::ChessMove> moves = position.legalMoves();
        if (moves.empty())
            return position.inCheck() ? 0 : kNoMate;
        if (depth <= 0)
            return kNoMate;
        int worst = 0;
        for (const rules::ChessMove &move : moves) {
            if (position.at(move.to) != rules::kNoPiece)
                return kNoMate; // the cheese eats the piece: no mate ever
            const int after = whiteToMove(position.after(move), depth);
            if (after == kNoMate)
                return kNoMate;
            worst = std::max(worst, after);
        }
        return worst;
    }

private:
    struct Memo {
        int depth = 0;
        int result = kNoMate;
    };
    static std::string key(const Position &position) {
        std::string text(65, ' ');
        for (int square = 0; square < 64; ++square)
            text[static_cast<std::size_t>(square)] = position.at(square);
        text[64] = position.sideToMove() == Side::White ? 'w' : 'b';
        return text;
    }
    std::unordered_map<std::string, Memo> m_memo;
};

struct EndingCase {
    Ending ending;
    int horizon; // deeper than the longest mate, so that a draw is seen as one
};

class TableAgainstSearch : public ::testing::TestWithParam<EndingCase> {};

TEST_P(TableAgainstSearch, EveryPositionHasTheDistanceTheSearchFinds) {
    const MateTable table(GetParam().ending);
    MinimaxSearch search;
    const int horizon = GetParam().horizon;
    int compared = 0;
    for (const Side side : {Side::White, Side::Black})
        for (int k : MateTable::Squares())
            for (int p : MateTable::Squares())
                for (int b : MateTable::Squares()) {
                    const std::optional<Position> position =
                        TablePosition(GetParam().ending, k, p, b, side);
                    if (!position)
                        continue;
                    const Outcome outcome = table.lookup(*position);
                    if (!position->problem().empty()) {
                        EXPECT_EQ(outcome.kind, Outcome::Kind::NotInTable) << position->fen();
                        continue;
                    }
                    const int searched = side == Side::White
                                             ? search.whiteToMove(*position, horizon)
                                             : search.blackToMove(*position, horizon);
                    ASSERT_NE(outcome.kind, Outcome::Kind::NotInTable) << position->fen();
                    EXPECT_EQ(outcome.won() ? outcome.moves : kNoMate, searched) << position->fen();
                    ++compared;
                }
    const TableCounts white = table.counts(Side::White), black = table.counts(Side::Black);
    EXPECT_EQ(compared, white.positions + black.positions);
    EXPECT_LT(std::max(white.longest, black.longest), horizon);
}

INSTANTIATE_TEST_SUITE_P(BothEndings, TableAgainstSearch,
                         ::testing::Values(EndingCase{Ending::Queen, 8},
                                           EndingCase{Ending::Rook, 13}),
                         [](const ::testing::TestParamInfo<EndingCase> &info) {
                             return std::string(info.param.ending == Ending::Queen ? "Queen"
                                                                                   : "Rook");
                         });

TEST(MateTable, CountsOfThePlayBoard) {
    const MateTable queen(Ending::Queen);
    const TableCounts queenWhite = queen.counts(Side::White);
    EXPECT_EQ(queenWhite.positions, 9956);
    EXPECT_EQ(queenWhite.won, queenWhite.positions);
    EXPECT_EQ(queenWhite.longest, 6);

    const MateTable rook(Ending::Rook);
    const TableCounts rookWhite = rook.counts(Side::White);
    EXPECT_EQ(rookWhite.positions, 13468);
    EXPECT_EQ(rookWhite.longest, 11);
    for (const MateTable *table : {&queen, &rook})
        EXPECT_LT(table->memoryBytes(), 1024u * 1024u);
}

TEST(MateTable, LooksUpOnlyItsOwnPositions) {
    const MateTable queen(Ending::Queen);
    auto at = [](const std::string &fen) {
        Position position = *Position::FromFen(fen);
        position.setArea(rules::BoardArea::PlayBoard());
        return position;
    };
    // Mate in one: Qb7 or Qd8.
    EXPECT_EQ(queen.lookup(at("k7/3Q4/1K6/8/8/8/8/8 w - - 0 1")), (Outcome{Outcome::Kind::Won, 1}));
    // Mated.
    EXPECT_EQ(queen.lookup(at("k7/1Q6/1K6/8/8/8/8/8 b - - 0 1")), (Outcome{Outcome::Kind::Won, 0}));
    // Stalemated.
    EXPECT_EQ(queen.lookup(at("k7/2Q5/1K6/8/8/8/8/8 b - - 0 1")).kind, Outcome::Kind::Drawn);
    // The cheese eats the queen.
    EXPECT_EQ(queen.lookup(at("kQ6/8/8/3K4/8/8/8/8 b - - 0 1")).kind, Outcome::Kind::Drawn);
    for (const char *fen : {
             "k7/3R4/1K6/8/8/8/8/8 w - - 0 1",  // a rook in the queen's table
             "k7/8/1KQ4Q/8/8/8/8/8 w - - 0 1",  // a piece off the play board (h6)
             "k7/3Q4/1K6/8/P7/8/8/8 w - - 0 1", // a pawn besides
             "k7/1K6/3Q4/8/8/8/8/8 w - - 0 1",  // kings side by side
             "kQ6/8/1K6/8/8/8/8/8 w - - 0 1",   // the cheese in check, White to move
         })
        EXPECT_EQ(queen.lookup(at(fen)).kind, Outcome::Kind::NotInTable) << fen;
    // The whole board is not the play board.
    EXPECT_EQ(queen.lookup(*Position::FromFen("k7/3Q4/1K6/8/8/8/8/8 w - - 0 1")).kind,
              Outcome::Kind::NotInTable);
}

} // namespace
} // namespace zorbly::cheese
