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
// An outcome of 3 or more misses leaves the puzzle open ("X"), as a grade
// of 50 does; each puzzle is a queen's mate but those solved by Show Me,
// which are a rook's.
std::string Morning(const std::string &child, std::int64_t start, int firstPuzzle,
                    const std::vector<int> &outcomes, const std::string &machine = "m",
                    const std::string &account = "") {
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
    session.machine = machine;
    session.account = account;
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
        record.mark = outcome >= 3 ? "X" : " ";
        record.kind = outcome < 0 ? "rook" : "queen";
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
              "\xEF\xBB\xBF"
              "child,file,book,first_try,after_a_miss,with_show_me,still_open,seconds\r\n"
              "Ada,Zorbly.txt,1,3,1,1,0,20\r\n"
              "Ben <&>,Zorbly.txt,1,0,2,0,0,8\r\n");
}

TEST(ClassReportText, NamesCannotBecomeMarkupOrFormulas) {
    // Whatever separator a spreadsheet splits on (a comma, a semicolon in
    // German or French, a tab, a bar), no cell it makes starts a formula.
    const struct {
        const char *name;
        const char *cell;
    } cases[] = {
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {"Zoë;=1+1", "\"Zoë;'=1+1\""},
        {"a,+1", "\"a,'+1\""},
        {"a|@SUM(A1)", "\"a|'@SUM(A1)\""},
        {"a\t-1", "\"a\t'-1\""},
        {"\t=1", "\"'\t'=1\""},
        {"\r=1", "\"'\r'=1\""},
        {"Ann-Marie", "Ann-Marie"},
        {"Zoë", "Zoë"},
    };
    for (const auto &c : cases) {
        ClassReport report;
        report.children.resize(1);
        report.children[0].name = c.name;
        JournalRecord finished;
        finished.event = JournalEvent::Finished;
        finished.file = "Zorbly.txt";
        finished.book = 2;
        finished.puzzle = 1;
        finished.mark = " ";
        finished.timeMs = kMonday;
        report.children[0].summary = SummariseJournal({finished});
        EXPECT_THAT(ClassReportCsv(report),
                    HasSubstr(std::string("\r\n") + c.cell + ",Zorbly.txt,2,1,0,0,0,0\r\n"))
            << c.name;
    }
    ClassReport report;
    report.children.resize(1);
    report.children[0].name = "<script>alert(1)</script>";
    const std::string html = ClassReportHtml(report, kMonday);
    EXPECT_THAT(html, HasSubstr("&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_THAT(html, Not(HasSubstr("<script")));
}

TEST(ClassReportText, NamesArePrintedWithoutTheirControlCharacters) {
    const struct {
        const char *name;
        const char *printed;
    } cases[] = {
        {"Ada@pc.jsonl", "Ada@pc.jsonl"},
        {"Zoë@Klasse.jsonl", "Zoë@Klasse.jsonl"},
        {"\x1b]0;owned\x07x.jsonl", "\\x1b]0;owned\\x07x.jsonl"},
        {"a\nb\tc\x7f", "a\\x0ab\\x09c\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"c1\xc2\x9b"
         "31m",
         "c1\\xc2\\x9b31m"},              // U+009B, a terminal's CSI
        {"bad\xff\xc3", "bad\\xff\\xc3"}, // no UTF-8
    };
    for (const auto &c : cases)
        EXPECT_EQ(PrintableName(c.name), c.printed) << c.printed;
}

TEST(ClassReportText, SyncToolsConflictCopiesAreKnownByTheirNames) {
    const std::vector<std::string> folder{"Anna@pc.jsonl", "Anna@pc-DESKTOP-7Q2.jsonl",
                                          "Anna@pc (1).jsonl"};
    const struct {
        const char *name;
        bool copy;
    } cases[] = {
        {"Anna@pc (Anna's conflicted copy 2026-12-15).jsonl", true},               // Dropbox
        {"Anna@pc (Anna's conflicted copy 2026-12-15 (1)).jsonl", true},           // Dropbox, again
        {"Anna@pc (conflicted copy 2026-12-15 141516).jsonl", true},               // Nextcloud
        {"Anna@pc_conflict-20261215-141516.jsonl", true},                          // ownCloud
        {"Anna@pc.sync-conflict-20261215-141516-ABCDEFG.jsonl", true},             // Syncthing
        {"Anna@pc (SFConflict anna@example.org 2026-12-15-14-15-16).jsonl", true}, // Seafile
        {"Anna@pc-DESKTOP-7Q2.jsonl", true},                                       // OneDrive
        {"Anna@pc (1).jsonl", true}, // a copy made again
        {"Anna@pc.jsonl", false},
        {"Anna@other-pc.jsonl", false}, // no "Anna@other.jsonl" beside it
        {"Ben@pc (1).jsonl", false},    // no "Ben@pc.jsonl"
        {"Anna-Marie@pc.jsonl", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsConflictCopy(c.name, folder), c.copy) << c.name;
}

// Anna's journal and the copies five sync tools made of it count once; a
// machine whose name only looks like a copy's ("pc-2") is a machine.
TEST(ClassReportFolder, ConflictCopiesCountOnce) {
    TempDir folder;
    const std::string anna = Morning("Anna", kMonday, 1, {0});
    folder.write("Anna@pc.jsonl", anna);
    for (const char *copy : {"Anna@pc (Anna's conflicted copy 2026-12-15).jsonl",
                             "Anna@pc (conflicted copy 2026-12-15 141516).jsonl",
                             "Anna@pc.sync-conflict-20261215-141516-ABCDEFG.jsonl",
                             "Anna@pc (SFConflict anna@example.org 2026-12-15).jsonl",
                             "Anna@pc (1).jsonl", "Anna@pc-DESKTOP-7Q2.jsonl"})
        folder.write(copy, anna);
    const ClassReport alone = ReadClassFolder(folder.path());
    ASSERT_EQ(alone.children.size(), 1u);
    EXPECT_EQ(alone.children[0].files, std::vector<std::string>{"Anna@pc.jsonl"});
    EXPECT_EQ(alone.problems.size(), 6u);
    EXPECT_EQ(alone.children[0].summary.SecondsPlayed(),
              SummariseJournal(ParseJournal(anna).records).SecondsPlayed());

    folder.write("Anna@pc-2.jsonl", Morning("Anna", kMonday + kDay, 2, {0}, "pc-2"));
    const ClassReport two = ReadClassFolder(folder.path());
    ASSERT_EQ(two.children.size(), 1u);
    EXPECT_EQ(two.children[0].files,
              (std::vector<std::string>{"Anna@pc-2.jsonl", "Anna@pc.jsonl"}));
}

// The player with no child added is named by account and machine: two
// accounts on one machine, and two machines, stay apart.
TEST(ClassReportFolder, PlayersWithNoChildAreNamedByAccountAndMachine) {
    TempDir folder;
    folder.write("player.ann@kitchen.jsonl", Morning("", kMonday, 1, {0}, "kitchen", "ann"));
    folder.write("player.ben@kitchen.jsonl", Morning("", kMonday, 1, {1}, "kitchen", "ben"));
    folder.write("player@hall.jsonl", Morning("", kMonday, 1, {0, 0}, "hall"));
    folder.write("player@attic.jsonl", Morning("", kMonday, 1, {0, 0, 0}, "attic"));
    const ClassReport report = ReadClassFolder(folder.path());
    std::vector<std::string> names;
    for (const ChildInClass &child : report.children)
        names.push_back(child.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ann@kitchen", "ben@kitchen", "player@attic",
                                               "player@hall"}));
}

// A puzzle kept open is still open, never "done after a miss"; the page
// says how many are open and how each kind of mate goes.
TEST(ClassReportFolder, KeptOpenPuzzlesAndKindsOfMateHaveTheirColumns) {
    TempDir folder;
    // Puzzles 1 and 2 at the first try, 3 kept open after three misses, 4
    // after one miss, 5 by Show Me.
    folder.write("Eve@pc.jsonl", Morning("Eve", kMonday, 1, {0, 0, 3, 1, -1}));
    const ClassReport report = ReadClassFolder(folder.path());
    EXPECT_THAT(ClassReportCsv(report), HasSubstr("\r\nEve,Zorbly.txt,1,2,1,1,1,"));
    const std::string html = ClassReportHtml(report, kMonday);
    EXPECT_THAT(html, HasSubstr("<th>Still open</th>"));
    // Done 4, first try 2, after a miss 1, Show Me 1, open 1.
    EXPECT_THAT(html, HasSubstr("<td>4</td><td>2</td><td>1</td><td>1</td><td>1</td>"));
    EXPECT_THAT(html, HasSubstr("queen: 2 of 3 at the first try, 1 open<br>rook: 0 of 1 at the "
                                "first try"));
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

    // A file name with a terminal's escapes is printed with them escaped.
    m_folder.write("\x1b[2J\x07@pc.jsonl", "not a journal\n");
    const testing::RunResult escaped = RunTool(
        {"report", m_folder.path(), "--html", out.file("class.html"), "--csv", out.file("c.csv")});
    EXPECT_THAT(escaped.err, HasSubstr("zorbly-book: \\x1b[2J\\x07@pc.jsonl: not a journal"));
    EXPECT_THAT(escaped.err + escaped.out, Not(HasSubstr("\x1b")));
    EXPECT_THAT(escaped.err + escaped.out, Not(HasSubstr("\x07")));

    EXPECT_EQ(RunTool({"report", m_folder.file("no-such-folder")}).status, 2);
    EXPECT_EQ(RunTool({"report"}).status, 2);
}

} // namespace
} // namespace zorbly
