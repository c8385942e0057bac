#include "journal/class_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

// The writing end of a pipe, opened once something reads from it: the copy
// that reads it is under way. -1 if nothing does within a long while.
int WriterOnceRead(const std::string &fifo) {
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < giveUp) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            return fd;
        std::this_thread::sleep_for(5ms);
    }
    return -1;
}

TEST_F(ClassFolderCopies, ACopyThatHangsHoldsNothingUp) {
    // A journal that cannot be read until someone writes to it stands for a
    // share that hangs: asking for copies returns at once all the same.
    fs::create_directories(m_class);
    const std::string hanging = (m_root / "hanging").string();
    ASSERT_EQ(::mkfifo(hanging.c_str(), 0600), 0);
    auto copier = std::make_unique<ClassFolderCopier>(m_class.string(), "Ada@pc.jsonl");
    copier->CopySoon(hanging);
    const int share = WriterOnceRead(hanging);
    ASSERT_GE(share, 0);
    // The copy hangs until this test writes: asking again returns (else
    // the test would hang here) and the copier is not idle.
    copier->CopySoon(m_journal); // waits for the hanging one
    copier->CopySoon(m_journal);
    EXPECT_FALSE(copier->WaitIdle(200ms));

    // The share answers: the hung copy ends, the newest request follows.
    const std::string answer = "{\"v\":1,\"from\":\"the share\"}\n";
    ASSERT_EQ(::write(share, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
    ::close(share);
    ASSERT_TRUE(copier->WaitIdle(30s));
    EXPECT_EQ(copier->CopiesMade(), 2);
    EXPECT_EQ(ReadBytes(m_class / "Ada@pc.jsonl"), ReadBytes(m_journal));

    // Ending the copier never waits for a copy that hangs: the copy is
    // under way and hangs until the pipe closes below.
    copier->CopySoon(hanging);
    const int again = WriterOnceRead(hanging);
    ASSERT_GE(again, 0);
    copier.reset();
    ::close(again); // let the thread go: it finishes the copy, of nothing
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    std::error_code ec;
    while (fs::file_size(m_class / "Ada@pc.jsonl", ec) != 0 &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(fs::file_size(m_class / "Ada@pc.jsonl", ec), 0u);
}

} // namespace
} // namespace zorbly
