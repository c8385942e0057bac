// zorbly-book reset FILE: every mark back to "x", as the program's Reset does.
#include "tool_command.h"

#include "book_check.h"
#include "books/book_file.h"
#include "books/puzzle_book.h"

#include <filesystem>
#include <iostream>

namespace zorbly {
namespace {

// Reads the file twice: first as a strict check that it can be followed, then through PuzzleBook,
// which does the rewriting. An unsound file gives kProblems, while a wrong call, an unreadable
// file or a failed write gives kUsage.
int RunReset(const Args &args) {
    if (args.positional.size() != 1)
        return UsageError("reset needs one book file");
    const std::filesystem::path file(args.positional[0]);
    // PuzzleBook is handed just the folder and the stem further down, so any other extension would
    // be lost on the way.
    if (file.extension() != ".txt")
        return UsageError("the program's book files end in .txt: " + file.string());
    if (!std::filesystem::is_regular_file(file)) {
        std::cerr << "zorbly-book: no such book file: " << file.string() << "\n";
        return kUsage;
    }
    bool badKind = false;
    // An empty result means either "not given" or "wrong"; badKind tells the two apart and must be
    // tested before the file name is used as a fallback.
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
    // The scores must be loaded before the reset. Problems met here are only reported, and
    // scoresRead then decides whether there is anything to go on with.
    for (const BookProblem &problem : book.LoadScores())
        std::cerr << problem.text() << " (kept as it is)\n";
    if (!book.scoresRead()) {
        std::cerr << "zorbly-book: cannot read " << file.string() << "\n";
        return kUsage;
    }
    // Set before ResetMarks so that a save in progress elsewhere is waited for, up to ten seconds,
    // instead of failing the command under the tool's own rule.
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

} // namespace

const Command kResetCommand{{"reset"}, KindOptions(), RunReset};

} // namespace zorbly
