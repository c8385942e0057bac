// The book on a disk that will not take it back: a read-only file system, a
// folder that cannot be written while the book itself can, and a full disk.
// Directory permissions do not stop root, so the test makes real ones: this
// process moves into a mount namespace of its own (as root) and mounts small
// tmpfs file systems over the book's folder. Where that is not allowed, the
// tests are skipped and say why.
//
// In each case the child keeps playing: the first failed write is reported
// once, the book is left exactly as it was, and no temporary file is left
// behind.
#include "robust_game.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sched.h>
#include <sys/mount.h>

namespace zorbly::testing {
namespace {

const std::string kBoard = BoardText({{"e5", 'q'}, {"c6", 'c'}, {"e8", 'C'}});

// Empty when this process may mount, else the reason it may not.
const std::string &PrivateMountsUnavailable() {
    static const std::string reason = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
        // Mounts made here must not show up outside this process.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("making / private: ") + std::strerror(errno);
        return std::string();
    }();
    return reason;
}

class UnwritableDiskTest : public RobustGameTest {
protected:
    void SetUp() override {
        if (!PrivateMountsUnavailable().empty())
            GTEST_SKIP() << "needs root in a private mount namespace to mount file systems ("
                         << PrivateMountsUnavailable() << ")";
    }
    void TearDown() override {
        game.reset();
        for (auto it = m_mounts.rbegin(); it != m_mounts.rend(); ++it)
            ::umount2(it->c_str(), MNT_DETACH);
    }

    // A tmpfs of the given size over `at`.
    void mountTmpfs(const std::filesystem::path &at, const std::string &size) {
        const std::string options = "size=" + size + ",mode=0755";
        ASSERT_EQ(::mount("zorbly-test", at.c_str(), "tmpfs", 0, options.c_str()), 0)
            << std::strerror(errno);
        m_mounts.push_back(at.string());
    }
    void remountReadOnly(const std::filesystem::path &at) {
        ASSERT_EQ(::mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    }
    void bind(const std::filesystem::path &from, const std::filesystem::path &to) {
        ASSERT_EQ(::mount(from.c_str(), to.c_str(), nullptr, MS_BIND, nullptr), 0)
            << std::strerror(errno);
        m_mounts.push_back(to.string());
    }

    // A miss, a right answer, moving on and a reset: every kind of write.
    void playAndTryToWrite() {
        start();
        game->Activate();
        clickPiece("c6"); // a miss: "X" for puzzle 1
        clickPiece("c6");
        clickPiece("e5");  // right: the queen mates
        clickSquare(1, 1); // moves on, recording the result
        EXPECT_EQ(game->PuzzleIndex, 2);
        clickPiece("e5");
        clickSquare(1, 1);
        EXPECT_EQ(game->PuzzleIndex, 3);
        dialogs.queueAnswer(true);
        game->mnuReset_Click();
        EXPECT_EQ(game->PuzzleIndex, 1);
        EXPECT_EQ(game->ResetBusy, 0);
    }

    // The first message that names a failed write, and how often any such
    // message was shown.
    int writeMessages(std::string *first = nullptr) const {
        int count = 0;
        for (const std::string &text : dialogs.messages()) {
            if (text.find("Zorbly.txt") == std::string::npos)
                continue;
            if (first && count == 0)
                *first = text;
            ++count;
        }
        return count;
    }

    std::string bookText(int records) {
        std::vector<BookRecord> list;
        for (int i = 1; i <= records; ++i)
            list.push_back(Record(1 + (i - 1) / 10, (i - 1) % 10 + 1, kBoard, "5575 "));
        return FormatBook("100", list);
    }

private:
    std::vector<std::string> m_mounts;
};

TEST_F(UnwritableDiskTest, ReadOnlyFileSystemIsReportedOnceAndTheBookStays) {
    mountTmpfs(dir, "1m");
    const std::string book = bookText(5);
    writeRaw(book);
    remountReadOnly(dir);

    playAndTryToWrite();

    std::string message;
    EXPECT_EQ(writeMessages(&message), 1);
    EXPECT_NE(message.find("Read-only file system"), std::string::npos) << message;
    EXPECT_EQ(readFile(), book);
    EXPECT_TRUE(strayFiles().empty());
}

TEST_F(UnwritableDiskTest, ReadOnlyFolderWithAWritableBook) {
    // The folder is a read-only file system; the book is a writable file
    // from elsewhere, bound over its name. A book in the written form takes
    // its marks in place, one byte each, which needs no new file. A book in
    // another form needs a whole rewrite, and that needs a new file (or a
    // backup copy) in the folder: it is refused, and the book is not
    // rewritten in place without a backup, where a write cut short could
    // lose the puzzles.
    for (const bool written : {true, false}) {
        SCOPED_TRACE(written ? "written form" : "LF line ends");
        const std::filesystem::path elsewhere = dir.string() + "-elsewhere";
        std::filesystem::create_directories(elsewhere);
        std::string book = bookText(5);
        if (!written)
            for (std::size_t at; (at = book.find("\r\n")) != std::string::npos;)
                book.replace(at, 2, "\n");
        { std::ofstream(elsewhere / "Zorbly.txt", std::ios::binary) << book; }
        mountTmpfs(dir, "1m");
        std::ofstream(dir / "Zorbly.txt").close();
        remountReadOnly(dir);
        bind(elsewhere / "Zorbly.txt", dir / "Zorbly.txt");
        dialogs = RecordingDialogs();

        playAndTryToWrite();

        EXPECT_EQ(PuzzleContent(readFile()), PuzzleContent(book));
        if (written) {
            EXPECT_EQ(writeMessages(), 0);
            clickPiece("c6"); // after the reset: a miss, saved
            EXPECT_EQ(fileMarks().substr(0, 2), "Xx");
        } else {
            EXPECT_EQ(writeMessages(), 1);
            EXPECT_EQ(readFile(), book);
        }
        EXPECT_TRUE(strayFiles().empty());
        TearDown();
        std::filesystem::remove_all(elsewhere);
    }
}

TEST_F(UnwritableDiskTest, FullDiskIsReportedOnceAndTheBookStays) {
    // 48 KiB hold the 32 KB book once, not a second copy beside it. The book
    // has LF line ends, so its first save is a whole rewrite.
    mountTmpfs(dir, "48k");
    std::string book = bookText(50);
    for (std::size_t at; (at = book.find("\r\n")) != std::string::npos;)
        book.replace(at, 2, "\n");
    ASSERT_GT(book.size(), 24u * 1024);
    writeRaw(book);
    ASSERT_EQ(readFile(), book);

    playAndTryToWrite();

    std::string message;
    EXPECT_EQ(writeMessages(&message), 1);
    EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
    EXPECT_EQ(readFile(), book);
    EXPECT_TRUE(strayFiles().empty()) << strayFiles().front();

    // Room again: the next mark is written, the book whole.
    ASSERT_EQ(::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT, "size=1m"), 0)
        << std::strerror(errno);
    clickPiece("c6");
    EXPECT_EQ(fileMarks().substr(0, 1), "X");
    EXPECT_EQ(PuzzleContent(readFile()), PuzzleContent(book));
}

TEST_F(UnwritableDiskTest, ABookInTheWrittenFormTakesMarksOnAFullDisk) {
    // Marks are single bytes changed in place: no room is needed.
    mountTmpfs(dir, "48k");
    const std::string book = bookText(50);
    writeRaw(book);
    std::string filler(48 * 1024, '#');
    { std::ofstream(dir / "filler", std::ios::binary) << filler; }

    start();
    game->Activate();
    clickPiece("c6");
    EXPECT_EQ(fileMarks().substr(0, 1), "X");
    EXPECT_EQ(writeMessages(), 0);
    EXPECT_EQ(PuzzleContent(readFile()), PuzzleContent(book));
    std::filesystem::remove(dir / "filler");
}

} // namespace
} // namespace zorbly::testing
