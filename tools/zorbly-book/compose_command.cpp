// zorbly-book compose: new puzzles in which exactly one White piece wins.
#include "tool_command.h"

#include "core/text.h"
#include "puzzle_compose.h"
#include "record_sink.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>

namespace zorbly {
namespace {

// Runs in stages, each of which must succeed before the next: read and check the options, open the
// sink, settle how many puzzles are wanted, open the engine, search, store, then write the
// summary. Bad options and a sink that cannot be opened or finished give kUsage; a full book or
// too few puzzles found gives kProblems.
int RunCompose(const Args &args) {
    if (!args.positional.empty())
        return UsageError("compose takes no file names (see --output)");
    bool badKind = false;
    ComposeOptions options;
    options.layout = OutputLayout(args, badKind);
    if (badKind)
        return UsageError("--kind must be play or hub");
    // count starts at 0, outside the allowed 1 to 300, so that 0 later means "--count was not
    // given". tries starts at the default of ComposeOptions, which stays in force without
    // --max-tries.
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
    // For White a lone "-" becomes the empty string, but only after PieceListProblem has accepted
    // it. --black hands its "-" on unchanged, so the search sees the two differently.
    if (options.white == "-")
        options.white.clear();
    if (const std::string why = PieceListProblem(options.black, false); !why.empty())
        return UsageError("--black: " + why);
    options.winner = args.value("--winner");
    // Tested before PieceListProblem, so that a list such as "Q,R" gets the message about leaving
    // out commas.
    if (options.winner.find(',') != std::string::npos)
        return UsageError("--winner: letters without commas (\"QR\": a queen or a rook)");
    // PieceListProblem finds nothing wrong with "-", but a winner has to be a kind of piece. With
    // "--winner -" why is empty, and the message falls back to "name a kind of piece".
    if (const std::string why = PieceListProblem(options.winner, true);
        !why.empty() || options.winner == "-")
        return UsageError("--winner: " + (why.empty() ? "name a kind of piece" : why));
    options.blackRoles = args.value("--black-role");
    if (const std::string why = BlackRolesProblem(options.blackRoles); !why.empty())
        return UsageError("--black-role: " + why);
    // -1 lies outside the 0 to 200 that --max-checks takes, so "not given" stays apart from an
    // explicit 0. For --below-top both are the same 0.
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
        // The range starts at 0 and ends at INT64_MAX, so the cast to an unsigned number below
        // cannot change the value.
        if (!ParseInt(args.value("--seed"), 0, INT64_MAX, seed))
            return UsageError("--seed must be a whole number");
        options.seed = static_cast<std::uint64_t>(seed);
    } else {
        // Without --seed a random number of at most nine digits is drawn. It is printed before the
        // search, so that the same seed can be given again.
        options.seed = std::random_device{}() % 1000000000u;
    }

    RecordSink sink;
    std::string error;
    if (!sink.open(args, options.layout, error)) {
        // The text "bad number" is a signal and not a message: nothing more is printed here for
        // it. The comparison is literal, so changing the wording in the sink would change what the
        // user sees.
        if (error != "bad number")
            std::cerr << "zorbly-book: " << error << "\n";
        return kUsage;
    }
    if (sink.room() <= 0) {
        std::cerr << "zorbly-book: book " << sink.book() << " is full\n";
        return kProblems;
    }
    // Without --count the whole remaining room is filled. A count above the room is refused, not
    // cut down: with room for 12, --count 20 ends here before any search.
    options.count = count > 0 ? static_cast<int>(count) : sink.room();
    if (options.count > sink.room()) {
        std::cerr << "zorbly-book: book " << sink.book() << " has room for "
                  << Plural(sink.room(), "more puzzle") << " only\n";
        return kUsage;
    }
    // Asked before the search with the number wanted, so that a long search is not begun for a
    // count the sink would refuse.
    if (const std::string gap = sink.gapProblem(options.count); !gap.empty()) {
        std::cerr << "zorbly-book: --count " << options.count << ": " << gap << "\n";
        return kUsage;
    }
    EngineChoice engine = OpenEngine(args);
    if (engine.failed)
        return kUsage;
    // The settings hold the engine as a plain pointer, so engine stays in scope through the search
    // and the summary, which reads engine.engine again.
    options.engine = engine.settings;

    std::cerr << "composing " << Plural(options.count, "mate") << " in " << options.mateIn
              << " for " << options.layout.windowName() << " (seed " << options.seed << ")\n";
    // steady_clock is used because a change of the system clock during a long search cannot
    // disturb the time measured.
    const auto began = std::chrono::steady_clock::now();
    const ComposeResult result = ComposePuzzles(options, sink.takenBoards());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // The search may find fewer than asked, so the gap question is put again with the real number.
    // This comes before the first sink.add, so a refusal here stores nothing.
    if (const std::string gap = sink.gapProblem(static_cast<int>(result.puzzles.size()));
        !gap.empty()) {
        std::cerr << "zorbly-book: only " << result.puzzles.size() << " of " << options.count
                  << " found; " << gap << "\n";
        return kProblems;
    }
    for (const ComposedPuzzle &puzzle : result.puzzles) {
        const BookRecord record = sink.add(puzzle.start, puzzle.moveText);
        // --quiet drops only these lines for single puzzles; the starting line and the summary are
        // still printed.
        if (!args.flag("--quiet")) {
            std::cerr << "book " << Trim(record.BookId) << " puzzle " << Trim(record.PuzzleId)
                      << ": " << puzzle.line << "   [" << puzzle.fen << "]  difficulty "
                      << puzzle.difficulty.score
                      << (puzzle.belowTop ? "" : ", ends on the top rank") << "\n";
        }
    }
    // Comes after the last add and before the summary, so "made ..." is printed only when finish
    // has succeeded.
    if (!sink.finish(error)) {
        std::cerr << "zorbly-book: " << error << "\n";
        return kUsage;
    }
    char timing[64];
    // One decimal is enough: 12.34 seconds become "12.3". Formatting into a buffer leaves the
    // number format of std::cerr as it was.
    std::snprintf(timing, sizeof timing, "%.1f", seconds);
    std::cerr << "made " << Plural(static_cast<long>(result.puzzles.size()), "puzzle") << " from "
              << Plural(result.tries, "try") << " in " << timing << " s";
    if (result.refusedByCheck)
        std::cerr << " (" << result.refusedByCheck << " refused by the check)";
    // engine.engine is used here without a test, so notChecked may be above 0 only when an engine
    // was opened.
    if (result.notChecked)
        std::cerr << " (" << result.notChecked << " left out: the engine gave no answer within "
                  << engine.engine->timeoutSeconds() << " s)";
    // A mate in 1 is reported as checked by the built-in rules even when an engine is open; the
    // engine is named only for longer mates.
    if (options.mateIn == 1)
        std::cerr << ", checked with the built-in rules";
    else if (engine.engine)
        std::cerr << ", forced mates confirmed with " << engine.engine->name();
    else
        std::cerr << ", found by the built-in search (" << EngineNotice(engine) << ")";
    std::cerr << "\n";
    // The puzzles that were found have already gone through finish at this point; only the message
    // and the exit code tell that there are fewer than asked.
    if (static_cast<int>(result.puzzles.size()) < options.count) {
        std::cerr << "zorbly-book: only " << result.puzzles.size() << " of " << options.count
                  << " found; try other pieces or more --max-tries\n";
        return kProblems;
    }
    return kOk;
}

} // namespace

// The bool beside each option here must agree with how RunCompose reads it: true for those read as
// a value, false for those read with args.flag. The command answers to both names in the first
// list.
const Command kComposeCommand{{"compose", "search"},
                              KindOptions() + EngineOptions() + RecordSinkOptions() +
                                  CommandOptions{{"--mate", true},
                                                 {"--count", true},
                                                 {"--max-tries", true},
                                                 {"--seed", true},
                                                 {"--white", true},
                                                 {"--black", true},
                                                 {"--winner", true},
                                                 {"--black-role", true},
                                                 {"--below-top", true},
                                                 {"--max-checks", true},
                                                 {"--together", false},
                                                 {"--whole-figures", false},
                                                 {"--easy-first", false},
                                                 {"--allow-check", false},
                                                 {"--checks", false},
                                                 {"--quiet", false}},
                              RunCompose,
                              true};

} // namespace zorbly
