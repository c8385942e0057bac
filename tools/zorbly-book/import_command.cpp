// zorbly-book import INPUT...: book records from chess puzzles.
#include "tool_command.h"

#include "book_import.h"
#include "core/text.h"
#include "puzzle_compose.h"
#include "record_sink.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>

namespace zorbly {
namespace {

// What a kind of skipped puzzle means, for the summary.
std::string SkipReasonText(const std::string &category) {
    // The keys must match the category strings letter for letter, both those ImportPuzzle sets and
    // the two RunImport counts itself, "unreadable" and "already there". A category without an
    // entry is not lost: it is printed under its own name. The map is built once, at the first
    // call.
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

// Each item passes through ImportPuzzle, then the test for a position already taken, then the test
// for room, and only then reaches the sink. --fill may compose puzzles for the room left over. The
// sink is finished once, after all of that, so an earlier return leaves it unfinished.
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
    // 0 is outside both ranges and means "not given": no limit on the number imported, and a
    // maxWhiteMoves of 0 passed on in the options.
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
        // Messages name an input by its file name without the folders, and standard input as
        // "stdin".
        const std::string name = path == "-" ? "stdin" : std::filesystem::path(path).filename();
        const ImportInput input = ReadImportText(content, name);
        if (verbose)
            for (const std::string &problem : input.errors)
                std::cerr << problem << "\n";
        // Entries that could not be read never become items, so they are counted here and are not
        // part of read. This may create an entry of 0, which the summary leaves out.
        skipped["unreadable"] += static_cast<long>(input.errors.size());
        for (const ImportItem &item : input.items) {
            // The limit counts imported puzzles, not those read: with --limit 5 and three skipped
            // on the way, eight are read. The break leaves only this input; later inputs are still
            // read and their errors counted, but none of their items are tried.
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
            // This record is never stored. It is made with the numbers 1 and 1 only to get
            // BoardText, the form in which takenBoards holds its positions.
            const BookRecord probe = MakeRecord(1, 1, board, puzzle.moveText);
            if (sink.takenBoards().count(probe.BoardText)) {
                ++skipped["already there"];
                if (verbose)
                    std::cerr << item.where()
                              << ": skipped: the same position is in the book "
                                 "already\n";
                continue;
            }
            // Comes after the test for a taken position, so a duplicate counts as skipped even
            // when the book is full. full is set only when a usable puzzle finds no place, not
            // when the last one just fits. That puzzle is neither imported nor skipped, so read is
            // taken back: with room for 2 and three good puzzles the summary says 2 of 2.
            if (sink.room() <= 0) {
                full = true;
                --read;
                break;
            }
            const BookRecord record = sink.add(board, puzzle.moveText);
            ++imported;
            // Counted only after the puzzle is stored, so the notice at the end speaks of imported
            // puzzles alone.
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
    // Nothing is composed once the limit is reached. Below it the whole room is filled, since the
    // limit does not hold back composed puzzles: with --limit 10 and 9 imported, compose.count is
    // still all the room left.
    if (args.flag("--fill") && sink.room() > 0 && !full && (limit == 0 || imported < limit)) {
        ComposeOptions compose;
        compose.layout = options.layout;
        compose.count = sink.room();
        compose.engine = options.engine;
        // Without --seed the filling starts from the fixed seed 1, unlike the compose command,
        // which draws a random one.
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
        // Shared by the two endings below. The map yields its categories in alphabetical order and
        // the stable sort keeps that order among equal counts: 3 "not a mate", 3 "too long" and 5
        // "unreadable" come out as "unreadable", "not a mate", "too long".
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
    // Asked with 0 because every puzzle has been added by now. On a problem the sink is not
    // finished, so the message says "found" and not "imported".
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
    // The path is named only when the sink writes to a file.
    std::cerr << "imported " << Plural(imported, "puzzle") << " of " << read
              << (filled ? " and composed " + std::to_string(filled) : std::string())
              << (sink.writesFile() ? " into " + sink.path() : std::string()) << "\n";
    reasons();
    if (full) {
        // std::min keeps the suggested book number from going past kBooks.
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
    // One puzzle stored, imported or composed, is enough for kOk, even if others were skipped or
    // the book became full.
    return imported + filled > 0 ? kOk : kProblems;
}

} // namespace

// As for compose, true marks an option read as a value and false one read with args.flag.
const Command kImportCommand{{"import"},
                             KindOptions() + EngineOptions() + RecordSinkOptions() +
                                 CommandOptions{{"--mirror", true},
                                                {"--max-moves", true},
                                                {"--limit", true},
                                                {"--seed", true},
                                                {"--quiet", false},
                                                {"--verbose", false},
                                                {"--fill", false}},
                             RunImport,
                             true};

} // namespace zorbly
