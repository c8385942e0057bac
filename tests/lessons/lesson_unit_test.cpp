// The lesson file reader: a good unit read whole, a damaged one refused with
// the line and the reason.
#include "lessons/lesson_unit.h"

#include <gtest/gtest.h>

namespace zorbly::lessons {
namespace {

// Checks the lesson reader from both sides: well-formed text must come back as a complete unit,
// and text with one fault must come back as no unit plus a damage report. ReadUnit takes the text
// itself and ReadUnitFile a path, and both hand back a UnitReading whose unit is tested before
// use. Line numbers count from 1 and include comments and blank lines, so this text begins right
// after the opening bracket: a line break there would move every level down by one.
const char *const kGoodUnit = R"(# the rook
unit rook

level Walk 1       # comments may follow
white Rc5
stars c7
target 1

level Eat 1
board hub
white Ra1 Kg1
black Pa3 Kg3
target 1

level Catch 1
white Ra4 Kc6
black Kc8 Pb7
goal mate
target 1
)";

TEST(LessonUnit, ReadsEveryLevel) {
    const UnitReading reading = ReadUnit(kGoodUnit);
    // The assertion leaves the test on failure, so the dereference below never meets an empty
    // unit, and the damage text says why the reading failed.
    ASSERT_TRUE(reading.unit) << reading.damage.text();
    const LessonUnit &unit = *reading.unit;
    EXPECT_EQ(unit.unit, "rook");
    ASSERT_EQ(unit.levels.size(), 3u);

    const LessonLevel &walk = unit.levels[0];
    EXPECT_EQ(walk.title(), "rook Walk 1");
    EXPECT_EQ(walk.line, 4);
    // This level has no goal line, so the reader supplies the goal; the Eat level gets its own the
    // same way, while Catch names mate outright.
    EXPECT_EQ(walk.goal, Goal::Stars);
    // Without a board line the level is set on the play board.
    EXPECT_EQ(walk.board.area, rules::BoardArea::PlayBoard());
    EXPECT_EQ(walk.white, (std::vector<LessonPiece>{{'R', rules::ParseSquare("c5")}}));
    EXPECT_EQ(walk.stars, (std::vector<int>{rules::ParseSquare("c7")}));
    EXPECT_EQ(walk.target, 1);

    const LessonLevel &eat = unit.levels[1];
    EXPECT_EQ(eat.stage, Stage::Eat);
    EXPECT_EQ(eat.goal, Goal::Eat);
    EXPECT_EQ(eat.board.name, "hub");
    // The file writes both sides in capitals; black pieces are stored in small letters, in the
    // order they were written.
    EXPECT_EQ(eat.black, (std::vector<LessonPiece>{{'p', rules::ParseSquare("a3")},
                                                   {'k', rules::ParseSquare("g3")}}));
    const rules::Position start = eat.position();
    EXPECT_EQ(start.at(rules::ParseSquare("a1")), 'R');
    EXPECT_EQ(start.at(rules::ParseSquare("a3")), 'p');
    EXPECT_EQ(start.sideToMove(), rules::Side::White);

    EXPECT_EQ(unit.levels[2].goal, Goal::Mate);
    EXPECT_EQ(unit.levels[2].stage, Stage::Catch);
}

TEST(LessonUnit, ADamagedLineIsNamedAndTheUnitRefused) {
    const std::string head = "unit rook\nlevel Walk 1\nwhite Rc5\nstars c7\ntarget 1\n";
    struct Case {
        std::string text;
        // Counted from 1; 0 means that no single line is at fault, as when the unit has no levels.
        int line;
        std::string reason; // part of it
    };
    const Case cases[] = {
        {head + "level Walk 3\nwhite Ra4\ntarget 1\n", 6, "Walk 3 should be Walk 2"},
        {head + "level Collect 1\nwhite Ra4\ntarget 1\nlevel Walk 2\n", 9,
         "the Walk stage comes before Collect"},
        {head + "level Jump 1\n", 6, "\"Jump\" is not a stage"},
        {head + "level Walk\n", 6, "level STAGE NUMBER"},
        {head + "level Walk 2\nwhite Ri9\n", 7, "\"Ri9\" is not a piece"},
        {head + "level Walk 2\nwhite Xc5\n", 7, "\"Xc5\" is not a piece"},
        {head + "level Walk 2\nwhite Rc5\nstars c5\n", 8, "c5 holds two things"},
        {head + "level Walk 2\nwhite Rc5\nblack Pc5\n", 8, "c5 holds two things"},
        {head + "level Walk 2\nwhite Rc5\nwhite Rd5\n", 8, "a second \"white\" line"},
        {head + "level Walk 2\nwhite Rc5\ntarget 0\n", 8, "is not a number of moves"},
        {head + "level Walk 2\nwhite Rc5\ntarget two\n", 8, "is not a number of moves"},
        {head + "level Walk 2\nwhite Rc5\nboard moon\n", 8, "is not a board"},
        {head + "level Walk 2\nwhite Rc5\ngoal win\n", 8, "is not a goal"},
        {head + "level Walk 2\nwhite Rc5\njump c6\n", 8, "\"jump\" is not a word"},
        // A level without its target is named at its level line, also the last one.
        {head + "level Walk 2\nwhite Rc5\nstars c7\nlevel Walk 3\n", 6,
         "rook Walk 2 has no \"target\" line"},
        {head + "level Walk 2\nstars c7\ntarget 1\n", 6, "rook Walk 2 has no \"white\" line"},
        {"white Rc5\n", 1, "before the first level line"},
        {"level Walk 1\n", 1, "a level before the unit line"},
        {"unit rook\nunit bishop\n", 2, "a second unit line"},
        {"unit dragon\n", 1, "a unit line is"},
        {"unit rook\n", 0, "the unit has no levels"},
        {"# nothing\n\n", 0, "the file has no unit line"},
        {head + "stars d7\x01\n", 6, "a control character"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const UnitReading reading = ReadUnit(c.text);
        // Expectations rather than assertions, so one failing case doesn't keep the later ones
        // from running.
        EXPECT_FALSE(reading.unit);
        EXPECT_EQ(reading.damage.line, c.line);
        EXPECT_NE(reading.damage.reason.find(c.reason), std::string::npos) << reading.damage.reason;
        if (c.line > 0) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // starts-with test.
            EXPECT_EQ(reading.damage.text().rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
        }
    }
}

TEST(LessonUnit, WindowsLineEndsTabsAndStageCaseAreRead) {
    // The unit opens with Collect, so a stage may be left out; only going back to an earlier one
    // is refused.
    const UnitReading reading =
        ReadUnit("unit knight\r\nlevel collect 1\r\n\twhite\tNd5\r\nstars c7 e6\r\ntarget 3\r\n");
    ASSERT_TRUE(reading.unit) << reading.damage.text();
    EXPECT_EQ(reading.unit->levels[0].stage, Stage::Collect);
    EXPECT_EQ(reading.unit->levels[0].stars.size(), 2u);
}

TEST(LessonUnit, AFileTooLargeOrMissingIsRefused) {
    std::string big = "unit rook\n";
    // Keeps the unit line and pads with '#' to one byte over the limit.
    big.resize(kLargestUnitBytes + 1, '#');
    EXPECT_FALSE(ReadUnit(big).unit);
    const UnitReading missing = ReadUnitFile("/nonexistent/rook.txt");
    EXPECT_FALSE(missing.unit);
    // A file that can't be opened is reported through the same damage record, with no line to
    // name.
    EXPECT_EQ(missing.damage.line, 0);
}

} // namespace
} // namespace zorbly::lessons
