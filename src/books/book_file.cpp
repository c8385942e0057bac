#include "books/book_file.h"

#include "core/text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorbly {

namespace {

// Walks the file the way the book reader reads it, one character at a time,
// counting the line ends it passes so that every record knows its line.
class BookCursor {
public:
    explicit BookCursor(std::string_view content) : m_text(content) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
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

// write() may take less than asked and may be interrupted.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The temporary files of a rewrite are named "." + book name + ".tmp." + the
// writer's process id + "." + a counter. The process id of such a name, or 0
// when the name is not one of them for this book.
pid_t writerOfTemporary(std::string_view name, const std::string &bookName) {
    const std::string prefix = "." + bookName + ".tmp.";
    if (name.substr(0, prefix.size()) != prefix)
        return 0;
    name.remove_prefix(prefix.size());
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size())
        return 0;
    auto allDigits = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const std::string_view pidPart = name.substr(0, dot);
    if (!allDigits(pidPart) || !allDigits(name.substr(dot + 1)) || pidPart.size() > 9)
        return 0;
    return static_cast<pid_t>(std::stol(std::string(pidPart)));
}

// A rewrite killed half-way (power cut, the program killed) leaves its
// temporary file behind. Such leftovers of this book are removed before the
// next rewrite, which also frees their space on a full disk; a file whose
// writer may still be running is left alone, as is anything not named like
// one of ours.
void removeStaleTemporaries(const std::filesystem::path &folder, const std::string &bookName) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t writer = writerOfTemporary(name, bookName);
        if (writer <= 0 || writer == ::getpid())
            continue;
        if (::kill(writer, 0) == 0 || errno != ESRCH)
            continue; // alive, or not ours to judge
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        ::unlink(it->path().c_str());
    }
}

} // namespace

std::string BookProblem::text() const {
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
                         " are needed), so the puzzle runs on into the next line."});
            }
            cursor.restOfLine();
        }
        book.records.push_back(std::move(record));
        book.recordLines.push_back(line);
    }
    return book;
}

ParsedBook ReadBookFile(const std::string &path) {
    const std::string name = fileNameOf(path);
    auto failed = [&](int error) {
        ParsedBook book;
        book.problems.push_back(
            {name, 0, "could not open the book file \"" + path + "\" (" + errorText(error) + ")."});
        return book;
    };

    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        return failed(error);
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        return failed(EISDIR);
    }

    std::string content;
    if (info.st_size > 0)
        content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int error = errno;
            ::close(fd);
            return failed(error);
        }
        if (n == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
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

WriteResult ReplaceFileContent(const std::string &path, std::string_view content) {
    namespace fs = std::filesystem;
    const std::string shownName = fileNameOf(path);
    auto fail = [&](const std::string &why) {
        return WriteResult{false, "Could not save your progress in " + shownName + ": " + why};
    };

    // A book reached through a link is replaced where it really lives, so the
    // link stays a link.
    fs::path target(path);
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        fs::path real = fs::weakly_canonical(target, ec);
        if (!ec)
            target = real;
    }

    struct stat old {};
    bool exists = false;
    if (::stat(target.c_str(), &old) == 0) {
        exists = true;
        if (S_ISDIR(old.st_mode))
            return fail(errorText(EISDIR));
        // As root, access() would allow the write; a file that nobody may
        // write to was made read-only on purpose.
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return fail("the file is read-only.");
    } else if (errno != ENOENT) {
        return fail(errorText(errno));
    }

    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    removeStaleTemporaries(folder, target.filename().string());
    static std::atomic<unsigned long> counter{0};
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder / ("." + target.filename().string() + ".tmp." + std::to_string(::getpid()) +
                         "." + std::to_string(++counter));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(errorText(errno));
    }
    if (fd < 0)
        return fail(errorText(EEXIST));

    auto abandon = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        return fail(errorText(error));
    };

    // The permissions come first: the content is never readable under
    // looser ones than the book's, and the sync below covers them too.
    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0)
        return abandon(errno);
    if (!writeAll(fd, content))
        return abandon(errno);
    if (::fsync(fd) != 0)
        return abandon(errno);
    int closeResult = ::close(fd);
    fd = -1;
    if (closeResult != 0)
        return abandon(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return abandon(errno);

    // The new name must reach the disk too. The content is already in place,
    // and the old file is gone, so a failure here has nothing left to undo.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace zorbly
