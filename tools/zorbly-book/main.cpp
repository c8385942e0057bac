// zorbly-book: the command-line companion for parents and teachers. It checks
// book files the way the program will read and play them, shows a puzzle,
// imports chess puzzles, composes new ones and clears the marks. Each command
// is a file of its own with the options it takes (tool_command.h); the line
// is read with CLI11 for the command it names.
#include "tool_command.h"

#ifdef ZORBLY_BOOK_PAINTER
#include "picture_judge.h"
#endif

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>

namespace zorbly {
namespace {

// Plain text, printed as it stands. The options and defaults named here are not taken from the
// command tables, so a change to an option in a command's file has to be made here as well.
const char *const kUsageText = R"(usage: zorbly-book COMMAND [options]

Commands:
  check FILE...            Check book files as the program reads and plays them.
                           Exit status 1 when a problem is found.
  show FILE BOOK PUZZLE    Print a puzzle: a diagram, its moves in chess notation.
  import INPUT...          Make book records from chess puzzles (lichess CSV, or
                           lines "FEN;moves"). "-" reads standard input.
  compose                  Make new puzzles in which exactly one White piece wins.
  measure FILE...          Count what makes each puzzle hard, what its Black pieces
                           do, and how many puzzles end below the top rank.
  reset FILE               Set every mark to "x" (not yet solved), as the program's
                           Reset does.
  report FOLDER            Read the children's journals in a class folder and write
                           a page of the class (HTML) and a table (CSV) of it.
  cheese                   The cheese's reply in the game of king and queen (or rook)
                           against the cheese, and the White moves to mate after it.
  lessons check FILE...    Check lesson units as the lessons show and play them.
                           Exit status 1 when a problem is found.
  lessons show FILE --json Print every level of a lesson unit as JSON.

Options of every command but report, cheese and lessons:
  --kind play|hub          The window the book is for. Default: from the file name
                           (Zorbly.txt: play window, boards.txt: hub), else play.
Options of check, import, compose, measure and lessons check:
  --engine PATH|none       UCI chess engine for the forced-mate checks. Default:
                           stockfish on PATH, then /usr/games/stockfish.
  --depth N                Engine search depth (default: 2 x moves to mate + 8).
  --timeout SECONDS        Longest one question to the engine may take, however
                           much it prints meanwhile (default 120). Past it the
                           engine is ended and the puzzle counts as not checked.
A command refuses an option it does not take (exit status 2).

report:   --html FILE      Where the page goes (default class-report.html).
          --csv FILE       Where the table goes (default class-report.csv).

cheese:   --position BOARD The 64 square codes of a book record (rank 1 first): the
                           White king, a queen or a rook and the cheese on files a-f,
                           ranks 4-8, the cheese to move. Printed: the square it goes
                           to and the White moves to mate after it ("d7 5"), or draw.
          --level 1|2|3    1 sleepy (any move), 2 running (one of its three moves
                           that keep mate furthest away), 3 clever (the one that
                           keeps it furthest away). Default 3.
          --seed N         Start of the random choice (printed when not given).

check:    --quiet          Print problems and notices only, no summary.
          --strict         Refuse puzzles the play window shows badly (a White
                           figure on the top rank at the start, or right above
                           another White figure), which are otherwise warnings.
lessons:  --quiet          (check) Print problems and notices only, no summary.
          --json           (show) Print the levels as JSON: unit, stage, level, goal,
                           the board's area, its pieces by square, stars, target.
measure:  --quiet          Print the figures of each book and file only.
show:     --steps          Also draw the board after every move.
          --png FILE       Draw the position with the program's painter (when built in).
import and compose:
  --output FILE            Append the records to FILE (created with a grade line if new);
                           without it the record lines are printed. A play-window
                           book is only written with all its 10 puzzles (the window
                           shows missing ones as empty boards).
  --book N                 Book number, 1 to 5 (default 1).
  --first-puzzle N         Number of the first new puzzle (default: the next free one).
  --grade TEXT             Grade line of a new file (default 50: a puzzle counts
                           as solved when at least half the clicks were right).
  --quiet                  Print only the summary.
import:   --mirror auto|never|always
                           Swap files a and h when that brings a puzzle onto the
                           visible board (default auto). A puzzle Black solves is
                           always turned round for White (colours and ranks swapped).
          --verbose        Say why each skipped puzzle was skipped (without it,
                           one line for each reason, with a count).
          --fill           Fill the places left in the book with composed mates in
                           one (--seed as for compose), so that it is complete.
          --max-moves N    Only mates in at most N White moves.
          --limit N        Import at most N puzzles.
compose:  --mate 1|2       Mate in one, or in two with Black's reply (default 1).
          --count N        How many puzzles (default: the room left in the book).
          --seed N         Start of the random choice (printed when not given).
          --white LETTERS  White's pieces besides the king, from Q R B N P
                           (default: a new mix each time). Choices separated by
                           commas ("Q,R,QR"): one of them for each try.
          --black LETTERS  Black's pieces besides the cheese, or "-" for none
                           (choices as for --white: "-,P,N").
          --winner LETTERS The kinds the winning piece may be ("QR").
          --black-role R   At least one Black piece captured, blocking its own
                           cheese, or guarding against another mate: capture,
                           block, guard (commas for a choice) or any.
          --together       Every White piece besides the king is needed for the mate.
          --below-top N    At least N percent end below the top rank, where the
                           winning figure is seen whole.
          --whole-figures  No White figure on the top rank at the start, none
                           ever right above another White figure.
          --max-checks N   At most N White moves at the start give check.
          --easy-first     Order the puzzles by difficulty, the easiest first.
          --checks         Mates in two start with a check (easier to find).
          --allow-check    Allow starts with White's king in check.
          --max-tries N    Give up after N random placements (default 3000000).

Puzzles for the play window must keep every piece on files a-f, ranks 4-8 (what its
board picture shows); the hub's book shows ranks 1-4. Exit status: 0 fine, 1 problems
found (or nothing imported or composed), 2 a usage error or a file that cannot be used.

Input lines for import: "FEN;e2e4 e7e5" (or with a comma), optionally ";name". If
the FEN has Black to move, its first move sets the puzzle up, as in the lichess
puzzle file. Castling is stored as the king's code and the rook's move in the
extra slot; a promotion as the plain pawn move (the program makes a queen).
)";

// Both the command lookup and the option lookup walk this table in order and stop at the first
// match. Options that share a name across commands must therefore agree on whether they take a
// value: CommandWord relies on the first one found, before it knows which command is meant.
const Command *const kCommands[] = {&kCheckCommand,   &kShowCommand,    &kImportCommand,
                                    &kComposeCommand, &kMeasureCommand, &kResetCommand,
                                    &kReportCommand,  &kCheeseCommand,  &kLessonsCommand};

const Command *FindCommand(const std::string &name) {
    // A command may have several names and any of them finds it. Messages use the first one, which
    // ReadLine stores in args.command.
    for (const Command *command : kCommands)
        for (const std::string &commandName : command->names)
            if (commandName == name)
                return command;
    return nullptr;
}

// Whether any command takes the option, and whether it takes a value then.
const CommandOption *AnyCommandOption(const std::string &name) {
    // The pointer leads into the command's own option table, so nothing is copied and the caller
    // must not free it. Null means that no command knows the name.
    for (const Command *command : kCommands)
        for (const CommandOption &option : command->options)
            if (option.name == name)
                return &option;
    return nullptr;
}

bool IsOptionWord(const std::string &word) {
    // A lone "-" is not an option, because import takes it as the name of standard input. The size
    // test also keeps word[0] from being read on an empty word.
    return word.size() > 1 && word[0] == '-';
}

// "--mate=2" is "--mate".
std::string OptionName(const std::string &word) {
    // Without an equals sign find gives npos, and substr then returns the whole word, so "--mate"
    // comes back unchanged.
    return word.substr(0, word.find('='));
}

// Where the command is named on the line: the first word that is neither an
// option nor the value of one; words.size() when there is none.
std::size_t CommandWord(const std::vector<std::string> &words) {
    // For "--depth 12 check a.txt" the option takes a value, so 12 is stepped over and the result
    // is 2. For "--depth=12 check a.txt" the value is part of the word and the result is 1.
    // Without the step, 12 would be taken for the command.
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string &word = words[i];
        // After "--" the next word is the command whatever it looks like. When "--" is the last
        // word this gives words.size(), the same answer as for no command at all.
        if (word == "--")
            return i + 1;
        if (!IsOptionWord(word))
            return i;
        // An option that no command knows counts as one without a value, so the word after it is
        // taken as the command. ReadLine or main names the unknown option later.
        const CommandOption *option = AnyCommandOption(OptionName(word));
        if (option && option->takesValue && word.find('=') == std::string::npos)
            ++i;
    }
    // Also reached when a value option ends the line: the extra step only moves i past the end,
    // and the loop stops.
    return words.size();
}

// Reads the line (without the command word) for the command: its options
// into args, the rest as positional words. nullopt (and the message said)
// for an option the command does not take or one without its value.
std::optional<Args> ReadLine(const Command &command, const std::vector<std::string> &words) {
    // The CLI11 parser is built afresh from the command's table, so it knows just that command's
    // options. Mistakes are reported here through UsageError, and the caller only has to turn
    // nullopt into an exit status.
    Args args;
    args.command = command.names.front();
    CLI::App app;
    // Called without a name, this takes away CLI11's built-in help option. main answers --help and
    // -h itself, with its own text, before the line gets here.
    app.set_help_flag();
    // Words CLI11 does not recognise are kept in remaining() instead of raising an error, which
    // lets the loop further down choose between two clearer messages.
    app.allow_extras();
    // Defaults apply to options added afterwards, so this has to stay above the add_option calls.
    // With it a repeated option is no error: "--depth 8 --depth 12" gives 12.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // Pairs each table entry with its CLI11 counterpart, so that the results can be filed under
    // the table's name after parsing. The first pointer leads into command.options, which outlives
    // this call.
    std::vector<std::pair<const CommandOption *, CLI::Option *>> read;
    for (const CommandOption &option : command.options)
        read.emplace_back(&option, option.takesValue ? app.add_option(option.name)
                                                     : app.add_flag(option.name));
    // A name without dashes makes this a positional option in CLI11. It is bound to
    // args.positional, which is filled during parse().
    app.add_option("positional", args.positional);

    // The one mistake CLI11 words otherwise: a value option last on the line.
    const auto dashes = std::find(words.begin(), words.end(), "--");
    // The test keeps dashes - 1 inside the vector, both for an empty line and for one that starts
    // with "--". Without a "--" on the line, dashes is the end and the word looked at is simply
    // the last one.
    if (dashes != words.begin()) {
        const std::string &last = *(dashes - 1);
        // Only the bare name matches: "--depth" at the end is refused here, while "--depth=12" is
        // a different word and passes on to CLI11.
        for (const CommandOption &option : command.options)
            if (option.takesValue && last == option.name) {
                UsageError(option.name + " needs a value");
                return std::nullopt;
            }
    }
    // CLI11 reads the words from the back.
    std::vector<std::string> backwards(words.rbegin(), words.rend());
    try {
        // Parsing reports mistakes by throwing. They are caught here so that they end in a usage
        // message and nullopt, like the other mistakes on the line.
        app.parse(backwards);
    } catch (const CLI::ParseError &error) {
        UsageError(error.what());
        return std::nullopt;
    }
    // Only the first stray option is named. With the options as the usage text lists them, "report
    // --depth 5" is told that report does not take --depth, while a name found in no table is
    // called unknown.
    for (const std::string &extra : app.remaining()) {
        if (!IsOptionWord(extra))
            continue;
        const std::string name = OptionName(extra);
        if (AnyCommandOption(name))
            UsageError(args.command + " does not take " + name);
        else
            UsageError("unknown option " + name);
        return std::nullopt;
    }
    // Options that were not given are left out of values and flags altogether, so a command can
    // tell "not given" from any value and fall back on its own default.
    for (const auto &[option, parsed] : read) {
        if (parsed->count() == 0)
            continue;
        if (option->takesValue)
            args.values[option->name] = parsed->results().back();
        else
            args.flags.insert(option->name);
    }
    return args;
}

} // namespace
} // namespace zorbly

int main(int argc, char **argv) {
    using namespace zorbly;
    std::vector<std::string> words(argv + 1, argv + argc);
    // This iterator points into words, so each use of it has to come before the erase below, which
    // invalidates it. It bounds the search for help and for unknown options: words after "--" are
    // plain arguments, even one spelled "--help".
    const auto dashes = std::find(words.begin(), words.end(), "--");
    const std::size_t at = std::min(CommandWord(words), words.size());
    const std::string name = at < words.size() ? words[at] : std::string();
    // Help is looked for before the command is, so it is printed even beside a misspelt command.
    // Asked for, the text goes to stdout with status kOk; when the command is merely absent it
    // goes to stderr with kUsage.
    if (name == "help" || std::find(words.begin(), dashes, "--help") != dashes ||
        std::find(words.begin(), dashes, "-h") != dashes) {
        std::cout << kUsageText;
        return kOk;
    }
    // Reached when CommandWord ran off the end of the line, and also when the command word is an
    // empty string.
    if (name.empty()) {
        // An option before any command is still named.
        for (auto word = words.begin(); word != dashes; ++word)
            if (IsOptionWord(*word) && !AnyCommandOption(OptionName(*word)))
                return UsageError("unknown option " + OptionName(*word));
        std::cerr << kUsageText;
        return kUsage;
    }
    const Command *command = FindCommand(name);
    if (!command)
        return UsageError("unknown command " + name);
    // Only the command word is removed and the other words keep their order, so "--quiet check
    // a.txt" and "check --quiet a.txt" are read alike.
    words.erase(words.begin() + static_cast<std::ptrdiff_t>(at));
    // The line is read in full before anything runs, so a mistake anywhere on it stops the command
    // before it has touched a file.
    const std::optional<Args> args = ReadLine(*command, words);
    if (!args)
        return kUsage;
#ifdef ZORBLY_BOOK_PAINTER
    // The judge has to be in place before run() is called. Failing to install it is only a notice:
    // the command still runs and its exit status does not change, but it does so without the
    // picture check.
    if (command->judgesPictures) {
        std::string why;
        if (!InstallPainterJudge(&why))
            std::cerr << "zorbly-book: notice: " << why
                      << "; whether the picture shows every piece is NOT checked\n";
    }
#endif
    return command->run(*args);
}
