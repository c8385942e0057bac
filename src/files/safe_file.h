#pragma once
// Files the programs open by name and files they write or replace, in one
// place, so that every file is treated the same way:
//
// - A file is opened without blocking and used only when it is a regular
//   file of at most a given size: a FIFO, a device, a socket or a folder under
//   its name (or a symbolic link to one) never holds the program up.
// - A temporary file is made only with O_CREAT|O_EXCL|O_NOFOLLOW under a name
//   nobody can guess ("." + name + ".tmp." + process id + "." + random hex), so
//   a link planted in a shared folder is never followed.
// - A file is changed under an advisory lock, from what it holds at that
//   moment, and replaced whole: through a temporary file that is flushed and
//   renamed over it (the folder flushed too) where that keeps owner, group,
//   mode, ACLs, extended attributes and links; otherwise in place behind a
//   complete, flushed backup copy (".NAME.bak") that the next reader or
//   writer restores if the rewrite was cut short.
//
// Standard library and POSIX only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

#include <utility>

namespace zorbly {

// Closes its descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor() { reset(); }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1);

private:
    int m_fd;
};

// Why a file could not be used.
enum class FileFault {
    None,
    Missing,    // no file of that name
    NotRegular, // a FIFO, device, socket or folder (mode says which)
    Link,       // a symbolic link where links are not followed
    TooLarge,   // more than the limit (size says how much, at least)
    ReadOnly,   // no write permission bit at all
    Busy,       // another writer held the lock past the wait
    Refused,    // the change itself said no (why says why)
    System,     // a system call failed (error is its errno)
};

struct FileOutcome {
    FileFault fault = FileFault::None;
    int error = 0;           // errno for System (and Missing)
    mode_t mode = 0;         // the file's type for NotRegular
    std::uintmax_t size = 0; // for TooLarge
    std::string why;         // for Refused

    bool ok() const { return fault == FileFault::None; }
    // "a named pipe (FIFO)", "the file is 2048 KB ...", strerror(error), ...:
    // a sentence part naming what is wrong (the caller names the file).
    std::string text(std::uintmax_t limit) const;
};

// "a folder", "a named pipe (FIFO)", "a socket", "a device", "not a regular file".
std::string FileTypeText(mode_t mode);

// Opens path (flags O_RDONLY or O_RDWR, O_APPEND and O_CREAT allowed) without
// blocking and without waiting on anything; the descriptor returned (or -1,
// outcome says why) is a regular file of at most maxBytes bytes, set back to
// ordinary blocking reads. A symbolic link is refused unless followLinks.
int OpenRegularFile(const std::string &path, int flags, std::uintmax_t maxBytes, bool followLinks,
                    FileOutcome &outcome);

// The whole of a regular file of at most maxBytes bytes (outcome says why not).
std::optional<std::string> ReadRegularFile(const std::string &path, std::uintmax_t maxBytes,
                                           FileOutcome &outcome, bool followLinks = false);

// The whole file behind fd from its start, at most maxBytes + 1 bytes
// (tooLarge then says so). False on a read error (errno set).
bool ReadUpTo(int fd, std::uintmax_t maxBytes, std::string &content, bool &tooLarge);

// A new temporary file in folder for the file named baseName, open for
// writing with mode 0600, or -1 (errno set). tempPath receives its path.
int MakeTemporaryFile(const std::string &folder, const std::string &baseName,
                      std::string &tempPath);

// The process id in the name of a temporary made for baseName, or 0 when the
// name is not one of ours.
pid_t WriterOfTemporary(std::string_view name, const std::string &baseName);

// Removes the temporaries left in folder for baseName by writers that are no
// longer running (a rewrite cut short by a kill or a power cut).
void RemoveStaleTemporaries(const std::string &folder, const std::string &baseName);

// Writes all of data to fd (at offset at, or at the file position when
// at < 0), through short writes and interruptions.
bool WriteAll(int fd, std::string_view data, off_t at = -1);

// Flushes a folder's entries to the disk.
void SyncFolder(const std::string &folder);

// The backup of a file while it is rewritten in place: ".NAME.bak" beside it.
std::string BackupPathOf(const std::string &path);
// That backup, opened for reading when it is a regular file, or -1.
int OpenBackup(const std::string &path);

enum class LockResult { Locked, Busy, Unsupported };
// An advisory lock (LOCK_SH or LOCK_EX) on fd, waiting at most seconds;
// Unsupported on a file system without locks.
LockResult LockFile(int fd, int kind, double seconds);

// A change to a file: given what it holds now (exists = false when there is
// none yet), the new content, or nullopt to leave it as it is (with why
// saying why, or empty when there is nothing to write).
using FileChange = std::function<std::optional<std::string>(std::string_view current, bool exists,
                                                            std::string &why)>;

struct UpdateOptions {
    double waitSeconds = 10.0;         // for another writer's lock
    std::uintmax_t maxBytes = 1 << 20; // larger files are neither read nor written
    // When set and true for (old, new), the bytes that differ are written
    // in place instead of a whole rewrite (for single-byte marks).
    std::function<bool(std::string_view, std::string_view)> changeInPlace;
    // A file made new gets 0666 less the umask, or this mode when not 0.
    mode_t newMode = 0;
    // Books may be symbolic links a grown-up made (the link's target is then
    // written); every other file is used only when it is no link at all.
    bool followLinks = false;
};

// Reads the file at path under its lock, applies change and writes the
// result as described at the top; a missing file is made whole (never over
// one that appears meanwhile). Only regular files of at most maxBytes are
// used; a file without any write permission bit is refused as read-only.
// On any failure the file keeps its content.
FileOutcome UpdateFile(const std::string &path, const FileChange &change,
                       const UpdateOptions &options);

// UpdateFile with content replacing whatever the file holds.
FileOutcome ReplaceFile(const std::string &path, std::string_view content,
                        const UpdateOptions &options = {});

// Holds an advisory lock on a file of its own (made if missing, a regular
// file only) for as long as it lives: for changes that span several files.
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    ~FolderLock();
    // Waits at most waitSeconds. False with outcome set when it could not.
    bool Take(const std::string &lockPath, double waitSeconds, FileOutcome &outcome);

private:
    int m_fd = -1;
};

} // namespace zorbly
