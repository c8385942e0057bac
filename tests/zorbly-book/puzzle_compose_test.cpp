#include "puzzle_compose.h"

#include "tool_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace zorbly {
namespace {

using rules::ChessMove;
using rules::Position;

// Replays a composed puzzle by the rules and checks what the composer
// promises: every piece in view, and at each White move only one piece that
// mates within the moves left.
void ExpectFairAndVisible(const ComposedPuzzle &puzzle, const BookLayout &layout) {
    const PlayOut playOut = PlayOutLine(puzzle.start, puzzle.moveText, layout, true);
    ASSERT_TRUE(playOut.played);
    EXPECT_TRUE(playOut.hidden.empty()) << playOut.hidden.front();

    Position pos = *rules::PositionFromBoard(puzzle.start);
    const int whiteMoves = static_cast<int>(playOut.moves.size() + 1) / 2;
    ASSERT_EQ(whiteMoves, puzzle.whiteMoves);
    for (std::size_t i = 0; i < playOut.moves.size(); ++i) {
        const Move &m = playOut.moves[i].move;
        ChessMove move{rules::SquareOf(m.r1, m.f1), rules::SquareOf(m.r2, m.f2), 0};
        if (rules::PieceType(pos.at(move.from)) == 'p' && (m.r2 == 8 || m.r2 == 1))
            move.promotion = 'q';
        ASSERT_TRUE(pos.isLegal(move)) << puzzle.fen << " move " << i + 1;
        if (i % 2 == 0) {
            const int left = whiteMoves - static_cast<int>(i / 2);
            std::set<int> winners;
            rules::MateSearch search;
            for (const ChessMove &other : pos.legalMoves())
                if (search.moveForcesMate(pos, other, left) == rules::MateAnswer::Yes)
                    winners.insert(other.from);
            EXPECT_EQ(winners, std::set<int>{move.from}) << puzzle.fen << " move " << i + 1;
        }
        pos = pos.after(move);
    }
    EXPECT_TRUE(pos.isCheckmate()) << puzzle.fen;
}

TEST(Compose, MatesInOneHaveOneRightPieceAndStayInView) {
    ComposeOptions options;
    options.count = 12;
    options.seed = 42;
    const ComposeResult result = ComposePuzzles(options);
    ASSERT_EQ(result.puzzles.size(), 12u);
    std::set<std::string> fens;
    for (const ComposedPuzzle &puzzle : result.puzzles) {
        ExpectFairAndVisible(puzzle, options.layout);
        fens.insert(puzzle.fen);
    }
    EXPECT_EQ(fens.size(), 12u); // no position twice
}

TEST(Compose, MatesInTwoHaveNoShorterMateAndOneRightPieceAtEachMove) {
    ComposeOptions options;
    options.mateIn = 2;
    options.count = 4;
    options.seed = 7;
    const ComposeResult result = ComposePuzzles(options);
    ASSERT_EQ(result.puzzles.size(), 4u);
    for (const ComposedPuzzle &puzzle : result.puzzles) {
        EXPECT_EQ(puzzle.whiteMoves, 2);
        const Position start = *rules::PositionFromBoard(puzzle.start);
        EXPECT_TRUE(MatingMoves(start).empty()) << puzzle.fen;
        ExpectFairAndVisible(puzzle, options.layout);
    }
    // Without an engine the composer's own search decided; it says so.
    EXPECT_TRUE(result.forcingSkipped);
}

TEST(Compose, MatesInTwoCanBeAskedToStartWithACheck) {
    ComposeOptions options;
    options.mateIn = 2;
    options.count = 3;
    options.seed = 4;
    options.firstMoveChecks = true;
    const ComposeResult result = ComposePuzzles(options);
    ASSERT_EQ(result.puzzles.size(), 3u);
    for (const ComposedPuzzle &puzzle : result.puzzles) {
        EXPECT_THAT(puzzle.line, ::testing::MatchesRegex(R"(1\. [A-Za-z0-9=]+\+ .*)"))
            << puzzle.fen;
        ExpectFairAndVisible(puzzle, options.layout);
    }
}

TEST(Compose, TheSeedDecidesThePuzzlesAndThePiecesCanBeChosen) {
    ComposeOptions options;
    options.count = 3;
    options.seed = 99;
    options.white = "RR";
    options.black = "-";
    const ComposeResult first = ComposePuzzles(options);
    const ComposeResult again = ComposePuzzles(options);
    ASSERT_EQ(first.puzzles.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(first.puzzles[i].fen, again.puzzles[i].fen);
        // King and two rooks for White, the cheese alone for Black.
        const std::string placement =
            first.puzzles[i].fen.substr(0, first.puzzles[i].fen.find(' '));
        std::multiset<char> pieces;
        for (char c : placement)
            if (std::isalpha(static_cast<unsigned char>(c)))
                pieces.insert(c);
        EXPECT_EQ(pieces, (std::multiset<char>{'K', 'R', 'R', 'k'})) << placement;
    }
    // Positions already in a book are not made again.
    const std::set<std::string> taken{MakeRecord(1, 1, first.puzzles[0].start, "").BoardText};
    const ComposeResult other = ComposePuzzles(options, taken);
    for (const ComposedPuzzle &puzzle : other.puzzles)
        EXPECT_NE(puzzle.fen, first.puzzles[0].fen);
}

TEST(Compose, PieceListsAreChecked) {
    EXPECT_EQ(PieceListProblem("QRBNP", true), "");
    EXPECT_EQ(PieceListProblem("-", false), "");
    EXPECT_THAT(PieceListProblem("K", true), ::testing::HasSubstr("not one of Q R B N P"));
    EXPECT_THAT(PieceListProblem("q", false), ::testing::HasSubstr("not one of Q R B N P"));
}

} // namespace
} // namespace zorbly
