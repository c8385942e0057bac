/*
 * Checks the path from a puzzle list to a puzzle the program can show. ReadImportText splits CSV
 * or plain lines into items, and ImportPuzzle plays an item's moves from its FEN and either
 * returns move codes with a readable line or refuses with a reason and a category. Between the two
 * a puzzle may be turned round for White or mirrored left to right so that it fits the window.
 * Default options mean the play window with both changes allowed, so tests of a single step switch
 * the others off. The tests share no state, and each reads the data files it needs afresh.
 */
#include "book_import.h"

#include "core/text.h"
#include "tool_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace zorbly {
namespace {

using testing::DataPath;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReadText;
using testing::WholeBoard;

// Keyed by id, so a later row with the same id replaces an earlier one. A read error is recorded
// but does not stop the test; an id that is missing then makes the caller's at() throw.
std::map<std::string, ImportItem> ItemsById(const std::string &file) {
    const ImportInput input = ReadImportText(ReadText(DataPath(file)), file);
    EXPECT_TRUE(input.errors.empty());
    std::map<std::string, ImportItem> items;
    for (const ImportItem &item : input.items)
        items[item.id] = item;
    return items;
}

TEST(ImportInput, ReadsBothCsvFormsAndPlainLines) {
    const ImportInput lichess =
        ReadImportText(ReadText(DataPath("lichess_rows.csv")), "lichess_rows.csv");
    EXPECT_EQ(lichess.format, "lichess CSV");
    ASSERT_EQ(lichess.items.size(), 3u);
    EXPECT_EQ(lichess.items[0].id, "000rZ");
    EXPECT_EQ(lichess.items[0].line, 2);
    EXPECT_TRUE(lichess.items[0].firstMoveSetsUp);
    EXPECT_EQ(lichess.items[0].moves, "d4e6 d6h2");

    const ImportInput mates = ReadImportText(ReadText(DataPath("mate_rows.csv")), "m.csv");
    EXPECT_EQ(mates.format, "CSV");
    EXPECT_EQ(mates.items.size(), 8u);
    EXPECT_FALSE(mates.items[0].firstMoveSetsUp);

    // The first field is the FEN, split from the moves by a semicolon or a comma. The optional
    // third field becomes the id.
    const ImportInput lines = ReadImportText("# my puzzles\r\n"
                                             "\r\n"
                                             "5k2/3R4/K1Q5/8/8/8/8/8 w - - 0 1;c6c8;easy one\r\n"
                                             "5k2/3R4/K1Q5/8/8/8/8/8 w - - 0 1, c6c8\r\n"
                                             "no separator here\r\n",
                                             "mine.txt");
    EXPECT_EQ(lines.format, "lines");
    ASSERT_EQ(lines.items.size(), 2u);
    EXPECT_EQ(lines.items[0].id, "easy one");
    EXPECT_EQ(lines.items[0].line, 3);
    EXPECT_EQ(lines.items[1].moves, "c6c8");
    ASSERT_EQ(lines.errors.size(), 1u);
    EXPECT_THAT(lines.errors[0], HasSubstr("mine.txt, line 5"));
}

struct Outcome {
    const char *file;
    const char *id;
    bool ok;
    const char *text; // the move text when ok, else a part of the reason
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Outcome.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Outcome &c, std::ostream *os) {
    *os << c.id;
}

class ImportRow : public ::testing::TestWithParam<Outcome> {};

TEST_P(ImportRow, InThePlayWindow) {
    // The map is a temporary that dies at the end of this statement, so the item has to be a copy
    // of the entry.
    const ImportItem item = ItemsById(GetParam().file).at(GetParam().id);
    const ImportedPuzzle puzzle = ImportPuzzle(item, {});
    EXPECT_EQ(puzzle.ok, GetParam().ok) << puzzle.reason;
    if (GetParam().ok)
        EXPECT_EQ(Trim(puzzle.moveText), GetParam().text);
    else
        EXPECT_THAT(puzzle.reason, HasSubstr(GetParam().text));
}

// A move code is rank and file of the start square, then of the target: 7686 is f7 to f8.
// Mirroring turns file n into 9 - n and leaves ranks alone, so the king on e3 (file 5) lands on d3
// (file 4), still below rank 4, and the puzzle is refused.
INSTANTIATE_TEST_SUITE_P(
    RealPuzzles, ImportRow,
    ::testing::Values(
        Outcome{"mate_rows.csv", "nonzero-L4402", true, "7686"}, // f8 after the mirror
        Outcome{"mate_rows.csv", "00T85", false,
                "cannot be shown in the play window: White's king on e3 is off the visible "
                "board (files a-f, ranks 4-8) at the start; mirrored, White's king on d3"},
        Outcome{"mate_rows.csv", "nonzero-L2693", false,
                "more than one right piece at White's move 1: the knight on c5 also mates"},
        Outcome{"mate_rows.csv", "game-Reinle-NN-1936-m1", false,
                "promotes a pawn to a knight (gxh8=N#); the program always makes a queen"},
        Outcome{"lichess_rows.csv", "000rZ", false,
                "cannot be shown in the play window (colours and ranks swapped, as Black "
                "solves it)"},
        Outcome{"lichess_rows.csv", "00A8H", false, "does not end in checkmate"}),
    [](const auto &info) {
        // Test names may hold only letters, digits and underscores, so nonzero-L4402 becomes
        // nonzero_L4402. Two ids that differ only in punctuation would clash, as names must be
        // unique within the suite.
        std::string name = info.param.id;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(Import, MirroringIsOnlyUsedWhenItBringsThePuzzleOntoTheBoard) {
    const ImportItem item = ItemsById("mate_rows.csv").at("nonzero-L4402");
    ImportOptions options;
    const ImportedPuzzle automatic = ImportPuzzle(item, options);
    ASSERT_TRUE(automatic.ok) << automatic.reason;
    EXPECT_TRUE(automatic.mirrored);
    EXPECT_EQ(automatic.line, "1. Rf8#");

    options.mirror = MirrorMode::Never;
    const ImportedPuzzle never = ImportPuzzle(item, options);
    EXPECT_FALSE(never.ok);
    EXPECT_EQ(never.category, "cannot be shown");
    // With mirroring off, the reason must not speak of a mirrored board that was never tried.
    EXPECT_THAT(never.reason, Not(HasSubstr("mirrored")));

    // A puzzle that fits as it stands is never mirrored in auto mode.
    ImportItem plain;
    plain.fen = "5k2/3R4/K1Q5/8/8/8/8/8 w - - 0 1";
    plain.moves = "c6c8";
    const ImportedPuzzle fits = ImportPuzzle(plain, {});
    ASSERT_TRUE(fits.ok) << fits.reason;
    EXPECT_FALSE(fits.mirrored);
    // Compared without Trim, so this also pins the space that follows the code.
    EXPECT_EQ(fits.moveText, "6383 ");
}

TEST(Import, APuzzleBlackSolvesIsTurnedRoundForWhite) {
    // Ranks turn over (r becomes 9 - r), files stay, and the piece colours, side to move and
    // castling rights change sides. The en passant square follows: e3 becomes e6.
    EXPECT_EQ(SwapColoursFen("r3k2r/8/8/8/4P3/8/8/4K3 b kq e3 0 1"),
              "4k3/8/8/4p3/8/8/8/R3K2R w KQ e6 0 1");
    EXPECT_EQ(SwapRanksUci("e7e8q"), "e2e1q");

    // White sets up, Black mates with Qc1#: the same mate as White's Qc8#.
    ImportItem item;
    item.fen = "8/8/8/8/8/k1q5/3r4/4K3 w - - 0 1";
    item.moves = "e1f1 c3c1";
    item.firstMoveSetsUp = true;
    const ImportedPuzzle turned = ImportPuzzle(item, {});
    ASSERT_TRUE(turned.ok) << turned.reason;
    EXPECT_TRUE(turned.coloursSwapped);
    EXPECT_FALSE(turned.mirrored);
    EXPECT_EQ(turned.line, "1. Qc8#");
    EXPECT_EQ(Trim(turned.moveText), "6383");
    // Gathered from a1 to h8, rank by rank. The expected king on f8 shows that start is the
    // position after the set-up move e1f1, not the one in the FEN.
    std::string board;
    for (int rank = 1; rank <= 8; ++rank)
        for (int file = 1; file <= 8; ++file)
            board += turned.start.at(rank, file);
    EXPECT_EQ(board, testing::BoardTextFromFen("5k2/3R4/K1Q5/8/8/8/8/8 w - - 0 1"));

    ImportOptions asGiven;
    // After e1f1 it is Black who must mate, and without the swap that is refused.
    asGiven.swapColours = false;
    const ImportedPuzzle refused = ImportPuzzle(item, asGiven);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.category, "Black to move");
}

TEST(Import, CastlingAndPromotionBecomeTheProgramsCodes) {
    // None of these fit a window, so the whole board is shown to see the codes.
    ImportOptions whole;
    whole.layout = WholeBoard();
    whole.mirror = MirrorMode::Never;
    const auto mates = ItemsById("mate_rows.csv");
    const auto lichess = ItemsById("lichess_rows.csv");
    const struct {
        // A reference into the maps above, which therefore must be named variables that outlive
        // the table.
        const ImportItem &item;
        const char *moveText;
        const char *line;
    } cases[] = {
        {mates.at("game-LaskerThomas-1912-m1"), "1513 1114", "1. O-O-O#"},
        {mates.at("game-LaskerThomas-1912-m2"), "1828 2717 1513 1114", "1. Rh2+ Kg1 2. O-O-O#"},
        {mates.at("03SLJ"), "7888", "1. h8=Q#"},
        // lichess: the first move (f4c7) is Black's and sets the puzzle up.
        {lichess.at("0660Y"), "6585 8485 7485", "1. Qe8+ Rxe8 2. dxe8=Q#"},
    };
    // Castling takes two codes, king then rook: 1513 1114 is e1 to c1 and a1 to d1. Black's
    // replies are written in turn, as 2717 (g2 to g1). A promotion is coded as a plain pawn move,
    // 7888, with no place to name the piece.
    for (const auto &c : cases) {
        const ImportedPuzzle puzzle = ImportPuzzle(c.item, whole);
        ASSERT_TRUE(puzzle.ok) << c.item.id << ": " << puzzle.reason;
        EXPECT_EQ(Trim(puzzle.moveText), c.moveText) << c.item.id;
        EXPECT_EQ(puzzle.line, c.line) << c.item.id;
    }
    // In the play window the castling mate cannot be shown at all.
    const ImportedPuzzle play = ImportPuzzle(mates.at("game-LaskerThomas-1912-m1"), {});
    // The king and rook start on rank 1, below the visible ranks 4-8, and mirroring changes files
    // only, so it cannot help.
    EXPECT_FALSE(play.ok);
    EXPECT_EQ(play.category, "cannot be shown");
}

TEST(Import, RefusesWhatCannotBeRead) {
    const struct {
        const char *fen;
        const char *moves;
        const char *reason;
    } cases[] = {
        {"not a fen", "e2e4", "the FEN cannot be read"},
        {"5k2/3R4/K1Q5/8/8/8/8/8 w - - 0 1", "c6c9", "move 1 (c6c9) is not legal"},
        {"5k2/3R4/K1Q5/8/8/8/8/8 w - - 0 1", "", "no solution moves"},
        // With Black to move the first move sets the puzzle up.
        {"5k2/3R4/K1Q5/8/8/8/8/8 b - - 0 1", "", "no moves after the FEN"},
        {"5k2/3R4/K1Q5/8/8/8/8/8 b - - 0 1", "f8e8", "no solution moves"},
        {"5k2/3R4/K1Q5/8/8/8/8/8 w - - 0 1", "c6c7 f8g8", "does not end in checkmate"},
    };
    for (const auto &c : cases) {
        // A fresh item for each case, with firstMoveSetsUp left at its default: a FEN with Black
        // to move is enough to make the first move the set-up. So f8e8 is used up and leaves no
        // solution, while c6c7 f8g8 is legal but ends without mate.
        ImportItem item;
        item.fen = c.fen;
        item.moves = c.moves;
        const ImportedPuzzle puzzle = ImportPuzzle(item, {});
        EXPECT_FALSE(puzzle.ok) << c.fen << " " << c.moves;
        EXPECT_THAT(puzzle.reason, HasSubstr(c.reason)) << c.fen << " " << c.moves;
    }
}

} // namespace
} // namespace zorbly
