// Where the books live: the user's own folder, seeded from the installed
// books, and a book in the start folder that wins over it.
#include "children/book_folders.h"
#include "children_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace zorbly {
namespace {

TEST(BookFolders, SeedingCopiesMissingBooksAndNeverReplacesOne) {
    QTemporaryDir shipped;
    QTemporaryDir home;
    const QString user = home.path() + "/zorbly-chess";
    writeFile(shipped.filePath("Zorbly.txt"), "100\r\nshipped\r\n");
    writeFile(shipped.filePath("boards.txt"), "\r\nboards\r\n");
    writeFile(shipped.filePath("notes.md"), "not a book");
    QFile::setPermissions(shipped.filePath("Zorbly.txt"), QFileDevice::ReadOwner);
    // The levels come from a folder of their own and sit beside the books.
    ASSERT_TRUE(QDir(shipped.path()).mkdir("levels"));
    writeFile(shipped.filePath("levels/level-1.txt"), "100\r\nlevel 1\r\n");
    writeFile(shipped.filePath("levels/level-2.txt"), "100\r\nlevel 2\r\n");

    EXPECT_EQ(SeedBookFolder(shipped.path(), user),
              (QStringList{"Zorbly.txt", "boards.txt", "level-1.txt", "level-2.txt"}));
    EXPECT_EQ(readAll(user + "/Zorbly.txt"), "100\r\nshipped\r\n");
    EXPECT_EQ(readAll(user + "/level-2.txt"), "100\r\nlevel 2\r\n");
    EXPECT_FALSE(QFile::exists(user + "/levels"));
    EXPECT_FALSE(QFile::exists(user + "/notes.md"));
    // The child's copy must take marks even when the installed one is read-only.
    EXPECT_TRUE(QFile::permissions(user + "/Zorbly.txt") & QFileDevice::WriteOwner);

    // Progress in the child's copy survives the next start; a lost book comes back.
    writeFile(user + "/Zorbly.txt", "100\r\nprogress\r\n");
    writeFile(user + "/level-1.txt", "100\r\nlevel 1 progress\r\n");
    QFile::remove(user + "/boards.txt");
    QFile::remove(user + "/level-2.txt");
    EXPECT_EQ(SeedBookFolder(shipped.path(), user), (QStringList{"boards.txt", "level-2.txt"}));
    EXPECT_EQ(readAll(user + "/Zorbly.txt"), "100\r\nprogress\r\n");
    EXPECT_EQ(readAll(user + "/level-1.txt"), "100\r\nlevel 1 progress\r\n");
    EXPECT_EQ(readAll(user + "/boards.txt"), "\r\nboards\r\n");
    EXPECT_TRUE(QDir(user).entryList({"*.part"}, QDir::Files).isEmpty());
}

TEST(BookFolders, SeedingWithoutShippedBooksDoesNothing) {
    QTemporaryDir home;
    EXPECT_TRUE(SeedBookFolder(home.path() + "/none", home.path() + "/user").isEmpty());
}

TEST(BookFolders, ABookInTheWorkingFolderWins) {
    QTemporaryDir work;
    const QString user = "/home/child/.local/share/zorbly-chess";
    writeFile(work.filePath("Zorbly.txt"), "100\r\n");
    EXPECT_EQ(BookFolderFor("Zorbly", work.path(), user), QString());
    EXPECT_EQ(BookFolderFor("boards", work.path(), user), user);
    // A folder that happens to carry a book's name is no book.
    QDir(work.path()).mkdir("boards.txt");
    EXPECT_EQ(BookFolderFor("boards", work.path(), user), user);
}

// A start folder whose name is not valid UTF-8 still finds its book, and a
// home that cannot be written to is no place for books.
TEST(BookFolders, NamesOfAnyBytesAndUnusableHomes) {
    QTemporaryDir work;
    const std::string odd = QFile::encodeName(work.path()).toStdString() + "/Sch\xe4"
                                                                           "ch";
    ASSERT_EQ(::mkdir(odd.c_str(), 0755), 0);
    {
        std::ofstream book(odd + "/Zorbly.txt", std::ios::binary);
        book << "100\r\n";
    }
    const QString user = work.path() + "/user";
    char *before = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(odd.c_str()), 0);
    const QString found = BookFolderFor("Zorbly", ".", user);
    const QString foundHub = BookFolderFor("boards", ".", user);
    ASSERT_EQ(::chdir(before), 0);
    std::free(before);
    EXPECT_EQ(found, QString());
    EXPECT_EQ(foundHub, user);

    EXPECT_FALSE(BookFolderUsable(user)); // not there
    ASSERT_TRUE(QDir().mkpath(user));
    EXPECT_TRUE(BookFolderUsable(user));
    EXPECT_FALSE(BookFolderUsable(QString()));
    if (::geteuid() != 0) { // root may write anywhere
        QFile::setPermissions(user, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(BookFolderUsable(user));
    }
}

} // namespace
} // namespace zorbly
