#include "journal/class_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace zorbly {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> Names(const fs::path &folder) {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ClassFolderCopies : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("zorbly-class-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "child");
        m_journal = (m_root / "child" / "journal.jsonl").string();
        std::ofstream(m_journal, std::ios::binary) << "{\"v\":1}\n";
        m_class = m_root / "class";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    fs::path m_root;
    std::string m_journal;
    fs::path m_class;
};

TEST(ClassFolderName, NamesStayInsideTheFolderAndKeepTheirLetters) {
    struct Case {
        const char *child;
        const char *machine;
        const char *account;
        const char *name;
    };
    const Case cases[] = {
        {"Ada", "kitchen", "ben", "Ada@kitchen.jsonl"},
        {"Zoë", "Klassenzimmer-3", "ben", "Zoë@Klassenzimmer-3.jsonl"},
        {"../../etc/passwd", "pc", "ben", "_.._etc_passwd@pc.jsonl"},
        {"..", ".", "ben", "child@computer.jsonl"},
        {"a@b", "c:d\\e", "ben", "a_b@c_d_e.jsonl"},
        {"tab\there\n", "x", "ben", "tab_here_@x.jsonl"},
        {".hidden", "pc ", "ben", "hidden@pc.jsonl"},
        // The player with no child: by the account, so that two accounts on
        // one machine write two files.
        {"", "kitchen", "ben", "player.ben@kitchen.jsonl"},
        {"", "kitchen", "ann", "player.ann@kitchen.jsonl"},
        {"", "", "", "player.user@computer.jsonl"},
        {"", "pc", "../x", "player._x@pc.jsonl"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClassFolderFileName(c.child, c.machine, c.account), c.name) << c.child;
    EXPECT_EQ(ClassFolderFileName("", "pc"), ClassFolderFileName("", "pc", AccountName()));
    // A long name is cut between letters, never inside one.
    const std::string name =
        ClassFolderFileName(std::string(40, 'a') + std::string(20, 'e') + "ëëëëë", "pc");
    EXPECT_EQ(name, std::string(40, 'a') + std::string(20, 'e') + "ëë@pc.jsonl");
}

TEST_F(ClassFolderCopies, ACopyIsWholeAndLeavesNothingElseBehind) {
    fs::create_directories(m_class);
    std::string error;
    ASSERT_TRUE(CopyIntoFolder(m_journal, m_class.string(), "Ada@pc.jsonl", error)) << error;
    std::ofstream(m_journal, std::ios::app) << "{\"v\":1,\"more\":true}\n";
    ASSERT_TRUE(CopyIntoFolder(m_journal, m_class.string(), "Ada@pc.jsonl", error)) << error;
    EXPECT_EQ(ReadBytes(m_class / "Ada@pc.jsonl"), ReadBytes(m_journal));
    EXPECT_EQ(Names(m_class), std::vector<std::string>{"Ada@pc.jsonl"});
}

TEST_F(ClassFolderCopies, AProblemIsSaidOnceAndTheCopyKeepsBeingTried) {
    struct Case {
        const char *what;
        std::function<void()> make; // the problem
        std::function<void()> mend; // and its end
        const char *named;          // what the message names
    };
    const fs::path copy = m_class / "Ada@pc.jsonl";
    const Case cases[] = {
        {"no class folder", [] {}, [&] { fs::create_directories(m_class); }, "class"},
        {"a file for a class folder", [&] { std::ofstream(m_class) << "x"; },
         [&] {
             fs::remove(m_class);
             fs::create_directories(m_class);
         },
         "not a folder"},
        {"a folder where the child's file goes", [&] { fs::create_directories(copy / "sub"); },
         [&] { fs::remove_all(copy); }, "Ada@pc.jsonl"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_class);
        c.make();
        ClassFolderCopier copier(m_class.string(), "Ada@pc.jsonl");
        ::testing::internal::CaptureStderr();
        for (int i = 0; i < 3; ++i) {
            copier.CopySoon(m_journal);
            ASSERT_TRUE(copier.WaitIdle(30s));
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(copier.CopiesMade(), 0);
        // Said once on the standard error, and once to a grown-up's window.
        EXPECT_NE(said.find(c.named), std::string::npos) << said;
        EXPECT_EQ(said.find("zorbly-chess:"), said.rfind("zorbly-chess:")) << said;
        const std::string told = copier.ProblemToTell();
        EXPECT_NE(told.find(c.named), std::string::npos) << told;
        EXPECT_EQ(copier.ProblemToTell(), "");
        // Mended: the next puzzle's copy is made.
        c.mend();
        copier.CopySoon(m_journal);
        ASSERT_TRUE(copier.WaitIdle(30s));
        EXPECT_EQ(copier.CopiesMade(), 1);
        EXPECT_EQ(ReadBytes(copy), ReadBytes(m_journal));
        EXPECT_EQ(copier.ProblemToTell(), "");
    }
}

TEST_F(ClassFolderCopies, AFolderThatIsGoneIsCaughtUpWithWhenItComesBack) {
    ClassFolderCopier copier(m_class.string(), "Ada@pc.jsonl");
    copier.CopySoon(m_journal);
    ASSERT_TRUE(copier.WaitIdle(30s));
    EXPECT_EQ(copier.CopiesMade(), 0);
    EXPECT_NE(copier.LastError().find("class"), std::string::npos) << copier.LastError();

    fs::create_directories(m_class); // the share is mounted again
    std::ofstream(m_journal, std::ios::app) << "{\"v\":1,\"later\":true}\n";
    copier.CopySoon(m_journal);
    ASSERT_TRUE(copier.WaitIdle(30s));
    EXPECT_EQ(copier.CopiesMade(), 1);
    EXPECT_EQ(copier.LastError(), "");
    EXPECT_EQ(ReadBytes(m_class / "Ada@pc.jsonl"), ReadBytes(m_journal));
}

// Holds the class folder's copy as a slow share would: a copy waits for the
// file's lock until the holder lets go.
class HeldCopy {
public:
    explicit HeldCopy(const fs::path &copy) {
        std::ofstream(copy, std::ios::app).close();
        m_fd = ::open(copy.c_str(), O_RDWR | O_CLOEXEC);
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX) == 0;
    }
    ~HeldCopy() { release(); }
    bool held() const { return m_held; }
    void release() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    bool m_held = false;
};

TEST_F(ClassFolderCopies, ACopyThatHangsHoldsNothingUp) {
    // A copy that cannot finish until this test lets go stands for a share
    // that hangs: asking for copies returns at once all the same.
    fs::create_directories(m_class);
    auto share = std::make_unique<HeldCopy>(m_class / "Ada@pc.jsonl");
    ASSERT_TRUE(share->held());
    auto copier = std::make_unique<ClassFolderCopier>(m_class.string(), "Ada@pc.jsonl");
    copier->CopySoon(m_journal);
    // The copy hangs until this test lets go: asking again returns (else
    // the test would hang here) and the copier is not idle.
    EXPECT_FALSE(copier->WaitIdle(200ms));
    copier->CopySoon(m_journal); // waits for the hanging one
    copier->CopySoon(m_journal);
    EXPECT_FALSE(copier->WaitIdle(200ms));

    // The share answers: the hung copy ends, the newest request follows.
    share->release();
    ASSERT_TRUE(copier->WaitIdle(30s));
    EXPECT_EQ(copier->CopiesMade(), 2);
    EXPECT_EQ(ReadBytes(m_class / "Ada@pc.jsonl"), ReadBytes(m_journal));

    // Ending the copier never waits for a copy that hangs: the copy is
    // under way and hangs until the share lets go below.
    std::ofstream(m_journal, std::ios::app) << "{\"v\":1,\"last\":true}\n";
    share = std::make_unique<HeldCopy>(m_class / "Ada@pc.jsonl");
    ASSERT_TRUE(share->held());
    copier->CopySoon(m_journal);
    EXPECT_FALSE(copier->WaitIdle(200ms));
    copier.reset();
    share->release(); // let the thread go: it finishes the copy
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (ReadBytes(m_class / "Ada@pc.jsonl") != ReadBytes(m_journal) &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(ReadBytes(m_class / "Ada@pc.jsonl"), ReadBytes(m_journal));
}

} // namespace
} // namespace zorbly
