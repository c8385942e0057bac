/*
 * Tests how a stored line of move codes is played out, judged by the rules of chess and written
 * from chess moves. PlayOutLine moves the figures on the book's board and collects problems,
 * hidden pieces and crowded squares without asking whether a move is legal. CheckRecord judges a
 * whole record, from the ranges of its fields to legality, mate and the single right piece, and
 * MoveTextFromLine goes the other way, from moves to codes. A code is rank, file, rank, file, so
 * 6383 is c6 to c8. On the board lower case is White and upper case Black, with c and C for the
 * kings.
 */
#include "puzzle_line.h"

#include "core/text.h"
#include "tool_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zorbly {
namespace {

using testing::BoardFromFen;
using ::testing::HasSubstr;
using testing::Slots;
using testing::WholeBoard;

const BookLayout kPlay = BookLayout::Of(BookKind::Play);
// The hub layout covers ranks 1 to 4, so castling on White's back rank stays in view there, which
// it would not on kPlay.
const BookLayout kHub = BookLayout::Of(BookKind::Hub);

// Joins problems and hidden pieces, so a test can look for a text without caring which list holds
// it. The crowded list is not included.
std::string AllProblems(const PlayOut &out) {
    std::string text;
    for (const auto &p : out.problems)
        text += p + "\n";
    for (const auto &p : out.hidden)
        text += p + "\n";
    return text;
}

// Gives a board to which a test adds just the pieces it needs. Squares are given as rank, then
// file: at(1, 5) is e1.
Board EmptyBoard() {
    Board board;
    board.ClearBoard();
    return board;
}

// Four slots make three moves: 1517 takes the king from e1 to g1, and 1816 in slot 2 is the rook's
// half of the same move, not Black's reply. Black therefore answers from slot 3, and a reader must
// go by the slot of each move, not by its index.
TEST(PlayOut, AKingsCastlingCodeAlsoMovesTheRookAndSkipsTheExtraSlot) {
    Board board = EmptyBoard();
    board.at(1, 5) = 'c';
    board.at(1, 8) = 'r';
    board.at(4, 4) = 'P';
    const PlayOut out = PlayOutLine(board, Slots({"1517", "1816", "4434", "1727"}), kHub, true);
    ASSERT_EQ(out.moves.size(), 3u) << AllProblems(out);
    EXPECT_TRUE(out.played);
    EXPECT_TRUE(out.moves[0].castles);
    EXPECT_EQ(out.moves[1].slot, 3); // Black's reply comes after the extra slot
    EXPECT_EQ(out.moves[2].slot, 4);
    // Entry 0 of the boards is the start, so entry 1 is the board after castling.
    const Board &castled = out.boards[1];
    EXPECT_EQ(castled.at(1, 7), 'c');
    const Board &last = out.boards.back();
    EXPECT_EQ(last.at(2, 7), 'c');
    EXPECT_EQ(last.at(1, 6), 'r');
    EXPECT_EQ(last.at(1, 8), '*');
    EXPECT_EQ(last.at(1, 5), '*');
    EXPECT_EQ(last.at(3, 4), 'P');
}

TEST(PlayOut, TheSameCodeMadeByAnotherPieceIsAnOrdinaryMove) {
    Board board = EmptyBoard();
    board.at(1, 5) = 'r';
    board.at(1, 8) = 'R';
    // What counts is the piece on e1: a rook there, not the king, makes 1517 a plain move. Black's
    // rook then goes from h1 to f1 across White's on g1, which is played all the same because
    // legality is not judged at this level.
    const PlayOut out = PlayOutLine(board, Slots({"1517", "1816"}), kHub, true);
    // Slot 2 is now Black's reply, and the line ends after it: no castling.
    ASSERT_EQ(out.moves.size(), 2u);
    EXPECT_FALSE(out.moves[0].castles);
    EXPECT_EQ(out.moves[1].slot, 2);
    EXPECT_THAT(AllProblems(out), HasSubstr("ends with Black's reply in slot 2"));
}

TEST(PlayOut, PawnsReachingTheLastRankBecomeQueens) {
    Board board = EmptyBoard();
    board.at(7, 5) = 'p';
    board.at(2, 4) = 'P';
    board.at(5, 1) = 'c';
    // The pawn codes say nothing of a queen; reaching rank 8 or rank 1 is what changes the letter.
    // The king's move in slot 3 is there because a line has to end with White.
    const PlayOut out = PlayOutLine(board, Slots({"7585", "2414", "5161"}), WholeBoard(), true);
    ASSERT_EQ(out.moves.size(), 3u) << AllProblems(out);
    EXPECT_EQ(out.boards[1].at(8, 5), 'q');
    EXPECT_EQ(out.boards[2].at(1, 4), 'Q');
}

TEST(PlayOut, PiecesOffTheVisibleBoardAreNamedOnceWhereTheyLeaveIt) {
    Board board = EmptyBoard();
    board.at(5, 7) = 'q'; // g5: the play window shows files a to f only
    board.at(6, 3) = 'r';
    board.at(8, 1) = 'C';
    const PlayOut out = PlayOutLine(board, Slots({"6333"}), kPlay, true);
    // The queen is outside the picture on both boards, before and after the move, yet gives one
    // entry. The rook starts in view on c6 and is named after the move that takes it to c3.
    ASSERT_EQ(out.hidden.size(), 2u) << AllProblems(out);
    EXPECT_EQ(out.hidden[0],
              "White's queen on g5 is off the visible board (files a-f, ranks 4-8) at the start");
    EXPECT_EQ(out.hidden[1], "after White's move in slot 1 (6333), White's rook on c3 is off "
                             "the visible board (files a-f, ranks 4-8)");
    // The hub shows the other half: ranks 1 to 4 over all eight files.
    const PlayOut hub = PlayOutLine(board, Slots({"6333"}), kHub, true);
    EXPECT_THAT(hub.hidden.front(), HasSubstr("(files a-h, ranks 1-4) at the start"));
}

TEST(PlayOut, APieceRightAboveThePieceToMoveIsASecondRightClick) {
    Board board = EmptyBoard();
    board.at(5, 2) = 'r';
    board.at(6, 2) = 'q';
    board.at(8, 1) = 'C';
    // 5258 moves the rook from b5 along its rank, with the queen on b6 directly above its starting
    // square.
    const PlayOut out = PlayOutLine(board, Slots({"5258"}), kPlay, true);
    ASSERT_EQ(out.crowded.size(), 1u);
    EXPECT_THAT(out.crowded[0], HasSubstr("White's queen on b6 stands right above"));
    // The hub takes no clicks.
    EXPECT_TRUE(PlayOutLine(board, Slots({"5258"}), kHub, true).crowded.empty());
    // Only the piece to move matters: the queen itself has the rook below it.
    EXPECT_TRUE(PlayOutLine(board, Slots({"6266"}), kPlay, true).crowded.empty());
}

struct LineCase {
    const char *name;
    // Raw text rather than Slots, because some cases break the layout itself: each slot is four
    // digits and a blank.
    const char *moves; // the move text, as stored
    const char *expected;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of LineCase.
// Without it a failure would print the bytes of the struct.
void PrintTo(const LineCase &c, std::ostream *os) {
    *os << c.name;
}

class BrokenLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(BrokenLine, IsReportedWithItsSlot) {
    // White: king e4 ("c"), rook b5, pawn e7. Black: the cheese on a8, pawn d7.
    Board board = EmptyBoard();
    board.at(4, 5) = 'c';
    board.at(5, 2) = 'r';
    board.at(7, 5) = 'p';
    board.at(8, 1) = 'C';
    board.at(7, 4) = 'P';
    const PlayOut out = PlayOutLine(board, GetParam().moves, kPlay, true);
    // A fault anywhere in the text is enough to clear played, even when the first moves could be
    // made.
    EXPECT_FALSE(out.played);
    EXPECT_THAT(AllProblems(out), HasSubstr(GetParam().expected));
}

// In MovesAfterTheEnd the six blanks after 7585 are one that closes slot 3 and five that fill slot
// 4. The line ends at that empty slot, and the code in slot 5 is reported. The case names become
// parts of test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLine,
    ::testing::Values(
        LineCase{"Empty", "", "no moves: the play window needs a line to play"},
        LineCase{"EndsWithBlack", "5282 7464 ", "ends with Black's reply in slot 2"},
        LineCase{"NotDigits", "52b8 ", "slot 1 holds \"52b8\", not a move code"},
        LineCase{"DigitNine", "5298 ", "not a move code (four digits 1 to 8)"},
        LineCase{"FromEmptySquare", "3334 ", "starts from c3, which holds an empty square"},
        LineCase{"WhiteMovesBlack", "7464 ",
                 "starts from d7, which holds Black's pawn, not a "
                 "White piece"},
        LineCase{"BlackMovesWhite", "5282 4555 ",
                 "Black's reply in slot 2 (4555) starts from "
                 "e4, which holds White's king"},
        LineCase{"StandsStill", "5252 ", "does not move: from and to are b5"},
        LineCase{"MovesAfterTheEnd", "5282 7464 7585      5254 ",
                 "slot 5 holds \"5254\" after "
                 "the end of the line (slot 4)"},
        LineCase{"Separator", "5282-", "the character after 5282 is \"-\", not a blank"}),
    [](const auto &info) { return std::string(info.param.name); });

// The king's code alone is not enough. The rook must stand on h1, and the next slot must hold
// exactly its move; with the rook in place, the cheese's move 4131 in slot 2 is refused because
// 1816 belongs there.
TEST(PlayOut, CastlingNeedsItsRookAndItsExtraSlot) {
    Board board = EmptyBoard();
    board.at(1, 5) = 'c';
    board.at(4, 1) = 'C';
    EXPECT_THAT(AllProblems(PlayOutLine(board, Slots({"1517", "1816"}), kHub, true)),
                HasSubstr("castling 1517 in slot 1 needs White's rook on h1"));
    board.at(1, 8) = 'r';
    EXPECT_THAT(AllProblems(PlayOutLine(board, Slots({"1517", "4131"}), kHub, true)),
                HasSubstr("must be followed by its extra slot holding the rook's move 1816 "
                          "(slot 2 holds \"4131\")"));
}

TEST(PlayOut, TheHubMayHoldPositionsWithoutMoves) {
    Board board = EmptyBoard();
    board.at(1, 1) = 'r';
    // The last argument says whether a line is required. With true, an empty text is the "no
    // moves" problem of the Empty case; with false, a text of blanks counts as played.
    const PlayOut out = PlayOutLine(board, std::string(512, ' '), kHub, false);
    EXPECT_TRUE(out.played);
    EXPECT_TRUE(out.problems.empty());
    EXPECT_TRUE(out.moves.empty());
}

// ------------------------------------------------------------------ rules

RecordVerdict Judge(const std::string &fen, const std::vector<std::string> &codes,
                    const BookLayout &layout = WholeBoard()) {
    // The empty last argument means no engine. The default layout is the whole board, so a rules
    // case cannot fail because a piece is out of view.
    return CheckRecord(MakeRecord(1, 1, BoardFromFen(fen), Slots(codes)), layout, {});
}

std::string Joined(const RecordVerdict &verdict) {
    std::string text;
    for (const auto &p : verdict.problems)
        text += p + "\n";
    return text;
}

TEST(Rules, AFairMateInOnePassesAndIsWrittenInChessNotation) {
    const RecordVerdict verdict = Judge("5k2/3R4/K1Q5/8/8/8/8/8 w - - 0 1", {"6383"}, kPlay);
    EXPECT_TRUE(verdict.problems.empty()) << Joined(verdict);
    // The line is optional, so it is tested before the notation is read from it.
    ASSERT_TRUE(verdict.line);
    EXPECT_EQ(NumberedLine(verdict.line->san), "1. Qc8#");
    EXPECT_FALSE(verdict.forcingSkipped); // a mate in one needs no engine
}

struct RulesCase {
    const char *name;
    const char *fen;
    std::vector<std::string> codes;
    const char *expected;
};

void PrintTo(const RulesCase &c, std::ostream *os) {
    *os << c.name;
}

class BrokenRules : public ::testing::TestWithParam<RulesCase> {};

TEST_P(BrokenRules, AreReported) {
    const RecordVerdict verdict = Judge(GetParam().fen, GetParam().codes);
    EXPECT_THAT(Joined(verdict), HasSubstr(GetParam().expected));
}

// Each case breaks one rule. In PinnedPiece the knight leaves e2 and opens the e-file from the
// rook on e8 to its king. In Stalemate the queen on c7 takes a7, b7 and b8 from the cheese without
// giving check. In CastlingThroughCheck the rook on f3 attacks f1, the square the king passes
// over.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRules,
    ::testing::Values(
        RulesCase{"RookMovesDiagonally",
                  "5k2/3R4/K1Q5/8/8/8/8/8 w - - 0 1",
                  {"7465"},
                  "White's move 1 (slot 1: 7465) is not a legal move: the rook cannot move "
                  "from d7 to e6"},
        RulesCase{"PinnedPiece",
                  "4r1k1/8/8/8/8/8/4N3/4K3 w - - 0 1",
                  {"2533"},
                  "it would leave its own king in check"},
        RulesCase{"NotMate",
                  "5k2/3R4/K1Q5/8/8/8/8/8 w - - 0 1",
                  {"6366"},
                  "does not end in checkmate: after Qf6+ the cheese is in check but can escape"},
        RulesCase{"NoCheckAtAll",
                  "5k2/3R4/K1Q5/8/8/8/8/8 w - - 0 1",
                  {"6362"},
                  "after Qb6 the cheese is not even in check"},
        RulesCase{"Stalemate",
                  "k7/8/1K6/8/2Q5/8/8/8 w - - 0 1",
                  {"4373"},
                  "the line ends in stalemate after Qc7"},
        RulesCase{"GoesOnAfterMate",
                  "5k2/3R4/K1Q5/8/8/8/8/8 w - - 0 1",
                  {"6383", "8687", "7477"},
                  "Black is already checkmated (Qc8#) but the line goes on"},
        RulesCase{"TwoRightPieces",
                  "k7/8/1K6/4R3/3R4/8/8/8 w - - 0 1",
                  {"4484"},
                  "more than one right piece at White's move 1: the rook on e5 also mates "
                  "(Re8#)"},
        RulesCase{"NoCheese",
                  "8/8/1K6/4R3/3R4/8/8/8 w - - 0 1",
                  {"4484"},
                  "not a legal chess position: Black has no king (the cheese)"},
        RulesCase{"BlackInCheckAtTheStart",
                  "k7/R7/2K5/8/8/8/8/8 w - - 0 1",
                  {"7172"},
                  "Black's king is in check while the other side is to move"},
        RulesCase{"CastlingThroughCheck",
                  "8/8/8/8/8/5r2/8/k3K2R w - - 0 1",
                  {"1517", "1816"},
                  "castling is not allowed here"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Rules, CastlingIsCheckedWithExactlyTheRightsTheLineUses) {
    // O-O mates: White king e1, rook h1; the cheese on f3 boxed in.
    const std::string fen = "8/8/8/8/4p2Q/2N1pk2/8/4K2R w - - 0 1";
    const RecordVerdict verdict = Judge(fen, {"1517", "1816"}, BookLayout::Of(BookKind::Hub));
    EXPECT_TRUE(verdict.problems.empty()) << Joined(verdict);
    ASSERT_TRUE(verdict.line);
    EXPECT_EQ(verdict.line->san.front(), "O-O#");
    // The FEN grants no castling, so this right comes from the line itself: only the side and wing
    // that the codes use are switched on.
    EXPECT_EQ(verdict.line->start.castling(), rules::kWhiteShort);
}

TEST(Rules, AMirroredBoardCastlesFromTheDFile) {
    // The same mate mirrored: king d1 to b1, rook a1 to c1 (codes 1412, 1113).
    const std::string fen = "8/8/8/8/Q2p4/2kp1N2/8/R2K4 w - - 0 1";
    const RecordVerdict verdict = Judge(fen, {"1412", "1113"}, BookLayout::Of(BookKind::Hub));
    EXPECT_TRUE(verdict.problems.empty()) << Joined(verdict);
    ASSERT_TRUE(verdict.line);
    // Swapping files a and h turns d1 to b1 into e1 to g1, and a1 to c1 into h1 to f1, so the
    // rules see ordinary short castling. The flag records that the line is held in this swapped
    // form.
    EXPECT_TRUE(verdict.line->mirrored);
}

TEST(Rules, ALineCannotCastleOnBothKindsOfBoard) {
    Board board;
    board.ClearBoard();
    board.at(1, 5) = 'c';
    board.at(1, 8) = 'r';
    board.at(8, 4) = 'C';
    board.at(8, 1) = 'R';
    // White castles from e1, the normal way, and Black from d8 with the rook on a8, the mirrored
    // way. The mirror applies to the whole line, so no single orientation makes both moves legal
    // castling.
    const RecordVerdict verdict = CheckRecord(
        MakeRecord(1, 1, board, Slots({"1517", "1816", "8482", "8183", "1727"})), WholeBoard(), {});
    EXPECT_THAT(Joined(verdict), HasSubstr("castles both as on a normal board"));
}

TEST(Rules, MatesInTwoWithoutAnEngineAreMarkedUnjudged) {
    const RecordVerdict verdict =
        Judge("2k5/8/4KR2/8/3R4/8/8/8 w - - 0 1", {"4474", "8382", "6686"}, kPlay);
    EXPECT_TRUE(verdict.problems.empty()) << Joined(verdict);
    // An empty problem list is not the full verdict for a mate in two: this flag says that nobody
    // judged whether Black's replies are forced, so a caller has to look at both.
    EXPECT_TRUE(verdict.forcingSkipped);
}

// ------------------------------------------------------------------ record fields

TEST(Record, FieldsAreCheckedAgainstTheRangesOfTheWindow) {
    // Starts from a sound record and then damages four fields. One call has to report them all, so
    // the check may not stop at the first.
    BookRecord record =
        MakeRecord(1, 1, BoardFromFen("5k2/3R4/K1Q5/8/8/8/8/8 w - - 0 1"), Slots({"6383"}));
    record.BookId = PadCell("6", kBookIdWidth);
    record.PuzzleId = PadCell("11", kPuzzleIdWidth);
    record.Mark[0] = 'Y';
    // The text runs by rank from a1, eight squares each: index 9 is the second square of rank 2,
    // b2. The message counts from 1 and says character 10.
    record.BoardText[9] = 'x';
    const std::string text = Joined(CheckRecord(record, kPlay, {}));
    EXPECT_THAT(text, HasSubstr("book number \"6\" is not a whole number from 1 to 5"));
    EXPECT_THAT(text, HasSubstr("puzzle number \"11\" is not a whole number from 1 to 10"));
    EXPECT_THAT(text, HasSubstr("\"x\" on b2 (character 10) is not a square code"));
    EXPECT_THAT(text, HasSubstr("mark \"Y\" is not x"));
    // The hub holds 20 puzzles a book.
    record = MakeRecord(1, 20, BoardFromFen("8/8/8/8/8/8/8/R7 w - - 0 1"), "");
    // A lone rook with no kings and no moves is accepted too, since the hub may hold bare
    // positions.
    EXPECT_TRUE(CheckRecord(record, kHub, {}).problems.empty());
}

// ------------------------------------------------------------------ writing lines

TEST(MoveText, CastlingGetsItsExtraSlotAndPromotionIsThePlainMove) {
    using rules::Position;
    // The Q in the FEN is needed: without the right to castle long, e1c1 would not be a legal move
    // to find.
    const Position lasker =
        *Position::FromFen("rn3r2/pbppq1p1/1p2pN2/8/3P2NP/6P1/PPP1BP1R/R3K1k1 w Q - 5 18");
    const std::vector<rules::ChessMove> castle{*lasker.findMove("e1c1")};
    EXPECT_EQ(MoveTextFromLine(lasker, castle, false), "1513 1114 ");
    // The mirrored form turns each file f into 9 - f and keeps the ranks: 1513 becomes 1416, and
    // the rook's 1114 becomes 1815.
    EXPECT_EQ(MoveTextFromLine(lasker, castle, true), "1416 1815 ");

    const Position pawn = *Position::FromFen("k7/4P3/8/8/8/8/8/K7 w - - 0 1");
    EXPECT_EQ(MoveTextFromLine(pawn, {*pawn.findMove("e7e8q")}, false), "7585 ");

    std::string why;
    // A code cannot name the new piece and the book's board makes a queen, so a knight cannot be
    // stored. The result is then empty and the reason goes to the last argument, which the calls
    // above leave out.
    EXPECT_EQ(MoveTextFromLine(pawn, {*pawn.findMove("e7e8n")}, false, &why), "");
    EXPECT_THAT(why, HasSubstr("promotes a pawn to a knight (e8=N)"));
    // The d6 field makes e5d6 a legal capture by the rules, so the refusal comes from the writer
    // and not from the move search.
    const Position passant = *Position::FromFen("k7/8/8/3pP3/8/8/8/K7 w - d6 0 1");
    EXPECT_EQ(MoveTextFromLine(passant, {*passant.findMove("e5d6")}, false, &why), "");
    EXPECT_THAT(why, HasSubstr("en passant"));
}

TEST(MoveText, NumbersAndMirrorsNotation) {
    EXPECT_EQ(NumberedLine({"Rh2+", "Rh5", "Rxh5#"}), "1. Rh2+ Rh5 2. Rxh5#");
    EXPECT_EQ(MirrorSan("Rxh5#"), "Rxa5#");
    // Both files change, e to d and d to e, while the x and the rank stay. Castling has no file
    // letter and is returned as it is.
    EXPECT_EQ(MirrorSan("exd6"), "dxe6");
    EXPECT_EQ(MirrorSan("O-O"), "O-O");
}

} // namespace
} // namespace zorbly
