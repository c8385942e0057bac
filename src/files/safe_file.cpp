/*
 * Reads and changes whole regular files so that writers take turns and an interrupted rewrite can
 * be put right later. UpdateFile is the centre: it opens and locks the file, checks that the path
 * still leads to it, restores a leftover backup, reads the content and hands it to the caller's
 * change function. The result goes back as changed bytes only, as a temporary file renamed over
 * the target, or over the file itself behind a backup. A missing file is built under a temporary
 * name and linked in. Low-level helpers report through errno, so callers save it before any
 * cleanup; FileOutcome carries it onward. The locks are flock's and hold back only programs that
 * take them too.
 */
#include "files/safe_file.h"

#include <algorithm>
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
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace zorbly {

namespace {

namespace fs = std::filesystem;

} // namespace

// A negative m_fd means nothing is held. Do not pass the descriptor already held: it would be
// closed and its dead number kept.
void Descriptor::reset(int fd) {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

namespace {

FileOutcome failure(FileFault fault, int error = 0) {
    FileOutcome outcome;
    outcome.fault = fault;
    outcome.error = error;
    return outcome;
}

// A missing file gets a fault of its own, so callers can tell it from a file that exists but
// cannot be used.
FileOutcome systemFailure(int error) {
    return failure(error == ENOENT ? FileFault::Missing : FileFault::System, error);
}

// Files are first opened without blocking (a FIFO would wait for a writer);
// a regular file is then read and written as usual.
void plainBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// A bare name such as "a.txt" has an empty parent path, which cannot be opened as a folder, so "."
// stands in for it.
std::string folderOf(const std::string &path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string nameOf(const std::string &path) {
    return fs::path(path).filename().string();
}

} // namespace

// flock has no time limit of its own, so this tries without blocking every 5 ms until a
// steady-clock deadline, which changes to the wall clock do not move. The deadline is checked
// after a try, so zero or negative seconds still give one attempt.
LockResult LockFile(int fd, int kind, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(std::max(0.0, seconds)));
    for (;;) {
        if (::flock(fd, kind | LOCK_NB) == 0)
            return LockResult::Locked;
        if (errno == EINTR)
            continue;
        // UpdateFile and FolderLock::Take stop only on Busy, so with this result they carry on
        // without a lock.
        if (errno != EWOULDBLOCK)
            return LockResult::Unsupported; // a file system without locks: go on
        if (std::chrono::steady_clock::now() >= deadline)
            return LockResult::Busy;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int OpenBackup(const std::string &path) {
    // O_NONBLOCK keeps a FIFO under the backup's name from hanging the open, and O_NOFOLLOW turns
    // a symbolic link down. The fstat below then lets only a regular file through.
    const int fd =
        ::open(BackupPathOf(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

namespace {

// Copies every extended attribute (ACLs are among them) of from to to.
bool copyAttributes(int from, int to) {
    ssize_t size = ::flistxattr(from, nullptr, 0);
    // A file system without extended attributes has nothing to copy, so that counts as success.
    // Any other failure makes replaceByRename give up the rename rather than lose an attribute.
    if (size < 0)
        return errno == ENOTSUP;
    std::string names(static_cast<std::size_t>(size), '\0');
    size = ::flistxattr(from, names.data(), names.size());
    if (size < 0)
        return false;
    names.resize(static_cast<std::size_t>(size));
    // The list is names that each end in a zero byte. For "user.a" and "user.b" it is 14 bytes
    // long, and at goes 0, 7, 14.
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

// Writes new over old in fd, byte runs that differ only.
bool writeChangedBytes(int fd, std::string_view old, std::string_view next) {
    // Both texts must have the same length, since old is indexed by positions in next; UpdateFile
    // checks this first. From "abcdef" to "abXYef", i stops at 2 and end at 4, so only "XY" is
    // written, at offset 2. No backup is made on this path.
    std::size_t i = 0;
    while (i < next.size()) {
        if (old[i] == next[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < next.size() && old[end] != next[end])
            ++end;
        if (!WriteAll(fd, next.substr(i, end - i), static_cast<off_t>(i)))
            return false;
        i = end;
    }
    // The file's size has not changed, so flushing the data is enough and the rest of the metadata
    // need not be waited for.
    return ::fdatasync(fd) == 0;
}

// How a whole rewrite ended: done, failed (error says why), or the rename
// could not keep the file what it is, so it must be done in place.
enum class Rewrite { Done, Failed, InPlace };

// The new content through a temporary file renamed over target: only when
// the temporary can be made exactly like the file.
Rewrite replaceByRename(int file, const struct stat &info, const std::string &target,
                        std::string_view content, int &error) {
    const std::string folder = folderOf(target);
    // A rename puts a new inode under this one name. Other hard links would keep the old content,
    // and only root can give the new file to another owner, so both cases go in place.
    if (info.st_nlink != 1 || (info.st_uid != ::geteuid() && ::geteuid() != 0))
        return Rewrite::InPlace;
    std::string temp;
    Descriptor fd(MakeTemporaryFile(folder, nameOf(target), temp));
    // The folder may refuse new files while the file itself, already open for writing, can still
    // be changed.
    if (fd.get() < 0)
        return Rewrite::InPlace;
    auto inPlace = [&] {
        fd.reset();
        ::unlink(temp.c_str());
        return Rewrite::InPlace;
    };
    auto failed = [&] {
        // Saved first, because closing and unlinking may overwrite errno.
        error = errno;
        fd.reset();
        ::unlink(temp.c_str());
        return Rewrite::Failed;
    };
    struct stat made {};
    if (::fstat(fd.get(), &made) != 0)
        return failed();
    // The owner is set before the mode because changing the owner can clear the set-user-ID and
    // set-group-ID bits, which the fchmod below puts back.
    if ((made.st_uid != info.st_uid || made.st_gid != info.st_gid) &&
        ::fchown(fd.get(), info.st_uid, info.st_gid) != 0)
        return inPlace();
    // The mode after the attributes: a copied ACL sets the group bits too.
    if (!copyAttributes(file, fd.get()) || ::fchmod(fd.get(), info.st_mode & 07777) != 0)
        return inPlace();
    // The content must be on disk before the rename. Otherwise a crash could leave the name
    // pointing at an empty or partial file.
    if (!WriteAll(fd.get(), content) || ::fsync(fd.get()) != 0)
        return failed();
    // Closed by hand because close can report a late write error, which has to stop the rename.
    if (::close(fd.release()) != 0)
        return failed();
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        if (errno == EPERM || errno == EACCES)
            return inPlace(); // a sticky folder: the file is not ours to replace
        return failed();
    }
    // The rename is an entry in the folder, so the folder is flushed for it to survive a crash.
    SyncFolder(folder);
    return Rewrite::Done;
}

// The new content written over the file itself, behind a complete, flushed
// backup of the old one that the next writer (or reader) restores if this
// rewrite is cut short.
Rewrite rewriteInPlace(int file, const std::string &target, std::string_view old,
                       std::string_view content, int &error) {
    const std::string folder = folderOf(target);
    const std::string backupPath = BackupPathOf(target);
    std::string temp;
    // The backup is also built under a temporary name and renamed only once it is flushed, so
    // restoreBackup does not take a half-written backup for the old content.
    Descriptor backup(MakeTemporaryFile(folder, nameOf(target), temp));
    auto failed = [&] {
        error = errno;
        backup.reset();
        ::unlink(temp.c_str());
        return Rewrite::Failed;
    };
    if (backup.get() < 0)
        return failed();
    if (!WriteAll(backup.get(), old) || ::fsync(backup.get()) != 0 ||
        ::close(backup.release()) != 0 || ::rename(temp.c_str(), backupPath.c_str()) != 0)
        return failed();
    SyncFolder(folder);
    // Writing comes before cutting: when 10 bytes become 6, bytes 0 to 5 are overwritten and the
    // file is then cut at 6. From the first write until the flush, the backup is the only full
    // copy of the old content on disk.
    if (!WriteAll(file, content, 0) || ::ftruncate(file, static_cast<off_t>(content.size())) != 0 ||
        ::fsync(file) != 0) {
        // Saved before the attempt to put the old content back, which may change errno.
        error = errno;
        // Put the old content back; the backup stays if even that fails.
        if (WriteAll(file, old, 0) && ::ftruncate(file, static_cast<off_t>(old.size())) == 0 &&
            ::fsync(file) == 0)
            ::unlink(backupPath.c_str());
        return Rewrite::Failed;
    }
    ::unlink(backupPath.c_str());
    // If the backup's removal were lost in a crash, the next UpdateFile would find it and put the
    // old content over the new.
    SyncFolder(folder);
    return Rewrite::Done;
}

// Puts back a file a rewrite in place left half-written: called under the
// lock, so a backup found now is one whose writer is gone.
void restoreBackup(int file, const std::string &target, std::uintmax_t maxBytes) {
    // A backup that is absent, unreadable or over the limit leaves the file as it is. A good one
    // is removed only after its content is flushed, so a restore that is itself cut short is
    // simply done again next time.
    Descriptor backup(OpenBackup(target));
    std::string content;
    bool tooLarge = false;
    if (backup.get() < 0 || !ReadUpTo(backup.get(), maxBytes, content, tooLarge) || tooLarge)
        return;
    if (WriteAll(file, content, 0) && ::ftruncate(file, static_cast<off_t>(content.size())) == 0 &&
        ::fsync(file) == 0)
        ::unlink(BackupPathOf(target).c_str());
}

} // namespace

std::string FileTypeText(mode_t mode) {
    return S_ISDIR(mode)                    ? "a folder"
           : S_ISFIFO(mode)                 ? "a named pipe (FIFO)"
           : S_ISSOCK(mode)                 ? "a socket"
           : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                            : "not a regular file";
}

std::string FileOutcome::text(std::uintmax_t limit) const {
    switch (fault) {
    case FileFault::None:
        return {};
    case FileFault::Missing:
    case FileFault::System:
        return std::strerror(error);
    case FileFault::NotRegular:
        return "this is " + FileTypeText(mode) + ", not a regular file, so it is left alone";
    case FileFault::Link:
        return "this is a symbolic link, so it is left alone";
    case FileFault::TooLarge:
        // size may be just the bytes read before ReadUpTo stopped, hence "or more". The division
        // drops the remainder: 5000 bytes show as 4 KB.
        return "the file is " + std::to_string(size / 1024) + " KB or more, larger than " +
               std::to_string(limit / 1024) + " KB, so it is not used";
    case FileFault::ReadOnly:
        return "the file is read-only";
    case FileFault::Busy:
        return "another program is writing to it just now";
    case FileFault::Refused:
        return why;
    }
    return {};
}

// Reads with pread from offset 0, so the descriptor's position neither matters nor moves. A true
// result with tooLarge set means content is only a beginning, so callers must test both.
bool ReadUpTo(int fd, std::uintmax_t maxBytes, std::string &content, bool &tooLarge) {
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
        // Tested after a whole buffer is added, so content can pass the limit by up to 65536
        // bytes. A file of exactly maxBytes is accepted.
        if (content.size() > maxBytes) {
            tooLarge = true;
            return true;
        }
    }
}

// Returns an open descriptor that the caller must close, or -1 with outcome filled in. The mode
// 0666 counts only when flags hold O_CREAT, and the umask still reduces it.
int OpenRegularFile(const std::string &path, int flags, std::uintmax_t maxBytes, bool followLinks,
                    FileOutcome &outcome) {
    outcome = {};
    const int fd =
        ::open(path.c_str(),
               flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW), 0666);
    if (fd < 0) {
        const int error = errno;
        struct stat seen {};
        // ELOOP can also come from links among the folders of the path, so lstat confirms that the
        // last part itself is the link.
        if (error == ELOOP && !followLinks && ::lstat(path.c_str(), &seen) == 0 &&
            S_ISLNK(seen.st_mode)) {
            outcome = failure(FileFault::Link);
        } else if ((error == EISDIR || error == ENXIO || error == EACCES || error == EROFS) &&
                   (followLinks ? ::stat(path.c_str(), &seen) : ::lstat(path.c_str(), &seen)) ==
                       0 &&
                   !S_ISREG(seen.st_mode)) {
            // Opening a folder or a socket for writing gives errors such as EISDIR or ENXIO;
            // naming the kind of file tells the user more.
            outcome = failure(FileFault::NotRegular);
            outcome.mode = seen.st_mode;
        } else {
            outcome = systemFailure(error);
        }
        return -1;
    }
    struct stat info {};
    // Checked on the open descriptor rather than the path, so the file examined is the one that
    // will be read even if the name changes hands.
    if (::fstat(fd, &info) != 0) {
        outcome = systemFailure(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        outcome = failure(FileFault::NotRegular);
        outcome.mode = info.st_mode;
        ::close(fd);
        return -1;
    }
    // An early refusal only: the file can still grow, so ReadRegularFile passes the limit to
    // ReadUpTo as well.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        outcome = failure(FileFault::TooLarge);
        outcome.size = static_cast<std::uintmax_t>(info.st_size);
        ::close(fd);
        return -1;
    }
    plainBlocking(fd);
    return fd;
}

// An empty file gives an empty string; nullopt means failure, with the reason in outcome. Takes no
// lock.
std::optional<std::string> ReadRegularFile(const std::string &path, std::uintmax_t maxBytes,
                                           FileOutcome &outcome, bool followLinks) {
    Descriptor fd(OpenRegularFile(path, O_RDONLY, maxBytes, followLinks, outcome));
    if (fd.get() < 0)
        return std::nullopt;
    std::string content;
    bool tooLarge = false;
    if (!ReadUpTo(fd.get(), maxBytes, content, tooLarge)) {
        outcome = systemFailure(errno);
        return std::nullopt;
    }
    if (tooLarge) {
        outcome = failure(FileFault::TooLarge);
        outcome.size = content.size();
        return std::nullopt;
    }
    return content;
}

// Makes names like ".a.txt.tmp.1234." followed by 16 hex digits, two for each random byte.
// WriterOfTemporary takes these names apart, so the two must change together. The file sits in the
// target's own folder because rename and link cannot cross file systems. Mode 0600 keeps it
// private until the caller sets the final mode.
int MakeTemporaryFile(const std::string &folder, const std::string &baseName,
                      std::string &tempPath) {
    static const char digits[] = "0123456789abcdef";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[8] = {};
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
            // No random bytes (a very early boot): the clock's are unpredictable enough
            // together with O_EXCL|O_NOFOLLOW, which refuse whatever is there.
            const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
            std::memcpy(random, &now, sizeof random);
        }
        std::string suffix;
        for (unsigned char byte : random) {
            suffix += digits[byte >> 4];
            suffix += digits[byte & 15];
        }
        tempPath = folder + "/." + baseName + ".tmp." + std::to_string(::getpid()) + "." + suffix;
        const int fd =
            ::open(tempPath.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        // Only a name already in use is worth another try; any other error goes straight back with
        // errno set.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives the process number from a temporary's name, or 0 when the name does not fit. For base
// "a.txt", ".a.txt.tmp.1234.0f" gives 1234. The whole prefix is removed before the dot is sought,
// so dots in the base name do no harm. At most 9 digits are accepted, which keeps the number
// within pid_t.
pid_t WriterOfTemporary(std::string_view name, const std::string &baseName) {
    const std::string prefix = "." + baseName + ".tmp.";
    if (name.substr(0, prefix.size()) != prefix)
        return 0;
    name.remove_prefix(prefix.size());
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size())
        return 0;
    const std::string_view pidPart = name.substr(0, dot);
    if (pidPart.find_first_not_of("0123456789") != std::string_view::npos ||
        name.substr(dot + 1).find_first_not_of("0123456789abcdef") != std::string_view::npos ||
        pidPart.size() > 9)
        return 0;
    return static_cast<pid_t>(std::stol(std::string(pidPart)));
}

// A best effort: a folder that cannot be listed just ends the loop, and the update goes on.
void RemoveStaleTemporaries(const std::string &folder, const std::string &baseName) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t writer = WriterOfTemporary(name, baseName);
        // Our own process may be writing one of these in another thread.
        if (writer <= 0 || writer == ::getpid())
            continue;
        // Signal 0 sends nothing and only asks whether the process exists. ESRCH alone proves it
        // gone; EPERM means it runs under another user.
        if (::kill(writer, 0) == 0 || errno != ESRCH)
            continue; // alive, or not ours to judge
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        ::unlink(it->path().c_str());
    }
}

// A negative at writes at the descriptor's position; otherwise pwrite is used and the position
// stays put. Short writes are continued: if 4 of 10 bytes go out, the other 6 follow at at + 4.
bool WriteAll(int fd, std::string_view data, off_t at) {
    while (!data.empty()) {
        const ssize_t n = at < 0 ? ::write(fd, data.data(), data.size())
                                 : ::pwrite(fd, data.data(), data.size(), at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // No progress without an error would loop forever, so it is turned into EIO, which callers
        // can report.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
        if (at >= 0)
            at += n;
    }
    return true;
}

void SyncFolder(const std::string &folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

// "dir/a.txt" gives "dir/.a.txt.bak". Each file has one such name, so writers must hold the file's
// lock before using it.
std::string BackupPathOf(const std::string &path) {
    const fs::path file(path);
    return (file.parent_path() / ("." + file.filename().string() + ".bak")).string();
}

// change gets the current content, whether the file exists, and a place for its reason. It may run
// twice: once for a missing file and again if another writer creates that file meanwhile, so it
// must work from its arguments each time.
FileOutcome UpdateFile(const std::string &path, const FileChange &change,
                       const UpdateOptions &options) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(std::max(0.0, options.waitSeconds)));
    auto refused = [](std::string why) {
        // A refusal without a reason gives FileFault::None: the change function wanted nothing
        // done, and that is no error.
        FileOutcome outcome = failure(why.empty() ? FileFault::None : FileFault::Refused);
        outcome.why = std::move(why);
        return outcome;
    };
    const int noFollow = options.followLinks ? 0 : O_NOFOLLOW;

    Descriptor fd;
    struct stat info {};
    // Goes round again when a file appeared while a new one was being made, or when the locked
    // file is no longer the one under the name. The deadline is set once, so extra rounds do not
    // lengthen the wait for the lock. Each reset closes the previous descriptor and so drops its
    // lock.
    for (;;) {
        fd.reset(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow));
        if (fd.get() < 0) {
            const int error = errno;
            struct stat seen {};
            const bool there = (options.followLinks ? ::stat(path.c_str(), &seen)
                                                    : ::lstat(path.c_str(), &seen)) == 0;
            if (there && S_ISLNK(seen.st_mode))
                return failure(FileFault::Link);
            if (there && !S_ISREG(seen.st_mode)) {
                FileOutcome outcome = failure(FileFault::NotRegular);
                outcome.mode = seen.st_mode;
                return outcome;
            }
            // Checked before the general error so that the user reads "read-only" instead of a
            // bare permission error.
            if (there && (seen.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
                return failure(FileFault::ReadOnly);
            if (error != ENOENT || there)
                return failure(FileFault::System, error);
            // No file yet: made whole under a temporary name, then linked in,
            // which fails if a file appeared meanwhile (then it is changed).
            std::string why;
            const std::optional<std::string> content = change({}, false, why);
            if (!content)
                return refused(why);
            const std::string folder = folderOf(path);
            std::string temp;
            Descriptor made(MakeTemporaryFile(folder, nameOf(path), temp));
            if (made.get() < 0)
                return systemFailure(errno);
            mode_t mode = options.newMode;
            // Mode 0 asks for the usual rights. The umask can be read only by setting it, so it is
            // put back at once; a mask of 022 gives 0644.
            if (mode == 0) {
                const mode_t mask = ::umask(0);
                ::umask(mask);
                mode = 0666 & ~mask;
            }
            bool written = ::fchmod(made.get(), mode) == 0 && WriteAll(made.get(), *content) &&
                           ::fsync(made.get()) == 0;
            const int writeError = errno;
            // close stands first in the expression so that it runs even when writing failed.
            written = ::close(made.release()) == 0 && written;
            // link fails with EEXIST where rename would silently replace a file that another
            // program has just made.
            const int linkResult = written ? ::link(temp.c_str(), path.c_str()) : -1;
            const int error2 = written ? errno : writeError;
            ::unlink(temp.c_str());
            if (linkResult == 0) {
                SyncFolder(folder);
                return {};
            }
            // If only close failed, the saved errno may be 0, and EIO then keeps the report from
            // carrying no error.
            if (!written || error2 != EEXIST)
                return failure(FileFault::System, error2 ? error2 : EIO);
            continue;
        }
        if (::fstat(fd.get(), &info) != 0)
            return failure(FileFault::System, errno);
        if (!S_ISREG(info.st_mode)) {
            FileOutcome outcome = failure(FileFault::NotRegular);
            outcome.mode = info.st_mode;
            return outcome;
        }
        // As root every write is allowed; a file that nobody may write to
        // was made read-only on purpose.
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return failure(FileFault::ReadOnly);
        plainBlocking(fd.get());
        // May be negative after earlier rounds; LockFile then tries just once.
        const double left =
            std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (LockFile(fd.get(), LOCK_EX, left) == LockResult::Busy)
            return failure(FileFault::Busy);
        // A writer that replaced the file while this one waited: lock the
        // file now under the name.
        struct stat named {};
        // A writer using rename leaves the old inode without a name. A lock on that inode guards
        // nothing, and changes written to it would be lost, so device and inode must match.
        if ((options.followLinks ? ::stat(path.c_str(), &named) : ::lstat(path.c_str(), &named)) ==
                0 &&
            named.st_dev == info.st_dev && named.st_ino == info.st_ino)
            break;
    }
    // Read again under the lock, since another writer may have changed the file during the wait
    // and replaceByRename copies owner and mode from info.
    if (::fstat(fd.get(), &info) != 0)
        return failure(FileFault::System, errno);

    // The file itself, not a link to it, is what a rename replaces.
    std::string target = path;
    // Renaming over the link's own path would turn the link into a plain file and leave the real
    // one unchanged.
    if (options.followLinks) {
        std::error_code ec;
        const fs::path real = fs::canonical(fs::path(path), ec);
        if (!ec)
            target = real.string();
    }

    // Must come after the lock, or a live writer's backup could be restored under it, and before
    // the read, so that change sees complete content.
    restoreBackup(fd.get(), target, options.maxBytes);
    RemoveStaleTemporaries(folderOf(target), nameOf(target));
    std::string current;
    bool tooLarge = false;
    if (!ReadUpTo(fd.get(), options.maxBytes, current, tooLarge))
        return failure(FileFault::System, errno);
    if (tooLarge) {
        FileOutcome outcome = failure(FileFault::TooLarge);
        outcome.size = current.size();
        return outcome;
    }

    std::string why;
    const std::optional<std::string> next = change(current, true, why);
    if (!next)
        return refused(why);
    // Nothing is written, so the file keeps its modification time.
    if (*next == current)
        return {};
    // Content over the limit would be refused at the next read, so it is not stored here.
    if (next->size() > options.maxBytes) {
        FileOutcome outcome = failure(FileFault::TooLarge);
        outcome.size = next->size();
        return outcome;
    }

    if (options.changeInPlace && next->size() == current.size() &&
        options.changeInPlace(current, *next)) {
        if (!writeChangedBytes(fd.get(), current, *next))
            return failure(FileFault::System, errno);
        return {};
    }
    int error = 0;
    Rewrite done = replaceByRename(fd.get(), info, target, *next, error);
    // Only InPlace leads here. After Failed the target still holds its old content unless just the
    // last step was in doubt, and the error is reported instead of trying a second way.
    if (done == Rewrite::InPlace)
        done = rewriteInPlace(fd.get(), target, current, *next, error);
    if (done == Rewrite::Failed)
        return failure(FileFault::System, error);
    return {};
}

// The content is the same whether or not the file exists, so the arguments are ignored. Through
// UpdateFile it still gets the lock, the restore and the skip when nothing differs.
FileOutcome ReplaceFile(const std::string &path, std::string_view content,
                        const UpdateOptions &options) {
    return UpdateFile(
        path,
        [content](std::string_view, bool, std::string &) {
            return std::optional<std::string>(std::string(content));
        },
        options);
}

// Closing the descriptor releases the lock; the lock file itself stays on disk. Deleting it would
// let another process lock a new file of the same name while someone still holds the old one.
FolderLock::~FolderLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// Any lock held before is given up first, so a failed Take leaves none.
bool FolderLock::Take(const std::string &lockPath, double waitSeconds, FileOutcome &outcome) {
    if (m_fd >= 0)
        ::close(m_fd);
    // The lock file is created if missing. A symbolic link, or a file over 4096 bytes, is turned
    // down.
    m_fd = OpenRegularFile(lockPath, O_RDWR | O_CREAT, 4096, false, outcome);
    if (m_fd < 0)
        return false;
    if (LockFile(m_fd, LOCK_EX, waitSeconds) == LockResult::Busy) {
        ::close(m_fd);
        // Without this the destructor would close the same number again, which by then may belong
        // to another file.
        m_fd = -1;
        outcome = failure(FileFault::Busy);
        return false;
    }
    return true;
}

} // namespace zorbly
