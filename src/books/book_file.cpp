#include "books/book_file.h"

#include "core/text.h"
#include "files/safe_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace zorbly {

namespace {

// Walks the file the way the book reader reads it, one character at a time,
// counting the line ends it passes so that every record knows its line.
class BookCursor {
public:
    explicit BookCursor(std::string_view content) : m_text(content) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    bool onlyBlanksLeft() const {
        return m_text.find_first_not_of(" \r\n", m_pos) == std::string_view::npos;
    }
    int line() const { return m_line; }

    // Up to count characters, line ends included.
    std::string_view take(std::size_t count) {
        std::size_t n = std::min(count, m_text.size() - m_pos);
        std::string_view part = m_text.substr(m_pos, n);
        for (std::size_t i = 0; i < n; ++i)
            advance();
        return part;
    }

    // The rest of the current line, without its line end, which is consumed.
    std::string_view restOfLine() {
        std::size_t start = m_pos;
        std::size_t end = m_text.find_first_of("\r\n", m_pos);
        if (end == std::string_view::npos)
            end = m_text.size();
        while (m_pos < end)
            advance();
        if (m_pos < m_text.size()) {
            bool cr = m_text[m_pos] == '\r';
            advance();
            if (cr && m_pos < m_text.size() && m_text[m_pos] == '\n')
                advance();
        }
        return m_text.substr(start, end - start);
    }

private:
    // A CR, or an LF that does not finish a CR LF, ends a line.
    void advance() {
        char c = m_text[m_pos];
        if (c == '\r' || (c == '\n' && (m_pos == 0 || m_text[m_pos - 1] != '\r')))
            ++m_line;
        ++m_pos;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
};

std::string fileNameOf(const std::string &path) {
    std::string name = std::filesystem::path(path).filename().string();
    return name.empty() ? path : name;
}

std::string errorText(int error) {
    return std::strerror(error);
}

std::string notABookText(mode_t mode) {
    return "this is " + FileTypeText(mode) + ", not a book file, so it is left alone.";
}

std::string tooLargeText(std::uintmax_t size) {
    return "the file is " + std::to_string(size / 1024) +
           " KB or more, larger than a book can be (1024 KB at most; the largest real book is "
           "about 200 KB), so it is not used.";
}

constexpr double kReadWaitSeconds = 1.0;

} // namespace

std::string BookProblem::text() const {
    if (file.empty())
        return message;
    if (line > 0)
        return file + ", line " + std::to_string(line) + ": " + message;
    return file + ": " + message;
}

ParsedBook ParseBookText(std::string_view content, const std::string &fileName) {
    ParsedBook book;
    book.opened = true;
    if (content.empty()) {
        book.problems.push_back(
            {fileName, 0, "the file is empty; it has neither a grade line nor any puzzles."});
        return book;
    }

    BookCursor cursor(content);
    book.hasGradeLine = true;
    book.gradeLine = std::string(cursor.restOfLine());

    while (!cursor.atEnd()) {
        if (cursor.onlyBlanksLeft())
            break;
        const int line = cursor.line();
        BookRecord record;
        std::size_t got = 0;
        // The fields are taken by count: a line end inside them is part of the
        // record, exactly as the file has always been read.
        auto field = [&](std::string &cell, std::size_t width, std::size_t cellWidth) {
            std::string_view part = cursor.take(width);
            got += part.size();
            cell = PadCell(part, cellWidth);
        };
        field(record.BookId, kBookIdWidth, kBookIdWidth);
        field(record.PuzzleId, kPuzzleIdWidth, kPuzzleIdWidth);
        field(record.BoardText, kBoardTextWidth, kBoardTextWidth);
        field(record.MoveText, kMoveTextWidth, kMoveTextWidth);
        field(record.Mark, 1, kMarkCellWidth);

        if (got < kRecordChars) {
            book.problems.push_back({fileName, line,
                                     "the last puzzle is cut short (" + std::to_string(got) +
                                         " of " + std::to_string(kRecordChars) + " characters)."});
        } else {
            if (cursor.line() != line) {
                // The record swallowed a line end: its own line was too short.
                std::size_t lineChars = kRecordChars - 1; // the mark itself was the line end
                std::size_t start = 0;
                for (const std::string *cell :
                     {&record.BookId, &record.PuzzleId, &record.BoardText, &record.MoveText}) {
                    std::size_t at = cell->find_first_of("\r\n");
                    if (at != std::string::npos) {
                        lineChars = start + at;
                        break;
                    }
                    start += cell->size();
                }
                book.problems.push_back(
                    {fileName, line,
                     "this puzzle line has only " + std::to_string(lineChars) +
                         " characters before its line end (" + std::to_string(kRecordChars) +
                         " are needed), so the puzzle runs on into the next line.",
                     true});
                // Harmless only when what it took of the next line, and the
                // rest of that line, are blank: otherwise parts of two lines
                // (two puzzles, as a rule) were taken as one.
                const std::string taken = record.BookId + record.PuzzleId + record.BoardText +
                                          record.MoveText + record.Mark.substr(0, 1);
                const std::size_t end = taken.find_first_of("\r\n");
                const std::string_view rest = cursor.restOfLine();
                const bool tookMore = taken.find_first_not_of(" \r\n", end) != std::string::npos ||
                                      rest.find_first_not_of(' ') != std::string_view::npos;
                if (tookMore && book.runOnLine == 0)
                    book.runOnLine = line;
            } else {
                cursor.restOfLine();
            }
        }
        book.records.push_back(std::move(record));
        book.recordLines.push_back(line);
    }
    return book;
}

ParsedBook ReadBookFile(const std::string &path) {
    const std::string name = fileNameOf(path);
    auto failed = [&](const std::string &why) {
        ParsedBook book;
        book.problems.push_back({name, 0, why});
        return book;
    };
    auto cannotOpen = [&](int error) {
        return failed("could not open the book file \"" + path + "\" (" + errorText(error) + ").");
    };

    // Never blocks: a FIFO under the book's name opens at once and is refused.
    FileOutcome opened;
    Descriptor fd(OpenRegularFile(path, O_RDONLY, kLargestBookBytes, true, opened));
    if (fd.get() < 0) {
        if (opened.fault == FileFault::NotRegular)
            return failed(notABookText(opened.mode));
        if (opened.fault == FileFault::TooLarge)
            return failed(tooLargeText(opened.size));
        return cannotOpen(opened.error);
    }

    // A writer holds the lock only while it writes; wait for it briefly, so
    // as not to read a rewrite half-way. A backup left by a rewrite in place
    // that was cut short holds the complete book: read that.
    const bool locked = LockFile(fd.get(), LOCK_SH, kReadWaitSeconds) == LockResult::Locked;
    std::string content;
    bool tooLarge = false;
    if (locked) {
        std::error_code ec;
        const std::filesystem::path real = std::filesystem::canonical(path, ec);
        Descriptor backup(OpenBackup(ec ? path : real.string()));
        if (backup.get() >= 0 && ReadUpTo(backup.get(), kLargestBookBytes, content, tooLarge) &&
            !tooLarge)
            return ParseBookText(content, name);
        content.clear();
    }
    if (!ReadUpTo(fd.get(), kLargestBookBytes, content, tooLarge))
        return cannotOpen(errno);
    if (tooLarge)
        return failed(tooLargeText(content.size()));
    return ParseBookText(content, name);
}

std::string FormatBook(std::string_view gradeLine, const std::vector<BookRecord> &records) {
    std::string out;
    out.reserve(gradeLine.size() + 2 + records.size() * (kWrittenLineChars + 2));
    out.append(gradeLine);
    out.append("\r\n");
    // Cells are re-padded so that a record changed in memory can never shift
    // the columns of the file.
    auto cell = [&out](const std::string &text, std::size_t width) {
        if (text.size() == width) {
            out.append(text);
        } else {
            out.append(PadCell(text, width));
        }
    };
    for (const BookRecord &r : records) {
        cell(r.BookId, kBookIdWidth);
        cell(r.PuzzleId, kPuzzleIdWidth);
        cell(r.BoardText, kBoardTextWidth);
        cell(r.MoveText, kMoveTextWidth);
        cell(r.Mark, kMarkCellWidth);
        out.append("\r\n");
    }
    return out;
}

bool InWrittenForm(std::string_view content) {
    if (content.size() > kLargestBookBytes)
        return false;
    const ParsedBook parsed = ParseBookText(content, "");
    return parsed.problems.empty() && FormatBook(parsed.gradeLine, parsed.records) == content;
}

WriteResult UpdateBookFile(const std::string &path, const BookChange &change, double waitSeconds) {
    const std::string shownName = fileNameOf(path);
    UpdateOptions options;
    options.waitSeconds = waitSeconds;
    options.maxBytes = kLargestBookBytes;
    options.followLinks = true;
    // Two contents in the written form, of one size, differ in marks only:
    // single bytes, changed in place.
    options.changeInPlace = [](std::string_view old, std::string_view next) {
        return InWrittenForm(old) && InWrittenForm(next);
    };
    const FileOutcome outcome = UpdateFile(path, change, options);
    if (outcome.ok())
        return {};
    std::string why;
    switch (outcome.fault) {
    case FileFault::NotRegular:
        why = notABookText(outcome.mode);
        break;
    case FileFault::TooLarge:
        why = tooLargeText(outcome.size);
        break;
    case FileFault::ReadOnly:
        why = "the file is read-only.";
        break;
    case FileFault::Busy:
        why = "another program is writing to this book just now.";
        break;
    case FileFault::Refused:
        why = outcome.why;
        break;
    default:
        why = errorText(outcome.error);
        break;
    }
    return WriteResult{false, outcome.fault == FileFault::Busy,
                       "Could not save your progress in " + shownName + ": " + why};
}

WriteResult ReplaceFileContent(const std::string &path, std::string_view content,
                               double waitSeconds) {
    return UpdateBookFile(
        path,
        [content](std::string_view, bool, std::string &) {
            return std::optional<std::string>(std::string(content));
        },
        waitSeconds);
}

} // namespace zorbly
