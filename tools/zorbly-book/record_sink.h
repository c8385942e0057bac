#pragma once
// Where import and compose put their records: appended to a book file, or
// printed as record lines.
#include "tool_command.h"

#include "books/book_file.h"
#include "core/board.h"

#include <set>
#include <string>
#include <vector>

namespace zorbly {

// The options the sink reads: --output, --book, --first-puzzle, --grade.
CommandOptions RecordSinkOptions();

class RecordSink {
public:
    // --book, --first-puzzle, --grade and --output; "bad number" in error when
    // one of the numbers was wrong (and said).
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

// The layout of the book written: --kind, else from --output's name, else
// the play window's; bad when --kind is wrong.
BookLayout OutputLayout(const Args &args, bool &bad);

} // namespace zorbly
