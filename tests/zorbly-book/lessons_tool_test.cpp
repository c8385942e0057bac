// zorbly-book lessons: check names each problem of a unit with its line and
// sets the exit status; show --json prints what other tools can read; every
// shipped unit passes.
#include "tool_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zorbly {
namespace {

using ::testing::HasSubstr;
using testing::RunTool;
using testing::TempDir;

// Writes a one-level unit for each case, runs the check on it and looks for the problem text. The
// stage line decides what the level asks for: the same rook on c5 with Black's king on c7 is short
// of food as Eat 1, but starts with the cheese in check as Poke 1.
TEST(LessonsCheck, NamesEachProblemWithItsLevelAndLine) {
    struct Case {
        const char *level; // the lines after "level ..."
        const char *stage; // "Walk 1"
        const char *problem;
    };
    // A level without a board line is held to the play board, files a-f and ranks 4-8, so c3 is
    // off it; with "board hub" it is c5 that falls outside. The last case has an empty problem and
    // must pass: "goal eat" stands in for the stars of a Walk level, and the pawn on d5 takes e6
    // in the one move allowed.
    const Case cases[] = {
        {"white Rg5\nstars c7\ntarget 1", "Walk 1",
         "the white rook on g5 is off the play board (files a-f, ranks 4-8)"},
        {"white Rc5\nstars c3\ntarget 1", "Walk 1", "the star on c3 is off the play board"},
        {"board hub\nwhite Rc2\nstars c5\ntarget 1", "Walk 1",
         "the star on c5 is off the hub board (files a-g, ranks 1-4)"},
        {"white Rc5\nstars c6\ntarget 1", "Walk 1",
         "the star on c6 is right above the white rook on c5, whose head covers it"},
        {"white Rc5 Kd4\nstars d5\ntarget 1", "Walk 1",
         "the star on d5 is right above the white king on d4"},
        {"white Rc8\nstars c5\ntarget 1", "Walk 1",
         "the white rook on c8 stands on the top rank of the board"},
        {"white Rc5\nstars c7\ntarget 2", "Walk 1",
         "the target is 2 moves, but the fewest moves are 1"},
        {"white Bc5\nstars d5\ntarget 1", "Walk 1", "the level cannot be finished"},
        {"white Rc5\ntarget 1", "Walk 1", "no star to collect"},
        {"white Rc5\nblack Kc7\ntarget 1", "Eat 1", "no Black piece to eat besides the cheese"},
        {"white Nb4\nblack Kf8\ntarget 1", "Poke 1", "no move gives check"},
        {"white Ra4\nblack Kc8 Pc7\ntarget 1", "Catch 1", "no move mates"},
        {"white Ra4\ntarget 1", "Catch 1", "a mate level needs the cheese"},
        {"white Rc5\nblack Kc7\ntarget 1", "Poke 1", "the cheese is in check at the start"},
        {"white Pc5 Pd5\nblack Pe6\ntarget 1\ngoal eat", "Walk 1", ""},
    };
    TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        const std::string path = dir.write("unit.txt", std::string("unit rook\n\nlevel ") +
                                                           c.stage + "\n" + c.level + "\n");
        // With "--engine none" the verdict comes from the tool's own rules, so the cases do not
        // depend on Stockfish being installed.
        const testing::RunResult run = RunTool({"lessons", "check", "--engine", "none", path});
        if (*c.problem == '\0') {
            EXPECT_EQ(run.status, 0) << run.out << run.err;
            continue;
        }
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        EXPECT_THAT(run.out, HasSubstr(path + ": line 3 (rook " + c.stage + "): " + c.problem));
        // The summary still counts a level that has a problem, and writes "level" without an s for
        // one.
        EXPECT_THAT(run.out, HasSubstr("1 level, "));
    }
}

// A unit that cannot be read costs only itself: the run goes on to the next file and still ends
// with status 1.
TEST(LessonsCheck, ADamagedUnitIsNamedAndLeftOutAndTheOthersChecked) {
    TempDir dir;
    const std::string good = dir.write("good.txt", "unit rook\nlevel Walk 1\nwhite Rc5\n"
                                                   "stars c7\ntarget 1\n");
    const std::string bad = dir.write("bad.txt", "unit rook\nlevel Walk 1\nwhite Rc5\n"
                                                 "stars c7 c9\ntarget 1\n");
    const testing::RunResult run = RunTool({"lessons", "check", "--engine", "none", bad, good});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out,
                HasSubstr(bad + ": line 4: \"c9\" is not a square (the unit is left out)"));
    EXPECT_THAT(run.out, HasSubstr(good + ": 1 level, no problems"));

    // A file that is not there is a file that cannot be used.
    const testing::RunResult missing =
        RunTool({"lessons", "check", "--engine", "none", dir.file("none.txt")});
    // Status 2 here, against 1 for the run above, where one of the two units could be used.
    EXPECT_EQ(missing.status, 2);
    EXPECT_THAT(missing.out, HasSubstr("none.txt: not a file that can be read"));
}

// A wrong command line ends with status 2 and prints nothing on standard output, so a script
// reading that output never takes a complaint for a result.
TEST(LessonsCheck, UsageErrors) {
    TempDir dir;
    const std::string unit =
        dir.write("u.txt", "unit rook\nlevel Walk 1\nwhite Rc5\nstars c7\ntarget 1\n");
    // The unit itself is sound, so each refusal must come from the arguments: no action, an
    // unknown action, no file, show without --json, two files for show, and an option that check
    // does not take.
    const std::vector<std::vector<std::string>> lines = {
        {"lessons"},
        {"lessons", "mend", unit},
        {"lessons", "check"},
        {"lessons", "show", unit},
        {"lessons", "show", unit, unit, "--json"},
        {"lessons", "check", "--kind", "play", unit},
    };
    for (const auto &line : lines) {
        const testing::RunResult run = RunTool(line);
        EXPECT_EQ(run.status, 2) << line.back();
        EXPECT_EQ(run.out, "") << line.back();
    }
}

TEST(LessonsShow, PrintsEveryLevelAsJson) {
    TempDir dir;
    // The two levels differ in what they spell out: the first names the hub board and has stars,
    // the second leaves the board to its default and has no stars line.
    const std::string unit = dir.write("u.txt", "unit pawn\n"
                                                "level Walk 1\nboard hub\nwhite Pd2\nstars d4\n"
                                                "target 1\n"
                                                "level Catch 1\nwhite Pf6 Ke6\nblack Ke8 Rd8 Bf8\n"
                                                "target 1\n");
    const testing::RunResult run = RunTool({"lessons", "show", unit, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    const QJsonObject root = document.object();
    EXPECT_EQ(root["unit"].toString(), "pawn");
    const QJsonArray levels = root["levels"].toArray();
    // Stops the test here if a level is missing, because the two elements are read by index below.
    ASSERT_EQ(levels.size(), 2);

    const QJsonObject walk = levels[0].toObject();
    EXPECT_EQ(walk["unit"].toString(), "pawn");
    EXPECT_EQ(walk["stage"].toString(), "Walk");
    EXPECT_EQ(walk["level"].toInt(), 1);
    // The unit has no goal line, so the goal follows from the stage: Walk gives stars, and Catch
    // below gives mate.
    EXPECT_EQ(walk["goal"].toString(), "stars");
    EXPECT_EQ(walk["area"].toObject()["name"].toString(), "hub");
    EXPECT_EQ(walk["area"].toObject()["files"].toString(), "a-g");
    EXPECT_EQ(walk["area"].toObject()["ranks"].toString(), "1-4");
    // The board is an object from square to piece letter, upper case for White and lower case for
    // Black as in a FEN. The extra parentheses keep the commas inside the braces from splitting
    // the macro's arguments.
    EXPECT_EQ(walk["board"].toObject(), (QJsonObject{{"d2", "P"}}));
    EXPECT_EQ(walk["stars"].toArray(), (QJsonArray{"d4"}));
    EXPECT_EQ(walk["target"].toInt(), 1);

    const QJsonObject mate = levels[1].toObject();
    EXPECT_EQ(mate["stage"].toString(), "Catch");
    EXPECT_EQ(mate["goal"].toString(), "mate");
    EXPECT_EQ(mate["area"].toObject()["files"].toString(), "a-f");
    EXPECT_EQ(mate["board"].toObject(),
              (QJsonObject{{"f6", "P"}, {"e6", "K"}, {"e8", "k"}, {"d8", "r"}, {"f8", "b"}}));
    EXPECT_TRUE(mate["stars"].toArray().isEmpty());

    // A damaged unit is not shown.
    const std::string bad = dir.write("bad.txt", "unit pawn\nlevel Walk 1\nwhite Zd2\n");
    const testing::RunResult damaged = RunTool({"lessons", "show", bad, "--json"});
    EXPECT_EQ(damaged.status, 2);
    // Unlike check, which lists a damaged unit on standard output, show keeps that stream empty
    // and sends the reason to standard error.
    EXPECT_EQ(damaged.out, "");
    EXPECT_THAT(damaged.err, HasSubstr("bad.txt: line 3: \"Zd2\" is not a piece"));
}

TEST(LessonsShipped, EveryUnitPassesTheCheck) {
    const std::string folder = std::string(ZORBLY_SOURCE_DIR) + "/assets/lessons";
    std::vector<std::string> line = {"lessons", "check"};
    for (const char *unit : {"rook", "bishop", "queen", "king", "knight", "pawn"})
        line.push_back(folder + "/" + std::string(unit) + ".txt");
    // No --engine option is given, so where Stockfish is found the mates must also hold on the
    // whole board, as in the LessonsEngine test.
    const testing::RunResult run = RunTool(line);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // Starts at 2 to skip the words "lessons" and "check"; the rest are the unit paths. The plural
    // "levels" is part of the pattern, so a unit with a single level would not match.
    for (std::size_t i = 2; i < line.size(); ++i)
        EXPECT_THAT(run.out, ::testing::ContainsRegex(line[i] + ": [0-9]+ levels, no problems"));
}

TEST(LessonsEngine, AMateOnlyThePartBoardHoldsIsRefused) {
    if (!testing::HaveStockfish())
        GTEST_SKIP() << "no stockfish";
    TempDir dir;
    // On files a-f Ra8 mates; on the whole board the cheese goes to g7.
    const std::string partOnly = dir.write("part.txt", "unit rook\nlevel Catch 1\n"
                                                       "white Ra4 Ke6\nblack Kf8\ntarget 1\n");
    // The engine judges the full eight files, so g7, which is off the play board, counts as a way
    // out after a4a8. The rules alone accept this level below.
    const testing::RunResult run = RunTool({"lessons", "check", partOnly});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("line 2 (rook Catch 1): the engine finds no mate in one with "
                                   "a4a8 (on the whole board the cheese gets away)"));
    // Without the engine the rules find the mate on the part board.
    EXPECT_EQ(RunTool({"lessons", "check", "--engine", "none", partOnly}).status, 0);
    // A true mate is confirmed.
    const std::string mate = dir.write("mate.txt", "unit rook\nlevel Catch 1\n"
                                                   "white Ra4 Kc6\nblack Kc8\ntarget 1\n");
    // With the king on c6 guarding b7, c7 and d7, and the rook holding the eighth rank, Ra8 mates
    // whatever part of the board is counted.
    const testing::RunResult confirmed = RunTool({"lessons", "check", mate});
    EXPECT_EQ(confirmed.status, 0) << confirmed.out;
    EXPECT_THAT(confirmed.out, HasSubstr("(mates confirmed with Stockfish"));
    EXPECT_THAT(confirmed.out, HasSubstr(": 1)"));
}

} // namespace
} // namespace zorbly
