// The roster of children: names of any script, folders made safely from
// them, every change written whole, and one child's files never touched by
// a change to another.
#include "build_paths.h"
#include "children/roster.h"
#include "children_test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorbly {
namespace {

TEST(ChildNames, TidiedOrRefused) {
    const struct {
        QString typed;
        QString name; // empty: refused
    } cases[] = {
        {"Anna", "Anna"},
        {"  Jean-Luc  ", "Jean-Luc"},
        {"Mary   Jo", "Mary Jo"},
        {"O'Brien", "O'Brien"},
        {QString::fromUtf8("Zo\x65\xcc\x88"), QString::fromUtf8("Zo\xc3\xab")}, // composed
        {QString::fromUtf8("\xe6\x9d\x8e\xe6\x98\x8e"),
         QString::fromUtf8("\xe6\x9d\x8e\xe6\x98\x8e")},
        {QString::fromUtf8("\xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0"),
         QString::fromUtf8("\xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0")},
        {"J. R.", "J. R."},
        {"Kid2", "Kid2"},
        {QString(30, 'a'), QString(30, 'a')},
        {QString(31, 'a'), ""},
        {"", ""},
        {"   ", ""},
        {"..", ""},
        {"42", ""},
        {"../../etc", ""},
        {"Ann/Bob", ""},
        {"Ann\\Bob", ""},
        {"Ann\tBob", "Ann Bob"}, // a tab is a space
        {QString("Ann") + QChar(0) + "Bob", ""},
        {"Ann\x7f", ""},
        {"Ann:Bob", ""},
        {"Ann*", ""},
        {"--cartoon-black", ""},
        {"2Pac", ""},
        {"'Ann", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TidyChildName(c.typed), c.name) << c.typed.toStdString();
}

TEST(ChildNames, FolderNamesAreLettersAndDigitsOnly) {
    const struct {
        QString name;
        QString folder;
    } cases[] = {
        {"Anna", "anna"},
        {"Mary Jo", "mary-jo"},
        {"Jean-Luc", "jean-luc"},
        {"O'Brien", "o-brien"},
        {"J. R.", "j-r"},
        {QString::fromUtf8("Zo\xc3\xab"), QString::fromUtf8("zo\xc3\xab")},
        {QString::fromUtf8("\xe6\x9d\x8e\xe6\x98\x8e"),
         QString::fromUtf8("\xe6\x9d\x8e\xe6\x98\x8e")},
        {"../../etc", "etc"},
        {"/", "child"},
        {"..", "child"},
        {"", "child"},
        {".hidden", "hidden"},
        {QString(40, 'b'), QString(24, 'b')},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FolderNameFor(c.name), c.folder) << c.name.toStdString();
}

// Every picture a child can choose is drawn, and every drawing can be chosen.
TEST(ChildPictures, EachIdHasItsDrawing) {
    const QDir drawings(QStringLiteral(ZORBLY_SOURCE_DIR "/assets/pictures/children"));
    QStringList ids = ChildPictures();
    ids.sort();
    QStringList files = drawings.entryList({"*.svg"}, QDir::Files, QDir::Name);
    files.replaceInStrings(".svg", "");
    EXPECT_EQ(files, ids);
    for (const QString &id : ids)
        EXPECT_TRUE(readAll(drawings.filePath(id + ".svg")).startsWith("<svg "))
            << id.toStdString();
}

// Every file under a folder with its bytes and modification time.
std::map<QString, std::pair<QByteArray, qint64>> Snapshot(const QString &folder) {
    std::map<QString, std::pair<QByteArray, qint64>> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = {readAll(path), QFileInfo(path).lastModified().toMSecsSinceEpoch()};
    }
    return files;
}

class RosterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir().mkpath(installed));
        writeFile(installed + "/Zorbly.txt", "100\r\nshipped\r\n");
        writeFile(installed + "/boards.txt", "\r\nboards\r\n");
    }
    QTemporaryDir home;
    const QString data = home.path() + "/zorbly-chess";
    const QString installed = home.path() + "/installed";
};

TEST_F(RosterTest, NoChildNoFiles) {
    Roster roster(data);
    EXPECT_TRUE(roster.load());
    EXPECT_TRUE(roster.children().empty());
    EXPECT_EQ(roster.find("Anna"), nullptr);
    EXPECT_FALSE(QFileInfo::exists(data));
    EXPECT_TRUE(roster.emptyTrash().ok());
    EXPECT_FALSE(QFileInfo::exists(data));
}

TEST_F(RosterTest, ChildrenAreAddedRenamedAndRemovedEachInTheirOwnFolder) {
    const QString zoe = QString::fromUtf8("Zo\xc3\xab");
    const QString liming = QString::fromUtf8("\xe6\x9d\x8e\xe6\x98\x8e");
    {
        Roster roster(data);
        ASSERT_TRUE(roster.load());
        ASSERT_TRUE(roster.add(zoe, "cat", installed).ok());
        ASSERT_TRUE(roster.add(liming, "robot", installed).ok());
        ASSERT_TRUE(roster.add("Ben", "rocket", installed).ok());
    }
    Roster roster(data);
    ASSERT_TRUE(roster.load()) << roster.problem().toStdString();
    ASSERT_EQ(roster.children().size(), 3u);
    const Child first = roster.children()[0];
    EXPECT_EQ(first.name, zoe);
    EXPECT_EQ(first.picture, "cat");
    EXPECT_EQ(roster.folderOf(first), data + QString::fromUtf8("/children/zo\xc3\xab"));
    EXPECT_EQ(roster.children()[1].folder, liming);
    // Each child starts with their own copy of the installed books.
    for (const Child &child : roster.children()) {
        EXPECT_EQ(readAll(roster.folderOf(child) + "/Zorbly.txt"), "100\r\nshipped\r\n");
        EXPECT_EQ(readAll(roster.folderOf(child) + "/boards.txt"), "\r\nboards\r\n");
    }
    EXPECT_EQ(readAll(roster.rosterFile()),
              QString("zorbly-children 1\n" + zoe.toLower() + "\tcat\t" + zoe + "\n" + liming +
                      "\trobot\t" + liming + "\nben\trocket\tBen\n")
                  .toUtf8());
    // Found by name whatever the letter case or spacing.
    ASSERT_NE(roster.find(QString::fromUtf8(" ZO\xc3\x8b ")), nullptr);
    EXPECT_EQ(roster.find(QString::fromUtf8(" ZO\xc3\x8b "))->name, zoe);
    EXPECT_EQ(roster.find("Be"), nullptr);

    // Zoë has played; changes to the others never touch her files.
    writeFile(roster.folderOf(first) + "/Zorbly.txt", "100\r\nZoe's marks\r\n");
    const auto zoeFiles = Snapshot(roster.folderOf(first));

    ASSERT_TRUE(roster.rename("ben", "Benjamin").ok());
    ASSERT_TRUE(roster.setPicture("Benjamin", "lion").ok());
    const Child ben = *roster.find("Benjamin");
    EXPECT_EQ(ben.folder, "ben") << "a new name keeps the folder";
    EXPECT_EQ(ben.picture, "lion");
    writeFile(roster.folderOf(ben) + "/Zorbly.txt", "100\r\nBen's marks\r\n");

    ASSERT_TRUE(roster.remove("Benjamin").ok());
    ASSERT_TRUE(roster.remove(liming).ok());
    EXPECT_EQ(Snapshot(roster.folderOf(first)), zoeFiles);
    EXPECT_FALSE(QFileInfo::exists(roster.folderOf(ben)));

    // The removed child's folder is kept in the trash, marks and all.
    QStringList kept = QDir(roster.trashFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(kept.size(), 2);
    const QString bensCopy = kept.filter(QRegularExpression("^ben ")).value(0);
    ASSERT_FALSE(bensCopy.isEmpty()) << kept.join(", ").toStdString();
    EXPECT_EQ(readAll(roster.trashFolder() + "/" + bensCopy + "/Zorbly.txt"),
              "100\r\nBen's marks\r\n");

    Roster reread(data);
    ASSERT_TRUE(reread.load());
    ASSERT_EQ(reread.children().size(), 1u);
    EXPECT_EQ(reread.children()[0].name, zoe);

    // A new Ben gets a folder of his own, not the removed one's.
    ASSERT_TRUE(reread.add("Ben", "owl", installed).ok());
    EXPECT_EQ(readAll(reread.folderOf(*reread.find("Ben")) + "/Zorbly.txt"), "100\r\nshipped\r\n");

    ASSERT_TRUE(reread.emptyTrash().ok());
    EXPECT_FALSE(QFileInfo::exists(reread.trashFolder()));
    EXPECT_EQ(Snapshot(reread.folderOf(first)), zoeFiles);
    EXPECT_TRUE(
        QDir(data + "/children").entryList({"*.tmp.*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(RosterTest, ChangesThatAreRefused) {
    Roster roster(data);
    ASSERT_TRUE(roster.load());
    ASSERT_TRUE(roster.add("Anna", "cat", installed).ok());
    ASSERT_TRUE(roster.add("Ben", "dog", installed).ok());
    const QByteArray before = readAll(roster.rosterFile());

    const struct {
        const char *what;
        RosterChange change;
    } refused[] = {
        {"a name taken", roster.add("ANNA", "owl", installed)},
        {"no name", roster.add("  ", "owl", installed)},
        {"a path for a name", roster.add("../Anna", "owl", installed)},
        {"an unknown picture", roster.add("Carl", "dragon", installed)},
        {"a rename onto another child", roster.rename("Ben", "anna")},
        {"a rename to no name", roster.rename("Ben", "/")},
        {"a rename of nobody", roster.rename("Carl", "Dan")},
        {"an unknown picture for a child", roster.setPicture("Ben", "../cat")},
        {"a picture for nobody", roster.setPicture("Carl", "cat")},
        {"removing nobody", roster.remove("Carl")},
    };
    for (const auto &r : refused)
        EXPECT_FALSE(r.change.ok()) << r.what;
    EXPECT_EQ(roster.children().size(), 2u);
    EXPECT_EQ(readAll(roster.rosterFile()), before);
    EXPECT_EQ(QDir(data + "/children").entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"anna", "ben"}));

    // A child may change the letter case of their own name.
    EXPECT_TRUE(roster.rename("anna", "ANNA").ok());
    EXPECT_EQ(roster.children()[0].name, "ANNA");
}

TEST_F(RosterTest, NamesThatMakeTheSameFolderGetFoldersOfTheirOwn) {
    Roster roster(data);
    ASSERT_TRUE(roster.load());
    // A folder left in the children's folder by hand is never taken over.
    ASSERT_TRUE(QDir().mkpath(data + "/children/ann-marie"));
    writeFile(data + "/children/ann-marie/Zorbly.txt", "someone's");
    ASSERT_TRUE(roster.add("Ann Marie", "cat", installed).ok());
    ASSERT_TRUE(roster.add("Ann-Marie", "dog", installed).ok());
    ASSERT_TRUE(roster.add("../..", "dog", installed).ok() == false);
    EXPECT_EQ(roster.children()[0].folder, "ann-marie-2");
    EXPECT_EQ(roster.children()[1].folder, "ann-marie-3");
    EXPECT_EQ(readAll(data + "/children/ann-marie/Zorbly.txt"), "someone's");
}

TEST_F(RosterTest, ADamagedRosterIsLeftAsItIs) {
    const QByteArray damaged[] = {
        "",
        "not a roster\n",
        "zorbly-children 1\nanna\tcat\n",       // a field short
        "zorbly-children 1\n../x\tcat\tAnna\n", // a folder outside
        "zorbly-children 1\n.\tcat\tAnna\n",
        "zorbly-children 1\nanna\tcat\tAnna/Bob\n",             // a name no grown-up could type
        "zorbly-children 1\nanna\tcat\tAnna\nanna\tdog\tBen\n", // one folder, two children
        "zorbly-children 1\nanna\tcat\tAnna\nann\tdog\tanna\n", // one name, two children
        "zorbly-children 1\nanna\tcat\t\xff\xfe\n",             // not UTF-8
    };
    for (const QByteArray &content : damaged) {
        ASSERT_TRUE(QDir().mkpath(data + "/children"));
        writeFile(data + "/children/roster.txt", content);
        Roster roster(data);
        EXPECT_FALSE(roster.load()) << content.constData();
        EXPECT_TRUE(roster.children().empty());
        EXPECT_TRUE(roster.problem().contains(data + "/children/roster.txt"));
        EXPECT_FALSE(roster.add("Carl", "cat", installed).ok());
        EXPECT_EQ(readAll(data + "/children/roster.txt"), content);
        EXPECT_FALSE(QFileInfo::exists(data + "/children/carl"));
    }
    // Read as written: a roster with a picture this version does not know.
    writeFile(data + "/children/roster.txt", "zorbly-children 1\nanna\tunicorn\tAnna\n");
    Roster roster(data);
    EXPECT_TRUE(roster.load());
    ASSERT_EQ(roster.children().size(), 1u);
    EXPECT_EQ(roster.children()[0].picture, "unicorn");
}

// A full disk: a change that cannot be written leaves the roster as it was,
// with no part of a file beside it. Root may not be stopped by permissions,
// so the test mounts a small file system of its own over the data folder, in
// a mount namespace of its own; where that is not allowed it is skipped.
TEST_F(RosterTest, OnAFullDiskTheRosterStaysAsItWas) {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "needs root in a mount namespace of its own: " << std::strerror(errno);
    ASSERT_TRUE(QDir().mkpath(data));
    const QByteArray at = QFile::encodeName(data);
    ASSERT_EQ(::mount("zorbly-test", at.constData(), "tmpfs", 0, "size=256k,mode=0755"), 0)
        << std::strerror(errno);
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{at};

    Roster roster(data);
    ASSERT_TRUE(roster.load());
    ASSERT_TRUE(roster.add("Anna", "cat", installed).ok());
    const QByteArray before = readAll(roster.rosterFile());
    // Fill the disk to the last byte.
    {
        QFile filler(data + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    const RosterChange renamed = roster.rename("Anna", "Annabel Maria Josephine");
    EXPECT_FALSE(renamed.ok());
    EXPECT_TRUE(renamed.problem.contains(roster.rosterFile())) << renamed.problem.toStdString();
    EXPECT_EQ(roster.children()[0].name, "Anna");
    EXPECT_FALSE(roster.add("Ben", "dog", installed).ok());
    EXPECT_EQ(readAll(roster.rosterFile()), before);
    EXPECT_EQ(
        QDir(data + "/children").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList{"anna", "roster.txt"}));
    Roster reread(data);
    ASSERT_TRUE(reread.load());
    ASSERT_EQ(reread.children().size(), 1u);
    EXPECT_EQ(reread.children()[0].name, "Anna");

    // Room again: the change goes through.
    ASSERT_TRUE(QFile::remove(data + "/filler"));
    EXPECT_TRUE(roster.rename("Anna", "Annabel Maria Josephine").ok());
    Roster renamedRoster(data);
    ASSERT_TRUE(renamedRoster.load());
    EXPECT_NE(renamedRoster.find("annabel maria josephine"), nullptr);
}

TEST_F(RosterTest, TwoCopiesChangingTheRosterKeepEachOthersChildren) {
    // Two corners that read the roster before the other changed it.
    Roster first(data);
    Roster second(data);
    ASSERT_TRUE(first.load());
    ASSERT_TRUE(second.load());
    ASSERT_TRUE(first.add("Anna", "cat", installed).ok());
    ASSERT_TRUE(second.add("Ben", "dog", installed).ok());
    ASSERT_TRUE(first.add("anna", "owl", installed).ok() == false); // she is there already
    ASSERT_TRUE(first.rename("Ben", "Benjamin").ok());
    ASSERT_TRUE(second.setPicture("Anna", "fox").ok());
    Roster reread(data);
    ASSERT_TRUE(reread.load());
    ASSERT_EQ(reread.children().size(), 2u);
    EXPECT_EQ(reread.find("Anna")->picture, "fox");
    EXPECT_EQ(reread.find("Anna")->folder, "anna");
    EXPECT_NE(reread.find("Benjamin"), nullptr);

    // Processes adding and removing children at once lose none.
    constexpr int kCopies = 4;
    constexpr int kEach = 6;
    std::vector<pid_t> copies;
    for (int c = 0; c < kCopies; ++c) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Roster mine(data);
            bool ok = true;
            for (int n = 0; n < kEach; ++n) {
                const QString name = QString("Kid %1 %2").arg(QChar('A' + c)).arg(QChar('a' + n));
                ok = mine.add(name, "cat", installed).ok() && ok;
                if (n % 2 == 1) // every other one goes again
                    ok = mine.remove(name).ok() && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        copies.push_back(pid);
    }
    for (const pid_t pid : copies) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ASSERT_TRUE(reread.load());
    EXPECT_EQ(reread.children().size(), 2u + kCopies * kEach / 2);
    for (int c = 0; c < kCopies; ++c)
        for (int n = 0; n < kEach; ++n)
            EXPECT_EQ(reread.find(QString("Kid %1 %2").arg(QChar('A' + c)).arg(QChar('a' + n))) !=
                          nullptr,
                      n % 2 == 0)
                << c << " " << n;
}

TEST_F(RosterTest, ARosterSavedByAnEditorIsRead) {
    const QByteArray lines[] = {
        "zorbly-children 1\r\nanna\tcat\tAnna\r\nben\tdog\tBen\r\n",
        "\xEF\xBB\xBFzorbly-children 1\nanna\tcat\tAnna\nben\tdog\tBen\n",
        "\xEF\xBB\xBFzorbly-children 1\r\nanna\tcat\tAnna\r\nben\tdog\tBen",
    };
    for (const QByteArray &content : lines) {
        ASSERT_TRUE(QDir().mkpath(data + "/children"));
        writeFile(data + "/children/roster.txt", content);
        Roster roster(data);
        ASSERT_TRUE(roster.load()) << roster.problem().toStdString();
        ASSERT_EQ(roster.children().size(), 2u);
        EXPECT_EQ(roster.children()[1].name, "Ben");
        EXPECT_EQ(roster.children()[1].picture, "dog");
        // Written back in the program's own form.
        ASSERT_TRUE(roster.setPicture("Ben", "owl").ok());
        EXPECT_EQ(readAll(roster.rosterFile()),
                  "zorbly-children 1\nanna\tcat\tAnna\nben\towl\tBen\n");
    }
}

TEST_F(RosterTest, NamesTheSameUnderFoldingAreOneChild) {
    Roster roster(data);
    ASSERT_TRUE(roster.add("Anna", "cat", installed).ok());
    ASSERT_TRUE(roster.add(QString::fromUtf8("Straße"), "dog", installed).ok());
    const struct {
        const char *name;
        const char *same; // the child it is, or nullptr for a new one
    } names[] = {
        {"\xEF\xBC\xA1\xEF\xBD\x8E\xEF\xBD\x8E\xEF\xBD\x81", "Anna"}, // full-width letters
        {"ANNA", "Anna"},
        {"STRASSE", "Straße"},
        {"strasse", "Straße"},
        {"Stra\xE1\xBA\x9E"
         "e",
         "Straße"}, // capital sharp s
        {"Anne", nullptr},
        {"Strase", nullptr},
    };
    for (const auto &n : names) {
        const Child *found = roster.find(QString::fromUtf8(n.name));
        if (n.same) {
            ASSERT_NE(found, nullptr) << n.name;
            EXPECT_EQ(found->name, QString::fromUtf8(n.same)) << n.name;
            EXPECT_FALSE(roster.add(QString::fromUtf8(n.name), "owl", installed).ok()) << n.name;
        } else {
            EXPECT_EQ(found, nullptr) << n.name;
        }
    }
    // Such a pair on a roster made by hand is one name twice.
    writeFile(roster.rosterFile(),
              "zorbly-children 1\nanna\tcat\tAnna\nanna-2\tcat\t\xEF\xBC\xA1\xEF\xBD\x8E\xEF\xBD"
              "\x8E\xEF\xBD\x81\n");
    EXPECT_FALSE(Roster(data).load());

    // A pasted name that is far too long is refused with a word saying so.
    Roster reread(data);
    writeFile(reread.rosterFile(), "zorbly-children 1\n");
    ASSERT_TRUE(reread.load());
    const RosterChange tooLong = reread.add(QString(1000, 'a'), "cat", installed);
    EXPECT_FALSE(tooLong.ok());
    EXPECT_TRUE(tooLong.problem.contains("1000")) << tooLong.problem.toStdString();
    EXPECT_TRUE(tooLong.problem.contains("30")) << tooLong.problem.toStdString();
    EXPECT_TRUE(TooLongNameText(QString(30, 'a')).isEmpty());
    EXPECT_TRUE(reread.children().empty());
}

// Loading a roster of n children, the best of five runs, in seconds.
double LoadSeconds(const QString &data, int n) {
    QByteArray content = "zorbly-children 1\n";
    for (int i = 0; i < n; ++i) {
        QString name;
        for (int k = i, d = 0; d < 4; ++d, k /= 26)
            name += QChar('a' + k % 26);
        name[0] = name[0].toUpper();
        content += ("k" + name.toLower() + "\tcat\t" + name + "\n").toUtf8();
    }
    writeFile(data + "/children/roster.txt", content);
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        Roster roster(data);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(roster.load()) << roster.problem().toStdString();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        EXPECT_EQ(roster.children().size(), static_cast<std::size_t>(n));
    }
    return best;
}

TEST_F(RosterTest, ALargeRosterIsReadInLinearTimeAndAnOversizedOneIsRefused) {
    ASSERT_TRUE(QDir().mkpath(data + "/children"));
    // Sixteen times the children take about sixteen times as long (a check
    // of each name against every other would take 256 times); the bound
    // leaves room for a busy machine's noise and the caches.
    const double small = LoadSeconds(data, 1000);
    const double large = LoadSeconds(data, 16000);
    std::printf("1,000 children load in %.1f ms, 16,000 in %.1f ms\n", small * 1e3, large * 1e3);
    EXPECT_LT(large, small * 128) << small << " s, then " << large << " s";

    QFile file(data + "/children/roster.txt");
    ASSERT_TRUE(file.resize(static_cast<qint64>(kLargestRosterBytes) + 1));
    Roster roster(data);
    EXPECT_FALSE(roster.load());
    EXPECT_TRUE(roster.problem().contains("KB")) << roster.problem().toStdString();
    EXPECT_FALSE(roster.add("Carl", "cat", installed).ok());
}

TEST_F(RosterTest, LinksForFoldersAreRefusedAndTheirTargetsLeftAlone) {
    Roster roster(data);
    ASSERT_TRUE(roster.add("Anna", "cat", installed).ok());
    // The trash a link to a folder of someone's files.
    const QString elsewhere = home.path() + "/photos";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    writeFile(elsewhere + "/holiday.jpg", "picture");
    ASSERT_TRUE(QFile::link(elsewhere, roster.trashFolder()));
    const RosterChange emptied = roster.emptyTrash();
    EXPECT_FALSE(emptied.ok());
    EXPECT_TRUE(emptied.problem.contains("symbolic link")) << emptied.problem.toStdString();
    EXPECT_FALSE(roster.remove("Anna").ok()); // her folder would go there
    EXPECT_NE(roster.find("Anna"), nullptr);
    EXPECT_EQ(readAll(elsewhere + "/holiday.jpg"), "picture");

    // A child's folder, and the children's folder, as links.
    ASSERT_TRUE(QFile::remove(roster.trashFolder()));
    ASSERT_TRUE(QDir(data + "/children/anna").removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere, data + "/children/anna"));
    EXPECT_FALSE(roster.remove("Anna").ok());
    EXPECT_TRUE(QFileInfo(data + "/children/anna").isSymLink());
    ASSERT_TRUE(QFile::rename(data + "/children", data + "/kept"));
    ASSERT_TRUE(QFile::link(data + "/kept", data + "/children"));
    EXPECT_FALSE(Roster(data).load());
    EXPECT_FALSE(roster.add("Ben", "dog", installed).ok());
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"holiday.jpg"});
}

TEST_F(RosterTest, AChildWhoseLockCannotBeTakenIsNotRemoved) {
    Roster roster(data);
    ASSERT_TRUE(roster.add("Anna", "cat", installed).ok());
    // A folder where the lock file goes: no copy can tell whether she plays.
    ASSERT_TRUE(QDir().mkpath(data + "/children/anna/playing.lock"));
    const RosterChange removed = roster.remove("Anna");
    EXPECT_FALSE(removed.ok());
    EXPECT_TRUE(removed.problem.contains(data + "/children/anna/playing.lock"))
        << removed.problem.toStdString();
    Roster reread(data);
    ASSERT_TRUE(reread.load());
    EXPECT_NE(reread.find("Anna"), nullptr);
    EXPECT_TRUE(QFileInfo::exists(data + "/children/anna/Zorbly.txt"));
}

TEST_F(RosterTest, TheNextStartTidiesWhatAKilledChangeLeft) {
    Roster roster(data);
    ASSERT_TRUE(roster.add("Anna", "cat", installed).ok());
    // What a kill at the wrong moment leaves: a temporary roster of an
    // older version and of this one, a folder half made and one half added.
    const QString children = data + "/children";
    writeFile(children + "/roster.txt.tmp.999999999.1", "zorbly-children 1\n");
    writeFile(children + "/.roster.txt.tmp.999999999.a1b2", "zorbly-children 1\n");
    ASSERT_TRUE(QDir().mkpath(children + "/.adding-ben-Xy12ab"));
    ASSERT_TRUE(QDir().mkpath(children + "/carl"));
    writeFile(children + "/carl/.adding", "");
    writeFile(children + "/carl/Zorbly.txt", "100\r\n");
    // A folder put there by hand, without the mark, stays.
    ASSERT_TRUE(QDir().mkpath(children + "/kept"));

    Roster next(data);
    ASSERT_TRUE(next.load());
    EXPECT_EQ(QDir(children).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"anna", "kept", "roster.txt"}));
    const QStringList trash = QDir(next.trashFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(trash.size(), 2) << trash.join(", ").toStdString();
    EXPECT_TRUE(trash.filter(QRegularExpression("^carl ")).size() == 1);
    EXPECT_EQ(readAll(next.trashFolder() + "/" + trash.filter(QRegularExpression("^carl "))[0] +
                      "/Zorbly.txt"),
              "100\r\n");
}

} // namespace
} // namespace zorbly
