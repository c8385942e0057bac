#pragma once
// The book file: one grade line, then fixed-width puzzle records. It is read
// by character count, not by line: the first 599 characters of a record are
// taken whatever they hold (a line end among them is data), then the rest of
// the line is skipped. The program writes its own records 648 characters
// long (the mark cell is 50 wide), with CR LF line ends.
//
// The file is also the child's progress, and other copies of the program,
// the book tool and other users may be changing it too. Every writer changes
// it under an advisory lock, from what the file holds at that moment: a file
// in the exact written form has single bytes changed in place; any other is
// rewritten whole, through a temporary file renamed over it where that keeps
// the file what it is, else in place behind a flushed backup copy.
#include <functional>
#include <optional>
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
// No real book comes near this (the largest is about 200 KB); anything larger
// is refused rather than read into memory.
inline constexpr std::size_t kLargestBookBytes = 1024 * 1024;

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
    bool runOn = false; // a record that ran on into the next line

    // "Zorbly.txt, line 7: ...", "Zorbly.txt: ..." for line 0, or the message
    // alone when file is empty (a sentence that names the file itself).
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
    // The line of the first record, other than the last, that ran on into
    // the next line (0: none). From there on the reader may have taken parts
    // of two puzzles as one, so a file written back from what it read could
    // lose puzzles.
    int runOnLine = 0;
};

// Parses file content (fileName only names it in problems). Line ends are
// CR LF, CR alone or LF alone. Whatever follows the last record and holds
// nothing but blanks and line ends is not a puzzle and is left out.
ParsedBook ParseBookText(std::string_view content, const std::string &fileName);

// Reads and parses a file. A missing or unreadable file, one that is not a
// regular file (a FIFO, device, socket or folder: never blocked on) and one
// larger than kLargestBookBytes give opened = false and one problem. The read
// waits briefly for a writer that holds the book's lock; if a rewrite in
// place was cut short, the complete backup it left is read instead.
ParsedBook ReadBookFile(const std::string &path);

// The content the program writes: the grade line, then each record as its
// four fields and its 50-character mark cell, every line ending in CR LF.
std::string FormatBook(std::string_view gradeLine, const std::vector<BookRecord> &records);

struct WriteResult {
    bool ok = true;
    bool busy = false; // another writer held the lock past the wait
    std::string error; // a sentence for the user when !ok
};

// A change to a book: given what the file holds now (exists = false when
// there is no file yet), the new content, or nullopt to leave the file as it
// is (with error saying why, or empty when there is nothing to write).
using BookChange = std::function<std::optional<std::string>(std::string_view current, bool exists,
                                                            std::string &error)>;

// Reads the book at path under its lock (waiting at most waitSeconds for
// another writer), applies change and writes the result so that the file
// stays what it is: owner, group, mode, ACLs, extended attributes, hard links
// and a symbolic link (its target is written) are kept.
// - Old and new content both in the exact written form and of one size: the
//   bytes that differ are written in place.
// - Otherwise the file is rewritten whole: through a temporary file renamed
//   over it when the file has one link and the temporary can be given its
//   owner, group, mode and extended attributes; else in place, after a
//   complete, flushed backup copy (".NAME.bak", removed once the book is
//   written; a later writer or reader that finds it restores or reads it).
// A missing file is created whole (never over one that appears meanwhile).
// Only regular files of at most kLargestBookBytes are books; a file without
// any write permission bit is read-only and refused. On any failure the book
// keeps its content.
WriteResult UpdateBookFile(const std::string &path, const BookChange &change, double waitSeconds);

// UpdateBookFile with content replacing whatever the file holds.
WriteResult ReplaceFileContent(const std::string &path, std::string_view content,
                               double waitSeconds = 10.0);

// True when content is exactly what FormatBook makes of it.
bool InWrittenForm(std::string_view content);

} // namespace zorbly
