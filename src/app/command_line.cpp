#include "app/command_line.h"

#include "children/roster.h"

#include <QDir>

namespace zorbly {

namespace {
std::string versionNumbers() {
    return std::to_string(ZORBLY_VERSION_MAJOR) + "." + std::to_string(ZORBLY_VERSION_MINOR) + "." +
           std::to_string(ZORBLY_VERSION_PATCH);
}

const char *const kUsage =
    "Usage: zorbly-chess [options]\n"
    "\n"
    "Zorbly Chess, a chess tutor for children from four to eight: the child clicks\n"
    "the White piece that eats the cheese.\n"
    "\n"
    "It plays the books Zorbly.txt and boards.txt of the folder it is started in\n"
    "when they are there, and otherwise those in ~/.local/share/zorbly-chess/, where\n"
    "the child's progress is kept. `zorbly-book --help` tells how to make books.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this text and end\n"
    "  -v, --version  show the version and end\n"
    "  --child NAME   play as the child of that name, with the child's own books\n"
    "                 in ~/.local/share/zorbly-chess/children/; a second copy for\n"
    "                 the same child ends at once\n"
    "  --cartoon-black\n"
    "                 draw Black's queen, rook, bishop, knight and pawn as cartoon\n"
    "                 figures instead of small symbols (also the cartoonblack setting)\n"
    "  --class-folder DIR\n"
    "                 after every puzzle, copy the player's journal into DIR, a folder\n"
    "                 the whole class shares, for `zorbly-book report DIR`\n"
    "  --fullscreen   fill the screen, everything scaled up to fit\n"
    "  --kiosk        fill the screen and keep every way out (closing, Exit, Reset,\n"
    "                 Speed, FeedBack) behind the grown-ups' question\n"
    "  --mute         no voice, no music and no sound effects\n"
    "  --no-voice     no spoken lines; music and sound effects play\n"
    "  --language CODE\n"
    "                 en, de, fr or es instead of the desktop's language\n"
    "Qt's own options (-platform, -display ...) are taken as well.\n";
} // namespace

std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string> &arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string &a = arguments[i];
        if (a == "-h" || a == "--help" || a == "-?")
            return CommandLineAnswer{kUsage, 0, ""};
        if (a == "-v" || a == "--version")
            return CommandLineAnswer{"zorbly-chess " + versionNumbers() + "\n", 0, ""};
    }
    return std::nullopt;
}

std::optional<CommandLineAnswer> StartChild(const std::vector<std::string> &arguments,
                                            const QString &dataFolder, ChildStart &start) {
    std::optional<std::string> asked;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string &a = arguments[i];
        if (a == "--child") {
            if (i + 1 == arguments.size())
                return CommandLineAnswer{"", 2,
                                         "zorbly-chess: --child needs the child's name, as in "
                                         "--child Anna\n"};
            asked = arguments[++i];
        } else if (a.rfind("--child=", 0) == 0) {
            asked = a.substr(8);
        }
    }
    if (!asked)
        return std::nullopt;

    Roster roster(dataFolder);
    if (!roster.load())
        return CommandLineAnswer{"", 2, "zorbly-chess: " + roster.problem().toStdString() + "\n"};
    const QString name = QString::fromLocal8Bit(asked->c_str());
    const Child *child = roster.find(name);
    if (!child) {
        QStringList names;
        for (const Child &c : roster.children())
            names << c.name;
        const std::string known =
            names.isEmpty() ? std::string("no child has been added yet")
                            : "the children are " + names.join(QStringLiteral(", ")).toStdString();
        return CommandLineAnswer{
            "", 2, "zorbly-chess: there is no child called \"" + *asked + "\"; " + known + "\n"};
    }

    return TakeChild(*child, roster.folderOf(*child), start);
}

std::optional<CommandLineAnswer> TakeChild(const Child &child, const QString &books,
                                           ChildStart &start) {
    start.books = books;
    start.name = child.name;
    const std::string who = child.name.toStdString();
    const std::string folder = QDir::toNativeSeparators(start.books).toStdString();
    if (!QDir().mkpath(start.books)) {
        start.warning = "zorbly-chess: " + who + "'s folder " + folder +
                        " cannot be made; the installed books are played, and marks are not "
                        "saved\n";
        return std::nullopt;
    }
    switch (start.lock.take(start.books)) {
    case ChildLock::Outcome::Taken:
        break;
    case ChildLock::Outcome::Held: {
        const std::string process =
            start.lock.holder() > 0 ? " (process " + std::to_string(start.lock.holder()) + ")" : "";
        return CommandLineAnswer{"", 1,
                                 "zorbly-chess: " + who + " is already playing" + process + "\n"};
    }
    case ChildLock::Outcome::NotPossible:
        // Without the lock nothing keeps a second copy, or a corner removing
        // the child, from losing her marks: the program does not start.
        return CommandLineAnswer{
            "", 1,
            "zorbly-chess: " + who + " cannot be played for: the lock " +
                QDir::toNativeSeparators(ChildLock::lockFileIn(start.books)).toStdString() +
                " that keeps one copy of the program per child cannot be taken (" +
                start.lock.problem().toStdString() + ")\n"};
    }
    return std::nullopt;
}

} // namespace zorbly
