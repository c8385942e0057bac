// zorbly-book show FILE BOOK PUZZLE: one puzzle, its diagram and its moves.
#include "tool_command.h"

#include "book_check.h"
#include "books/book_file.h"
#include "books/puzzle_book.h"
#include "core/text.h"
#include "puzzle_text.h"

#ifdef ZORBLY_BOOK_PNG
#include "board_png.h"
#endif

#include <filesystem>
#include <iostream>

namespace zorbly {
namespace {

// Shows the puzzle by its position within the chosen book, as loaded by PuzzleBook, and reads the
// file a second time just to learn which line the record is on. The text goes out before any
// picture is made, so a failed --png still leaves the description on the screen.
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
    // The arrays are cleared before loading so that the count and the records below come from this
    // book alone.
    book.ClearSQLArrays();
    const std::vector<BookProblem> problems =
        book.LoadBookArray(book.BookFileStem, SignedText(bookNumber));
    for (const BookProblem &problem : problems)
        std::cerr << problem.text() << "\n";
    // Tested after the load so that the loader's own problems have been printed by then; this
    // return adds no message.
    if (!std::filesystem::exists(path))
        return kUsage;
    // Records start at index 1 and BookRecordEnd is one past the last. An end of 13 therefore
    // means 12 puzzles, and an empty book gives 0, which refuses any number asked for.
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
    // Counts the records of this book until the wanted position. With book numbers 1, 1, 2, 2 in
    // the file, book 2 puzzle 2 is met at i = 3. The count goes on rising afterwards, so it
    // matches once at most; without a match the line stays 0.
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
        // The picture shows the start position, from the same board text as the diagram, and not
        // the board after the moves.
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

} // namespace

// --png takes a value, the file to write, while --steps is a bare flag and is therefore read with
// flag() rather than has().
const Command kShowCommand{
    {"show"}, KindOptions() + CommandOptions{{"--steps", false}, {"--png", true}}, RunShow};

} // namespace zorbly
