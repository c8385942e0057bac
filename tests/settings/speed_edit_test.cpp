// The speed dialog's arithmetic: the buttons' steps, typed text and the
// text a value is shown as.
#include "settings/speed_edit.h"

#include <gtest/gtest.h>

#include <string>

namespace zorbly {
namespace {

struct SpeedCase {
    const char *name;
    float start;
    const char *buttons; // F = Faster, S = Slower
    const char *shown;
};

class SpeedSteps : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedSteps, ShowsTheSteppedValue) {
    const SpeedCase &c = GetParam();
    SpeedEdit edit(c.start);
    for (const char *b = c.buttons; *b; ++b)
        *b == 'F' ? edit.Faster() : edit.Slower();
    EXPECT_EQ(edit.text(), c.shown);
    // Whatever is shown reads back as the value the buttons go on from.
    EXPECT_EQ(SpeedEdit::parse(edit.text()), edit.value());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpeedSteps,
    ::testing::Values(SpeedCase{"below_zero_gives_the_smallest_pause", 0.0003f, "F", "0.000001"},
                      SpeedCase{"exactly_zero_stays_zero", 0.0005f, "F", "0"},
                      SpeedCase{"from_zero", 0.0f, "F", "0.000001"},
                      SpeedCase{"the_smallest_pause_stays", 0.0003f, "FF", "0.000001"},
                      SpeedCase{"five_slower_from_0_0001", 0.0001f, "SSSSS", "0.0026"},
                      SpeedCase{"slower_from_the_smallest_pause", 0.0003f, "FS", "0.000501"},
                      SpeedCase{"no_upper_bound", 0.5f, "SS", "0.501"},
                      SpeedCase{"faster_and_back", 0.0026f, "FFSS", "0.0026"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SpeedEdit, StartsFromTheWindowsPauseInItsShortestForm) {
    EXPECT_EQ(SpeedEdit(0.0001f).text(), "0.0001");
    EXPECT_EQ(SpeedEdit(0.0f).text(), "0");
    // Close hands the value back in single precision, unchanged by the trip.
    EXPECT_EQ(SpeedEdit(0.0037f).pausetime(), 0.0037f);
}

TEST(SpeedEdit, TypedTextNoGlideCanUseKeepsTheLastGoodValue) {
    SpeedEdit edit(0.002f);
    edit.setText("0.004");
    EXPECT_DOUBLE_EQ(edit.value(), 0.004);
    // Not numbers; then numbers that would freeze play (1e39 is infinite in
    // single precision), make every glide a jump, or wait over a second a frame.
    for (const char *junk : {"abc", "", "  ", "0.004x", "inf", "nan", "1e", "--1", "0,004", "1e39",
                             "1e30", "1.5", "-0.002", "0", "-0", "1e-50"}) {
        edit.setText(junk);
        EXPECT_EQ(edit.text(), junk);
        EXPECT_DOUBLE_EQ(edit.value(), 0.004) << junk;
        EXPECT_EQ(edit.pausetime(), 0.004f) << junk;
    }
    edit.Faster();
    EXPECT_EQ(edit.text(), "0.0035");
    EXPECT_EQ(edit.pausetime(), 0.0035f);
    // The slowest pause a stored speed may hold is still a speed.
    edit.setText("1");
    EXPECT_EQ(edit.pausetime(), 1.0f);
}

TEST(SpeedEdit, ReadsNumbersAPersonWouldType) {
    EXPECT_EQ(SpeedEdit::parse(" 0.003 "), 0.003);
    EXPECT_EQ(SpeedEdit::parse("+0.5"), 0.5);
    EXPECT_EQ(SpeedEdit::parse("1e-3"), 0.001);
    EXPECT_EQ(SpeedEdit::parse(".25"), 0.25);
    EXPECT_EQ(SpeedEdit::parse("-1"), -1.0);
    EXPECT_FALSE(SpeedEdit::parse("1e999").has_value());
}

TEST(SpeedEdit, FormatsWithoutExponentOrNegativeZero) {
    EXPECT_EQ(SpeedEdit::format(0.0026000000000000003), "0.0026");
    EXPECT_EQ(SpeedEdit::format(1e-6), "0.000001");
    EXPECT_EQ(SpeedEdit::format(-0.0), "0");
    EXPECT_EQ(SpeedEdit::format(2.5), "2.5");
}

} // namespace
} // namespace zorbly
