/*
 * Cuts a 512-character text into numbered move slots, reads a slot as four digits, and finds the
 * rook that goes with a castling move. The tests fix the slot borders at the end of the text, the
 * reading of blank slots and the exact codes that castle for each side.
 */
#include "core/moves.h"

#include <gtest/gtest.h>

namespace zorbly {
namespace {

TEST(MoveList, SlotsComeFromEveryFifthCharacter) {
    std::string text = "2545 7675 1517 ";
    text.resize(512, ' ');
    MoveList list;
    // A marker just past the slots that filling writes; it must still be there afterwards.
    list[151] = "keep ";
    FillMoveList(list, text);
    EXPECT_EQ(list[1], "2545 ");
    EXPECT_EQ(list[2], "7675 ");
    EXPECT_EQ(list[3], "1517 ");
    EXPECT_EQ(list[4], "     ");
    EXPECT_TRUE(SlotIsEmpty(list[4]));
    EXPECT_EQ(list[151], "keep ");
}

TEST(MoveList, Slot103HoldsTheLastTwoCharactersAndLaterSlotsAreBlank) {
    // Slot n starts at index 5 * (n - 1), so slot 103 starts at 510 and finds only two characters,
    // which are padded to five.
    std::string text(512, '1');
    text[510] = '4';
    text[511] = '5';
    MoveList list;
    FillMoveList(list, text);
    // The text has a fifth 1 at index 509, but a slot keeps four characters and ends in a blank.
    EXPECT_EQ(list[102], "1111 ");
    EXPECT_EQ(list[103], "45   ");
    for (int i = 104; i <= 150; ++i)
        EXPECT_EQ(list[i], "     ") << i;
}

TEST(MoveSlot, ReadsFourDigitsAfterTrimming) {
    Move m = ReadMoveSlot(" 2545");
    EXPECT_EQ(m.r1, 2);
    EXPECT_EQ(m.f1, 5);
    EXPECT_EQ(m.r2, 4);
    EXPECT_EQ(m.f2, 5);
    EXPECT_EQ(m.code(), 2545);
    Move blank = ReadMoveSlot("     ");
    EXPECT_EQ(blank.code(), 0);
    EXPECT_TRUE(SlotIsEmpty("0000 "));
    EXPECT_FALSE(SlotIsEmpty("7675 "));
}

TEST(Castling, OnlyTheEightCodesCastle) {
    struct Case {
        int code;
        bool white;
        int from, to;
    };
    const Case cases[] = {{1517, true, 8, 6},  {1513, true, 1, 4},  {1416, true, 8, 5},
                          {1412, true, 1, 3},  {8587, false, 8, 6}, {8583, false, 1, 4},
                          {8486, false, 8, 5}, {8482, false, 1, 3}};
    for (const auto &c : cases) {
        // Splits the code into its digits: 1517 becomes rank 1, file 5 to rank 1, file 7.
        Move m{c.code / 1000, c.code / 100 % 10, c.code / 10 % 10, c.code % 10};
        auto rook = c.white ? WhiteCastlingRook(m) : BlackCastlingRook(m);
        ASSERT_TRUE(rook) << c.code;
        EXPECT_EQ(rook->fromFile, c.from);
        EXPECT_EQ(rook->toFile, c.to);
        // The other side's function must refuse the same move, so a code castles for one colour
        // only.
        EXPECT_FALSE(c.white ? BlackCastlingRook(m) : WhiteCastlingRook(m)) << c.code;
    }
    EXPECT_FALSE(WhiteCastlingRook(Move{2, 5, 4, 5}));
    // Starts on the right square and stays on rank 1, but goes one file instead of two.
    EXPECT_FALSE(WhiteCastlingRook(Move{1, 5, 1, 6}));
}

} // namespace
} // namespace zorbly
