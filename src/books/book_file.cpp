#include "books/book_file.h"

#include "core/text.h"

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

bool writeAllAt(int fd, std::string_view data, off_t at) {
    while (!data.empty()) {
        ssize_t n = ::pwrite(fd, data.data(), data.size(), at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
        at += n;
    }
    return true;
}

// Closes its descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor() { reset(); }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// The whole file from its start, at most one byte more than a book may hold
// (tooLarge then says so). False on a read error (errno set).
bool readUpTo(int fd, std::string &content, bool &tooLarge) {
    content.clear();
    tooLarge = false;
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        content.append(buffer, static_cast<std::size_t>(n));
        at += n;
        if (content.size() > kLargestBookBytes) {
            tooLarge = true;
            return true;
        }
    }
}

std::string notABookText(mode_t mode) {
    const char *what = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a named pipe (FIFO)"
                       : S_ISSOCK(mode)                 ? "a socket"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                        : "not a regular file";
    return std::string("this is ") + what + ", not a book file, so it is left alone.";
}

std::string tooLargeText(std::uintmax_t size) {
    return "the file is " + std::to_string(size / 1024) +
           " KB or more, larger than a book can be (1024 KB at most; the largest real book is "
           "about 200 KB), so it is not used.";
}

// Opened files are first opened without blocking (a FIFO would wait for a
// writer); a regular file is then read and written as usual.
void plainBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

constexpr double kReadWaitSeconds = 1.0;

enum class LockResult { Locked, Busy, Unsupported };

// An advisory lock (LOCK_SH or LOCK_EX) on fd, waiting at most seconds.
LockResult lockFile(int fd, int kind, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(std::max(0.0, seconds)));
    for (;;) {
        if (::flock(fd, kind | LOCK_NB) == 0)
            return LockResult::Locked;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return LockResult::Unsupported; // a file system without locks: go on
        if (std::chrono::steady_clock::now() >= deadline)
            return LockResult::Busy;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// ".NAME.bak" next to the book: the old content while a rewrite in place runs.
std::filesystem::path backupOf(const std::filesystem::path &book) {
    return book.parent_path() / ("." + book.filename().string() + ".bak");
}

// The backup of the book at path (a regular file only), or -1.
int openBackup(const std::string &path) {
    std::error_code ec;
    std::filesystem::path real = std::filesystem::canonical(path, ec);
    if (ec)
        real = path;
    const int fd = ::open(backupOf(real).c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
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
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return cannotOpen(errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return cannotOpen(errno);
    if (!S_ISREG(info.st_mode))
        return failed(notABookText(info.st_mode));
    if (static_cast<std::uintmax_t>(info.st_size) > kLargestBookBytes)
        return failed(tooLargeText(static_cast<std::uintmax_t>(info.st_size)));
    plainBlocking(fd.get());

    // A writer holds the lock only while it writes; wait for it briefly, so
    // as not to read a rewrite half-way. A backup left by a rewrite in place
    // that was cut short holds the complete book: read that.
    const bool locked = lockFile(fd.get(), LOCK_SH, kReadWaitSeconds) == LockResult::Locked;
    std::string content;
    bool tooLarge = false;
    if (locked) {
        Descriptor backup(openBackup(path));
        if (backup.get() >= 0 && readUpTo(backup.get(), content, tooLarge) && !tooLarge)
            return ParseBookText(content, name);
        content.clear();
    }
    if (!readUpTo(fd.get(), content, tooLarge))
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

namespace {

// Writes new over old in fd, byte runs that differ only: for two contents in
// the written form, of one size, these are marks.
bool writeChangedBytes(int fd, std::string_view old, std::string_view next) {
    std::size_t i = 0;
    while (i < next.size()) {
        if (old[i] == next[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < next.size() && old[end] != next[end])
            ++end;
        if (!writeAllAt(fd, next.substr(i, end - i), static_cast<off_t>(i)))
            return false;
        i = end;
    }
    return ::fdatasync(fd) == 0;
}

// Copies every extended attribute (ACLs are among them) of from to to.
bool copyAttributes(int from, int to) {
    ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP;
    std::string names(static_cast<std::size_t>(size), '\0');
    size = ::flistxattr(from, names.data(), names.size());
    if (size < 0)
        return false;
    names.resize(static_cast<std::size_t>(size));
    for (std::size_t at = 0; at < names.size();) {
        const std::string name = names.c_str() + at;
        at += name.size() + 1;
        ssize_t length = ::fgetxattr(from, name.c_str(), nullptr, 0);
        if (length < 0)
            return false;
        std::string value(static_cast<std::size_t>(length), '\0');
        length = ::fgetxattr(from, name.c_str(), value.data(), value.size());
        if (length < 0 ||
            ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(length), 0) != 0)
            return false;
    }
    return true;
}

void syncFolder(const std::filesystem::path &folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

// A new temporary file in folder for the book named bookName, or -1 (errno set).
int makeTemporary(const std::filesystem::path &folder, const std::string &bookName,
                  std::filesystem::path &temp) {
    static std::atomic<unsigned long> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder / ("." + bookName + ".tmp." + std::to_string(::getpid()) + "." +
                         std::to_string(++counter));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// How a whole rewrite ended: done, failed (error says why), or the rename
// could not keep the file what it is, so it must be done in place.
enum class Rewrite { Done, Failed, InPlace };

// The new content through a temporary file renamed over target: only when
// the temporary can be made exactly like the book.
Rewrite replaceByRename(int book, const struct stat &info, const std::filesystem::path &target,
                        std::string_view content, int &error) {
    const std::filesystem::path folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    if (info.st_nlink != 1 || (info.st_uid != ::geteuid() && ::geteuid() != 0))
        return Rewrite::InPlace;
    std::filesystem::path temp;
    Descriptor fd(makeTemporary(folder, target.filename().string(), temp));
    if (fd.get() < 0)
        return Rewrite::InPlace;
    auto inPlace = [&] {
        fd.reset();
        ::unlink(temp.c_str());
        return Rewrite::InPlace;
    };
    auto failed = [&] {
        error = errno;
        fd.reset();
        ::unlink(temp.c_str());
        return Rewrite::Failed;
    };
    struct stat made {};
    if (::fstat(fd.get(), &made) != 0)
        return failed();
    if ((made.st_uid != info.st_uid || made.st_gid != info.st_gid) &&
        ::fchown(fd.get(), info.st_uid, info.st_gid) != 0)
        return inPlace();
    // The mode after the attributes: a copied ACL sets the group bits too.
    if (!copyAttributes(book, fd.get()) || ::fchmod(fd.get(), info.st_mode & 07777) != 0)
        return inPlace();
    if (!writeAll(fd.get(), content) || ::fsync(fd.get()) != 0)
        return failed();
    if (::close(fd.release()) != 0)
        return failed();
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        if (errno == EPERM || errno == EACCES)
            return inPlace(); // a sticky folder: the book is not ours to replace
        return failed();
    }
    syncFolder(folder);
    return Rewrite::Done;
}

// The new content written over the book itself, behind a complete, flushed
// backup of the old one that the next writer (or reader) restores if this
// rewrite is cut short.
Rewrite rewriteInPlace(int book, const std::filesystem::path &target, std::string_view old,
                       std::string_view content, int &error) {
    const std::filesystem::path folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    const std::filesystem::path backupPath = backupOf(target);
    std::filesystem::path temp;
    Descriptor backup(makeTemporary(folder, target.filename().string(), temp));
    auto failed = [&] {
        error = errno;
        backup.reset();
        ::unlink(temp.c_str());
        return Rewrite::Failed;
    };
    if (backup.get() < 0)
        return failed();
    if (!writeAll(backup.get(), old) || ::fsync(backup.get()) != 0 ||
        ::close(backup.release()) != 0 || ::rename(temp.c_str(), backupPath.c_str()) != 0)
        return failed();
    syncFolder(folder);
    if (!writeAllAt(book, content, 0) ||
        ::ftruncate(book, static_cast<off_t>(content.size())) != 0 || ::fsync(book) != 0) {
        error = errno;
        // Put the old content back; the backup stays if even that fails.
        if (writeAllAt(book, old, 0) && ::ftruncate(book, static_cast<off_t>(old.size())) == 0 &&
            ::fsync(book) == 0)
            ::unlink(backupPath.c_str());
        return Rewrite::Failed;
    }
    ::unlink(backupPath.c_str());
    syncFolder(folder);
    return Rewrite::Done;
}

// Puts back the book a rewrite in place left half-written: called under the
// lock, so a backup found now is one whose writer is gone.
void restoreBackup(int book, const std::filesystem::path &target) {
    const std::filesystem::path backupPath = backupOf(target);
    Descriptor backup(openBackup(target.string()));
    std::string content;
    bool tooLarge = false;
    if (backup.get() < 0 || !readUpTo(backup.get(), content, tooLarge) || tooLarge)
        return;
    if (writeAllAt(book, content, 0) &&
        ::ftruncate(book, static_cast<off_t>(content.size())) == 0 && ::fsync(book) == 0)
        ::unlink(backupPath.c_str());
}

} // namespace

WriteResult UpdateBookFile(const std::string &path, const BookChange &change, double waitSeconds) {
    namespace fs = std::filesystem;
    const std::string shownName = fileNameOf(path);
    auto fail = [&](const std::string &why) {
        return WriteResult{false, false,
                           "Could not save your progress in " + shownName + ": " + why};
    };
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(std::max(0.0, waitSeconds)));

    Descriptor fd;
    struct stat info {};
    for (;;) {
        fd.reset(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (fd.get() < 0) {
            const int error = errno;
            struct stat seen {};
            const bool there = ::stat(path.c_str(), &seen) == 0;
            if (there && !S_ISREG(seen.st_mode))
                return fail(notABookText(seen.st_mode));
            if (there && (seen.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
                return fail("the file is read-only.");
            if (error != ENOENT || there)
                return fail(errorText(error));
            // No book yet: made whole under a temporary name, then linked in,
            // which fails if a book appeared meanwhile (then it is changed).
            std::string why;
            const std::optional<std::string> content = change({}, false, why);
            if (!content)
                return why.empty() ? WriteResult{} : fail(why);
            fs::path target(path);
            fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
            fs::path temp;
            Descriptor made(makeTemporary(folder, target.filename().string(), temp));
            if (made.get() < 0)
                return fail(errorText(errno));
            const mode_t mask = ::umask(0);
            ::umask(mask);
            bool written = ::fchmod(made.get(), 0666 & ~mask) == 0 &&
                           writeAll(made.get(), *content) && ::fsync(made.get()) == 0;
            written = ::close(made.release()) == 0 && written;
            const int linkResult = written ? ::link(temp.c_str(), path.c_str()) : -1;
            const int error2 = errno;
            ::unlink(temp.c_str());
            if (linkResult == 0) {
                syncFolder(folder);
                return {};
            }
            if (!written || error2 != EEXIST)
                return fail(errorText(written ? error2 : EIO));
            continue;
        }
        if (::fstat(fd.get(), &info) != 0)
            return fail(errorText(errno));
        if (!S_ISREG(info.st_mode))
            return fail(notABookText(info.st_mode));
        // As root every write is allowed; a file that nobody may write to
        // was made read-only on purpose.
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return fail("the file is read-only.");
        plainBlocking(fd.get());
        const double left =
            std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (lockFile(fd.get(), LOCK_EX, left) == LockResult::Busy) {
            WriteResult busy = fail("another program is writing to this book just now.");
            busy.busy = true;
            return busy;
        }
        // A writer that replaced the file while this one waited: lock the
        // file now under the name.
        struct stat named {};
        if (::stat(path.c_str(), &named) == 0 && named.st_dev == info.st_dev &&
            named.st_ino == info.st_ino)
            break;
    }
    if (::fstat(fd.get(), &info) != 0)
        return fail(errorText(errno));

    // The file itself, not a link to it, is what a rename replaces.
    std::error_code ec;
    fs::path target = fs::canonical(fs::path(path), ec);
    if (ec)
        target = fs::path(path);

    restoreBackup(fd.get(), target);
    removeStaleTemporaries(target.parent_path().empty() ? fs::path(".") : target.parent_path(),
                           target.filename().string());
    std::string current;
    bool tooLarge = false;
    if (!readUpTo(fd.get(), current, tooLarge))
        return fail(errorText(errno));
    if (tooLarge)
        return fail(tooLargeText(current.size()));

    std::string why;
    const std::optional<std::string> next = change(current, true, why);
    if (!next)
        return why.empty() ? WriteResult{} : fail(why);
    if (*next == current)
        return {};
    if (next->size() > kLargestBookBytes)
        return fail(tooLargeText(next->size()));

    if (next->size() == current.size() && InWrittenForm(current) && InWrittenForm(*next)) {
        if (!writeChangedBytes(fd.get(), current, *next))
            return fail(errorText(errno));
        return {};
    }
    int error = 0;
    Rewrite done = replaceByRename(fd.get(), info, target, *next, error);
    if (done == Rewrite::InPlace)
        done = rewriteInPlace(fd.get(), target, current, *next, error);
    if (done == Rewrite::Failed)
        return fail(errorText(error));
    return {};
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
