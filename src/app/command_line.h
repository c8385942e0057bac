#pragma once
// The program's command line, read by one parser from one table of options
// (ProgramOptions): the usage text is made from the same table, and a test
// holds the man page to it. Qt's own options (-platform, -display ...) are
// left to Qt. The answers come before any window is made, so with no
// display as well: what the program takes, which version it is, a mistake
// on the line; and --child, which child is playing.
#include "app/application.h"
#include "children/child_lock.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace zorbly {

struct CommandLineAnswer {
    std::string text; // printed on the standard output
    int exitCode = 0;
    std::string error; // printed on the standard error
};

struct ProgramOption {
    std::vector<std::string> names; // "h", "help": one letter for -h, else --help
    std::string value;              // "NAME" for --child NAME; empty for a switch
    std::string help;               // lines for the usage text, without indent
    std::string missing;            // what is said when the value is missing
};
const std::vector<ProgramOption> &ProgramOptions();

// The usage text, "Usage: zorbly-chess [options]" first.
std::string UsageText();

// The whole line read once. answer is set when the program ends at once:
// "-h", "--help" or "-?" give the usage, "-v" or "--version"
// "zorbly-chess 2.0.0" (whichever comes first); an option the program does
// not know, a word that is not an option or an option without its value end
// with status 2 and a message naming it. options holds what was read even
// then; child is --child's name.
struct CommandLine {
    std::optional<CommandLineAnswer> answer;
    StartOptions options;
    std::optional<std::string> child;
    bool childMissing = false; // --child last, with no name
};
CommandLine ReadCommandLine(const std::vector<std::string> &arguments);

// ReadCommandLine's answer: nothing when the program starts.
std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string> &arguments);

// "--child NAME" or "--child=NAME": the child of the roster in dataFolder
// (UserBookFolder()) whose books the windows play. With no --child nothing
// is read and books stays empty. For a child on the roster, books becomes
// their folder (made when it is missing) and lock holds it for this process.
// An answer ends the program: no name or a name not on the roster (status 2),
// or the child already playing in another copy or the lock in their folder
// impossible to take (status 1). A folder that cannot be made is said on
// standard error, and the program starts; it finds the folder unusable and
// plays the installed books unsaved.
struct ChildStart {
    QString name;
    QString books;
    ChildLock lock;
    std::string warning; // for the standard error; the program goes on
};
std::optional<CommandLineAnswer> StartChild(const std::vector<std::string> &arguments,
                                            const QString &dataFolder, ChildStart &start);

// The second half of StartChild, for a child found on the roster (also the
// child picked on the splash): books becomes their folder, made when it is
// missing, and the lock is taken. The answer (status 1) when the child is
// already playing in another copy, or when the lock cannot be taken.
struct Child;
std::optional<CommandLineAnswer> TakeChild(const Child &child, const QString &books,
                                           ChildStart &start);

} // namespace zorbly
