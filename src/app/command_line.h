#pragma once
// The two questions the program answers on the command line before any
// window is made (so with no display as well): what it takes, and which
// version it is; and --child, which child is playing. Everything else on the
// line is left to Qt.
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

// "-h", "--help" or "-?" give the usage; "-v" or "--version" give
// "zorbly-chess 2.0.0". Nothing when neither is asked for: the program starts.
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
