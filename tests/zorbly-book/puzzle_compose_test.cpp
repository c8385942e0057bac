/*
 * Composes puzzles from fixed seeds and proves them again by the chess rules, then tries the
 * composer's measures on small boards worked out by hand. In the Compose tests ComposePuzzles
 * turns a ComposeOptions into puzzles, and ExpectFairAndVisible plays the move text of each one
 * out on the book's board and walks the same moves through a rules Position. The Measure tests
 * skip the composer: a FEN gives the position, LineOf turns a UCI move into a line, and the result
 * is compared with counted numbers. The tests share no state, and the seed makes a run repeatable.
 */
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
    // The message calls front() only when the check fails, which is just when the list has an
    // entry.
    EXPECT_TRUE(playOut.hidden.empty()) << playOut.hidden.front();

    Position pos = *rules::PositionFromBoard(puzzle.start);
    // White makes the first and the last move, so an odd number of moves rounds up: 1 move gives
    // 1, 3 moves give 2.
    const int whiteMoves = static_cast<int>(playOut.moves.size() + 1) / 2;
    ASSERT_EQ(whiteMoves, puzzle.whiteMoves);
    for (std::size_t i = 0; i < playOut.moves.size(); ++i) {
        const Move &m = playOut.moves[i].move;
        ChessMove move{rules::SquareOf(m.r1, m.f1), rules::SquareOf(m.r2, m.f2), 0};
        // A move code has no place for a promotion piece. The book's board makes a queen of the
        // pawn by itself, so the same choice is added here before the rules are asked.
        if (rules::PieceType(pos.at(move.from)) == 'p' && (m.r2 == 8 || m.r2 == 1))
            move.promotion = 'q';
        ASSERT_TRUE(pos.isLegal(move)) << puzzle.fen << " move " << i + 1;
        if (i % 2 == 0) {
            // Even indexes are White's. In a mate in two, move 0 has two White moves left and move
            // 2 has one.
            const int left = whiteMoves - static_cast<int>(i / 2);
            // Collects starting squares, not moves: a queen that mates on two squares is still one
            // right piece, while two pieces that mate make the set too large.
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
    // A fixed seed keeps a failure repeatable.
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
        // A faster mate by the same piece would still leave one winner in ExpectFairAndVisible,
        // which accepts mates within the moves left, so it is ruled out here.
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
        // The pattern has to match the whole line, as in "1. Rh2+ Rh5 2. Rxh5#": the plus sign
        // must follow White's first move directly.
        EXPECT_THAT(puzzle.line, ::testing::MatchesRegex(R"(1\. [A-Za-z0-9=]+\+ .*)"))
            << puzzle.fen;
        ExpectFairAndVisible(puzzle, options.layout);
    }
}

TEST(Compose, TheSeedDecidesThePuzzlesAndThePiecesCanBeChosen) {
    ComposeOptions options;
    options.count = 3;
    options.seed = 99;
    // The list names the pieces besides the king, and "-" stands for none.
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
        // A multiset, because a plain set would merge the two rooks. Digits and slashes of the
        // placement are passed over, and the cast is there because isalpha must not be given a
        // negative value.
        std::multiset<char> pieces;
        for (char c : placement)
            if (std::isalpha(static_cast<unsigned char>(c)))
                pieces.insert(c);
        EXPECT_EQ(pieces, (std::multiset<char>{'K', 'R', 'R', 'k'})) << placement;
    }
    // Positions already in a book are not made again.
    const std::set<std::string> taken{MakeRecord(1, 1, first.puzzles[0].start, "").BoardText};
    // The seed is still 99, so without the taken set the first puzzle would come out again.
    // Positions are compared by their stored board text, not by FEN.
    const ComposeResult other = ComposePuzzles(options, taken);
    for (const ComposedPuzzle &puzzle : other.puzzles)
        EXPECT_NE(puzzle.fen, first.puzzles[0].fen);
}

// The line of a mate in one from a FEN, by its UCI text.
std::vector<ChessMove> LineOf(const Position &pos, const std::string &uci) {
    // An unknown move is recorded as a failure and gives an empty line. ASSERT_TRUE cannot be
    // used, since it returns without a value.
    const std::optional<ChessMove> move = pos.findMove(uci);
    EXPECT_TRUE(move) << uci;
    return move ? std::vector<ChessMove>{*move} : std::vector<ChessMove>{};
}

TEST(Measure, BlackPiecesAreCapturedBlockGuardOrLookOn) {
    // Ra8 mates: g7 and h7 take the cheese's squares, the knight on e5 closes
    // the e-file (without it Re8 mates too), the pawn on c5 does nothing, and
    // in the second board the bishop on a8 is taken by the mating rook.
    struct Case {
        const char *fen;
        const char *mate;
        // The order is captured, blocks, guards, idle. The numbers of each case add up to Black's
        // four pieces besides the cheese, so each piece has one role.
        BlackRoles roles;
    } cases[] = {
        {"7k/6pp/8/2p1n3/8/1K6/8/R3R3 w - - 0 1", "a1a8", {0, 2, 1, 1}},
        {"b6k/6pp/8/4n3/8/1K6/8/R3R3 w - - 0 1", "a1a8", {1, 2, 1, 0}},
    };
    for (const Case &c : cases) {
        const Position pos = *Position::FromFen(c.fen);
        const BlackRoles roles = FindBlackRoles(pos, LineOf(pos, c.mate));
        EXPECT_EQ(roles.captured, c.roles.captured) << c.fen;
        EXPECT_EQ(roles.blocks, c.roles.blocks) << c.fen;
        EXPECT_EQ(roles.guards, c.roles.guards) << c.fen;
        EXPECT_EQ(roles.idle, c.roles.idle) << c.fen;
    }
}

TEST(Measure, PiecesWorkTogetherOnlyWhenEveryOneIsNeeded) {
    struct Case {
        const char *fen;
        const char *mate;
        bool together;
    } cases[] = {
        {"k7/6R1/8/8/8/8/8/4K2R w - - 0 1", "h1h8", true},  // g7 shuts the second rank
        {"k7/8/1K6/8/8/8/6R1/7R w - - 0 1", "h1h8", false}, // the king is enough
        {"k7/8/1K6/8/8/8/8/7R w - - 0 1", "h1h8", false},   // a rook alone
    };
    // A piece is needed when the mate fails without it. On the first board the cheese would step
    // to the seventh rank if the rook on g7 were gone; on the second the rook on g2 can go and Rh8
    // still mates. White's own king does not count as a partner, as the third board shows.
    for (const Case &c : cases) {
        const Position pos = *Position::FromFen(c.fen);
        EXPECT_EQ(PiecesWorkTogether(pos, LineOf(pos, c.mate)), c.together) << c.fen;
    }
}

TEST(Measure, DifficultyCountsPiecesChecksAndMoves) {
    // The rook checks on h8 and a1; the king has six squares, the rook 14.
    const Position pos = *Position::FromFen("k7/8/1K6/8/8/8/8/7R w - - 0 1");
    const Difficulty d = MeasureDifficulty(pos, LineOf(pos, "h1h8"), EngineSettings{});
    EXPECT_EQ(d.pieces, 3);
    EXPECT_EQ(d.checks, 2);
    // These are White's legal moves at the start, 6 + 14. The king on b6 has eight neighbours, but
    // a7 and b7 touch the cheese on a8.
    EXPECT_EQ(d.candidates, 20);
    EXPECT_FALSE(d.quiet);
    EXPECT_EQ(d.engineDepth, 0);
    // One point for each piece, kings included, two for each check and one for every four moves to
    // choose from: 3 + 4 + 5 = 12. The quiet first move below makes it 16.
    EXPECT_EQ(d.score, 3 + 2 * 2 + 20 / 4);
    // A first move without check counts as quiet, and harder.
    const Difficulty quiet = MeasureDifficulty(pos, LineOf(pos, "h1h2"), EngineSettings{});
    EXPECT_TRUE(quiet.quiet);
    EXPECT_EQ(quiet.score, d.score + 4);
}

TEST(Measure, TheBoardsPictureWantsWholeFigures) {
    const BookLayout play = BookLayout::Of(BookKind::Play);
    struct Case {
        const char *fen;
        // When set, a White figure on the top rank is a problem too. The stacking rule holds
        // either way: c7 over c6 is refused with the flag off, while c7 and b6 pass with it on.
        bool topRankToo;
        const char *problem; // part of the text, or "" for none
    } cases[] = {
        {"2Q4k/8/1K6/8/8/8/8/8 w - - 0 1", true, "on the top rank (c8)"},
        {"2Q4k/8/1K6/8/8/8/8/8 w - - 0 1", false, ""},
        {"7k/2Q5/2K5/8/8/8/8/8 w - - 0 1", false, "right above another (c7 over c6)"},
        {"7k/2Q5/1K6/8/8/8/8/8 w - - 0 1", true, ""},
    };
    for (const Case &c : cases) {
        const std::string problem = FigureProblem(*Position::FromFen(c.fen), play, c.topRankToo);
        if (std::string(c.problem).empty())
            EXPECT_EQ(problem, "") << c.fen;
        else
            EXPECT_THAT(problem, ::testing::HasSubstr(c.problem)) << c.fen;
    }
    const Position pos = *Position::FromFen("k7/8/1K6/8/8/8/8/7R w - - 0 1");
    // What counts is the rank the last move ends on: h8 is on the top rank of the play board and
    // h7 is not, although the h file is outside its picture.
    EXPECT_FALSE(EndsBelowTop(LineOf(pos, "h1h8"), play));
    EXPECT_TRUE(EndsBelowTop(LineOf(pos, "h1h7"), play));
}

TEST(Compose, LevelsAskForTheWinnerBlacksRolesFinishesBelowTheTopAndAnEasyFirstOrder) {
    ComposeOptions options;
    options.count = 5;
    options.seed = 5;
    // A comma separates choices, so White has one rook or two besides the king, and Black a pawn
    // or a knight.
    options.white = "R,RR";
    options.black = "P,N";
    options.winner = "R";
    options.blackRoles = "guard,block";
    options.belowTopPercent = 80;
    options.wholeFigures = true;
    options.easyFirst = true;
    const ComposeResult result = ComposePuzzles(options);
    ASSERT_EQ(result.puzzles.size(), 5u);
    int belowTop = 0, lastScore = 0;
    for (const ComposedPuzzle &puzzle : result.puzzles) {
        ExpectFairAndVisible(puzzle, options.layout);
        const Position start = *rules::PositionFromBoard(puzzle.start);
        const std::vector<ChessMove> mates = MatingMoves(start);
        ASSERT_FALSE(mates.empty()) << puzzle.fen;
        // ExpectFairAndVisible has shown that the mating moves start from one square, so the first
        // stands for all of them.
        EXPECT_EQ(rules::PieceType(start.at(mates.front().from)), 'r') << puzzle.fen;
        EXPECT_EQ(FigureProblem(start, options.layout, true), "") << puzzle.fen;
        // What the puzzle says its Black pieces do is what they do in the line played.
        const PlayOut playOut = PlayOutLine(puzzle.start, puzzle.moveText, options.layout, true);
        const Move &m = playOut.moves.back().move;
        // Joins two square names into UCI text such as a1a8. The winning rook may have more than
        // one mate, and the roles depend on which is played, so the move is taken from the line
        // and not from the list of mates.
        const std::optional<ChessMove> played =
            start.findMove(rules::SquareName(rules::SquareOf(m.r1, m.f1)) +
                           rules::SquareName(rules::SquareOf(m.r2, m.f2)));
        ASSERT_TRUE(played) << puzzle.fen;
        const BlackRoles roles = FindBlackRoles(start, {*played});
        EXPECT_GT(roles.guards + roles.blocks, 0) << puzzle.fen;
        belowTop += m.r2 < 8 ? 1 : 0;
        EXPECT_EQ(puzzle.belowTop, m.r2 < 8) << puzzle.fen;
        // Easiest first means the score never falls from one puzzle to the next; equal scores are
        // allowed.
        EXPECT_GE(puzzle.difficulty.score, lastScore) << puzzle.fen;
        lastScore = puzzle.difficulty.score;
    }
    EXPECT_GE(belowTop, 4); // 80% of 5
    // The same seed, the same puzzles in the same order.
    const ComposeResult again = ComposePuzzles(options);
    ASSERT_EQ(again.puzzles.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(again.puzzles[i].fen, result.puzzles[i].fen);
}

TEST(Compose, PieceListsAreChecked) {
    EXPECT_EQ(PieceListProblem("QRBNP", true), "");
    EXPECT_EQ(PieceListProblem("-", false), "");
    EXPECT_EQ(PieceListProblem("Q,RN", true), "");
    EXPECT_EQ(PieceListProblem("-,P", false), "");
    EXPECT_THAT(PieceListProblem("Q,,R", true), ::testing::HasSubstr("empty choice"));
    // The flag decides about "-": with true it is an empty choice, with false it may stand in a
    // list, as in "-,P" above.
    EXPECT_THAT(PieceListProblem("Q,-", true), ::testing::HasSubstr("empty choice"));
    EXPECT_EQ(BlackRolesProblem("capture,guard"), "");
    EXPECT_EQ(BlackRolesProblem("any"), "");
    // One unknown word is enough to refuse the list, and the message names that word.
    EXPECT_THAT(BlackRolesProblem("block,eat"), ::testing::HasSubstr("\"eat\" is not one of"));
    EXPECT_THAT(PieceListProblem("K", true), ::testing::HasSubstr("not one of Q R B N P"));
    EXPECT_THAT(PieceListProblem("q", false), ::testing::HasSubstr("not one of Q R B N P"));
}

} // namespace
} // namespace zorbly
