/*
 * Turns the program's arguments into a CommandLine and, where the program must end at once, into a
 * text and exit status. ReadCommandLine takes Qt's own options off the line, feeds the rest to a
 * QCommandLineParser built from the ProgramOptions table, then looks for an answer in a fixed
 * order: help or version, unknown option, missing value, stray word. AnswerCommandLine and
 * StartChild each parse the arguments afresh and share no state. StartChild looks the name up in
 * the roster and hands the child to TakeChild, which makes the folder first and then takes the
 * lock inside the caller's ChildStart.
 */
#include "app/command_line.h"

#include "children/roster.h"

#include <QCommandLineParser>
#include <QDir>

#include <algorithm>

namespace zorbly {

namespace {
std::string versionNumbers() {
    return std::to_string(ZORBLY_VERSION_MAJOR) + "." + std::to_string(ZORBLY_VERSION_MINOR) + "." +
           std::to_string(ZORBLY_VERSION_PATCH);
}

// Ends with the "Options:" heading because UsageText appends the table's rows straight after it.
const char *const kUsageTop =
    "Usage: zorbly-chess [options]\n"
    "\n"
    "Zorbly Chess, a chess tutor for children from four to eight: the child clicks\n"
    "the White piece that eats the cheese.\n"
    "\n"
    "It plays the books Zorbly.txt and boards.txt of the folder it is started in\n"
    "when they are there, and otherwise those in ~/.local/share/zorbly-chess/, where\n"
    "the child's progress is kept. `zorbly-book --help` tells how to make books.\n"
    "\n"
    "Children are added by a grown-up in the grown-ups' corner: the small padlock at\n"
    "the bottom right of the first screen, or File > Grown-ups... in a game. Each\n"
    "child then picks their own picture on the first screen.\n"
    "\n"
    "Options:\n";
const char *const kUsageEnd = "Qt's own options (-platform, -display ...) are taken as well.\n";

// Qt's own options, which QApplication takes off the line: those that take
// the next word as their value, and switches. Written with one dash or two.
const char *const kQtValueOptions[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "name",          "title",   "visual",
    "fontengine",  "qmljsdebugger"};
const char *const kQtSwitches[] = {"reverse", "widgetcount", "nograb",
                                   "dograb",  "sync",        "testability"};

// The name of a Qt option, "" when the word is none: "-platform",
// "--platform" and "-platform=xcb" are all "platform".
std::string QtOptionName(const std::string &word, bool &withValue, bool &inlineValue) {
    // The length test comes first because word[1] is read below. An empty word or a lone "-" is no
    // Qt option.
    if (word.size() < 2 || word[0] != '-')
        return {};
    // "--platform=xcb" loses its two dashes, then everything from the "=" on, which leaves
    // "platform" with inlineValue true. A bare "-platform" leaves inlineValue false, so the caller
    // knows that the value is the next word.
    std::string name = word.substr(word[1] == '-' ? 2 : 1);
    inlineValue = false;
    if (const auto eq = name.find('='); eq != std::string::npos) {
        name.resize(eq);
        inlineValue = true;
    }
    // The whole name must match, so an option that merely begins like one of Qt's stays on the
    // line. withValue is set only on a match; the caller reads the flags only when the returned
    // name is not empty.
    for (const char *option : kQtValueOptions)
        if (name == option) {
            withValue = true;
            return name;
        }
    for (const char *option : kQtSwitches)
        if (name == option) {
            withValue = false;
            return name;
        }
    return {};
}

QString Q(const std::string &text) {
    return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}

// "h" becomes "-h" and "help" becomes "--help". The usage text and the error messages both build
// their spelling here.
std::string Dashed(const std::string &name) {
    return (name.size() == 1 ? "-" : "--") + name;
}

CommandLineAnswer UsageError(const std::string &message) {
    return {"", 2, "zorbly-chess: " + message + "\n(zorbly-chess --help for the options)\n"};
}
} // namespace

// The table is built on the first call and the same vector is returned afterwards. For an option
// with a value, the first name has to be the one spelled with Dashed on the line, since
// ReadCommandLine compares the last word with it to choose the "missing" text. A line break inside
// help starts a new, indented line in UsageText.
const std::vector<ProgramOption> &ProgramOptions() {
    static const std::vector<ProgramOption> options = {
        {{"h", "help", "?"}, "", "show this text and end", ""},
        {{"v", "version"}, "", "show the version and end", ""},
        {{"child"},
         "NAME",
         "play as the child of that name, with the child's own books\n"
         "in ~/.local/share/zorbly-chess/children/; a second copy for\n"
         "the same child ends at once",
         "--child needs the child's name, as in --child Anna"},
        {{"cartoon-black"},
         "",
         "draw Black's queen, rook, bishop, knight and pawn as cartoon\n"
         "figures instead of small symbols (also the cartoonblack setting)",
         ""},
        {{"class-folder"},
         "DIR",
         "after every puzzle, copy the player's journal into DIR, a folder\n"
         "the whole class shares, for `zorbly-book report DIR`",
         "--class-folder needs a folder, as in --class-folder /mnt/class"},
        {{"fullscreen"}, "", "fill the screen, everything scaled up to fit", ""},
        {{"kiosk"},
         "",
         "fill the screen and keep every way out (closing, Exit, Reset,\n"
         "Speed, FeedBack) behind the grown-ups' question",
         ""},
        {{"mute"}, "", "no voice, no music and no sound effects", ""},
        {{"no-voice"}, "", "no spoken lines; music and sound effects play", ""},
        {{"language"},
         "CODE",
         "en, de, fr or es instead of the desktop's language",
         "--language needs a language code, as in --language de"},
    };
    return options;
}

std::string UsageText() {
    std::string text = kUsageTop;
    constexpr std::size_t kColumn = 17;
    for (const ProgramOption &option : ProgramOptions()) {
        std::string left = "  ";
        for (const std::string &name : option.names) {
            if (name == "?")
                continue; // taken, not shown
            // left starts as two spaces, so a size above 2 means a name already stands there and a
            // comma is needed.
            left += (left.size() > 2 ? ", " : "") + Dashed(name);
        }
        if (!option.value.empty())
            left += " " + option.value;
        text += left;
        // The help text starts in column 17 when at least two spaces fit before it. "  --child
        // NAME" has 14 characters and gets 3 spaces; "  --cartoon-black" has 17, so its help
        // begins on the next line.
        std::string indent = left.size() + 1 < kColumn ? std::string(kColumn - left.size(), ' ')
                                                       : "\n" + std::string(kColumn, ' ');
        std::size_t from = 0;
        // The "<=" lets an empty help text still end its row with a line break. On the last piece
        // find gives npos, min cuts that to the size, and from becomes size + 1, which ends the
        // loop.
        while (from <= option.help.size()) {
            const std::size_t end = std::min(option.help.find('\n', from), option.help.size());
            text += indent + option.help.substr(from, end - from) + "\n";
            indent = std::string(kColumn, ' ');
            from = end + 1;
        }
    }
    return text + kUsageEnd;
}

CommandLine ReadCommandLine(const std::vector<std::string> &arguments) {
    CommandLine line;
    // The first argument is the program's name, which the parser skips. Without it there is
    // nothing to read and the defaults stand.
    if (arguments.empty())
        return line;
    // Qt's options are Qt's: taken off before reading.
    QStringList words{Q(arguments[0])};
    std::string lastWord;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string &word = arguments[i];
        // From "--" on, words are passed through unfiltered, so even "-platform" counts there as a
        // plain word and not as Qt's option. lastWord is left alone.
        if (word == "--") {
            for (; i < arguments.size(); ++i)
                words << Q(arguments[i]);
            break;
        }
        bool withValue = false, inlineValue = false;
        if (!QtOptionName(word, withValue, inlineValue).empty()) {
            // "-platform xcb" drops two words, "-platform=xcb" only one. If the value is absent, i
            // runs past the end and the loop simply stops.
            if (withValue && !inlineValue)
                ++i;
            continue;
        }
        words << Q(word);
        // Only words kept for the parser count. In "--child -platform xcb" the last word is
        // "--child", which is also what the parser sees last.
        lastWord = word;
    }

    QCommandLineParser parser;
    // With this mode "-hv" means -h and -v. The search for the written form of an unknown option
    // below depends on it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const ProgramOption &option : ProgramOptions()) {
        QStringList names;
        for (const std::string &name : option.names)
            names << Q(name);
        // An empty value name makes the option a switch; any other makes the parser expect a
        // value.
        parser.addOption(QCommandLineOption(names, Q(option.help), Q(option.value)));
    }
    // parse only reports failure, where process would print a message and end the program itself.
    // The result is kept until later because help and unknown options are dealt with first.
    const bool parsed = parser.parse(words);

    StartOptions &options = line.options;
    options.cartoonBlack = parser.isSet(QStringLiteral("cartoon-black"));
    options.classFolder = parser.value(QStringLiteral("class-folder"));
    options.fullScreen = parser.isSet(QStringLiteral("fullscreen"));
    options.kiosk = parser.isSet(QStringLiteral("kiosk"));
    options.mute = parser.isSet(QStringLiteral("mute"));
    options.noVoice = parser.isSet(QStringLiteral("no-voice"));
    options.language = parser.value(QStringLiteral("language")).trimmed().toLower();
    // child stays unset without the option, so an empty name in "--child=" can be told from no
    // --child at all.
    if (parser.isSet(QStringLiteral("child")))
        line.child = parser.value(QStringLiteral("child")).toLocal8Bit().toStdString();

    // Help and the version come first, whatever else the line holds.
    for (const QString &name : parser.optionNames()) {
        // optionNames gives the names in the order and spelling of the line, so each alias is
        // compared, and the first of help or version wins.
        if (name == QLatin1String("h") || name == QLatin1String("help") ||
            name == QLatin1String("?")) {
            line.answer = CommandLineAnswer{UsageText(), 0, ""};
            return line;
        }
        if (name == QLatin1String("v") || name == QLatin1String("version")) {
            line.answer = CommandLineAnswer{"zorbly-chess " + versionNumbers() + "\n", 0, ""};
            return line;
        }
    }
    // Comes before the test of parsed, which is false for an unknown option too and would
    // otherwise give Qt's wording.
    if (!parser.unknownOptionNames().isEmpty()) {
        // Named as written: "-cartoon-black" is read as -c -a -r ..., and
        // said whole.
        const std::string unknown = parser.unknownOptionNames().front().toLocal8Bit().toStdString();
        // The fallback, kept when no word on the line matches below.
        std::string written = Dashed(unknown);
        for (std::size_t i = 1; i < arguments.size(); ++i) {
            const std::string &word = arguments[i];
            const bool single = word.size() > 1 && word[0] == '-' && word[1] != '-';
            // For "--speed=3" the parser reports "speed"; the word begins with "--speed=" and is
            // cut to "--speed". A one-letter name is looked for inside any word with a single
            // dash.
            if ((unknown.size() == 1 && single && word.find(unknown) != std::string::npos) ||
                word == written || word.rfind(written + "=", 0) == 0) {
                written = word.substr(0, word.find('='));
                break;
            }
        }
        line.answer = UsageError("unknown option " + written);
        return line;
    }
    if (!parsed) {
        // The one other mistake the parser finds: a value option last on the
        // line.
        for (const ProgramOption &option : ProgramOptions())
            if (!option.value.empty() && lastWord == Dashed(option.names.front())) {
                line.answer = CommandLineAnswer{"", 2, "zorbly-chess: " + option.missing + "\n"};
                line.childMissing = option.names.front() == "child";
                return line;
            }
        line.answer = UsageError(parser.errorText().toLocal8Bit().toStdString());
        return line;
    }
    // Words after "--" end up here too. Only the first one is named.
    if (!parser.positionalArguments().isEmpty())
        line.answer =
            UsageError("the program takes options only, not \"" +
                       parser.positionalArguments().front().toLocal8Bit().toStdString() + "\"");
    return line;
}

std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string> &arguments) {
    return ReadCommandLine(arguments).answer;
}

std::optional<CommandLineAnswer> StartChild(const std::vector<std::string> &arguments,
                                            const QString &dataFolder, ChildStart &start) {
    const CommandLine line = ReadCommandLine(arguments);
    // Only a missing name is answered here. Other mistakes on the line, such as an unknown option,
    // come from AnswerCommandLine.
    if (line.childMissing)
        return line.answer;
    const std::optional<std::string> &asked = line.child;
    if (!asked)
        return std::nullopt;

    // The roster is read only when a child was asked for, and it stays in scope until TakeChild
    // has returned.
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
    // Set before any step that can fail, so the name and folder are filled in even when a warning
    // or an answer follows.
    start.books = books;
    start.name = child.name;
    const std::string who = child.name.toStdString();
    const std::string folder = QDir::toNativeSeparators(start.books).toStdString();
    // mkpath also succeeds when the folder already exists. On failure the function returns before
    // the lock is tried, as the lock file belongs in that folder.
    if (!QDir().mkpath(start.books)) {
        start.warning = "zorbly-chess: " + who + "'s folder " + folder +
                        " cannot be made; the installed books are played, and marks are not "
                        "saved\n";
        return std::nullopt;
    }
    // The lock is taken inside start, so it remains with the caller after a successful return.
    switch (start.lock.take(start.books)) {
    case ChildLock::Outcome::Taken:
        break;
    case ChildLock::Outcome::Held: {
        // The process number is added only when the holder is known, that is, above zero.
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
