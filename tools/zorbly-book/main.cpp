// zorbly-book: the command-line companion for parents and teachers. It checks
// book files the way the program will read and play them, shows a puzzle,
// imports chess puzzles, composes new ones and clears the marks.
#include "book_check.h"
#include "book_import.h"
#include "books/book_file.h"
#include "books/puzzle_book.h"
#include "class_report.h"
#include "core/text.h"
#include "files/safe_file.h"
#include "puzzle_compose.h"
#include "puzzle_measure.h"
#include "puzzle_text.h"
#include "uci_engine.h"

#ifdef ZORBLY_BOOK_PNG
#include "board_png.h"
#endif
#ifdef ZORBLY_BOOK_PAINTER
#include "picture_judge.h"
#endif

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>

namespace zorbly {
namespace {

constexpr int kOk = 0;
constexpr int kProblems = 1;
constexpr int kUsage = 2;
// How long a writer waits for the program (or another tool) to finish a save.
constexpr double kToolLockWaitSeconds = 10.0;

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

Options for every command:
  --kind play|hub          The window the book is for. Default: from the file name
                           (Zorbly.txt: play window, boards.txt: hub), else play.
  --engine PATH|none       UCI chess engine for the forced-mate checks. Default:
                           stockfish on PATH, then /usr/games/stockfish.
  --depth N                Engine search depth (default: 2 x moves to mate + 8).
  --timeout SECONDS        Longest one question to the engine may take, however
                           much it prints meanwhile (default 120). Past it the
                           engine is ended and the puzzle counts as not checked.

report:   --html FILE      Where the page goes (default class-report.html).
          --csv FILE       Where the table goes (default class-report.csv).

check:    --quiet          Print problems and notices only, no summary.
          --strict         Refuse puzzles the play window shows badly (a White
                           figure on the top rank at the start, or right above
                           another White figure), which are otherwise warnings.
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

struct Args {
    std::string command;
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::string error;

    bool has(const std::string &name) const { return values.count(name) > 0; }
    std::string value(const std::string &name, const std::string &fallback = {}) const {
        const auto found = values.find(name);
        return found == values.end() ? fallback : found->second;
    }
    bool flag(const std::string &name) const { return flags.count(name) > 0; }
};

const std::set<std::string> kValueOptions = {
    "--kind",   "--engine",     "--depth",     "--mirror",     "--book", "--first-puzzle",
    "--output", "--grade",      "--max-moves", "--limit",      "--mate", "--count",
    "--seed",   "--white",      "--black",     "--max-tries",  "--png",  "--timeout",
    "--winner", "--black-role", "--below-top", "--max-checks", "--html", "--csv"};
const std::set<std::string> kFlagOptions = {
    "--quiet", "--steps",    "--allow-check",   "--checks",     "--help",  "--verbose",
    "--fill",  "--together", "--whole-figures", "--easy-first", "--strict"};

Args Parse(int argc, char **argv) {
    Args args;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word.size() > 2 && word.rfind("--", 0) == 0) {
            std::string value;
            bool inlineValue = false;
            if (const auto eq = word.find('='); eq != std::string::npos) {
                value = word.substr(eq + 1);
                word = word.substr(0, eq);
                inlineValue = true;
            }
            if (kFlagOptions.count(word)) {
                args.flags.insert(word);
            } else if (kValueOptions.count(word)) {
                if (!inlineValue) {
                    if (i + 1 >= argc) {
                        args.error = word + " needs a value";
                        return args;
                    }
                    value = argv[++i];
                }
                args.values[word] = value;
            } else {
                args.error = "unknown option " + word;
                return args;
            }
        } else if (word == "-h") {
            args.flags.insert("--help");
        } else if (args.command.empty()) {
            args.command = word;
        } else {
            args.positional.push_back(word);
        }
    }
    return args;
}

bool ParseInt(const std::string &text, long long low, long long high, long long &out) {
    if (text.empty())
        return false;
    std::size_t used = 0;
    try {
        out = std::stoll(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size() && out >= low && out <= high;
}

int UsageError(const std::string &message) {
    std::cerr << "zorbly-book: " << message << "\n(zorbly-book --help for the options)\n";
    return kUsage;
}

// Reads an integer option into out; false (and a message) when it is not one.
bool IntOption(const Args &args, const std::string &name, long long low, long long high,
               long long &out) {
    if (!args.has(name))
        return true;
    if (ParseInt(args.value(name), low, high, out))
        return true;
    std::cerr << "zorbly-book: " << name << " must be a whole number from " << low << " to " << high
              << "\n";
    return false;
}

std::optional<BookKind> KindOption(const Args &args, bool &bad) {
    bad = false;
    if (!args.has("--kind"))
        return std::nullopt;
    const std::string kind = args.value("--kind");
    if (kind == "play")
        return BookKind::Play;
    if (kind == "hub")
        return BookKind::Hub;
    bad = true;
    return std::nullopt;
}

std::string ReadAll(const std::string &path, bool &ok) {
    ok = true;
    if (path == "-") {
        std::ostringstream text;
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path)) {
        ok = false;
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The engine, when one is found; notices say what happens without it.
struct EngineChoice {
    std::unique_ptr<UciEngine> engine;
    std::string notice;
    bool failed = false; // an engine named on the command line could not start
    EngineSettings settings;
};

EngineChoice OpenEngine(const Args &args) {
    EngineChoice choice;
    long long depth = 0;
    if (args.has("--depth") && !ParseInt(args.value("--depth"), 1, 60, depth)) {
        std::cerr << "zorbly-book: --depth must be a whole number from 1 to 60\n";
        choice.failed = true;
        return choice;
    }
    choice.settings.depth = static_cast<int>(depth);
    const std::string wanted = args.value("--engine");
    if (wanted == "none") {
        choice.notice = "no chess engine (--engine none)";
        return choice;
    }
    const std::string path = wanted.empty() ? UciEngine::Find() : wanted;
    if (path.empty()) {
        choice.notice = "no chess engine found (looked for stockfish on PATH and in /usr/games)";
        return choice;
    }
    auto engine = std::make_unique<UciEngine>();
    long long timeout = 0;
    if (args.has("--timeout") && ParseInt(args.value("--timeout"), 1, 86400, timeout))
        engine->setTimeout(static_cast<int>(timeout));
    std::string error;
    if (!engine->start(path, &error)) {
        if (!wanted.empty()) {
            std::cerr << "zorbly-book: cannot start the chess engine: " << error << "\n";
            choice.failed = true;
            return choice;
        }
        choice.notice = "the chess engine " + path + " did not start (" + error + ")";
        return choice;
    }
    choice.engine = std::move(engine);
    choice.settings.engine = choice.engine.get();
    return choice;
}

// Why forced mates went unjudged: no engine, or one that stopped on the way.
std::string EngineNotice(const EngineChoice &choice) {
    if (choice.engine && !choice.engine->usable())
        return "the chess engine " + choice.engine->path() + " stopped working";
    return choice.notice;
}

// ---------------------------------------------------------------- check

int RunCheck(const Args &args) {
    if (args.positional.empty())
        return UsageError("check needs at least one book file");
    bool badKind = false;
    const std::optional<BookKind> kind = KindOption(args, badKind);
    if (badKind)
        return UsageError("--kind must be play or hub");
    EngineChoice engine = OpenEngine(args);
    if (engine.failed)
        return kUsage;
    const bool quiet = args.flag("--quiet");

    int status = kOk;
    for (const std::string &path : args.positional) {
        CheckOptions options;
        options.kind = kind;
        options.engine = engine.settings;
        options.strict = args.flag("--strict");
        const CheckReport report = CheckBookFile(path, options);
        for (const BookProblem &problem : report.problems)
            std::cout << problem.text() << "\n";
        for (const std::string &notice : report.notices)
            std::cout << report.fileName << ": notice: " << notice << "\n";
        for (const std::string &warning : report.warnings)
            std::cout << report.fileName << ": warning: " << warning << "\n";
        for (const BookProblem &unchecked : report.unchecked)
            std::cout << unchecked.text() << "\n";
        if (report.forcingSkipped > 0) {
            std::cout << report.fileName << ": notice: " << EngineNotice(engine) << "; for "
                      << report.forcingSkipped << " puzzle"
                      << (report.forcingSkipped == 1 ? "" : "s")
                      << " of mate in 2 or more, whether each White move forces the mate and "
                         "no other piece does was NOT checked (legal moves, the final mate and "
                         "mates at once were)\n";
        }
        if (!report.ok())
            status = kProblems;
        if (!quiet) {
            std::cout << report.fileName << ": " << report.puzzles << " puzzle"
                      << (report.puzzles == 1 ? "" : "s") << " in " << report.records << " record"
                      << (report.records == 1 ? "" : "s") << " for " << report.layout.windowName()
                      << ", ";
            if (report.ok())
                std::cout << "no problems";
            else
                std::cout << report.problems.size() << " problem"
                          << (report.problems.size() == 1 ? "" : "s");
            if (!report.warnings.empty())
                std::cout << ", " << report.warnings.size() << " warning"
                          << (report.warnings.size() == 1 ? "" : "s");
            if (!report.unchecked.empty())
                std::cout << ", " << report.unchecked.size() << " not checked";
            std::cout << (engine.engine ? " (moves judged with " + engine.engine->name() + ")"
                                        : std::string(" (no chess engine)"))
                      << "\n";
        }
    }
    return status;
}

// ---------------------------------------------------------------- show

int RunShow(const Args &args) {
    if (args.positional.size() != 3)
        return UsageError("show needs FILE BOOK PUZZLE");
    const std::string path = args.positional[0];
    long long bookNumber = 0, puzzleNumber = 0;
    if (!ParseInt(args.positional[1], 1, kBooks, bookNumber))
        return UsageError("BOOK must be a number from 1 to 5");
    if (!ParseInt(args.positional[2], 1, kBookRecordsCapacity, puzzleNumber))
        return UsageError("PUZZLE must be a number from 1 to 300");
    bool badKind = false;
    std::optional<BookKind> kind = KindOption(args, badKind);
    if (badKind)
        return UsageError("--kind must be play or hub");
    if (!kind)
        kind = KindOfPath(path).value_or(BookKind::Play);
    const BookLayout layout = BookLayout::Of(*kind);

    const std::filesystem::path file(path);
    if (file.extension() != ".txt")
        return UsageError("the program's book files end in .txt: " + path);
    // Loaded the way the window loads a book: by the book number, numbered by
    // position in the file.
    PuzzleBook book(layout.window->book);
    book.folder = file.parent_path().string();
    book.BookFileStem = file.stem().string();
    book.ClearSQLArrays();
    const std::vector<BookProblem> problems =
        book.LoadBookArray(book.BookFileStem, SignedText(bookNumber));
    for (const BookProblem &problem : problems)
        std::cerr << problem.text() << "\n";
    if (!std::filesystem::exists(path))
        return kUsage;
    const int count = book.BookRecordEnd - 1;
    if (puzzleNumber > count) {
        std::cerr << file.filename().string() << ": book " << bookNumber << " has " << count
                  << " puzzle" << (count == 1 ? "" : "s") << "\n";
        return kProblems;
    }
    const BookRecord &record = book.BookRecords[static_cast<std::size_t>(puzzleNumber)];

    int line = 0;
    const ParsedBook parsed = ReadBookFile(path);
    int seen = 0;
    for (std::size_t i = 0; i < parsed.records.size(); ++i) {
        if (Val(parsed.records[i].BookId) != static_cast<double>(bookNumber))
            continue;
        if (++seen == puzzleNumber)
            line = parsed.recordLines[i];
    }
    std::cout << file.filename().string() << ", book " << bookNumber << ", puzzle " << puzzleNumber
              << " (line " << line << ")\n\n";
    std::cout << DescribeRecord(record, layout, args.flag("--steps"));

    if (args.has("--png")) {
#ifdef ZORBLY_BOOK_PNG
        Board board;
        board.FillFromText(record.BoardText);
        std::string error;
        if (!WriteBoardPng(board, layout, args.value("--png"), &error)) {
            std::cerr << "zorbly-book: " << error << "\n";
            return kUsage;
        }
        std::cout << "Picture written to " << args.value("--png") << "\n";
#else
        std::cerr << "zorbly-book: this build has no --png (it was built without the "
                     "program's display library)\n";
        return kUsage;
#endif
    }
    return kOk;
}

// ---------------------------------------------------------------- records out

// Where import and compose put their records: appended to a book file, or
// printed as record lines.
class RecordSink {
public:
    bool open(const Args &args, const BookLayout &layout, std::string &error);
    int room() const { return m_layout.puzzlesPerBook - m_next + 1; }
    int book() const { return m_book; }
    int nextPuzzle() const { return m_next; }
    const std::set<std::string> &takenBoards() const { return m_taken; }
    BookRecord add(const Board &start, const std::string &moveText);
    bool finish(std::string &error);
    bool writesFile() const { return !m_path.empty(); }
    // Why the records added so far and toAdd more may not be written: they
    // would leave the book with missing puzzles (empty when they may).
    std::string gapProblem(int toAdd) const;
    const std::string &path() const { return m_path; }

private:
    BookLayout m_layout;
    std::string m_path;
    std::string m_existing;
    bool m_exists = false;
    std::string m_grade = "50";
    int m_book = 1;
    int m_next = 1;
    std::vector<BookRecord> m_added;
    std::set<std::string> m_taken;
};

bool RecordSink::open(const Args &args, const BookLayout &layout, std::string &error) {
    m_layout = layout;
    long long book = 1, first = 0;
    if (!IntOption(args, "--book", 1, kBooks, book) ||
        !IntOption(args, "--first-puzzle", 1, layout.puzzlesPerBook, first)) {
        error = "bad number";
        return false;
    }
    m_book = static_cast<int>(book);
    m_grade = args.value("--grade", "50");
    m_path = args.value("--output");
    int lastOfBook = 0;
    if (!m_path.empty() && std::filesystem::exists(m_path)) {
        bool ok = false;
        m_existing = ReadAll(m_path, ok);
        if (!ok) {
            error = "cannot read " + m_path;
            return false;
        }
        m_exists = true;
        const ParsedBook parsed = ParseBookText(m_existing, m_path);
        if (!parsed.problems.empty()) {
            error = parsed.problems.front().text() +
                    "\n(the file must be sound before records are added; see zorbly-book check)";
            return false;
        }
        for (const BookRecord &record : parsed.records) {
            m_taken.insert(record.BoardText);
            if (Val(record.BookId) == m_book)
                lastOfBook = std::max(lastOfBook, static_cast<int>(Val(record.PuzzleId)));
        }
    }
    if (first > 0 && m_exists && first != lastOfBook + 1) {
        error = "book " + std::to_string(m_book) + " of " + m_path + " ends with puzzle " +
                std::to_string(lastOfBook) + ", so the next must be " +
                std::to_string(lastOfBook + 1) + " (puzzles are numbered 1, 2, 3 ... in order)";
        return false;
    }
    m_next = first > 0 ? static_cast<int>(first) : lastOfBook + 1;
    return true;
}

BookRecord RecordSink::add(const Board &start, const std::string &moveText) {
    BookRecord record = MakeRecord(m_book, m_next++, start, moveText);
    m_taken.insert(record.BoardText);
    m_added.push_back(record);
    return record;
}

std::string RecordSink::gapProblem(int toAdd) const {
    if (m_path.empty() || m_added.size() + static_cast<std::size_t>(toAdd) == 0)
        return {};
    const int puzzles = m_next - 1 + toAdd;
    const std::string gap = BookGapWarning(m_layout, m_book, puzzles);
    if (gap.empty())
        return {};
    const int missing = m_layout.puzzlesPerBook - puzzles;
    return "nothing written to " + m_path + ": " + gap + ". Give " + std::to_string(missing) +
           " more puzzle" + (missing == 1 ? "" : "s") +
           " in the same command (more input files, or compose without --count fills the "
           "book)";
}

bool RecordSink::finish(std::string &error) {
    if (m_path.empty()) {
        // FormatBook's own record lines, without its grade line.
        const std::string text = FormatBook("", m_added);
        std::cout << text.substr(2);
        std::cout.flush();
        return true;
    }
    if (m_added.empty())
        return true;
    // Added to the book as it is when written, under its lock: marks the
    // program saved since it was read stay.
    const std::string added = FormatBook("", m_added).substr(2);
    const WriteResult written = UpdateBookFile(
        m_path,
        [&](std::string_view current, bool exists, std::string &why) -> std::optional<std::string> {
            if (!exists && m_exists) {
                why = "the book was removed meanwhile; nothing was written.";
                return std::nullopt;
            }
            if (!exists)
                return FormatBook(m_grade, m_added);
            if (!m_exists && !current.empty()) {
                why = "a book appeared under this name meanwhile; run the command again.";
                return std::nullopt;
            }
            std::string content(current);
            if (!content.empty() && content.back() != '\n' && content.back() != '\r')
                content += "\r\n";
            return content + added;
        },
        kToolLockWaitSeconds);
    if (!written.ok)
        error = written.error;
    return written.ok;
}

std::string Plural(long n, const std::string &word) {
    if (n == 1)
        return "1 " + word;
    if (word.size() > 1 && word.back() == 'y')
        return std::to_string(n) + " " + word.substr(0, word.size() - 1) + "ies";
    return std::to_string(n) + " " + word + "s";
}

BookLayout OutputLayout(const Args &args, bool &bad) {
    std::optional<BookKind> kind = KindOption(args, bad);
    if (!kind && args.has("--output"))
        kind = KindOfPath(args.value("--output"));
    return BookLayout::Of(kind.value_or(BookKind::Play));
}

// ---------------------------------------------------------------- import

// What a kind of skipped puzzle means, for the summary.
std::string SkipReasonText(const std::string &category) {
    static const std::map<std::string, std::string> texts = {
        {"unreadable", "unreadable (a FEN, a move or a line that cannot be read)"},
        {"not a mate", "not a mate (the line does not end in checkmate)"},
        {"too long", "too long (a longer mate than --max-moves)"},
        {"cannot be stored",
         "cannot be stored (en passant, or a pawn promoted to anything but a queen)"},
        {"cannot be shown",
         "cannot be shown (a piece off the window's squares or hidden in its picture, as "
         "given and mirrored)"},
        {"unfair or unsound", "unfair or unsound (another piece wins too, or a move is wrong)"},
        {"not checked", "not checked (the chess engine gave no answer in time)"},
        {"Black to move", "Black to move (Black solves it)"},
        {"already there", "already there (the same position is in the book)"},
    };
    const auto found = texts.find(category);
    return found == texts.end() ? category : found->second;
}

int RunImport(const Args &args) {
    if (args.positional.empty())
        return UsageError("import needs an input file (or - )");
    bool badKind = false;
    ImportOptions options;
    options.layout = OutputLayout(args, badKind);
    if (badKind)
        return UsageError("--kind must be play or hub");
    const std::string mirror = args.value("--mirror", "auto");
    if (mirror == "auto")
        options.mirror = MirrorMode::Auto;
    else if (mirror == "never")
        options.mirror = MirrorMode::Never;
    else if (mirror == "always")
        options.mirror = MirrorMode::Always;
    else
        return UsageError("--mirror must be auto, never or always");
    long long maxMoves = 0, limit = 0;
    if (!IntOption(args, "--max-moves", 1, 50, maxMoves) ||
        !IntOption(args, "--limit", 1, 100000, limit))
        return kUsage;
    options.maxWhiteMoves = static_cast<int>(maxMoves);

    RecordSink sink;
    std::string error;
    if (!sink.open(args, options.layout, error)) {
        if (error != "bad number")
            std::cerr << "zorbly-book: " << error << "\n";
        return kUsage;
    }
    EngineChoice engine = OpenEngine(args);
    if (engine.failed)
        return kUsage;
    options.engine = engine.settings;
    const bool quiet = args.flag("--quiet");

    long read = 0, imported = 0, forcingSkipped = 0;
    const bool verbose = args.flag("--verbose");
    std::map<std::string, long> skipped;
    bool full = false;
    for (const std::string &path : args.positional) {
        bool ok = false;
        const std::string content = ReadAll(path, ok);
        if (!ok) {
            std::cerr << "zorbly-book: cannot read " << path << "\n";
            return kUsage;
        }
        const std::string name = path == "-" ? "stdin" : std::filesystem::path(path).filename();
        const ImportInput input = ReadImportText(content, name);
        if (verbose)
            for (const std::string &problem : input.errors)
                std::cerr << problem << "\n";
        skipped["unreadable"] += static_cast<long>(input.errors.size());
        for (const ImportItem &item : input.items) {
            if ((limit > 0 && imported >= limit) || full)
                break;
            ++read;
            const ImportedPuzzle puzzle = ImportPuzzle(item, options);
            if (!puzzle.ok) {
                ++skipped[puzzle.category];
                if (verbose)
                    std::cerr << item.where() << ": skipped: " << puzzle.reason << "\n";
                continue;
            }
            Board board = puzzle.start;
            const BookRecord probe = MakeRecord(1, 1, board, puzzle.moveText);
            if (sink.takenBoards().count(probe.BoardText)) {
                ++skipped["already there"];
                if (verbose)
                    std::cerr << item.where()
                              << ": skipped: the same position is in the book "
                                 "already\n";
                continue;
            }
            if (sink.room() <= 0) {
                full = true;
                --read;
                break;
            }
            const BookRecord record = sink.add(board, puzzle.moveText);
            ++imported;
            forcingSkipped += puzzle.forcingSkipped ? 1 : 0;
            if (!quiet) {
                std::cerr << item.where() << ": book " << Trim(record.BookId) << " puzzle "
                          << Trim(record.PuzzleId)
                          << (puzzle.coloursSwapped ? " (colours swapped)" : "")
                          << (puzzle.mirrored ? " (mirrored)" : "") << ": " << puzzle.line << "\n";
            }
        }
    }
    long filled = 0;
    if (args.flag("--fill") && sink.room() > 0 && !full && (limit == 0 || imported < limit)) {
        ComposeOptions compose;
        compose.layout = options.layout;
        compose.count = sink.room();
        compose.engine = options.engine;
        compose.seed = 1;
        if (args.has("--seed")) {
            long long seed = 0;
            if (!ParseInt(args.value("--seed"), 0, INT64_MAX, seed))
                return UsageError("--seed must be a whole number");
            compose.seed = static_cast<std::uint64_t>(seed);
        }
        const ComposeResult result = ComposePuzzles(compose, sink.takenBoards());
        for (const ComposedPuzzle &puzzle : result.puzzles) {
            const BookRecord record = sink.add(puzzle.start, puzzle.moveText);
            ++filled;
            if (!quiet)
                std::cerr << "composed: book " << Trim(record.BookId) << " puzzle "
                          << Trim(record.PuzzleId) << ": " << puzzle.line << "\n";
        }
    }
    // One line for each reason a puzzle was skipped, the commonest first.
    auto reasons = [&] {
        std::vector<std::pair<long, std::string>> counts;
        for (const auto &[category, count] : skipped)
            if (count)
                counts.emplace_back(count, category);
        std::stable_sort(counts.begin(), counts.end(),
                         [](const auto &a, const auto &b) { return a.first > b.first; });
        for (const auto &[count, category] : counts)
            std::cerr << "  skipped " << count << ": " << SkipReasonText(category) << "\n";
        if (!counts.empty() && !verbose)
            std::cerr << "  (--verbose says why for each puzzle)\n";
    };
    if (const std::string gap = sink.gapProblem(0); !gap.empty()) {
        std::cerr << "found " << Plural(imported, "puzzle") << " in " << read << "\n";
        reasons();
        std::cerr << "zorbly-book: " << gap << "\n";
        return kProblems;
    }
    if (!sink.finish(error)) {
        std::cerr << "zorbly-book: " << error << "\n";
        return kUsage;
    }
    std::cerr << "imported " << Plural(imported, "puzzle") << " of " << read
              << (filled ? " and composed " + std::to_string(filled) : std::string())
              << (sink.writesFile() ? " into " + sink.path() : std::string()) << "\n";
    reasons();
    if (full) {
        std::cerr << "book " << sink.book() << " is full (" << options.layout.puzzlesPerBook
                  << " puzzles, the most " << options.layout.windowName()
                  << " shows); the rest were not imported: use --book "
                  << std::min(sink.book() + 1, kBooks) << " for them\n";
    }
    if (forcingSkipped) {
        std::cerr << "notice: " << EngineNotice(engine) << "; for "
                  << Plural(forcingSkipped, "puzzle")
                  << " of mate in 2 or more the forced-mate checks were NOT made\n";
    }
    return imported + filled > 0 ? kOk : kProblems;
}

// ---------------------------------------------------------------- compose

int RunCompose(const Args &args) {
    if (!args.positional.empty())
        return UsageError("compose takes no file names (see --output)");
    bool badKind = false;
    ComposeOptions options;
    options.layout = OutputLayout(args, badKind);
    if (badKind)
        return UsageError("--kind must be play or hub");
    long long mate = 1, count = 0, tries = options.maxTries;
    if (!IntOption(args, "--mate", 1, 2, mate) || !IntOption(args, "--count", 1, 300, count) ||
        !IntOption(args, "--max-tries", 1, 1'000'000'000, tries))
        return kUsage;
    options.mateIn = static_cast<int>(mate);
    options.maxTries = static_cast<long>(tries);
    options.white = args.value("--white");
    options.black = args.value("--black");
    if (const std::string why = PieceListProblem(options.white, true); !why.empty())
        return UsageError("--white: " + why);
    if (options.white == "-")
        options.white.clear();
    if (const std::string why = PieceListProblem(options.black, false); !why.empty())
        return UsageError("--black: " + why);
    options.winner = args.value("--winner");
    if (options.winner.find(',') != std::string::npos)
        return UsageError("--winner: letters without commas (\"QR\": a queen or a rook)");
    if (const std::string why = PieceListProblem(options.winner, true);
        !why.empty() || options.winner == "-")
        return UsageError("--winner: " + (why.empty() ? "name a kind of piece" : why));
    options.blackRoles = args.value("--black-role");
    if (const std::string why = BlackRolesProblem(options.blackRoles); !why.empty())
        return UsageError("--black-role: " + why);
    long long belowTop = 0, maxChecks = -1;
    if (!IntOption(args, "--below-top", 0, 100, belowTop) ||
        !IntOption(args, "--max-checks", 0, 200, maxChecks))
        return kUsage;
    options.belowTopPercent = static_cast<int>(belowTop);
    options.maxChecks = static_cast<int>(maxChecks);
    options.together = args.flag("--together");
    options.wholeFigures = args.flag("--whole-figures");
    options.easyFirst = args.flag("--easy-first");
    options.whiteMayBeInCheck = args.flag("--allow-check");
    options.firstMoveChecks = args.flag("--checks");
    if (args.has("--seed")) {
        long long seed = 0;
        if (!ParseInt(args.value("--seed"), 0, INT64_MAX, seed))
            return UsageError("--seed must be a whole number");
        options.seed = static_cast<std::uint64_t>(seed);
    } else {
        options.seed = std::random_device{}() % 1000000000u;
    }

    RecordSink sink;
    std::string error;
    if (!sink.open(args, options.layout, error)) {
        if (error != "bad number")
            std::cerr << "zorbly-book: " << error << "\n";
        return kUsage;
    }
    if (sink.room() <= 0) {
        std::cerr << "zorbly-book: book " << sink.book() << " is full\n";
        return kProblems;
    }
    options.count = count > 0 ? static_cast<int>(count) : sink.room();
    if (options.count > sink.room()) {
        std::cerr << "zorbly-book: book " << sink.book() << " has room for "
                  << Plural(sink.room(), "more puzzle") << " only\n";
        return kUsage;
    }
    if (const std::string gap = sink.gapProblem(options.count); !gap.empty()) {
        std::cerr << "zorbly-book: --count " << options.count << ": " << gap << "\n";
        return kUsage;
    }
    EngineChoice engine = OpenEngine(args);
    if (engine.failed)
        return kUsage;
    options.engine = engine.settings;

    std::cerr << "composing " << Plural(options.count, "mate") << " in " << options.mateIn
              << " for " << options.layout.windowName() << " (seed " << options.seed << ")\n";
    const auto began = std::chrono::steady_clock::now();
    const ComposeResult result = ComposePuzzles(options, sink.takenBoards());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (const std::string gap = sink.gapProblem(static_cast<int>(result.puzzles.size()));
        !gap.empty()) {
        std::cerr << "zorbly-book: only " << result.puzzles.size() << " of " << options.count
                  << " found; " << gap << "\n";
        return kProblems;
    }
    for (const ComposedPuzzle &puzzle : result.puzzles) {
        const BookRecord record = sink.add(puzzle.start, puzzle.moveText);
        if (!args.flag("--quiet")) {
            std::cerr << "book " << Trim(record.BookId) << " puzzle " << Trim(record.PuzzleId)
                      << ": " << puzzle.line << "   [" << puzzle.fen << "]  difficulty "
                      << puzzle.difficulty.score
                      << (puzzle.belowTop ? "" : ", ends on the top rank") << "\n";
        }
    }
    if (!sink.finish(error)) {
        std::cerr << "zorbly-book: " << error << "\n";
        return kUsage;
    }
    char timing[64];
    std::snprintf(timing, sizeof timing, "%.1f", seconds);
    std::cerr << "made " << Plural(static_cast<long>(result.puzzles.size()), "puzzle") << " from "
              << Plural(result.tries, "try") << " in " << timing << " s";
    if (result.refusedByCheck)
        std::cerr << " (" << result.refusedByCheck << " refused by the check)";
    if (result.notChecked)
        std::cerr << " (" << result.notChecked << " left out: the engine gave no answer within "
                  << engine.engine->timeoutSeconds() << " s)";
    if (options.mateIn == 1)
        std::cerr << ", checked with the built-in rules";
    else if (engine.engine)
        std::cerr << ", forced mates confirmed with " << engine.engine->name();
    else
        std::cerr << ", found by the built-in search (" << EngineNotice(engine) << ")";
    std::cerr << "\n";
    if (static_cast<int>(result.puzzles.size()) < options.count) {
        std::cerr << "zorbly-book: only " << result.puzzles.size() << " of " << options.count
                  << " found; try other pieces or more --max-tries\n";
        return kProblems;
    }
    return kOk;
}

// ---------------------------------------------------------------- measure

std::string DifficultyText(const Difficulty &d) {
    std::string text = "difficulty " + std::to_string(d.score) + " (" + std::to_string(d.pieces) +
                       " pieces, " + std::to_string(d.checks) + " checks, " +
                       std::to_string(d.candidates) + " moves";
    if (d.quiet)
        text += ", quiet first move";
    if (d.engineDepth > 0)
        text += ", engine depth " + std::to_string(d.engineDepth);
    return text + ")";
}

std::string RolesText(const BlackRoles &roles) {
    std::string text;
    auto add = [&](int n, const char *what) {
        if (n > 0)
            text += (text.empty() ? "" : ", ") + std::to_string(n) + " " + what;
    };
    add(roles.captured, "captured");
    add(roles.blocks, "blocking");
    add(roles.guards, "guarding");
    add(roles.idle, "looking on");
    return text.empty() ? "no Black piece" : "Black: " + text;
}

std::string Percent(long part, long whole) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", whole > 0 ? 100.0 * part / whole : 0.0);
    return text;
}

int RunMeasure(const Args &args) {
    if (args.positional.empty())
        return UsageError("measure needs at least one book file");
    bool badKind = false;
    const std::optional<BookKind> kind = KindOption(args, badKind);
    if (badKind)
        return UsageError("--kind must be play or hub");
    EngineChoice engine = OpenEngine(args);
    if (engine.failed)
        return kUsage;
    const bool quiet = args.flag("--quiet");
    int status = kOk;
    for (const std::string &path : args.positional) {
        const std::string name = std::filesystem::path(path).filename().string();
        if (!std::filesystem::is_regular_file(path)) {
            std::cerr << "zorbly-book: cannot read " << path << "\n";
            return kUsage;
        }
        const BookLayout layout =
            BookLayout::Of(kind ? *kind : KindOfPath(path).value_or(BookKind::Play));
        const ParsedBook parsed = ReadBookFile(path);
        struct BookFigures {
            int puzzles = 0, belowTop = 0, first = -1, easiest = INT32_MAX, total = 0;
            bool ordered = true;
            int last = INT32_MIN;
        };
        std::map<int, BookFigures> books;
        int puzzles = 0, belowTop = 0, unreadable = 0;
        for (const BookRecord &record : parsed.records) {
            // The chess line only: the engine is asked for the depth below.
            const RecordVerdict verdict = CheckRecord(record, layout, EngineSettings{});
            if (!verdict.isPuzzle)
                continue;
            const std::string where =
                name + " book " + Trim(record.BookId) + " puzzle " + Trim(record.PuzzleId) + ": ";
            if (!verdict.line || verdict.line->moves.empty()) {
                ++unreadable;
                std::cout << where << "not a line the rules can follow (see zorbly-book check)\n";
                continue;
            }
            const ChessLine &line = *verdict.line;
            const Difficulty d = MeasureDifficulty(line.start, line.moves, engine.settings);
            const bool below = EndsBelowTop(line.moves, layout);
            ++puzzles;
            belowTop += below ? 1 : 0;
            BookFigures &book = books[static_cast<int>(Val(record.BookId))];
            ++book.puzzles;
            book.belowTop += below ? 1 : 0;
            book.total += d.score;
            if (book.first < 0)
                book.first = d.score;
            book.easiest = std::min(book.easiest, d.score);
            book.ordered = book.ordered && d.score >= book.last;
            book.last = d.score;
            if (!quiet)
                std::cout << where << NumberedLine(line.san) << "  ends on rank "
                          << rules::RankOf(line.moves.back().to) << (below ? "" : " (the top)")
                          << "  " << DifficultyText(d) << "  "
                          << RolesText(FindBlackRoles(line.start, line.moves)) << "\n";
        }
        for (const auto &[number, book] : books) {
            std::cout << name << " book " << number << ": " << Plural(book.puzzles, "puzzle")
                      << ", " << book.belowTop << " ending below the top rank ("
                      << Percent(book.belowTop, book.puzzles) << "), mean difficulty "
                      << (book.puzzles ? book.total / book.puzzles : 0)
                      << (book.first == book.easiest ? ", starts with its easiest"
                                                     : ", does NOT start with its easiest")
                      << (book.ordered ? ", easiest first throughout" : "") << "\n";
        }
        std::cout << name << ": " << Plural(puzzles, "puzzle") << ", " << belowTop
                  << " ending below the top rank (" << Percent(belowTop, puzzles) << ")"
                  << (engine.engine ? ", depths from " + engine.engine->name()
                                    : std::string(", no engine depths"))
                  << "\n";
        if (unreadable > 0 || !parsed.problems.empty())
            status = kProblems;
    }
    return status;
}

// ---------------------------------------------------------------- reset

int RunReset(const Args &args) {
    if (args.positional.size() != 1)
        return UsageError("reset needs one book file");
    const std::filesystem::path file(args.positional[0]);
    if (file.extension() != ".txt")
        return UsageError("the program's book files end in .txt: " + file.string());
    if (!std::filesystem::is_regular_file(file)) {
        std::cerr << "zorbly-book: no such book file: " << file.string() << "\n";
        return kUsage;
    }
    bool badKind = false;
    std::optional<BookKind> kind = KindOption(args, badKind);
    if (badKind)
        return UsageError("--kind must be play or hub");
    if (!kind)
        kind = KindOfPath(file.string()).value_or(BookKind::Play);

    // A file the reader cannot follow would be rewritten from what it
    // misread; refuse rather than lose puzzles.
    const ParsedBook parsed = ReadBookFile(file.string());
    if (!parsed.problems.empty()) {
        for (const BookProblem &problem : parsed.problems)
            std::cerr << problem.text() << "\n";
        std::cerr << "zorbly-book: not reset: fix the file first (see zorbly-book check)\n";
        return kProblems;
    }

    PuzzleBook book(BookLayout::Of(*kind).window->book);
    book.folder = file.parent_path().string();
    book.BookFileStem = file.stem().string();
    for (const BookProblem &problem : book.LoadScores())
        std::cerr << problem.text() << " (kept as it is)\n";
    if (!book.scoresRead()) {
        std::cerr << "zorbly-book: cannot read " << file.string() << "\n";
        return kUsage;
    }
    book.lockWaitSeconds = kToolLockWaitSeconds;
    const WriteResult written = book.ResetMarks();
    if (!written.ok) {
        std::cerr << "zorbly-book: " << written.error << "\n";
        return kUsage;
    }
    std::cout << file.filename().string() << ": every mark is now x ("
              << Plural(book.FileRecordCount, "puzzle") << ")";
    if (*kind == BookKind::Hub)
        std::cout << "; the hub's reset leaves the grade line empty";
    std::cout << "\n";
    return kOk;
}

// ---------------------------------------------------------------- report

// No class report comes near this; a page this large is not written.
constexpr std::uintmax_t kLargestOutputBytes = 256u * 1024 * 1024;

// Writes text to path through the programs' one safe writer: a temporary
// file nobody can plant a link at, flushed and renamed over the page, so that
// a page a teacher has open is replaced whole or not at all. A FIFO, folder
// or link under the name is left alone.
bool WriteWhole(const std::string &path, const std::string &text, std::string &error) {
    zorbly::UpdateOptions options;
    options.maxBytes = kLargestOutputBytes;
    const zorbly::FileOutcome written = zorbly::ReplaceFile(path, text, options);
    if (!written.ok()) {
        error = "cannot write " + path + " (" + written.text(kLargestOutputBytes) + ")";
        return false;
    }
    return true;
}

int LocalUtcOffsetMinutes(std::time_t now) {
    std::tm local{};
    if (!localtime_r(&now, &local))
        return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

int RunReport(const Args &args) {
    if (args.positional.size() != 1)
        return UsageError("report needs one class folder");
    const std::string folder = args.positional[0];
    if (!std::filesystem::is_directory(folder)) {
        std::cerr << "zorbly-book: not a folder: " << folder << "\n";
        return kUsage;
    }
    const auto now = std::chrono::system_clock::now();
    const int offset = LocalUtcOffsetMinutes(std::chrono::system_clock::to_time_t(now));
    const std::int64_t nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const ClassReport report = ReadClassFolder(folder, offset);
    for (const std::string &problem : report.problems)
        std::cerr << "zorbly-book: " << problem << "\n";
    const std::string html = args.value("--html", "class-report.html");
    const std::string csv = args.value("--csv", "class-report.csv");
    std::string error;
    if (!WriteWhole(html, ClassReportHtml(report, nowMs, offset), error) ||
        !WriteWhole(csv, ClassReportCsv(report), error)) {
        std::cerr << "zorbly-book: " << error << "\n";
        return kUsage;
    }
    const std::size_t children = report.children.size();
    std::cout << html << ", " << csv << ": " << children << (children == 1 ? " child" : " children")
              << (report.problems.empty()
                      ? ""
                      : ", " + Plural(static_cast<long>(report.problems.size()), "file") +
                            " left out")
              << "\n";
    return kOk;
}

} // namespace
} // namespace zorbly

int main(int argc, char **argv) {
    using namespace zorbly;
    const Args args = Parse(argc, argv);
    if (!args.error.empty())
        return UsageError(args.error);
    if (args.flag("--help") || args.command == "help") {
        std::cout << kUsageText;
        return kOk;
    }
#ifdef ZORBLY_BOOK_PAINTER
    if (args.command == "check" || args.command == "import" || args.command == "compose" ||
        args.command == "search") {
        std::string why;
        if (!InstallPainterJudge(&why))
            std::cerr << "zorbly-book: notice: " << why
                      << "; whether the picture shows every piece is NOT checked\n";
    }
#endif
    if (args.command == "check")
        return RunCheck(args);
    if (args.command == "show")
        return RunShow(args);
    if (args.command == "import")
        return RunImport(args);
    if (args.command == "compose" || args.command == "search")
        return RunCompose(args);
    if (args.command == "reset")
        return RunReset(args);
    if (args.command == "measure")
        return RunMeasure(args);
    if (args.command == "report")
        return RunReport(args);
    if (args.command.empty()) {
        std::cerr << kUsageText;
        return kUsage;
    }
    return UsageError("unknown command " + args.command);
}
