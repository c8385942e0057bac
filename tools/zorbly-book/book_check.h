#pragma once
// The whole-file check behind "zorbly-book check": the layout the reader
// relies on (599 characters a record, CR LF), the limits of the mark table,
// the numbering of each book's puzzles, and every record through CheckRecord.
#include "books/book_file.h"
#include "puzzle_line.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorbly {

struct CheckOptions {
    std::optional<BookKind> kind; // nullopt: from the file name's stem
    EngineSettings engine;
    // Puzzles the play window shows badly (LineFigureProblem) are problems,
    // not warnings.
    bool strict = false;
};

struct CheckReport {
    std::string fileName;
    BookLayout layout;
    std::vector<BookProblem> problems; // each one an error
    std::vector<std::string> notices;  // checks that could not be made, assumptions
    // What the child meets that is not an error in the file: books with
    // missing puzzles.
    std::vector<std::string> warnings;
    // Puzzles the engine gave no answer on by the deadline: not judged.
    std::vector<BookProblem> unchecked;
    int records = 0;
    int puzzles = 0;        // records with a line of moves
    int forcingSkipped = 0; // puzzles whose forced mates no engine judged

    bool ok() const { return problems.empty(); }
};

// fileName names the file in messages and gives the stem for the kind.
CheckReport CheckBookText(std::string_view content, const std::string &fileName,
                          const CheckOptions &options);

// Reads the file first; a file that cannot be read is one problem.
CheckReport CheckBookFile(const std::string &path, const CheckOptions &options);

// The stem of a path's file name: "/a/b/Zorbly.txt" -> "Zorbly".
std::string StemOf(const std::string &path);

// The kind named by a path's stem, or nullopt.
std::optional<BookKind> KindOfPath(const std::string &path);

// Whether a grade line holds a number the way the program reads it (GradeNumber).
bool GradeHasNumber(std::string_view gradeLine);

// The play window steps through puzzles 1 to 10 of a book and counts a book
// as done when its puzzles 1 to 5 are solved: a book with fewer puzzles
// shows the child empty boards (and, with fewer than five, never ends with
// the applause). The warning for a book of `puzzles` puzzles, or empty when
// it has them all (or the layout is the hub's).
std::string BookGapWarning(const BookLayout &layout, int book, int puzzles);

} // namespace zorbly
