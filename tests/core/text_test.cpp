/*
 * Checks the small text helpers: reading numbers from loosely typed text, trimming, writing
 * numbers, rounding and padding to a width. Val gives 0 when it finds no number, while GradeNumber
 * gives no value at all, so the two are tested on similar texts.
 */
#include "core/text.h"

#include <gtest/gtest.h>

namespace zorbly {
namespace {

// Used by both number tests: the text and the number expected from it.
struct ValCase {
    const char *text;
    double value;
};

TEST(Val, ReadsTheLongestLeadingDecimalNumber) {
    // Blanks are skipped even between digits, so "1 2" is 12 and " - 3" is -3. Reading stops at
    // the first character that cannot continue the number: a second point, a letter or a carriage
    // return. An exponent is not read, so "1e3" is 1.
    const ValCase cases[] = {
        {"", 0},         {"   ", 0},         {"abc", 0},
        {"2", 2},        {"          2", 2}, {"2          ", 2},
        {" 2 ", 2},      {"2.0", 2},         {"1 2", 12},
        {" - 3", -3},    {"+4", 4},          {"12abc", 12},
        {"3.25x", 3.25}, {".5", 0.5},        {"-", 0},
        {"1.2.3", 1.2},  {"80\r", 80},       {"1e3", 1},
        {"100 ", 100},   {"x12", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(GradeNumber, ANumberAfterAnOptionalSignAndPointElseNone) {
    const ValCase graded[] = {{"100", 100}, {" 7 5", 75}, {"-1", -1},        {"+.5", 0.5},
                              {"5.", 5},    {"0", 0},     {"80 percent", 80}};
    for (const auto &c : graded) {
        // Stops the test if there is no value, because the next line dereferences the result.
        ASSERT_TRUE(GradeNumber(c.text)) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(*GradeNumber(c.text), c.value) << '"' << c.text << '"';
    }
    // Val reads these as 0; a grade of 0 would pass every puzzle.
    for (const char *text : {"", "   ", "hard", "+", ".", "-.", "..5", "percent 80", "\t80"})
        EXPECT_FALSE(GradeNumber(text)) << '"' << text << '"';
}

TEST(Text, TrimRemovesBlanksOnly) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    // A tab is not a blank, so it stays.
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(Trim("    "), "");
    // Text of blanks alone shrinks to a single blank, never to an empty string.
    EXPECT_EQ(TrimOrBlank("    "), " ");
    EXPECT_EQ(TrimOrBlank(" X "), "X");
}

TEST(Text, NumberForms) {
    // A blank takes the place of the plus sign, so one-digit numbers of either sign have the same
    // width.
    EXPECT_EQ(SignedText(2), " 2");
    EXPECT_EQ(SignedText(0), " 0");
    EXPECT_EQ(SignedText(-2), "-2");
    EXPECT_EQ(PlainText(10), "10");
    EXPECT_EQ(PlainText(-1), "-1");
}

TEST(Text, RoundingSendsHalvesToTheEvenNeighbour) {
    // 12.5 lies midway between 12 and 13 and goes to the even 12, while 37.5 goes up to 38.
    EXPECT_EQ(RoundHalfEven(12.5), 12);
    EXPECT_EQ(RoundHalfEven(37.5), 38);
    EXPECT_EQ(RoundHalfEven(66.666), 67);
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
}

TEST(Text, PadCellCutsAndPads) {
    EXPECT_EQ(PadCell("ab", 4), "ab  ");
    EXPECT_EQ(PadCell("abcdef", 4), "abcd");
}

} // namespace
} // namespace zorbly
