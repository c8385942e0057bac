/*
 * Checks that journal records survive the trip to a line of JSON and back, and that the file of
 * those lines outlives torn writes, kills and failed appends. The JournalLine tests format and
 * parse single lines in memory, and the Journal test does the same for a text of several lines.
 * The JournalFile tests append through a JournalWriter and look at the result as raw bytes or
 * through ReadJournal. Click, Finished and SessionStart build the sample records, which serve both
 * as input and as the value expected back, so changing a field there shifts several tests at once.
 */
#include "journal/journal.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zorbly {
namespace {

namespace fs = std::filesystem;

// 2026-12-15 14:20:03.125 UTC
constexpr std::int64_t kAfternoon = 1797344403125;

// Both variants share one time and one puzzle and differ only in right, so a test that mixes them
// up fails on that field alone.
JournalRecord Click(bool right) {
    JournalRecord record;
    record.timeMs = kAfternoon;
    record.event = JournalEvent::Click;
    record.file = "Zorbly.txt";
    record.book = 2;
    record.puzzle = 3;
    record.square = "d8";
    record.right = right;
    record.piece = "Q";
    return record;
}

// Stamped 61.5 s after the click, at 14:21:04.625. The fields percent, grade and kind keep their
// defaults, so this record also covers a finish without grade figures.
JournalRecord Finished() {
    JournalRecord record;
    record.timeMs = kAfternoon + 61'500;
    record.event = JournalEvent::Finished;
    record.file = "Zorbly.txt";
    record.book = 2;
    record.puzzle = 3;
    record.mark = " ";
    record.tries = 3;
    record.misses = 2;
    record.showedMe = true;
    record.seconds = 12.75;
    return record;
}

JournalRecord SessionStart(std::string player) {
    JournalRecord record;
    record.timeMs = kAfternoon - 5000;
    record.event = JournalEvent::SessionStart;
    record.player = std::move(player);
    record.machine = "kitchen";
    return record;
}

// Gives each test an empty folder and a journal path in it. The journal itself is not created, so
// a test starts with no file unless it calls Write.
class JournalFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        // Ids are reused, so leftovers under the same name are removed first.
        m_folder = fs::temp_directory_path() / ("zorbly-journal-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_path = (m_folder / "journal.jsonl").string();
    }
    void TearDown() override {
        std::error_code ec;
        // Access is given back before the removal, since a folder without it could not be emptied.
        // The error_code overloads keep a failed cleanup from throwing.
        fs::permissions(m_folder, fs::perms::owner_all, ec);
        fs::remove_all(m_folder, ec);
    }
    std::string Bytes() const {
        // Binary mode, so that line ends are compared byte for byte.
        std::ifstream in(m_path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // Replaces the whole content. The temporary stream closes at the end of the statement, so the
    // bytes are in the file before the next step opens it.
    void Write(const std::string &bytes) const { std::ofstream(m_path, std::ios::binary) << bytes; }

    fs::path m_folder;
    std::string m_path;
};

TEST(JournalLine, AClickIsOneJsonObjectOnOneLine) {
    EXPECT_EQ(
        FormatJournalLine(Click(false)),
        "{\"v\":1,\"t\":\"2026-12-15T14:20:03.125Z\",\"ev\":\"click\",\"file\":\"Zorbly.txt\","
        "\"book\":2,\"puzzle\":3,\"square\":\"d8\",\"right\":false,\"piece\":\"Q\"}\n");
}

TEST(JournalLine, EveryEventReadsBackAsItWasWritten) {
    JournalRecord shown = Click(true);
    shown.event = JournalEvent::Shown;
    shown.square.clear();
    shown.right = false;
    shown.piece.clear();
    JournalRecord showMe = shown;
    showMe.event = JournalEvent::ShowMe;
    JournalRecord reset = shown;
    reset.event = JournalEvent::Reset;
    // Zero is a value of its own in a reset, so it has to come back as 0 and not count as a
    // missing field.
    reset.book = 0;
    reset.puzzle = 0;
    JournalRecord end;
    end.event = JournalEvent::SessionEnd;
    // The epoch itself: a time of 0 must be written and read like any other.
    end.timeMs = 0;
    // A name with letters from elsewhere, a quotation mark and a tab.
    const JournalRecord named = SessionStart("Zoë \"Z\"\t\xE5\xA4\xA7");
    // The player with no child, told by the account; a finish with what the
    // grade compared and the kind of mate.
    JournalRecord account = SessionStart("");
    account.account = "ben";
    JournalRecord graded = Finished();
    graded.percent = 33;
    graded.grade = 50;
    graded.kind = "knight/bishop";
    for (const JournalRecord &record : {Click(true), Click(false), Finished(), shown, showMe, reset,
                                        end, named, account, graded}) {
        std::string line = FormatJournalLine(record);
        ASSERT_EQ(line.back(), '\n');
        // The line end belongs to the formatted line but not to what ParseJournalLine is given.
        // With it gone, any line break still found would split the record in two.
        line.pop_back();
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        const ParsedJournalLine parsed = ParseJournalLine(line);
        ASSERT_TRUE(parsed.record) << line;
        EXPECT_EQ(*parsed.record, record) << line;
    }
}

TEST(JournalLine, TimesAreUtcWithMilliseconds) {
    EXPECT_EQ(FormatUtcTime(0), "1970-01-01T00:00:00.000Z");
    // 951868800000 is 2000-03-01 00:00 UTC, so one millisecond less is the last one of a leap day.
    EXPECT_EQ(FormatUtcTime(951868800000 - 1), "2000-02-29T23:59:59.999Z");
    EXPECT_EQ(ParseUtcTime("2000-02-29T23:59:59.999Z"), 951868800000 - 1);
    // The fraction may be left out and then reads as .000, hence the 125 ms taken off.
    EXPECT_EQ(ParseUtcTime("2026-12-15T14:20:03Z"), kAfternoon - 125);
    // Refused are an empty text, a date alone, a day the month lacks, hour 24, a missing Z, a
    // space for the T and a fraction of one digit.
    for (const char *wrong :
         {"", "2026-12-15", "2026-02-30T00:00:00Z", "2026-12-15T24:00:00Z",
          "2026-12-15T14:20:03.125", "2026-12-15 14:20:03Z", "2026-12-15T14:20:03.1Z"})
        EXPECT_FALSE(ParseUtcTime(wrong)) << wrong;
}

TEST(JournalLine, LinesThatCannotBeUsedSayWhy) {
    struct Case {
        std::string line;
        JournalLineFault fault;
    };
    const std::string time = "\"t\":\"2026-12-15T14:20:03.125Z\"";
    // Some cases also fix which fault wins. The "dance" line has no file or puzzle either, yet the
    // unknown event is what gets reported. A number in quotes or with a fraction counts as a
    // missing field, not as bad JSON.
    const Case cases[] = {
        {"not json", JournalLineFault::NotJson},
        {"{\"v\":1," + time + ",\"ev\":\"shown\",\"file\":\"Zorbly.txt\",\"book\":2,\"puzzle\":3",
         JournalLineFault::NotJson}, // cut short
        {"{\"v\":1," + time + ",\"ev\":\"shown\"} trailing", JournalLineFault::NotJson},
        {"[1,2]", JournalLineFault::NotJson},
        {"{\"v\":1," + time + ",\"ev\":\"shown\",\"file\":\"a\\x\"}", JournalLineFault::NotJson},
        {"{\"v\":2," + time + ",\"ev\":\"shown\",\"file\":\"Zorbly.txt\",\"book\":2,\"puzzle\":3}",
         JournalLineFault::NewerVersion},
        {"{" + time + ",\"ev\":\"shown\",\"file\":\"Zorbly.txt\",\"book\":2,\"puzzle\":3}",
         JournalLineFault::MissingFields},
        {"{\"v\":1," + time +
             ",\"ev\":\"shown\",\"file\":\"Zorbly.txt\",\"book\":\"2\",\"puzzle\":3}",
         JournalLineFault::MissingFields},
        {"{\"v\":1," + time +
             ",\"ev\":\"shown\",\"file\":\"Zorbly.txt\",\"book\":2.5,\"puzzle\":3}",
         JournalLineFault::MissingFields},
        {"{\"v\":1,\"t\":\"yesterday\",\"ev\":\"shown\",\"file\":\"Zorbly.txt\",\"book\":2,"
         "\"puzzle\":3}",
         JournalLineFault::MissingFields},
        {"{\"v\":1," + time + ",\"ev\":\"click\",\"file\":\"Zorbly.txt\",\"book\":2,\"puzzle\":3}",
         JournalLineFault::MissingFields},
        {"{\"v\":1," + time + ",\"ev\":\"dance\"}", JournalLineFault::UnknownEvent},
    };
    for (const Case &c : cases) {
        const ParsedJournalLine parsed = ParseJournalLine(c.line);
        EXPECT_FALSE(parsed.record) << c.line;
        EXPECT_EQ(parsed.fault, c.fault) << c.line;
    }
}

// Keys may come in any order with blanks around them, and an unknown key is skipped whole, even
// when its value is nested or holds a surrogate pair.
TEST(JournalLine, FieldsAddedLaterAreReadPast) {
    const ParsedJournalLine parsed = ParseJournalLine(
        " { \"ev\" : \"show_me\", \"colour\":{\"a\":[1,{\"b\":null}]}, \"v\":1, "
        "\"t\":\"2026-12-15T14:20:03.125Z\",\"file\":\"Zorbly.txt\",\"book\":1,\"puzzle\":10,"
        "\"hint\":\"\\u00e9\\ud83e\\uddc0\"} ");
    ASSERT_TRUE(parsed.record);
    EXPECT_EQ(parsed.record->event, JournalEvent::ShowMe);
    EXPECT_EQ(parsed.record->puzzle, 10);
    // Nesting deeper than any journal writes is refused, not followed.
    EXPECT_EQ(ParseJournalLine("{\"x\":" + std::string(10000, '[') + "}").fault,
              JournalLineFault::NotJson);
}

TEST(JournalLine, AFinishFromAnOlderProgramHasNoGradeFigures) {
    const ParsedJournalLine parsed = ParseJournalLine(
        R"({"v":1,"t":"2026-12-15T14:20:03.125Z","ev":"finished","file":"Zorbly.txt","book":1,)"
        R"("puzzle":2,"mark":"X","tries":3,"misses":2,"show_me":false,"seconds":9})");
    ASSERT_TRUE(parsed.record);
    // -1 stands for "not recorded", which keeps it apart from a real 0 percent. Formatting leaves
    // the field out again instead of writing -1.
    EXPECT_EQ(parsed.record->percent, -1);
    EXPECT_EQ(parsed.record->grade, -1);
    EXPECT_EQ(parsed.record->kind, "");
    EXPECT_EQ(FormatJournalLine(*parsed.record).find("percent"), std::string::npos);
}

TEST(Journal, BadLinesAreCountedAndSkippedAndTheGoodOnesKept) {
    const std::string good = FormatJournalLine(Click(true));
    // Six pieces: two good lines, garbage, an empty line, a version 7 line ending in \r\n, and 40
    // bytes without a line end. The empty line is counted nowhere, so skipped() is 1 + 1 + 1 = 3.
    // The version 7 line lacks its click fields but still counts as newer, because the version is
    // judged first.
    const std::string text = good + "garbage\n" + "\n" +
                             "{\"v\":7,\"t\":\"2026-12-15T14:20:03Z\",\"ev\":\"click\"}\r\n" +
                             FormatJournalLine(Finished()) + good.substr(0, 40);
    const JournalContents contents = ParseJournal(text);
    ASSERT_EQ(contents.records.size(), 2u);
    EXPECT_EQ(contents.records[0], Click(true));
    EXPECT_EQ(contents.records[1], Finished());
    EXPECT_EQ(contents.notJson, 1);
    EXPECT_EQ(contents.newerVersion, 1);
    EXPECT_EQ(contents.cutShort, 1);
    EXPECT_EQ(contents.skipped(), 3);
    // A whole last line that only lacks its line end is still read.
    std::string whole = good;
    whole.pop_back();
    EXPECT_EQ(ParseJournal(whole).records.size(), 1u);
}

TEST_F(JournalFile, AppendsGoToTheEndAndMakeTheFileWhenMissing) {
    // Writing and then removing makes certain that the first append has to create the file.
    Write("");
    fs::remove(m_path);
    {
        JournalWriter writer(m_path);
        EXPECT_TRUE(writer.Append(SessionStart("Ada")));
        EXPECT_TRUE(writer.Append(Click(false)));
    }
    // A second writer on the same path must add to what is there; one that emptied the file on
    // opening would lose the first two lines.
    JournalWriter again(m_path);
    EXPECT_TRUE(again.Append(Finished()));
    EXPECT_EQ(Bytes(), FormatJournalLine(SessionStart("Ada")) + FormatJournalLine(Click(false)) +
                           FormatJournalLine(Finished()));
}

TEST_F(JournalFile, ALineCutShortByAKillLosesOnlyItself) {
    const std::string first = FormatJournalLine(Click(false));
    // 30 bytes of a line with no line end, as a kill in the middle of a write leaves it.
    const std::string torn = FormatJournalLine(Click(true)).substr(0, 30);
    Write(first + torn);
    JournalWriter writer(m_path);
    ASSERT_TRUE(writer.Append(Finished()));
    // The writer ends the torn line before adding its own. Without that "\n" the new record would
    // be glued to the fragment and both would be lost.
    EXPECT_EQ(Bytes(), first + torn + "\n" + FormatJournalLine(Finished()));
    const JournalContents contents = ReadJournal(m_path);
    ASSERT_EQ(contents.records.size(), 2u);
    EXPECT_EQ(contents.records[1], Finished());
    // The fragment now has a line end, so it counts as notJson and no longer as cutShort.
    EXPECT_EQ(contents.notJson, 1);
}

TEST_F(JournalFile, EveryLineWrittenBeforeAKillIsThere) {
    // The child writes lines as fast as it can and is killed at some moment;
    // every line it finished is whole in the file, nothing after it is.
    int ready[2];
    // The pipe lets the parent wait until the child has really written something; killing it right
    // after the fork could leave an empty file.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        JournalWriter writer(m_path);
        JournalRecord record = Click(false);
        for (int i = 0;; ++i) {
            record.puzzle = i % 10 + 1;
            // The time doubles as a serial number, so a lost, repeated or reordered line shows up
            // in the loop at the end.
            record.timeMs = kAfternoon + i;
            // The child leaves by _exit, which skips the exit handlers and buffered output it
            // inherited from the test program.
            if (!writer.Append(record))
                ::_exit(1);
            if (i == 100)
                (void)!::write(ready[1], "r", 1);
        }
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    // SIGKILL gives the child no chance to flush or clean up. Waiting for it means that nothing
    // writes to the file any more when it is read.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    const JournalContents contents = ReadJournal(m_path);
    ASSERT_GT(contents.records.size(), 100u);
    // The only line allowed to be unusable is a tail the kill cut off; any other fault would mean
    // damage inside the file.
    EXPECT_EQ(contents.skipped(), contents.cutShort);
    EXPECT_LE(contents.cutShort, 1);
    for (std::size_t i = 0; i < contents.records.size(); ++i)
        ASSERT_EQ(contents.records[i].timeMs, kAfternoon + static_cast<std::int64_t>(i));
}

TEST_F(JournalFile, AJournalThatCannotBeWrittenFailsUntilItCanBe) {
    // Something else stands where the journal goes (a folder made by hand, a
    // share not mounted yet): appends fail, and work once it is gone.
    fs::create_directories(m_path);
    // The same writer is used throughout, so a failed append must not keep it from trying the path
    // again.
    JournalWriter writer(m_path);
    EXPECT_FALSE(writer.Append(Click(true)));
    EXPECT_FALSE(writer.Append(Click(true)));
    fs::remove(m_path);
    EXPECT_TRUE(writer.Append(Click(false)));
    const JournalContents contents = ReadJournal(m_path);
    // Only the append that succeeded is in the file: records refused earlier are not kept back and
    // written later.
    ASSERT_EQ(contents.records.size(), 1u);
    EXPECT_EQ(contents.records[0], Click(false));
}

TEST_F(JournalFile, AFullDiskIsAFailedAppendAndNothingWorse) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // This device can be opened, but writes to it fail for lack of space, so the failure has to be
    // noticed at the write and not at the opening.
    JournalWriter full("/dev/full");
    EXPECT_FALSE(full.Append(Click(true)));
}

} // namespace
} // namespace zorbly
