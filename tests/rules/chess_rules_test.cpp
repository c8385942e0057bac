/*
 * Puts fixed positions through the chess rules and compares the answers with known ones. A
 * position starts as FEN text, goes through FromFen, may be narrowed to part of the board with
 * setArea, and is then asked for its moves, its texts or whether the game ends there. The perft
 * suite counts whole move trees, while the area suite spells out the moves, so a wrong count there
 * can be narrowed down to a single move here. The later tests cover FEN and SAN texts, mirroring,
 * the book's own piece letters and the search for forced mates.
 */
#include "rules/chess_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zorbly::rules {
namespace {

constexpr const char *kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char *kKiwipete =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

// A text that cannot be read fails the test without stopping it: value_or hands back a default
// Position, so the callers get an object to work on and no empty optional is dereferenced.
Position FromFen(const std::string &fen) {
    std::string error;
    const auto pos = Position::FromFen(fen, &error);
    EXPECT_TRUE(pos) << fen << ": " << error;
    return pos.value_or(Position());
}

// The count takes in only the positions exactly depth half-moves away, not those on the way. From
// the start White has 20 moves and Black 20 answers to each, so depth 2 expects 20 * 20 = 400.
struct PerftCase {
    const char *name;
    const char *fen;
    int depth;
    std::uint64_t nodes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PerftCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const PerftCase &c, std::ostream *os) {
    *os << c.name;
}

class PerftTest : public ::testing::TestWithParam<PerftCase> {};

TEST_P(PerftTest, CountsTheKnownNumberOfLeafNodes) {
    EXPECT_EQ(Perft(FromFen(GetParam().fen), GetParam().depth), GetParam().nodes);
}

// The standard perft positions: castling through check, en passant pins,
// promotions with capture, and the counts every move generator must match.
INSTANTIATE_TEST_SUITE_P(
    KnownCounts, PerftTest,
    ::testing::Values(
        PerftCase{"StartDepth1", kStart, 1, 20}, PerftCase{"StartDepth2", kStart, 2, 400},
        PerftCase{"StartDepth3", kStart, 3, 8902}, PerftCase{"StartDepth4", kStart, 4, 197281},
        PerftCase{"KiwipeteDepth1", kKiwipete, 1, 48},
        PerftCase{"KiwipeteDepth2", kKiwipete, 2, 2039},
        PerftCase{"KiwipeteDepth3", kKiwipete, 3, 97862},
        PerftCase{"EnPassantPinsDepth4", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
        PerftCase{"PromotionsDepth3",
                  "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 9467},
        PerftCase{"CheckedCastlingDepth3",
                  "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379}),
    [](const auto &info) { return std::string(info.param.name); });

// The legal moves of one piece (or of the side to move, for "-"), as sorted
// UCI texts joined by blanks.
std::string MovesFrom(const Position &pos, const char *from) {
    std::vector<std::string> texts;
    for (const ChessMove &move : pos.legalMoves())
        if (std::string(from) == "-" || move.from == ParseSquare(from))
            texts.push_back(move.uci());
    // Sorting makes the comparison independent of the order in which legalMoves lists the moves.
    // The expected texts must therefore be in alphabetical order too, as in "c7c8b c7c8n c7c8q
    // c7c8r". A piece that cannot move gives an empty string.
    std::sort(texts.begin(), texts.end());
    std::string joined;
    for (const std::string &text : texts)
        joined += (joined.empty() ? "" : " ") + text;
    return joined;
}

struct AreaCase {
    const char *name;
    const char *fen;
    // The four numbers are first file, last file, first rank and last rank. {1, 8, 1, 3} keeps
    // files a to h and ranks 1 to 3, so a pawn on e2 may go to e3 but has no e4 for its double
    // step.
    BoardArea area;
    const char *from; // a square, or "-" for every piece of the side to move
    const char *moves;
};

// Files a to f and ranks 4 to 8, 30 squares in all. That is why a rook on c5 gets no further than
// f5 to the right and c4 downwards.
constexpr BoardArea kPlay = BoardArea::PlayBoard();
constexpr BoardArea kWhole = BoardArea::Whole();

// What a part of the board and the stars on it let each piece do.
const AreaCase kAreaCases[] = {
    {"RookStopsAtTheEdges", "8/8/8/2R5/8/8/8/8 w - - 0 1", kPlay, "c5",
     "c5a5 c5b5 c5c4 c5c6 c5c7 c5c8 c5d5 c5e5 c5f5"},
    {"KnightInTheCorner", "8/8/8/8/N7/8/8/8 w - - 0 1", kPlay, "a4", "a4b6 a4c5"},
    {"BishopLinesEndAtTheEdge", "8/8/8/8/5B2/8/8/8 w - - 0 1", kPlay, "f4", "f4b8 f4c7 f4d6 f4e5"},
    {"BlackPawnOnTheBottomEdge", "8/8/8/8/2p5/8/8/8 b - - 0 1", kPlay, "c4", ""},
    {"NoDoubleStepOffTheBoard", "8/8/8/8/8/8/4P3/8 w - - 0 1", {1, 8, 1, 3}, "e2", "e2e3"},
    {"PromotionOnTheTopRank", "8/2P5/8/8/8/8/8/8 w - - 0 1", kPlay, "c7",
     "c7c8b c7c8n c7c8q c7c8r"},
    {"OnlyTheCastlingInside", "r3k2r/8/8/8/8/8/8/8 b kq - 0 1", kPlay, "e8",
     "e8c8 e8d7 e8d8 e8e7 e8f7 e8f8"},
    {"EnPassantInside", "8/8/8/2pP4/8/8/8/8 w - c6 0 1", kPlay, "d5", "d5c6 d5d6"},
    {"KingCannotLeaveTheEdge", "5k2/8/8/8/8/8/8/8 b - - 0 1", kPlay, "f8", "f8e7 f8e8 f8f7"},
    {"RookCollectsAStarAndStops", "2x5/8/8/2R5/8/8/8/8 w - - 0 1", kPlay, "c5",
     "c5a5 c5b5 c5c4 c5c6 c5c7 c5c8 c5d5 c5e5 c5f5"},
    {"StarBlocksTheLine", "8/2x5/8/2R2x2/8/8/8/8 w - - 0 1", kWhole, "c5",
     "c5a5 c5b5 c5c1 c5c2 c5c3 c5c4 c5c6 c5c7 c5d5 c5e5 c5f5"},
    {"KingDoesNotCollectStars", "8/8/8/8/8/8/3xx3/4K3 w - - 0 1", kWhole, "e1", "e1d1 e1f1 e1f2"},
    {"PawnBlockedByAStarTakesOneDiagonally", "8/8/8/8/3xx3/4P3/8/8 w - - 0 1", kWhole, "e3",
     "e3d4"},
    {"KnightJumpsOverStars", "8/8/8/8/8/xxx5/xNx5/xxx5 w - - 0 1", kWhole, "b2",
     "b2a4 b2c4 b2d1 b2d3"},
    {"StarShieldsTheKing", "4r3/8/8/8/4x3/8/8/4K3 w - - 0 1", kWhole, "e1",
     "e1d1 e1d2 e1e2 e1f1 e1f2"},
    {"KingInCheckLeavesTheLine", "4r3/8/8/8/4K3/8/8/8 w - - 0 1", kPlay, "-",
     "e4d4 e4d5 e4f4 e4f5"},
};

class AreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaTest, MovesStayInsideTheAreaAndStopOnStars) {
    Position pos = FromFen(GetParam().fen);
    // FEN has no field for the area, so it is set after reading. Until then the position has the
    // whole board.
    pos.setArea(GetParam().area);
    EXPECT_EQ(MovesFrom(pos, GetParam().from), GetParam().moves) << GetParam().fen;
}

INSTANTIATE_TEST_SUITE_P(Cases, AreaTest, ::testing::ValuesIn(kAreaCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Area, EndingsDependOnTheSquaresThereAre) {
    // On the whole board Black's king escapes to g8 or g7; the play board has
    // no g-file.
    Position mate = FromFen("R4k2/8/3QK3/8/8/8/8/8 b - - 0 1");
    // White's pieces leave g7 uncovered, so the king in check still has a flight square. Cutting
    // the board off after the f-file takes it away without moving a piece.
    EXPECT_FALSE(mate.isCheckmate());
    mate.setArea(kPlay);
    EXPECT_TRUE(mate.isCheckmate());
    Position stalemate = FromFen("5k2/3Q4/8/8/K7/8/8/8 b - - 0 1");
    // Here the king on f8 is not attacked and can step to g8. Once that square is gone Black has
    // no move at all, which must count as stalemate and not as mate.
    EXPECT_FALSE(stalemate.isStalemate());
    stalemate.setArea(kPlay);
    EXPECT_TRUE(stalemate.isStalemate());
    EXPECT_FALSE(stalemate.isCheckmate());
}

TEST(Area, PiecesOutsideAreProblemsAndMirroringTurnsTheAreaToo) {
    Position pos = FromFen("4k3/8/8/8/8/8/8/K7 w - - 0 1");
    // setArea accepts an area that leaves pieces outside; it is problem() that reports them,
    // naming the piece or star and its square.
    pos.setArea(kPlay);
    EXPECT_EQ(pos.problem(), "king stands on a1, outside the board");
    pos = FromFen("4k3/8/8/2K5/8/8/8/7x w - - 0 1");
    pos.setArea(kPlay);
    EXPECT_EQ(pos.problem(), "a star stands on h1, outside the board");
    // Files a-f mirrored are files c-h: the pieces stay inside.
    pos = FromFen("k7/8/8/2K5/8/8/8/8 w - - 0 1");
    pos.setArea(kPlay);
    const Position mirrored = pos.mirrored();
    // A file f becomes 9 - f, so files 1 to 6 turn into 3 to 8, while ranks 4 to 8 stay. Had the
    // area not been turned, the king now on f5 would lose its three moves to the g-file.
    EXPECT_EQ(mirrored.area(), (BoardArea{3, 8, 4, 8}));
    EXPECT_EQ(mirrored.problem(), "");
    EXPECT_EQ(MovesFrom(mirrored, "f5"), "f5e4 f5e5 f5e6 f5f4 f5f6 f5g4 f5g5 f5g6");
}

TEST(Fen, RoundTripsAndRejectsBrokenText) {
    EXPECT_EQ(FromFen("2x5/8/8/8/8/8/8/K6k w - - 0 1").fen(), "2x5/8/8/8/8/8/8/K6k w - - 0 1");
    EXPECT_EQ(FromFen(kKiwipete).fen(), kKiwipete);
    // No pawn stands near e3, yet the en passant square comes back as written: reading does not
    // check whether a capture there is possible.
    EXPECT_EQ(FromFen("8/8/8/8/8/8/8/K6k b - e3 4 40").fen(), "8/8/8/8/8/8/8/K6k b - e3 4 40");
    // Move counters may be left out.
    EXPECT_EQ(FromFen("8/8/8/8/8/8/8/K6k w -").fen(), "8/8/8/8/8/8/8/K6k w - - 0 1");
    for (const char *broken :
         {"", "8/8/8 w", "9/8/8/8/8/8/8/8 w", "8/8/8/8/8/8/8/8 x", "8/8/8/8/8/8/8/7X w",
          "8/8/8/8/8/8/8/8/8 w", "8/8/8/8/8/8/8/8 w KX", "8/8/8/8/8/8/8/8 w - z9"}) {
        // A fresh string for each text, so that a message left by an earlier one cannot satisfy
        // the check below.
        std::string error;
        EXPECT_FALSE(Position::FromFen(broken, &error)) << broken;
        EXPECT_FALSE(error.empty()) << broken;
    }
}

struct SanCase {
    const char *fen;
    const char *uci;
    const char *san;
};

TEST(Notation, WritesStandardAlgebraicNotation) {
    // The rook cases show how a shared target is told apart. Rooks on a1 and e1 both reach c1, so
    // the file is added: Rac1. Rooks on a1 and a4 share their file, so the rank is used: R1a2. An
    // en passant capture is written with x although its target square is empty.
    const SanCase cases[] = {
        {kStart, "g1f3", "Nf3"},
        {kKiwipete, "e1g1", "O-O"},
        {kKiwipete, "e1c1", "O-O-O"},
        {kKiwipete, "e5f7", "Nxf7"},
        {kKiwipete, "d5e6", "dxe6"},
        {"k7/8/8/8/8/8/8/R3R2K w - - 0 1", "a1c1", "Rac1"},
        {"1k6/8/8/8/R7/8/8/R6K w - - 0 1", "a1a2", "R1a2"},
        {"k7/4P3/8/8/8/8/8/K7 w - - 0 1", "e7e8q", "e8=Q+"},
        {"k7/8/8/3pP3/8/8/8/K7 w - d6 0 1", "e5d6", "exd6"},
        {"6k1/5ppp/8/8/8/8/8/K2R4 w - - 0 1", "d1d8", "Rd8#"},
    };
    for (const SanCase &c : cases) {
        const Position pos = FromFen(c.fen);
        const auto move = pos.findMove(c.uci);
        // Must stop the test on failure, because the move is dereferenced in the next line.
        ASSERT_TRUE(move) << c.fen << " " << c.uci;
        EXPECT_EQ(pos.san(*move), c.san) << c.fen << " " << c.uci;
    }
}

TEST(Moves, FindMoveAcceptsOnlyLegalMovesAndReadsABarePromotionAsAQueen) {
    const Position pos = FromFen("k7/4P3/8/8/8/8/8/K7 w - - 0 1");
    EXPECT_EQ(pos.findMove("e7e8")->promotion, 'q');
    EXPECT_EQ(pos.findMove("e7e8n")->promotion, 'n');
    EXPECT_FALSE(pos.findMove("e7e6"));
    EXPECT_FALSE(pos.findMove("a1a3"));
    // Text that names no squares gives an empty result, just like an illegal move, so a caller
    // needs only one check.
    EXPECT_FALSE(pos.findMove("zz"));
    // A pinned knight cannot move at all; the king still can.
    const Position pinned = FromFen("4r1k1/8/8/8/8/8/4N3/4K3 w - - 0 1");
    // The knight on e2 is all that stands between the rook on e8 and the king on e1.
    EXPECT_FALSE(pinned.findMove("e2c3"));
    EXPECT_TRUE(pinned.findMove("e1d1"));
}

TEST(Positions, ProblemNamesWhyAPuzzleCannotStartThere) {
    struct Case {
        const char *fen;
        const char *expected; // "" for a sound position
    } cases[] = {
        {"k7/8/1K6/8/8/8/8/8 w - - 0 1", ""},
        {"k7/8/8/8/8/8/8/8 w - - 0 1", "White has no king"},
        {"8/8/1K6/8/8/8/8/8 w - - 0 1", "Black has no king"},
        {"k7/8/1K6/8/8/8/8/K7 w - - 0 1", "White has more than one king"},
        {"k6P/8/1K6/8/8/8/8/8 w - - 0 1", "pawn stands on h8"},
        {"k7/R7/2K5/8/8/8/8/8 w - - 0 1", "Black's king is in check"},
    };
    for (const Case &c : cases) {
        const std::string problem = FromFen(c.fen).problem();
        // An empty expectation needs a comparison of its own: every string contains the empty one,
        // so find would accept any problem as a sound position.
        if (std::string(c.expected).empty())
            EXPECT_EQ(problem, "") << c.fen;
        else
            EXPECT_NE(problem.find(c.expected), std::string::npos) << c.fen << ": " << problem;
    }
}

TEST(Positions, MirrorSwapsFilesAndDropsRightsThatCannotSurviveIt) {
    // The king lands on d1 and the rooks trade corners, so no castling right fits any more. The en
    // passant square is dropped as well, and both fields come back as "-".
    const Position mirrored = FromFen("4k3/8/8/3pP3/8/8/8/R3K2R w KQ d6 0 1").mirrored();
    EXPECT_EQ(mirrored.fen(), "3k4/8/8/3Pp3/8/8/8/R2K3R w - - 0 1");
    // Compared with the mirrored position, not the first one: the dropped rights do not return, so
    // only from here on do two mirrorings cancel out.
    EXPECT_EQ(mirrored.mirrored().mirrored(), mirrored);
}

TEST(BookCodes, KingIsCAndKnightIsK) {
    // White king e1 ("c"), White knight g1 ("k"), the cheese e8 ("C"),
    // a Black knight b8 ("K").
    Board board;
    // at takes the rank first and then the file, so at(8, 2) is b8. Small letters are White here
    // and capitals Black, the reverse of FEN, which is why 'K' on b8 comes out as "n".
    board.ClearBoard();
    board.at(1, 5) = 'c';
    board.at(1, 7) = 'k';
    board.at(8, 5) = 'C';
    board.at(8, 2) = 'K';
    const auto pos = PositionFromBoard(board);
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->fen(), "1n2k3/8/8/8/8/8/8/4K1N1 w - - 0 1");
    EXPECT_EQ(BoardFromPosition(*pos), board);

    // A blank is not the mark of an empty square; the cleared squares above were accepted, this
    // one is refused. The optional second argument receives the square at fault, here d4.
    board.at(4, 4) = ' ';
    int bad = -1;
    EXPECT_FALSE(PositionFromBoard(board, &bad));
    EXPECT_EQ(bad, SquareOf(4, 4));
}

TEST(MateSearch, FindsForcedMatesAndCountsStalemateAsAnEscape) {
    // One search object answers for several positions and depths, so nothing it keeps from one
    // question may change the answer to a later one: No for mate in 1 must not stand in the way of
    // Yes for mate in 2.
    MateSearch search;
    const Position rookEnding = FromFen("8/5K1k/8/6r1/8/8/5R2/8 w - - 2 78");
    EXPECT_EQ(search.forcesMate(rookEnding, 1), MateAnswer::No);
    EXPECT_EQ(search.forcesMate(rookEnding, 2), MateAnswer::Yes);
    // The depth counts White's moves, this one included: Rh2+ Rh5, Rxh5 is mate on the second.
    EXPECT_EQ(search.moveForcesMate(rookEnding, *rookEnding.findMove("f2h2"), 2), MateAnswer::Yes);
    EXPECT_EQ(search.moveForcesMate(rookEnding, *rookEnding.findMove("f2f1"), 2), MateAnswer::No);

    const Position queen = FromFen("7k/8/6K1/8/8/8/8/5Q2 w - - 0 1");
    ASSERT_EQ(MatingMoves(queen).size(), 1u);
    EXPECT_EQ(MatingMoves(queen).front().uci(), "f1f8");
    // Qf7 takes every square from the king on h8 without attacking it, so the game ends there and
    // no second move can follow.
    EXPECT_EQ(search.moveForcesMate(queen, *queen.findMove("f1f7"), 2), MateAnswer::No);
    EXPECT_TRUE(queen.after(*queen.findMove("f1f7")).isStalemate());

    MateSearch tiny(3);
    // Unknown is a third answer for a search that gave up, and must not be read as No.
    EXPECT_EQ(tiny.forcesMate(FromFen(kKiwipete), 3), MateAnswer::Unknown);
}

} // namespace
} // namespace zorbly::rules
