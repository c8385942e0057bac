// zorbly-book check FILE...: the books as the program reads and plays them.
#include "tool_command.h"

#include "book_check.h"

#include <iostream>

namespace zorbly {
namespace {

// Wrong usage returns before a book is read. After that each file is checked and reported in turn,
// and a file with problems does not stop the ones after it.
int RunCheck(const Args &args) {
    if (args.positional.empty())
        return UsageError("check needs at least one book file");
    // badKind keeps a wrong --kind value apart from an empty kind, which goes into CheckOptions as
    // it is.
    bool badKind = false;
    const std::optional<BookKind> kind = KindOption(args, badKind);
    if (badKind)
        return UsageError("--kind must be play or hub");
    // The engine is opened once, and its settings are copied into the options of each file.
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
        // Problems, notices, warnings and unchecked puzzles are printed even with --quiet, which
        // drops just the summary line of each file.
        for (const BookProblem &problem : report.problems)
            std::cout << problem.text() << "\n";
        for (const std::string &notice : report.notices)
            std::cout << report.fileName << ": notice: " << notice << "\n";
        for (const std::string &warning : report.warnings)
            std::cout << report.fileName << ": warning: " << warning << "\n";
        for (const BookProblem &unchecked : report.unchecked)
            std::cout << unchecked.text() << "\n";
        // Skipped forcing checks are a notice only: they leave the exit status as it is.
        if (report.forcingSkipped > 0) {
            std::cout << report.fileName << ": notice: " << EngineNotice(engine) << "; for "
                      << report.forcingSkipped << " puzzle"
                      << (report.forcingSkipped == 1 ? "" : "s")
                      << " of mate in 2 or more, whether each White move forces the mate and "
                         "no other piece does was NOT checked (legal moves, the final mate and "
                         "mates at once were)\n";
        }
        // The status moves from kOk to kProblems and never back, so a good last file cannot hide a
        // bad first one.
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
            // The brackets around the choice are needed, since << binds tighter than ?:.
            std::cout << (engine.engine ? " (moves judged with " + engine.engine->name() + ")"
                                        : std::string(" (no chess engine)"))
                      << "\n";
        }
    }
    return status;
}

} // namespace

// Both options here are marked false because RunCheck reads them with args.flag, as switches
// without a value.
const Command kCheckCommand{{"check"},
                            KindOptions() + EngineOptions() +
                                CommandOptions{{"--quiet", false}, {"--strict", false}},
                            RunCheck,
                            true};

} // namespace zorbly
