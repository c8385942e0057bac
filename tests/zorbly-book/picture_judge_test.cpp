// What the play window's painter lets the child see, judged by painting with
// it. Built only with the program's painter.
#include "book_check.h"
#include "picture_judge.h"

#include "tool_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zorbly {
namespace {

using testing::BoardFromFen;
using ::testing::HasSubstr;
using testing::Slots;

// Every test of this program judges pictures as the built tool does.
class PainterEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(InstallPainterJudge(&error)) << error;
    }
};
const auto *const kPainter = ::testing::AddGlobalTestEnvironment(new PainterEnvironment);

std::string Hidden(const std::string &fen, const std::vector<std::string> &codes) {
    const PlayOut out =
        PlayOutLine(BoardFromFen(fen), Slots(codes), BookLayout::Of(BookKind::Play), true);
    std::string text;
    for (const std::string &line : out.hidden)
        text += line + "\n";
    return text;
}

struct PictureCase {
    const char *name;
    const char *fen;
    std::vector<std::string> codes;
    const char *expected; // "" when every piece can be seen
};

class PictureCheck : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureCheck, JudgesWhatThePainterShows) {
    const PictureCase &c = GetParam();
    const std::string hidden = Hidden(c.fen, c.codes);
    if (std::string(c.expected).empty())
        EXPECT_EQ(hidden, "");
    else
        EXPECT_THAT(hidden, HasSubstr(c.expected));
}

const PictureCase kPictures[] = {
    // A Black symbol is drawn one square up: on the top rank it is off the
    // picture, although c8 is one of the window's squares.
    {"BlackPieceOnTheTopRank",
     "2n5/8/2k5/8/K1Q5/8/8/8 w - - 0 1",
     {"4383"},
     "Black's knight on c8 cannot be seen in the play window's picture (0% of it shows): its "
     "figure is drawn outside the board picture (at the start)"},
    {"BlackPawnUnderTheCheese",
     "8/8/4k3/4p3/K1Q5/8/8/8 w - - 0 1",
     {"4363"},
     "Black's pawn on e5 cannot be seen in the play window's picture (5% of it shows): the "
     "picture of the cheese (Black's king) on e6 covers it (at the start)"},
    // Hidden only once a move is made: the cheese steps right above the pawn.
    {"CoveredAfterAMove",
     "8/k7/8/1p6/K1R5/8/8/8 w - - 0 1",
     {"4353", "7162", "5356"},
     "after Black's reply in slot 2 (7162), Black's pawn on b5 cannot be seen"},
    // Tall figures overlap but stay recognisable.
    {"TallFiguresOneAboveTheOther", "8/8/3k4/2R5/K1Q5/8/8/8 w - - 0 1", {"5464"}, ""},
    {"BlackPieceAboveAWhiteFigure", "8/8/3k4/2p5/K1Q5/8/8/8 w - - 0 1", {"4464"}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, PictureCheck, ::testing::ValuesIn(kPictures),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace zorbly
