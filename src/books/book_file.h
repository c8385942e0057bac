#pragma once
// The book file: one grade line, then fixed-width puzzle records. It is read
// by character count, not by line: the first 599 characters of a record are
// taken whatever they hold (a line end among them is data), then the rest of
// the line is skipped. The program writes its own records 648 characters
// long (the mark cell is 50 wide), with CR LF line ends.
//
// The file is also the child's progress, so it is rewritten whole through a
// temporary file that replaces it only once it is completely on disk.
#include <string>
#include <string_view>
#include <vector>

namespace zorbly {

inline constexpr std::size_t kBookIdWidth = 11;
inline constexpr std::size_t kPuzzleIdWidth = 11;
inline constexpr std::size_t kBoardTextWidth = 64;
inline constexpr std::size_t kMoveTextWidth = 512;
inline constexpr std::size_t kMarkCellWidth = 50;
inline constexpr std::size_t kRecordChars = 599; // the five fields as read
inline constexpr std::size_t kWrittenLineChars = 648;

// One puzzle. Each field is held padded with blanks to its cell width;
// Mark is the mark character followed by 49 blanks.
struct BookRecord {
    std::string BookId = std::string(kBookIdWidth, ' ');
    std::string PuzzleId = std::string(kPuzzleIdWidth, ' ');
    std::string BoardText = std::string(kBoardTextWidth, ' ');
    std::string MoveText = std::string(kMoveTextWidth, ' ');
    std::string Mark = std::string(kMarkCellWidth, ' ');

    bool operator==(const BookRecord &) const = default;
};

// Something wrong in a book file, with the 1-based line where its record starts
// (0 when it concerns the whole file).
struct BookProblem {
    std::string file;
    int line = 0;
    std::string message;

    // "Zorbly.txt, line 7: ..." or "Zorbly.txt: ..." for line 0.
    std::string text() const;
};

// Every record of a file in file order, as the reader sees it.
struct ParsedBook {
    bool opened = false;       // the file could be opened and read
    bool hasGradeLine = false; // false for an empty file
    std::string gradeLine;     // line 1 without its line end
    std::vector<BookRecord> records;
    std::vector<int> recordLines; // line on which each record starts
    std::vector<BookProblem> problems;
};

// Parses file content (fileName only names it in problems). Line ends are
// CR LF, CR alone or LF alone.
ParsedBook ParseBookText(std::string_view content, const std::string &fileName);

// Reads and parses a file. A missing or unreadable file gives opened = false
// and one problem.
ParsedBook ReadBookFile(const std::string &path);

// The content the program writes: the grade line, then each record as its
// four fields and its 50-character mark cell, every line ending in CR LF.
std::string FormatBook(std::string_view gradeLine, const std::vector<BookRecord> &records);

struct WriteResult {
    bool ok = true;
    std::string error; // a sentence for the user when !ok
};

// Replaces the file at path with content: a temporary file in the same
// folder is written, flushed to disk and renamed over the old file, keeping
// its permissions. On any failure the old file is left exactly as it was and
// the temporary file is removed. A file without any write permission bit is
// treated as read-only and refused. Temporary files of the same book left by
// an earlier rewrite that was killed half-way are removed first (only those
// whose writing process is gone).
WriteResult ReplaceFileContent(const std::string &path, std::string_view content);

} // namespace zorbly
