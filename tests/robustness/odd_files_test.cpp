// Every file the programs open by name, with something odd under its name:
// a FIFO, a folder, a symbolic link to a user's own file, a link to
// /dev/zero, a file over the size the program reads. Each is refused with a
// message (where the program has one for it), nothing blocks, and the odd
// thing and the user's file are left exactly as they were. A hang here ends
// in the test's time-out.
#include "children/level_choice.h"
#include "children/roster.h"
#include "files/safe_file.h"
#include "journal/class_folder.h"
#include "journal/journal.h"
#include "review/review_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorbly {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path &path) {
    // A file that cannot be opened gives an empty string, just as an empty file does, so a
    // comparison with expected text fails instead of throwing.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const fs::path &path, const std::string &bytes) {
    // The stream is a temporary, closed at the end of this statement, so the bytes can be read
    // back by the next one.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A new kind also needs a name in OddName, a case in Plant and a place in the list the first test
// loops over.
enum class Odd { Fifo, Folder, LinkToUsersFile, LinkToDevZero, OverSize };

const char *OddName(Odd odd) {
    switch (odd) {
    case Odd::Fifo:
        return "a FIFO";
    case Odd::Folder:
        return "a folder";
    case Odd::LinkToUsersFile:
        return "a link to a user's file";
    case Odd::LinkToDevZero:
        return "a link to /dev/zero";
    case Odd::OverSize:
        return "a file over the size limit";
    }
    return "";
}

// What an operation came to: done, and the message it gave when it was not.
struct Outcome {
    bool done = false;
    std::string message;
};

// The time is fixed, so two calls give the same bytes. The second test relies on this when it
// compares the class copy with a fresh call.
std::string SessionLine() {
    JournalRecord record;
    record.event = JournalEvent::SessionStart;
    record.timeMs = 1'800'000'000'000;
    record.player = "Ada";
    record.machine = "pc";
    return FormatJournalLine(record);
}

// Gives each test a new folder tree with a good journal and a user's file in it. Plant notes what
// it made and ExpectLeftAlone compares with that note, so only the last thing planted can be
// checked.
class OddFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes running side by side out of each other's
        // folders. Leftovers under the same number are removed first, because a link or FIFO
        // cannot be made where something already exists.
        m_root = fs::temp_directory_path() / ("zorbly-odd-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "child");
        fs::create_directories(m_root / "class");
        fs::create_directories(m_root / "data" / "children");
        WriteBytes(m_root / "users-own.txt", "a user's own file\n");
        WriteBytes(m_root / "journal.jsonl", SessionLine());
    }
    void TearDown() override {
        // With an error code, a failed clean-up does not throw out of the tear-down.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    // Puts odd at path; limit is the size the program reads at most there.
    void Plant(const fs::path &path, Odd odd, std::uintmax_t limit) {
        switch (odd) {
        case Odd::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Odd::Folder:
            fs::create_directory(path);
            break;
        case Odd::LinkToUsersFile:
            fs::create_symlink(m_root / "users-own.txt", path);
            break;
        case Odd::LinkToDevZero:
            fs::create_symlink("/dev/zero", path);
            break;
        case Odd::OverSize:
            WriteBytes(path, "");
            // One byte over is enough: a limit of 64 gives a file of 65 bytes. Growing an empty
            // file fills it with zeros without writing them out here, which matters at the page's
            // 256 MiB.
            fs::resize_file(path, limit + 1);
            break;
        }
        // symlink_status looks at the link itself. Following it would report the user's regular
        // file, and a link replaced by a regular file would go unnoticed.
        m_planted = fs::symlink_status(path).type();
        // Zero means that there is no size to check; the other kinds are compared by type alone.
        m_plantedSize = odd == Odd::OverSize ? limit + 1 : 0;
    }

    // The odd thing is still what it was, and the user's file untouched.
    void ExpectLeftAlone(const fs::path &path, const std::string &what) {
        EXPECT_EQ(fs::symlink_status(path).type(), m_planted) << what;
        if (m_plantedSize > 0) {
            EXPECT_EQ(fs::file_size(path), m_plantedSize) << what;
            std::ifstream in(path, std::ios::binary);
            // Filled with ones, so that a file cut to fewer than 64 bytes leaves some of them
            // behind and fails the comparison with zeros.
            std::string start(64, '\1');
            in.read(start.data(), 64);
            EXPECT_EQ(start, std::string(64, '\0')) << what;
        }
        EXPECT_EQ(ReadBytes(m_root / "users-own.txt"), "a user's own file\n") << what;
    }

    // zorbly-book report with its page at html; its exit status and what it
    // said on the standard error.
    Outcome RunReport(const fs::path &html) {
        // The shell empties this file at each run, so the message belongs to this run alone. The
        // single quotes let the paths hold blanks, but a path must not hold a single quote itself.
        const fs::path said = m_root / "said.txt";
        const std::string command = std::string("'") + ZORBLY_BOOK_TOOL + "' report '" +
                                    (m_root / "class").string() + "' --html '" + html.string() +
                                    "' --csv '" + (m_root / "out.csv").string() +
                                    "' >/dev/null 2>'" + said.string() + "'";
        const int status = std::system(command.c_str());
        return {status == 0, ReadBytes(said)};
    }

    fs::path m_root;
    fs::file_type m_planted = fs::file_type::none;
    std::uintmax_t m_plantedSize = 0;
};

// Ten uses times five kinds make fifty cases. Each plants the odd thing, runs one use, checks the
// refusal and clears the path again.
TEST_F(OddFiles, EveryFileOpenedByNameRefusesWhatIsNoRegularFileOfItsOwn) {
    // A good journal gives the report something to work on, so that the page is what it has to
    // refuse.
    WriteBytes(m_root / "class" / "Ben@pc.jsonl", SessionLine());
    const QString child = QString::fromStdString((m_root / "child").string());
    const QString data = QString::fromStdString((m_root / "data").string());

    struct File {
        const char *what;
        fs::path path;
        std::uintmax_t limit;
        // Builds its objects anew at each call, so nothing is carried from one kind to the next.
        // The lambdas hold references to this test's locals and must not outlive it.
        std::function<Outcome()> use;
        bool overSizeIsFine = false; // appending needs no limit
    };
    const std::vector<File> files = {
        {"reading journal.jsonl", m_root / "child" / "journal.jsonl", kLargestJournalBytes,
         [&] {
             const JournalContents read =
                 ReadJournal((m_root / "child" / "journal.jsonl").string());
             return Outcome{read.opened, read.problem};
         }},
        {"appending to journal.jsonl", m_root / "child" / "journal.jsonl", kLargestJournalBytes,
         [&] {
             JournalWriter writer((m_root / "child" / "journal.jsonl").string());
             JournalRecord record;
             record.event = JournalEvent::SessionEnd;
             // Append gives only success or failure, so a fixed text stands here to meet the check
             // that a refusal has a message. The two level.txt entries do the same.
             return Outcome{writer.Append(record), "(the journal loses the line, silently)"};
         },
         true},
        {"reading level.txt", m_root / "child" / "level.txt", 64,
         [&] {
             // Level 0 means that none was read, and counts as refused.
             return Outcome{ReadChildLevel(child) != 0, "(reads as no level chosen)"};
         }},
        {"writing level.txt", m_root / "child" / "level.txt", 64,
         [&] {
             return Outcome{WriteChildLevel(child, 3), "(the corner says it)"};
         }},
        {"reading review.txt", m_root / "child" / "review.txt", kLargestReviewBytes,
         [&] {
             ReviewFile review((m_root / "child").string());
             return Outcome{review.Load(DayOfDate(2026, 12, 18)), review.problem()};
         }},
        {"writing review.txt", m_root / "child" / "review.txt", kLargestReviewBytes,
         [&] {
             ReviewFile review((m_root / "child").string());
             review.plan().Record(ReviewKey::Level(1, 1, 1), ReviewResult::NeedsAgain, 20000);
             // Nothing is loaded beforehand, so the refusal has to come from Save itself.
             return Outcome{review.Save(), review.problem()};
         }},
        {"reading roster.txt", m_root / "data" / "children" / "roster.txt", kLargestRosterBytes,
         [&] {
             Roster roster(data);
             const bool loaded = roster.load();
             // Adding is tried only after a successful load. A refusal at either step counts, and
             // the roster's own problem text is the message.
             return Outcome{loaded && roster.add("Carl", "cat", data + "/none").ok(),
                            roster.problem().toStdString()};
         }},
        {"the class copy", m_root / "class" / "Ada@pc.jsonl", kLargestJournalBytes,
         [&] {
             std::string error;
             // The source is the good journal from SetUp, so only the odd thing at the destination
             // can stop the copy. The next entry turns this round: odd source, free destination.
             const bool made = CopyIntoFolder((m_root / "journal.jsonl").string(),
                                              (m_root / "class").string(), "Ada@pc.jsonl", error);
             return Outcome{made, error};
         }},
        {"the journal the class copy reads", m_root / "child" / "journal.jsonl",
         kLargestJournalBytes,
         [&] {
             std::string error;
             const bool made = CopyIntoFolder((m_root / "child" / "journal.jsonl").string(),
                                              (m_root / "class").string(), "Ada@pc.jsonl", error);
             return Outcome{made, error};
         }},
        {"the tool's page", m_root / "class.html", 256u * 1024 * 1024,
         [&] { return RunReport(m_root / "class.html"); }},
    };
    for (const Odd odd :
         {Odd::Fifo, Odd::Folder, Odd::LinkToUsersFile, Odd::LinkToDevZero, Odd::OverSize}) {
        for (const File &file : files) {
            const std::string what = std::string(file.what) + " with " + OddName(odd);
            SCOPED_TRACE(what);
            Plant(file.path, odd, file.limit);
            const Outcome outcome = file.use();
            // A successful append changes the file, so ExpectLeftAlone would fail on its size and
            // is left out for this case.
            if (odd == Odd::OverSize && file.overSizeIsFine) {
                EXPECT_TRUE(outcome.done);
            } else {
                EXPECT_FALSE(outcome.done);
                EXPECT_FALSE(outcome.message.empty());
                ExpectLeftAlone(file.path, what);
            }
            std::error_code ec;
            // Several entries share a path, such as the three that use the child's journal.jsonl,
            // so it must be free before the next Plant. For a link this removes the link and not
            // its target.
            fs::remove_all(file.path, ec);
        }
    }
}

TEST_F(OddFiles, TemporaryFilesNeverFollowAPlantedLink) {
    // Links at every name a temporary file was ever given here, pointing at
    // the user's file: the copy and the page are made, the user's file is
    // untouched, and every link is still there.
    const std::string pid = std::to_string(::getpid());
    const std::vector<fs::path> planted = {
        m_root / "class" / (".Ada@pc.jsonl.part-" + pid),
        m_root / "class" / ".Ada@pc.jsonl.tmp.1",
        m_root / "class.html.part",
        m_root / ".class.html.tmp.1",
    };
    for (const fs::path &link : planted)
        fs::create_symlink(m_root / "users-own.txt", link);
    std::string error;
    // The copy comes first, and the report then finds it as a journal in the class folder.
    EXPECT_TRUE(CopyIntoFolder((m_root / "journal.jsonl").string(), (m_root / "class").string(),
                               "Ada@pc.jsonl", error))
        << error;
    EXPECT_EQ(ReadBytes(m_root / "class" / "Ada@pc.jsonl"), SessionLine());
    EXPECT_TRUE(RunReport(m_root / "class.html").done);
    // The exit status alone would not show that a page was written.
    EXPECT_NE(ReadBytes(m_root / "class.html").find("<html"), std::string::npos);
    EXPECT_EQ(ReadBytes(m_root / "users-own.txt"), "a user's own file\n");
    for (const fs::path &link : planted)
        EXPECT_TRUE(fs::is_symlink(link)) << link;

    // The names themselves are new each time and made only where nothing is.
    std::string first, second;
    // The first file still exists when the second is asked for with the same stem, so the second
    // must get another name. The results are open descriptors, negative on failure, and are closed
    // below; TearDown removes the files.
    const int a = MakeTemporaryFile((m_root / "class").string(), "x", first);
    const int b = MakeTemporaryFile((m_root / "class").string(), "x", second);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(first, second);
    ::close(a);
    ::close(b);
}

} // namespace
} // namespace zorbly
