/*
 * Fills a board from text and reads it back by rank and file, which fixes the order of the
 * squares: rank 1 from file 1 to file 8 comes first, and rank 8, file 8 comes last. Further tests
 * cover text that is short or starts with blanks, and squares outside 1 to 8.
 */
#include "core/board.h"

#include <gtest/gtest.h>

#include <string>

namespace zorbly {
namespace {

std::string sixtyFourCodes() {
    std::string t;
    // Thirteen codes do not fit evenly into ranks of eight, so the four corners get different
    // characters (c, Q, k, P) and a swap of rank and file shows up.
    const std::string codes = "cqrbkpCQRBKP*";
    for (int i = 0; i < 64; ++i)
        t += codes[static_cast<std::size_t>(i) % codes.size()];
    return t;
}

TEST(Board, FillPutsCharacterOneOnA1AndSixtyFourOnH8) {
    const std::string text = sixtyFourCodes();
    Board b;
    b.FillFromText(text);
    EXPECT_EQ(b.at(1, 1), text[0]);
    EXPECT_EQ(b.at(1, 8), text[7]);
    EXPECT_EQ(b.at(8, 1), text[56]);
    EXPECT_EQ(b.at(8, 8), text[63]);
    for (int r = 1; r <= 8; ++r)
        for (int f = 1; f <= 8; ++f)
            EXPECT_EQ(b.at(r, f), text[8 * (r - 1) + f - 1]);
}

TEST(Board, ShortTextLeavesBlanksNotEmptySquares) {
    std::string text = sixtyFourCodes().substr(0, 60) + "    ";
    Board b;
    b.FillFromText(text);
    for (int f = 5; f <= 8; ++f)
        EXPECT_EQ(b.at(8, f), ' ');
    EXPECT_EQ(b.at(8, 4), text[59]);
}

TEST(Board, LeadingBlanksAreRemovedSoTheTextShifts) {
    // Trimming leaves 62 characters, so the last p has index 61 and lands on rank 8, file 6: 8 * 7
    // + 6 - 1.
    std::string text = "  " + std::string(62, 'p');
    Board b;
    b.FillFromText(text);
    EXPECT_EQ(b.at(1, 1), 'p');
    EXPECT_EQ(b.at(8, 6), 'p');
    EXPECT_EQ(b.at(8, 7), ' ');
    EXPECT_EQ(b.at(8, 8), ' ');
}

TEST(Board, ClearBoardEmptiesUsedSquaresOnly) {
    Board b;
    // Squares with rank or file 0 can be written, but neither filling nor clearing may touch them.
    b.at(0, 0) = 'z';
    b.at(0, 5) = 'y';
    b.at(3, 0) = 'w';
    b.FillFromText(sixtyFourCodes());
    b.ClearBoard();
    for (int r = 1; r <= 8; ++r)
        for (int f = 1; f <= 8; ++f)
            EXPECT_EQ(b.at(r, f), '*');
    EXPECT_EQ(b.at(0, 0), 'z');
    EXPECT_EQ(b.at(0, 5), 'y');
    EXPECT_EQ(b.at(3, 0), 'w');
}

} // namespace
} // namespace zorbly
