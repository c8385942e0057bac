// The widget-free parts of the windows: the command line, the
// system-information lookup and where the books live.
#include "app/application.h"
#include "app/book_folders.h"
#include "app/command_line.h"
#include "app/sys_info.h"
#include "support/fakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include <cstdlib>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace zorbly {
namespace {

// --- Command line ---------------------------------------------------------

TEST(StartOptions, OnlyCartoonBlackIsKnownAndEverythingElseIsIgnored) {
    const struct {
        QStringList arguments;
        bool cartoonBlack;
    } cases[] = {
        {{"zorbly-chess"}, false},
        {{"zorbly-chess", "--cartoon-black"}, true},
        {{"zorbly-chess", "--verbose", "--cartoon-black", "Zorbly.txt"}, true},
        {{"zorbly-chess", "--cartoon-blacks", "-cartoon-black", "cartoon-black"}, false},
        // The program's own name is never an option.
        {{"--cartoon-black"}, false},
        {{}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadStartOptions(c.arguments).cartoonBlack, c.cartoonBlack)
            << c.arguments.join(' ').toStdString();
}

// --- Command line ----------------------------------------------------------------

TEST(CommandLine, HelpAndVersionAreAnsweredAndEverythingElseStartsTheProgram) {
    const struct {
        std::vector<std::string> arguments;
        const char *startOfAnswer; // nullptr: no answer, the program starts
    } cases[] = {
        {{"zorbly-chess"}, nullptr},
        {{"zorbly-chess", "-platform", "offscreen"}, nullptr},
        {{"zorbly-chess", "--help"}, "Usage: zorbly-chess"},
        {{"zorbly-chess", "-h"}, "Usage: zorbly-chess"},
        {{"zorbly-chess", "-platform", "xcb", "-?"}, "Usage: zorbly-chess"},
        {{"zorbly-chess", "--version"}, "zorbly-chess 2.0.0\n"},
        {{"zorbly-chess", "-v", "--help"}, "zorbly-chess 2.0.0\n"},
    };
    for (const auto &c : cases) {
        const auto answer = AnswerCommandLine(c.arguments);
        const std::string line = ::testing::PrintToString(c.arguments);
        if (!c.startOfAnswer) {
            EXPECT_FALSE(answer.has_value()) << line;
            continue;
        }
        ASSERT_TRUE(answer.has_value()) << line;
        EXPECT_EQ(answer->exitCode, 0) << line;
        EXPECT_EQ(answer->text.rfind(c.startOfAnswer, 0), 0u) << line << answer->text;
    }
    // The usage names both questions it answers.
    const std::string usage = AnswerCommandLine({"zorbly-chess", "--help"})->text;
    EXPECT_NE(usage.find("--version"), std::string::npos);
    EXPECT_NE(usage.find("--help"), std::string::npos);
}

// --- System information -------------------------------------------------------

class FakeRegistry : public Registry {
public:
    void set(const std::string &key, const std::string &value, RegistryValue v) {
        m_values[{key, value}] = std::move(v);
    }
    std::optional<RegistryValue> read(RegistryRoot root, const std::string &keyName,
                                      const std::string &valueName) override {
        EXPECT_EQ(root, RegistryRoot::HKEY_LOCAL_MACHINE);
        m_asked.push_back(keyName);
        const auto found = m_values.find({keyName, valueName});
        if (found == m_values.end())
            return std::nullopt;
        return found->second;
    }
    std::vector<std::string> m_asked;

private:
    std::map<std::pair<std::string, std::string>, RegistryValue> m_values;
};

// Starts only the programs it knows; anything else fails as a missing file would.
class FakeStarter : public ProgramStarter {
public:
    bool start(const std::string &program) override {
        m_started.push_back(program);
        return m_known.count(program) > 0;
    }
    std::set<std::string> m_known;
    std::vector<std::string> m_started;
};

struct SysInfoFixture : ::testing::Test {
    FakeRegistry registry;
    FakeStarter starter;
    RecordingDialogs dialogs;
    SystemInfo info{registry, starter, dialogs};

    void expectUnavailable() {
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0], "System Information Is Unavailable At This Time");
    }
};

TEST_F(SysInfoFixture, NeitherKeyGivesTheMessage) {
    info.StartSysInfo();
    expectUnavailable();
    EXPECT_TRUE(starter.m_started.empty());
    EXPECT_EQ(registry.m_asked, (std::vector<std::string>{gREGKEYSYSINFO, gREGKEYSYSINFOLOC}));
}

TEST_F(SysInfoFixture, AMachineWithoutRegistryGivesTheMessage) {
    NoRegistry none;
    SystemInfo real(none, starter, dialogs);
    real.StartSysInfo();
    expectUnavailable();
}

TEST_F(SysInfoFixture, FirstKeyNamingAMissingProgramGivesTheMessage) {
    registry.set(gREGKEYSYSINFO, gREGVALSYSINFO, {REG_SZ, "/nowhere/msinfo"});
    // The second key is not tried once the first one was read.
    registry.set(gREGKEYSYSINFOLOC, gREGVALSYSINFOLOC, {REG_SZ, "/tools"});
    info.StartSysInfo();
    expectUnavailable();
    EXPECT_EQ(starter.m_started, std::vector<std::string>{"/nowhere/msinfo"});
}

TEST_F(SysInfoFixture, SecondKeyWithoutTheToolInItsFolderGivesTheMessage) {
    QTemporaryDir folder;
    registry.set(gREGKEYSYSINFOLOC, gREGVALSYSINFOLOC, {REG_SZ, folder.path().toStdString()});
    info.StartSysInfo();
    expectUnavailable();
    EXPECT_TRUE(starter.m_started.empty());
}

TEST_F(SysInfoFixture, StartsTheProgramTheFirstKeyNames) {
    registry.set(gREGKEYSYSINFO, gREGVALSYSINFO, {REG_SZ, std::string("/bin/msinfo\0junk", 16)});
    starter.m_known = {"/bin/msinfo"};
    info.StartSysInfo();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(starter.m_started, std::vector<std::string>{"/bin/msinfo"});
}

TEST_F(SysInfoFixture, StartsTheToolInTheFolderTheSecondKeyNames) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/tools";
    const std::string tool = folder + "\\MSINFO32.EXE";
    QFile file(QString::fromStdString(tool));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    registry.set(gREGKEYSYSINFOLOC, gREGVALSYSINFOLOC, {REG_SZ, folder});
    starter.m_known = {tool};
    info.StartSysInfo();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(starter.m_started, std::vector<std::string>{tool});
}

TEST_F(SysInfoFixture, AValueThatIsNotTextIsReadButCannotStartAnything) {
    registry.set(gREGKEYSYSINFO, gREGVALSYSINFO, {4, std::string("\x01\x02\x03\x04", 4)});
    std::string value = "old";
    EXPECT_TRUE(
        info.GetKeyValue(RegistryRoot::HKEY_LOCAL_MACHINE, gREGKEYSYSINFO, gREGVALSYSINFO, value));
    EXPECT_EQ(value, "");
    info.StartSysInfo();
    expectUnavailable();
}

TEST_F(SysInfoFixture, KeyValueEndsAtTheFirstZeroByteAndTheBufferSize) {
    registry.set("short", "v", {REG_SZ, std::string("abc\0def", 7)});
    registry.set("long", "v", {REG_SZ, std::string(2000, 'a')});
    std::string value;
    EXPECT_TRUE(info.GetKeyValue(RegistryRoot::HKEY_LOCAL_MACHINE, "short", "v", value));
    EXPECT_EQ(value, "abc");
    EXPECT_TRUE(info.GetKeyValue(RegistryRoot::HKEY_LOCAL_MACHINE, "long", "v", value));
    EXPECT_EQ(value.size(), 1024u);
    value = "old";
    EXPECT_FALSE(info.GetKeyValue(RegistryRoot::HKEY_LOCAL_MACHINE, "missing", "v", value));
    EXPECT_EQ(value, "");
}

// --- Book folders -------------------------------------------------------------

QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

TEST(BookFolders, SeedingCopiesMissingBooksAndNeverReplacesOne) {
    QTemporaryDir shipped;
    QTemporaryDir home;
    const QString user = home.path() + "/zorbly-chess";
    writeFile(shipped.filePath("Zorbly.txt"), "100\r\nshipped\r\n");
    writeFile(shipped.filePath("boards.txt"), "\r\nboards\r\n");
    writeFile(shipped.filePath("notes.md"), "not a book");
    QFile::setPermissions(shipped.filePath("Zorbly.txt"), QFileDevice::ReadOwner);

    EXPECT_EQ(SeedBookFolder(shipped.path(), user), (QStringList{"Zorbly.txt", "boards.txt"}));
    EXPECT_EQ(readAll(user + "/Zorbly.txt"), "100\r\nshipped\r\n");
    EXPECT_FALSE(QFile::exists(user + "/notes.md"));
    // The child's copy must take marks even when the installed one is read-only.
    EXPECT_TRUE(QFile::permissions(user + "/Zorbly.txt") & QFileDevice::WriteOwner);

    // Progress in the child's copy survives the next start; a lost book comes back.
    writeFile(user + "/Zorbly.txt", "100\r\nprogress\r\n");
    QFile::remove(user + "/boards.txt");
    EXPECT_EQ(SeedBookFolder(shipped.path(), user), QStringList{"boards.txt"});
    EXPECT_EQ(readAll(user + "/Zorbly.txt"), "100\r\nprogress\r\n");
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
