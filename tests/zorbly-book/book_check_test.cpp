#include "book_check.h"

#include "tool_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zorbly {
namespace {

using testing::DataPath;
using ::testing::HasSubstr;
using testing::ReadText;

std::string Problems(const CheckReport &report) {
    std::string text;
    for (const BookProblem &problem : report.problems)
        text += problem.text() + "\n";
    return text;
}

TEST(CheckBook, TheReferenceBooksPass) {
    const CheckReport play = CheckBookFile(DataPath("good/Zorbly.txt"), {});
    EXPECT_TRUE(play.ok()) << Problems(play);
    EXPECT_EQ(play.layout.kind, BookKind::Play);
    EXPECT_EQ(play.records, 7);
    EXPECT_EQ(play.puzzles, 7);
    EXPECT_EQ(play.forcingSkipped, 3); // book 2 holds three mates in two, and no engine ran
    EXPECT_TRUE(play.notices.empty());
    // Three of its puzzles the play window shows badly, and its books are
    // short: the child would meet empty boards.
    ASSERT_EQ(play.warnings.size(), 5u);
    EXPECT_THAT(play.warnings[0], HasSubstr("line 3: book 1 puzzle 2: the board shows it badly"));
    EXPECT_THAT(play.warnings[1], HasSubstr("line 4: book 1 puzzle 3: the board shows it badly"));
    EXPECT_THAT(play.warnings[2], HasSubstr("line 6: book 2 puzzle 2: the board shows it badly"));
    EXPECT_THAT(play.warnings[3], HasSubstr("book 1 has 4 puzzles of 10"));
    EXPECT_THAT(play.warnings[4], HasSubstr("book 2 has 3 puzzles of 10"));

    const CheckReport hub = CheckBookFile(DataPath("good/boards.txt"), {});
    EXPECT_TRUE(hub.ok()) << Problems(hub);
    EXPECT_EQ(hub.layout.kind, BookKind::Hub);
    EXPECT_EQ(hub.records, 7);
    EXPECT_EQ(hub.puzzles, 2); // the set-up positions have no moves
}

TEST(CheckBook, TheKindComesFromTheNameUnlessItIsGiven) {
    const std::string hubBook = ReadText(DataPath("good/boards.txt"));
    CheckOptions asPlay;
    asPlay.kind = BookKind::Play;
    const CheckReport report = CheckBookText(hubBook, "boards.txt", asPlay);
    EXPECT_THAT(Problems(report), HasSubstr("boards.txt, line 2: book 1 puzzle 1: no moves"));
    EXPECT_THAT(Problems(report), HasSubstr("off the visible board (files a-f, ranks 4-8)"));
    // The hub's grade line may be empty; the play window's needs a number.
    EXPECT_THAT(Problems(report), HasSubstr("line 1: the grade line \"\" holds no number"));

    const CheckReport unknown =
        CheckBookText(ReadText(DataPath("good/Zorbly.txt")), "mybook.txt", {});
    EXPECT_TRUE(unknown.ok()) << Problems(unknown);
    ASSERT_EQ(unknown.notices.size(), 1u);
    EXPECT_THAT(unknown.notices[0], HasSubstr("named neither Zorbly.txt nor boards.txt"));
}

TEST(CheckBook, RecordsAfterALineTheReaderMisreadsAreNotJudged) {
    std::string content = ReadText(DataPath("good/Zorbly.txt"));
    // Cut line 3 short: the reader runs on into line 4 and loses its place.
    const std::size_t line3 = content.find("\r\n") + 2 + 650;
    content.erase(line3 + 500, 100);
    const CheckReport report = CheckBookText(content, "Zorbly.txt", {});
    EXPECT_THAT(Problems(report), HasSubstr("Zorbly.txt, line 3: this puzzle line has only"));
    ASSERT_FALSE(report.notices.empty());
    EXPECT_THAT(report.notices.back(), HasSubstr("from line 3 on were not checked"));
    // Nothing from the misread records themselves.
    for (const BookProblem &problem : report.problems)
        EXPECT_LE(problem.line, 3);
}

TEST(CheckBook, GradeLinesAreReadAsTheProgramReadsNumbers) {
    for (const char *grade : {"100", " 80", "7 5", "+50", "-1", ".5", "80 percent"})
        EXPECT_TRUE(GradeHasNumber(grade)) << grade;
    for (const char *grade : {"", "   ", "hard", "percent 80", "+", "."})
        EXPECT_FALSE(GradeHasNumber(grade)) << grade;
}

TEST(CheckBook, ABookWithMissingPuzzlesIsWarnedAbout) {
    const BookLayout play = BookLayout::Of(BookKind::Play);
    EXPECT_EQ(BookGapWarning(play, 1, 10), "");
    EXPECT_EQ(BookGapWarning(play, 2, 7), "book 2 has 7 puzzles of 10: the play window steps "
                                          "through all 10, so the child meets 3 empty boards");
    EXPECT_EQ(BookGapWarning(play, 3, 4),
              "book 3 has 4 puzzles of 10: the play window steps through all 10, so the child "
              "meets 6 empty boards, and a book with fewer than 5 puzzles never counts as done "
              "(no applause)");
    // The hub's book shows positions and has no "done".
    EXPECT_EQ(BookGapWarning(BookLayout::Of(BookKind::Hub), 1, 3), "");
}

// The play window's figures stand on their square and reach into the one
// above: a figure on the top rank at the start loses its head, and one right
// above another White figure is hidden by that one's head. Warnings, and
// problems with --strict; a winning piece may end on the top rank.
TEST(CheckBook, PuzzlesTheBoardShowsBadlyAreWarnedAboutAndRefusedWhenStrict) {
    const struct {
        const char *fen;
        const char *move;
        const char *badly; // "" when the board shows it well
    } cases[] = {
        {"k7/8/1K6/4R3/8/8/8/8 w - - 0 1", "5585", ""},
        {"k4B2/2K5/8/8/4R3/8/8/8 w - - 0 1", "4541",
         "a White figure on the top rank (f8): its head is cut off at the start"},
        {"k7/2K5/2P5/8/4R3/8/8/8 w - - 0 1", "4541",
         "a White figure right above another (c7 over c6): the one in front hides it at the "
         "start"},
        {"k7/2K5/8/4R3/B7/8/8/8 w - - 0 1", "5551",
         "a White figure right above another (a5 over a4): the one in front hides it after Ra5#"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fen);
        const std::string text = FormatBook(
            "100", {MakeRecord(1, 1, testing::BoardFromFen(c.fen), testing::Slots({c.move}))});
        CheckOptions options;
        const CheckReport report = CheckBookText(text, "Zorbly.txt", options);
        EXPECT_TRUE(report.ok()) << Problems(report);
        std::vector<std::string> badly;
        for (const std::string &warning : report.warnings)
            if (warning.find("shows it badly") != std::string::npos)
                badly.push_back(warning);
        const std::string expected =
            std::string("book 1 puzzle 1: the board shows it badly: ") + c.badly;
        EXPECT_EQ(badly, *c.badly ? std::vector<std::string>{"line 2: " + expected}
                                  : std::vector<std::string>{});

        options.strict = true;
        const CheckReport strict = CheckBookText(text, "Zorbly.txt", options);
        EXPECT_EQ(strict.ok(), !*c.badly) << Problems(strict);
        if (*c.badly) {
            EXPECT_EQ(Problems(strict), "Zorbly.txt, line 2: " + expected + "\n");
        }
    }
}

TEST(CheckBook, StemsNameTheWindow) {
    EXPECT_EQ(KindOfPath("/some/where/Zorbly.txt"), BookKind::Play);
    EXPECT_EQ(KindOfPath("boards.txt"), BookKind::Hub);
    EXPECT_EQ(KindOfPath("zorbly.txt"), std::nullopt); // the program opens "Zorbly.txt"
    EXPECT_EQ(StemOf("a/b/Zorbly.txt"), "Zorbly");
}

} // namespace
} // namespace zorbly
