// The widget-free parts of the windows: the command line, the
// system-information lookup and where the books live.
#include "app/application.h"
#include "app/command_line.h"
#include "app/sys_info.h"
#include "children/roster.h"
#include "support/fakes.h"
#include "support/man_page.h"
#include "widgets/window_scale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "build_paths.h"

#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include <cstdlib>

#include <unistd.h>

namespace zorbly {
namespace {

// --- Command line ---------------------------------------------------------

TEST(StartOptions, OnlyCartoonBlackIsKnownAndEverythingElseIsIgnored) {
    // Options are matched by the whole word, so the three near misses in the fourth row count for
    // nothing, while the third row shows that the option may stand anywhere after the program's
    // name. The empty list checks that a line without even that name can be read.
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
    // The joined arguments are printed only when a row fails; they tell which row it was, since
    // the loop gives the same source line for all of them.
    for (const auto &c : cases)
        EXPECT_EQ(ReadStartOptions(c.arguments).cartoonBlack, c.cartoonBlack)
            << c.arguments.join(' ').toStdString();
}

TEST(StartOptions, AClassFolderIsTheWordAfterTheOption) {
    // Both spellings, two words or one with "=", must give the same result. The word after the
    // option is taken as it stands: "/mnt/class 3" keeps its space, and "--child" becomes the
    // folder although it looks like an option.
    const struct {
        QStringList arguments;
        QString classFolder;
    } cases[] = {
        {{"zorbly-chess"}, ""},
        {{"zorbly-chess", "--class-folder", "/mnt/class 3"}, "/mnt/class 3"},
        {{"zorbly-chess", "--class-folder=/mnt/class"}, "/mnt/class"},
        {{"zorbly-chess", "--cartoon-black", "--class-folder", "--child"}, "--child"},
        {{"zorbly-chess", "--class-folder"}, ""}, // no folder given: none
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadStartOptions(c.arguments).classFolder, c.classFolder)
            << c.arguments.join(' ').toStdString();
}

TEST(StartOptions, SwitchesAndTheLanguage) {
    // Puts the program's name in front, because the word at index 0 is not read as an option;
    // without it the first switch of each list would be lost.
    const auto read = [](QStringList arguments) {
        arguments.prepend("zorbly-chess");
        return ReadStartOptions(arguments);
    };
    // Near misses again: "--full-screen" has a hyphen too many, "-kiosk" a hyphen too few and
    // "mute" none. "--language" stands last with no word after it, which leaves the language
    // empty.
    const StartOptions none = read({"--full-screen", "-kiosk", "mute", "--language"});
    EXPECT_FALSE(none.fullScreen || none.kiosk || none.mute || none.noVoice);
    EXPECT_EQ(none.language, "");
    const StartOptions all = read({"--fullscreen", "--kiosk", "--mute", "--no-voice"});
    EXPECT_TRUE(all.fullScreen && all.kiosk && all.mute && all.noVoice);
    // The language code is trimmed and put in lower case, so " DE " arrives as "de".
    EXPECT_EQ(read({"--language", " DE "}).language, "de");
    EXPECT_EQ(read({"--language=fr"}).language, "fr");
}

// --- Command line ----------------------------------------------------------------

TEST(CommandLine, HelpAndVersionAreAnsweredAndEverythingElseStartsTheProgram) {
    // The last row fixes the precedence: when a line asks both questions the earlier one is
    // answered, so "-v" before "--help" gives the version. "-?" after "-platform xcb" shows that
    // the search goes on past an option that takes a value.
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
        // rfind with position 0 can match only at the very start, so this is a "starts with" test;
        // the rest of the usage may change freely.
        EXPECT_EQ(answer->text.rfind(c.startOfAnswer, 0), 0u) << line << answer->text;
    }
    // The usage names both questions it answers.
    const std::string usage = AnswerCommandLine({"zorbly-chess", "--help"})->text;
    EXPECT_NE(usage.find("--version"), std::string::npos);
    EXPECT_NE(usage.find("--help"), std::string::npos);
}

TEST(CommandLine, AMistakeOnTheLineEndsWithStatusTwoAndNamesIt) {
    // These rows leave out the program's name, which the loop adds. An option written with "=" is
    // named without its value, so "--full-screen=yes" is reported as "--full-screen". After "--" a
    // word is no longer an option, which is why "-x" there gets the message for plain words.
    const struct {
        std::vector<std::string> arguments;
        const char *error; // "" when the program starts
    } cases[] = {
        {{"--no-such-option"}, "zorbly-chess: unknown option --no-such-option\n"},
        {{"--kiosk", "--full-screen=yes"}, "zorbly-chess: unknown option --full-screen\n"},
        {{"-cartoon-black"}, "zorbly-chess: unknown option -cartoon-black\n"},
        {{"Zorbly.txt"}, "zorbly-chess: the program takes options only, not \"Zorbly.txt\"\n"},
        {{"--mute", "--language"},
         "zorbly-chess: --language needs a language code, as in --language de\n"},
        {{"--child"}, "zorbly-chess: --child needs the child's name, as in --child Anna\n"},
        // Qt's own options, with their values, are Qt's.
        {{"-platform", "offscreen", "--style", "fusion", "-reverse", "-qwindowtitle=x", "--mute"},
         ""},
        {{"--child", "Anna", "--class-folder=/mnt/class", "--language", "de"}, ""},
        {{"--mute", "--", "-x"}, "zorbly-chess: the program takes options only, not \"-x\"\n"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), "zorbly-chess");
        const auto answer = AnswerCommandLine(arguments);
        const std::string line = ::testing::PrintToString(c.arguments);
        if (std::string(c.error).empty()) {
            // The streamed text is evaluated only when the expectation fails, and then the answer
            // does hold a value, so reading its error here is valid.
            EXPECT_FALSE(answer.has_value()) << line << answer->error;
            continue;
        }
        ASSERT_TRUE(answer.has_value()) << line;
        EXPECT_EQ(answer->exitCode, 2) << line;
        // Only the first line of the error is compared, with its newline; more lines may follow.
        // Were there no newline at all, npos + 1 would wrap to 0, the text would be empty and the
        // row would fail.
        EXPECT_EQ(answer->error.substr(0, answer->error.find('\n') + 1), c.error) << line;
        EXPECT_TRUE(answer->text.empty()) << line;
    }
    // Help still answers on a line with a mistake.
    EXPECT_EQ(AnswerCommandLine({"zorbly-chess", "--frobnicate", "--help"})->exitCode, 0);
}

// The options a text names: "-h", "--class-folder" ...
std::set<std::string> OptionNames(const std::string &text) {
    std::set<std::string> names;
    // A name counts only at the start of the text or after white space, a comma or a quote, so the
    // hyphen inside "Grown-ups" starts none. "-h, --help" gives "-h" and "--help". The separator
    // is part of the match, hence group 2 for the bare name, and "=" ends a name because it is not
    // in the character class.
    static const std::regex option(R"((^|[\s,"])(--?[a-z?][a-z-]*))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[2]);
    return names;
}

TEST(CommandLine, HelpAndTheManPageNameTheSameOptions) {
    // --help: the first words of each option's lines.
    std::set<std::string> help;
    std::istringstream usage(AnswerCommandLine({"zorbly-chess", "--help"})->text);
    // Lines before "Options:" are passed over. After it, only lines indented by exactly two spaces
    // and then a hyphen introduce an option, and just their first 17 characters are searched, so
    // an option mentioned in a description further right does not count as documented.
    bool inOptions = false;
    for (std::string line; std::getline(usage, line);) {
        if (line == "Options:")
            inOptions = true;
        else if (inOptions && line.rfind("  -", 0) == 0)
            for (const std::string &name : OptionNames(line.substr(0, 17)))
                help.insert(name);
    }
    // The man page: the tag line after each .TP of the OPTIONS section.
    const std::set<std::string> man =
        OptionNames(testing::ManPageOptionTags(ZORBLY_SOURCE_DIR "/packaging/man/zorbly-chess.6"));
    // Two empty sets would be equal, so the comparison below means something only once the usage
    // is known to have been parsed.
    ASSERT_TRUE(help.count("-h") && help.count("--language")) << "the usage was not read";
    EXPECT_EQ(help, man);
    // What the grown-ups need to find the corner is said in both.
    const std::string usageText = AnswerCommandLine({"zorbly-chess", "--help"})->text;
    EXPECT_NE(usageText.find("File > Grown-ups..."), std::string::npos);
    // This searches the page's raw source, not its rendered text, so the phrase must stand there
    // on one line and without any markup or escapes inside it.
    QFile page(QStringLiteral(ZORBLY_SOURCE_DIR "/packaging/man/zorbly-chess.6"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("File > Grown-ups..."));
}

// The steps share one data folder and build on each other: first nothing exists, then two children
// are added, then locks are taken and blocked, and last the roster is spoilt. Moving a step
// changes what the later ones find.
TEST(CommandLine, ChildNamesAChildOnTheRosterOrEndsTheProgram) {
    QTemporaryDir home;
    const QString data = home.path() + "/zorbly-chess";
    // StartChild reports in two ways: an answer means that the program must end, with its status
    // and error, while no answer means that it starts and child holds the books folder and the
    // lock.
    const auto start = [&](std::vector<std::string> arguments, ChildStart &child) {
        arguments.insert(arguments.begin(), "zorbly-chess");
        return StartChild(arguments, data, child);
    };
    // No --child: nothing is read or made.
    {
        ChildStart child;
        EXPECT_FALSE(start({"--cartoon-black", "-platform", "offscreen"}, child).has_value());
        EXPECT_TRUE(child.books.isEmpty());
        EXPECT_FALSE(child.lock.held());
        EXPECT_FALSE(QFileInfo::exists(data));
    }
    // These refusals must run before the roster is filled below, since the second message depends
    // on there being no children and both rows check that a refusal leaves no data folder behind.
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        const char *error;
    } refused[] = {
        {{"--child"}, 2, "zorbly-chess: --child needs the child's name, as in --child Anna\n"},
        {{"--child", "Anna"},
         2,
         "zorbly-chess: there is no child called \"Anna\"; no child has been added yet\n"},
    };
    for (const auto &r : refused) {
        ChildStart child;
        const auto answer = start(r.arguments, child);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->exitCode, r.exitCode);
        EXPECT_EQ(answer->error, r.error);
        EXPECT_TRUE(answer->text.empty());
        EXPECT_FALSE(QFileInfo::exists(data));
    }

    Roster roster(data);
    ASSERT_TRUE(roster.add("Anna", "cat", home.path() + "/no-books").ok());
    ASSERT_TRUE(roster.add(QString::fromUtf8("Zo\xc3\xab"), "owl", home.path() + "/no-books").ok());
    {
        ChildStart child;
        const auto answer = start({"--child", "Carl"}, child);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->exitCode, 2);
        EXPECT_EQ(answer->error, "zorbly-chess: there is no child called \"Carl\"; the children "
                                 "are Anna, Zo\xc3\xab\n");
    }
    // A known child, whichever way it is written, even when their folder went missing.
    const QString annas = data + "/children/anna";
    // Only the folder goes; Anna's entry on the roster stays. The start must therefore find her by
    // name, without regard to case, and make the folder again before it takes the lock inside it.
    ASSERT_TRUE(QDir(annas).removeRecursively());
    ChildStart anna;
    EXPECT_FALSE(start({"-platform", "offscreen", "--child", "anna", "--cartoon-black"}, anna));
    EXPECT_EQ(anna.books, annas);
    EXPECT_TRUE(anna.lock.held());
    EXPECT_TRUE(anna.warning.empty());
    EXPECT_TRUE(QFileInfo(annas).isDir());

    // A second copy for Anna ends; one for Zoë starts.
    ChildStart again;
    // The object anna is still alive and holds the lock, so this start is refused even though it
    // comes from the same process. That is also why the message carries this test's own process
    // number. Status 1 stands for a child who cannot start now, 2 for a mistake in the request or
    // the roster.
    const auto answer = start({"--child=Anna"}, again);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->exitCode, 1);
    EXPECT_EQ(answer->error, "zorbly-chess: Anna is already playing (process " +
                                 std::to_string(::getpid()) + ")\n");
    ChildStart zoe;
    EXPECT_FALSE(start({"--child=zo\xc3\xab"}, zoe).has_value());
    EXPECT_EQ(zoe.books, data + QString::fromUtf8("/children/zo\xc3\xab"));

    // A lock that cannot be taken (a folder in its place) is no lock: no
    // second copy starts for Zoë, and the message names the file.
    const QString zoesLock = data + QString::fromUtf8("/children/zo\xc3\xab/playing.lock");
    // Zoë's lock has to go first: mkpath cannot make a folder where a file of that name still
    // stands.
    zoe.lock.release();
    ASSERT_TRUE(QDir().mkpath(zoesLock));
    {
        ChildStart blocked;
        const auto answer = start({"--child=Zo\xc3\xab"}, blocked);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->exitCode, 1);
        EXPECT_NE(answer->error.find(zoesLock.toStdString()), std::string::npos) << answer->error;
        EXPECT_FALSE(blocked.lock.held());
    }

    // A roster that cannot be read names its file and ends.
    {
        // The inner block closes the file, and so writes out its buffer, before StartChild reads
        // the roster.
        QFile scribbled(roster.rosterFile());
        ASSERT_TRUE(scribbled.open(QIODevice::WriteOnly | QIODevice::Truncate));
        scribbled.write("scribbles\n");
    }
    ChildStart damaged;
    const auto unread = start({"--child", "Anna"}, damaged);
    ASSERT_TRUE(unread.has_value());
    EXPECT_EQ(unread->exitCode, 2);
    EXPECT_NE(unread->error.find(roster.rosterFile().toStdString()), std::string::npos)
        << unread->error;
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
        // Noted before the lookup, so keys that are not found are listed too; the tests use this
        // to check which keys were tried and in what order.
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
        // Noted before the answer is known, so a failed start is listed as well. An empty
        // m_started thus proves that no start was even attempted.
        m_started.push_back(program);
        return m_known.count(program) > 0;
    }
    std::set<std::string> m_known;
    std::vector<std::string> m_started;
};

// GoogleTest builds a new fixture for each test, so the fakes begin empty: no keys, no known
// programs, no messages. The member info is built from the three members above it and must stay
// declared after them, as members are initialised in order of declaration.
struct SysInfoFixture : ::testing::Test {
    FakeRegistry registry;
    FakeStarter starter;
    RecordingDialogs dialogs;
    SystemInfo info{registry, starter, dialogs};

    void expectUnavailable() {
        // The assertion leaves this helper when the count is wrong, so messages()[0] is not read
        // from an empty list. It also catches a message shown twice.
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
    // A lookup of its own replaces the fixture's info, but it shares the same starter and dialogs,
    // so expectUnavailable still sees its message.
    SystemInfo real(none, starter, dialogs);
    real.StartSysInfo();
    expectUnavailable();
}

TEST_F(SysInfoFixture, FirstKeyNamingAMissingProgramGivesTheMessage) {
    // No program is known to the starter here, so the start fails. The path is handed over
    // although no such file exists, unlike the second key's tool, whose file is looked for first.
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
    // The length 16 is needed to keep the bytes after the zero: 11 for the path, 1 for the zero
    // and 4 for "junk". The value must be cut at the zero, or the starter would get a name it does
    // not know.
    registry.set(gREGKEYSYSINFO, gREGVALSYSINFO, {REG_SZ, std::string("/bin/msinfo\0junk", 16)});
    starter.m_known = {"/bin/msinfo"};
    info.StartSysInfo();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(starter.m_started, std::vector<std::string>{"/bin/msinfo"});
}

TEST_F(SysInfoFixture, StartsTheToolInTheFolderTheSecondKeyNames) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/tools";
    // On a POSIX system the backslash is an ordinary character in a file name. This makes a single
    // file called "tools\MSINFO32.EXE" directly in the temporary folder, and no folder "tools" is
    // needed.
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
    // The old text makes the clearing visible: a value of another type counts as read, so the
    // result is true, but the caller's string comes back empty.
    std::string value = "old";
    EXPECT_TRUE(
        info.GetKeyValue(RegistryRoot::HKEY_LOCAL_MACHINE, gREGKEYSYSINFO, gREGVALSYSINFO, value));
    EXPECT_EQ(value, "");
    info.StartSysInfo();
    expectUnavailable();
}

TEST_F(SysInfoFixture, KeyValueEndsAtTheFirstZeroByteAndTheBufferSize) {
    // The 7 counts "abc", the zero byte and "def", of which only "abc" may come back. The long
    // value has no zero byte, so the limit of 1024 characters cuts its 2000.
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

} // namespace
} // namespace zorbly

namespace zorbly {
namespace {

// The hub is 731 pixels wide and 524 high, the play window 772 by 504, the
// splash 347 by 317 (menu bars aside).
TEST(WindowScale, FittingFactorIsTheLargestThatFits) {
    // The factor is the smaller of the width ratio and the height ratio. For 731 x 524 in 1920 x
    // 1080 these are about 2.63 and 2.06, so the height decides. An empty content or area gives
    // 1.0, which avoids a division by zero and a window scaled down to nothing.
    const struct {
        QSize content, area;
        double factor;
    } cases[] = {
        {{731, 524}, {1920, 1080}, 1080.0 / 524}, // the height decides
        {{772, 504}, {1920, 1080}, 1080.0 / 504},
        {{347, 317}, {1920, 1080}, 1080.0 / 317},
        {{772, 504}, {1000, 2000}, 1000.0 / 772}, // the width decides
        {{731, 524}, {731, 524}, 1.0},            // already fits exactly
        {{772, 504}, {800, 600}, 800.0 / 772},
        {{772, 504}, {386, 252}, 0.5}, // a smaller screen: smaller
        {{0, 504}, {1920, 1080}, 1.0}, // nothing to scale
        {{772, 504}, {0, 0}, 1.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(FittingFactor(c.content, c.area), c.factor)
            << c.content.width() << "x" << c.content.height() << " in " << c.area.width() << "x"
            << c.area.height();
}

TEST(WindowScale, ScaleUpOnlyBelowAThirdOfTheScreen) {
    // The screen height sets the wanted factor and the free area caps it. At 4320, twice 524 makes
    // 1048, and 3 x 1048 = 3144 falls short, so the factor is 3. With only 1400 pixels free in
    // width, 3 x 731 = 2193 does not fit and 1400 / 731 is used; with 700 that ratio drops below 1
    // and the window keeps its size.
    const struct {
        QSize window, free;
        int screenHeight;
        double factor;
    } cases[] = {
        // The usual screens keep every window as it is: 3 x 524 >= 1024, 1080.
        {{731, 524}, {1280, 1024}, 1024, 1.0},
        {{731, 524}, {1920, 1080}, 1080, 1.0},
        {{731, 524}, {2560, 1440}, 1440, 1.0},
        {{731, 524}, {800, 600}, 600, 1.0},
        {{731, 524}, {1572, 1572}, 1572, 1.0}, // exactly a third
        // Below a third: the smallest whole factor that reaches it.
        {{731, 524}, {1573, 1573}, 1573, 2.0},
        {{731, 524}, {3840, 2160}, 2160, 2.0},
        {{731, 524}, {7680, 4320}, 4320, 3.0},
        // Never bigger than the free area; never smaller than as it is.
        {{731, 524}, {1400, 4000}, 4320, 1400.0 / 731},
        {{731, 524}, {700, 4000}, 4320, 1.0},
        {{0, 0}, {3840, 2160}, 2160, 1.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(ScaleUpFactor(c.window, c.free, c.screenHeight), c.factor)
            << c.free.width() << "x" << c.free.height() << " of " << c.screenHeight;
}

} // namespace
} // namespace zorbly
