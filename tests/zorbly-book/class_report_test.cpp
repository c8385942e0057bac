// The class report over a class folder as many machines and a sync tool
// leave it: two machines' journals for one child, lines cut short, a
// conflict copy, a journal from a newer program, a file that cannot be read
// and things that are not journals at all. The figures are counted here from the script that made
// the journals, not from the summary.
#include "class_report.h"
#include "tool_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace zorbly {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReadText;
using testing::RunTool;
using testing::TempDir;

constexpr std::int64_t kMonday = 1797328800000; // 2026-12-15 10:00 UTC
constexpr std::int64_t kDay = 86'400'000;

// One child's morning on one machine: each entry of outcomes is a puzzle
// of book 1 played through: 0 misses, n misses, or -1 for Show Me.
std::string Morning(const std::string &child, std::int64_t start, int firstPuzzle,
                    const std::vector<int> &outcomes) {
    std::string text;
    std::int64_t now = start;
    auto line = [&](JournalRecord record) {
        record.timeMs = now;
        now += 4000;
        text += FormatJournalLine(record);
    };
    JournalRecord session;
    session.event = JournalEvent::SessionStart;
    session.player = child;
    session.machine = "m";
    line(session);
    int puzzle = firstPuzzle;
    for (const int outcome : outcomes) {
        JournalRecord record;
        record.file = "Zorbly.txt";
        record.book = 1;
        record.puzzle = puzzle++;
        record.event = JournalEvent::Shown;
        line(record);
        for (int miss = 0; miss < outcome; ++miss) {
            record.event = JournalEvent::Click;
            record.square = "a5";
            line(record);
        }
        if (outcome < 0) {
            record.event = JournalEvent::ShowMe;
            line(record);
        }
        record.event = JournalEvent::Finished;
        record.mark = " ";
        record.misses = std::max(outcome, 0);
        record.tries = record.misses + 1;
        record.showedMe = outcome < 0;
        record.seconds = 4;
        line(record);
    }
    JournalRecord end;
    end.event = JournalEvent::SessionEnd;
    line(end);
    return text;
}

class ClassFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Ada plays at home on Monday and at school on Tuesday.
        m_folder.write("Ada@home.jsonl", Morning("Ada", kMonday, 1, {0, 2, 0}));
        m_folder.write("Ada@school.jsonl", Morning("Ada", kMonday + kDay, 4, {-1, 0}));
        // Ben's program was killed in the middle of a line.
        const std::string ben = Morning("Ben <&>", kMonday, 1, {1, 1});
        m_folder.write("Ben@home.jsonl", ben + ben.substr(0, 25));
        // What else a shared folder gathers.
        m_folder.write("Ben@home.sync-conflict-20261215-101010-ABCDEFG.jsonl", ben);
        m_folder.write("Ada@home (conflicted copy 2026-12-15).jsonl", ben);
        m_folder.write("Cy@lab.jsonl", "{\"v\":9,\"t\":\"2027-01-01T00:00:00Z\",\"ev\":\"shown\","
                                       "\"file\":\"Z.txt\",\"book\":1,"
                                       "\"puzzle\":1}\n");
        m_folder.write("notes.jsonl", "remember the milk\n");
        m_folder.write("README.txt", "not a journal and not named like one\n");
        std::filesystem::create_directory(m_folder.file("odd.jsonl"));
        // A file whose every read fails, as on a share gone stale; even for
        // the superuser, whom no file mode stops.
        std::filesystem::create_symlink("/proc/self/mem", m_folder.file("Dee@lab.jsonl"));
    }

    TempDir m_folder;
};

TEST_F(ClassFolder, EachChildsJournalsAreJoinedAndTheRestLeftOutByName) {
    const ClassReport report = ReadClassFolder(m_folder.path());
    ASSERT_EQ(report.children.size(), 2u);
    const ChildInClass &ada = report.children[0];
    EXPECT_EQ(ada.name, "Ada");
    EXPECT_EQ(ada.files, (std::vector<std::string>{"Ada@home.jsonl", "Ada@school.jsonl"}));
    EXPECT_EQ(ada.summary.days.size(), 2u);
    EXPECT_EQ(ada.skippedLines, 0);
    const ChildInClass &ben = report.children[1];
    EXPECT_EQ(ben.name, "Ben <&>");
    EXPECT_EQ(ben.skippedLines, 1);

    const std::string problems = ::testing::PrintToString(report.problems);
    EXPECT_EQ(report.problems.size(), 6u) << problems;
    for (const char *name : {"Ben@home.sync-conflict-", "Ada@home (conflicted copy",
                             "Cy@lab.jsonl: written by a newer", "notes.jsonl: not a journal",
                             "odd.jsonl: not a file", "Dee@lab.jsonl: cannot be read"})
        EXPECT_THAT(problems, HasSubstr(name));
    EXPECT_THAT(problems, Not(HasSubstr("README")));
}

TEST_F(ClassFolder, TheTableHasARowPerChildPerBookWithItsFigures) {
    // Ada: puzzles 1 and 3 at the first try, 2 after misses, 4 by Show Me,
    // 5 at the first try; four seconds each. Ben: two after a miss.
    EXPECT_EQ(ClassReportCsv(ReadClassFolder(m_folder.path())),
              "child,file,book,first_try,after_a_miss,with_show_me,started_not_done,seconds\r\n"
              "Ada,Zorbly.txt,1,3,1,1,0,20\r\n"
              "Ben <&>,Zorbly.txt,1,0,2,0,0,8\r\n");
}

TEST(ClassReportText, NamesCannotBecomeMarkupOrFormulas) {
    ClassReport report;
    report.children.resize(2);
    report.children[0].name = "=HYPERLINK(\"x\",\"y\")";
    report.children[1].name = "<script>alert(1)</script>";
    for (ChildInClass &child : report.children) {
        JournalRecord shown;
        shown.event = JournalEvent::Finished;
        shown.file = "Zorbly.txt";
        shown.book = 2;
        shown.puzzle = 1;
        shown.timeMs = kMonday;
        child.summary = SummariseJournal({shown});
    }
    const std::string csv = ClassReportCsv(report);
    EXPECT_THAT(csv, HasSubstr("\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\",Zorbly.txt,2,1,0,0,0,0\r\n"));
    const std::string html = ClassReportHtml(report, kMonday);
    EXPECT_THAT(html, HasSubstr("&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_THAT(html, Not(HasSubstr("<script")));
}

TEST_F(ClassFolder, TheToolWritesThePageAndTheTableAndNamesWhatItLeftOut) {
    TempDir out;
    const testing::RunResult run =
        RunTool({"report", m_folder.path(), "--html", out.file("class.html"), "--csv",
                 out.file("class.csv")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("2 children, 6 files left out"));
    EXPECT_THAT(
        run.err,
        HasSubstr("zorbly-book: Cy@lab.jsonl: written by a newer Zorbly Chess, left out\n"));
    const std::string html = ReadText(out.file("class.html"));
    EXPECT_THAT(html, HasSubstr("<td>Ben &lt;&amp;&gt;</td>"));
    EXPECT_THAT(html, HasSubstr("Ben &lt;&amp;&gt;: 1 line of the journal could not be read"));
    EXPECT_THAT(html, HasSubstr("<svg"));
    EXPECT_THAT(html, Not(HasSubstr("<script")));
    EXPECT_THAT(
        html,
        Not(HasSubstr("http://www.w3.org/1999"))); // nothing fetched: the one URL is the SVG name
    EXPECT_EQ(ReadText(out.file("class.csv")), ClassReportCsv(ReadClassFolder(m_folder.path())));

    EXPECT_EQ(RunTool({"report", m_folder.file("no-such-folder")}).status, 2);
    EXPECT_EQ(RunTool({"report"}).status, 2);
}

} // namespace
} // namespace zorbly
