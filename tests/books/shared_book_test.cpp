// A book shared with others: another copy of the program, the book tool, other
// users in a class folder. A save changes only the marks it means, in the file
// as it is now, and leaves the file what it is.
#include "books/puzzle_book.h"
#include "play/window_profile.h"

#include "book_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace zorbly {
namespace {

using namespace zorbly::testing;

// A book of `count` puzzles of book 1, every mark "x", as the program writes it.
std::string WrittenBook(int count, int first = 1) {
    std::vector<std::string> lines;
    for (int p = first; p < first + count; ++p)
        lines.push_back(RecordLine("1", std::to_string(p), "x", kWrittenLineChars,
                                   std::to_string(p) + "254 7675 "));
    return BookText("80", lines);
}

// The mark of puzzle p of book 1 in a file, or '?' when there is no such record.
char MarkOf(const std::string &content, int p) {
    for (const BookRecord &r : ParseBookText(content, "Zorbly.txt").records)
        if (Val(r.BookId) == 1 && Val(r.PuzzleId) == p)
            return r.Mark[0];
    return '?';
}

PuzzleBook Copy(const TempFolder &dir) {
    PuzzleBook book(WindowProfile::Play().book);
    book.folder = dir.str();
    book.LoadScores();
    return book;
}

// Two copies of the program on one book, each with what it read at its load:
// neither puts back a mark the other has changed since.
TEST(SharedBook, TwoCopiesKeepEachOthersMarks) {
    TempFolder dir;
    const fs::path file = dir.path() / "Zorbly.txt";
    for (const bool written : {true, false}) {
        SCOPED_TRACE(written ? "written form" : "LF line ends (rewritten whole first)");
        std::string start = WrittenBook(5);
        if (!written)
            for (std::size_t at; (at = start.find("\r\n")) != std::string::npos;)
                start.replace(at, 2, "\n");
        WriteAll(file, start);
        PuzzleBook a = Copy(dir);
        PuzzleBook b = Copy(dir);
        ASSERT_TRUE(a.SaveScoreToFile(" ", 1, 1).ok);
        ASSERT_TRUE(a.SaveScoreToFile(" ", 1, 2).ok);
        ASSERT_TRUE(b.SaveScoreToFile("X", 1, 1).ok); // B still holds 1 and 2 as "x"
        ASSERT_TRUE(a.SaveScoreToFile(" ", 1, 3).ok); // A still holds 1 as " "
        ASSERT_TRUE(b.SaveScoreToFile("X", 1, 4).ok);
        const std::string now = ReadAll(file);
        EXPECT_EQ(std::string({MarkOf(now, 1), MarkOf(now, 2), MarkOf(now, 3), MarkOf(now, 4),
                               MarkOf(now, 5)}),
                  "X  Xx");
        EXPECT_TRUE(InWrittenForm(now));
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"Zorbly.txt"});
    }
}

// Puzzles added by the book tool while the program plays stay through its
// later marks and its reset; a puzzle changed or taken away is not marked.
TEST(SharedBook, PuzzlesAddedOrChangedMeanwhileAreKept) {
    TempFolder dir;
    const fs::path file = dir.path() / "Zorbly.txt";
    WriteAll(file, WrittenBook(5));
    PuzzleBook playing = Copy(dir);

    // The tool adds puzzles 6 to 8, and puzzle 2 is given other moves.
    std::string added = WrittenBook(5) + WrittenBook(3, 6).substr(4);
    const std::size_t moves2 = 4 + (kWrittenLineChars + 2) + 86;
    added.replace(moves2, 4, "6264");
    ASSERT_TRUE(ReplaceFileContent(file.string(), added).ok);

    ASSERT_TRUE(playing.SaveScoreToFile("X", 1, 1).ok);
    ASSERT_TRUE(playing.SaveScoreToFile(" ", 1, 2).ok); // not the puzzle it has
    std::string expected = added;
    expected[4 + kRecordChars - 1] = 'X';
    EXPECT_EQ(ReadAll(file), expected);

    ASSERT_TRUE(playing.ResetMarks().ok);
    expected[4 + kRecordChars - 1] = 'x';
    EXPECT_EQ(ReadAll(file), expected);
}

// A writer holding the lock longer than a save waits: the save is put off,
// said, and made with the next one.
TEST(SharedBook, ASaveThatCannotGetTheLockIsMadeWithTheNextOne) {
    TempFolder dir;
    const fs::path file = dir.path() / "Zorbly.txt";
    const std::string start = WrittenBook(5);
    WriteAll(file, start);
    PuzzleBook book = Copy(dir);
    book.lockWaitSeconds = 0.2;

    const int other = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    const WriteResult held = book.SaveScoreToFile("X", 1, 1);
    EXPECT_FALSE(held.ok);
    EXPECT_TRUE(held.busy);
    EXPECT_EQ(held.error, "Could not save your progress in Zorbly.txt just now: another copy of "
                          "the program or the book tool is using it. It will be tried again at "
                          "the next mark.");
    EXPECT_EQ(ReadAll(file), start);
    ::close(other);

    ASSERT_TRUE(book.SaveScoreToFile(" ", 1, 2).ok);
    const std::string now = ReadAll(file);
    EXPECT_EQ(MarkOf(now, 1), 'X');
    EXPECT_EQ(MarkOf(now, 2), ' ');
}

struct FileIdentity {
    ino_t inode;
    nlink_t links;
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool operator==(const FileIdentity &) const = default;
};

FileIdentity IdentityOf(const fs::path &path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return {info.st_ino, info.st_nlink, info.st_uid, info.st_gid, info.st_mode};
}

std::string Attribute(const fs::path &path, const char *name) {
    char value[256];
    const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? std::string("(none)") : std::string(value, static_cast<std::size_t>(n));
}

// A hard link stays one file, and a link stays a link, in both ways of
// saving: single marks in a written book, a whole rewrite of another form.
TEST(SharedBook, HardAndSymbolicLinksStayWhatTheyAre) {
    for (const bool written : {true, false}) {
        SCOPED_TRACE(written ? "written form" : "CR line ends");
        TempFolder dir;
        const fs::path real = dir.path() / "books" / "Zorbly.txt";
        fs::create_directory(real.parent_path());
        std::string start = WrittenBook(3);
        if (!written)
            for (std::size_t at; (at = start.find("\r\n")) != std::string::npos;)
                start.replace(at, 2, "\r");
        WriteAll(real, start);
        ::chmod(real.c_str(), 0640);
        const fs::path hard = dir.path() / "books" / "Second name.txt";
        fs::create_hard_link(real, hard);
        fs::create_symlink(real, dir.path() / "Zorbly.txt");
        const FileIdentity before = IdentityOf(real);

        PuzzleBook book = Copy(dir);
        ASSERT_TRUE(book.SaveScoreToFile("X", 1, 2).ok);
        EXPECT_TRUE(fs::is_symlink(dir.path() / "Zorbly.txt"));
        EXPECT_EQ(IdentityOf(real), before);
        EXPECT_EQ(MarkOf(ReadAll(hard), 2), 'X');
        EXPECT_EQ(ReadAll(hard), ReadAll(real));
        std::vector<std::string> names;
        for (const auto &e : fs::directory_iterator(real.parent_path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"Second name.txt", "Zorbly.txt"}));
    }
}

// A class folder: a book of user 1 and the class group, mode 0660, with an
// ACL entry and an extended attribute, in a sticky folder anyone may write
// to. User 2, of the class group, plays it: everything about the file stays.
TEST(SharedBook, AnotherUsersSaveKeepsOwnerGroupModeAclAndAttributes) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as two users";
    constexpr uid_t kUser1 = 61001, kUser2 = 61002, kTeacher = 61003;
    constexpr gid_t kClass = 61010;
    for (const bool written : {true, false}) {
        SCOPED_TRACE(written ? "written form" : "LF line ends");
        TempFolder dir;
        const fs::path folder = dir.path() / "class";
        fs::create_directory(folder);
        ::chmod(folder.c_str(), 01777);
        const fs::path file = folder / "Zorbly.txt";
        std::string start = WrittenBook(4);
        if (!written)
            for (std::size_t at; (at = start.find("\r\n")) != std::string::npos;)
                start.replace(at, 2, "\n");
        WriteAll(file, start);
        ASSERT_EQ(::chown(file.c_str(), kUser1, kClass), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
        if (::setxattr(file.c_str(), "user.teacher", "Ms Ames", 7, 0) != 0)
            GTEST_SKIP() << "no extended attributes here: " << std::strerror(errno);
        const std::string acl = "setfacl -m u:" + std::to_string(kTeacher) + ":rw " + file.string();
        if (std::system(acl.c_str()) != 0)
            GTEST_SKIP() << "setfacl is not installed or ACLs are not supported here";
        const FileIdentity before = IdentityOf(file);
        const std::string aclBefore = Attribute(file, "system.posix_acl_access");
        ASSERT_NE(aclBefore, "(none)");

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const gid_t groups[] = {kClass};
            if (::setgroups(1, groups) != 0 || ::setgid(kClass) != 0 || ::setuid(kUser2) != 0)
                ::_exit(10);
            PuzzleBook book(WindowProfile::Play().book);
            book.folder = folder.string();
            book.LoadScores();
            const bool saved = book.scoresRead() && book.SaveScoreToFile("X", 1, 3).ok &&
                               book.SaveScoreToFile(" ", 1, 1).ok;
            ::_exit(saved ? 0 : 11);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "10: could not switch user, 11: not saved";

        const std::string now = ReadAll(file);
        EXPECT_EQ(MarkOf(now, 3), 'X');
        EXPECT_EQ(MarkOf(now, 1), ' ');
        EXPECT_EQ(IdentityOf(file), before);
        EXPECT_EQ(Attribute(file, "system.posix_acl_access"), aclBefore);
        EXPECT_EQ(Attribute(file, "user.teacher"), "Ms Ames");
        std::vector<std::string> names;
        for (const auto &e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"Zorbly.txt"});
    }
}

// A rewrite in place that was cut short left the book half-written and its
// complete backup beside it: the reader reads the backup, and the next save
// puts it back before it marks.
TEST(SharedBook, ABackupLeftByACutShortRewriteIsReadAndRestored) {
    TempFolder dir;
    const fs::path file = dir.path() / "Zorbly.txt";
    const std::string whole = WrittenBook(4);
    WriteAll(file, whole.substr(0, 1000) + "\n");
    WriteAll(dir.path() / ".Zorbly.txt.bak", whole);

    EXPECT_EQ(ReadBookFile(file.string()).records.size(), 4u);
    PuzzleBook book = Copy(dir);
    ASSERT_TRUE(book.SaveScoreToFile("X", 1, 4).ok);
    std::string expected = whole;
    expected[4 + 3 * (kWrittenLineChars + 2) + kRecordChars - 1] = 'X';
    EXPECT_EQ(ReadAll(file), expected);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Zorbly.txt"});
}

} // namespace
} // namespace zorbly
