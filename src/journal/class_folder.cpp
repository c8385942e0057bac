#include "journal/class_folder.h"

#include "files/safe_file.h"
#include "journal/journal.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

namespace zorbly {
namespace {

// Up to limit bytes of text with unsafe characters replaced, never cutting a
// letter of several bytes in two.
std::string SafePart(std::string_view text, std::string_view fallback) {
    constexpr std::size_t kLimit = 64;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (byte >= 0xF0)
            length = 4;
        else if (byte >= 0xE0)
            length = 3;
        else if (byte >= 0xC0)
            length = 2;
        if (i + length > text.size())
            break; // a letter cut off at the end
        if (out.size() + length > kLimit)
            break;
        if (length > 1 || byte >= 0x80) {
            out.append(text.substr(i, length));
        } else {
            const char c = static_cast<char>(byte);
            const bool unsafe = byte < 0x20 || byte == 0x7F ||
                                std::string_view("/\\@:*?\"<>|").find(c) != std::string_view::npos;
            out += unsafe ? '_' : c;
        }
        i += length;
    }
    // No hidden names, no "." or "..", no blanks at the ends.
    while (!out.empty() && (out.front() == '.' || out.front() == ' '))
        out.erase(out.begin());
    while (!out.empty() && (out.back() == ' ' || out.back() == '.'))
        out.pop_back();
    return out.empty() ? std::string(fallback) : out;
}

} // namespace

std::string ClassFolderFileName(std::string_view child, std::string_view machine,
                                std::string_view account) {
    const std::string player =
        child.empty() ? kNoChildFilePrefix + SafePart(account, "user") : SafePart(child, "child");
    return player + "@" + SafePart(machine, "computer") + ".jsonl";
}

std::string ClassFolderFileName(std::string_view child, std::string_view machine) {
    return ClassFolderFileName(child, machine, AccountName());
}

std::string AccountName() {
    // The account's own entry first: $USER can be set to anything.
    if (const passwd *entry = ::getpwuid(::getuid()); entry && entry->pw_name && *entry->pw_name)
        return entry->pw_name;
    if (const char *user = std::getenv("USER"); user && *user)
        return user;
    return "user";
}

std::string MachineName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return "computer";
    return name;
}

bool CopyIntoFolder(const std::string &source, const std::string &folder, const std::string &name,
                    std::string &error) {
    struct stat place {};
    if (::stat(folder.c_str(), &place) != 0) {
        error = "the class folder " + folder + " cannot be reached (" + std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISDIR(place.st_mode)) {
        error =
            "the class folder " + folder + " is " + FileTypeText(place.st_mode) + ", not a folder";
        return false;
    }
    FileOutcome read;
    const std::optional<std::string> journal = ReadRegularFile(source, kLargestJournalBytes, read);
    if (!journal) {
        error = source + ": " + read.text(kLargestJournalBytes);
        return false;
    }
    // The machine's own file there is replaced whole through a temporary
    // file nobody can plant a link at; whatever is under its name and is
    // not a regular file (a folder, a link, a FIFO) is left alone.
    const std::string target = folder + "/" + name;
    UpdateOptions options;
    options.maxBytes = kLargestJournalBytes;
    // Only this machine writes the file; a copy that waits long for its lock
    // waits on its own thread.
    options.waitSeconds = 60.0;
    const FileOutcome written = ReplaceFile(target, *journal, options);
    if (!written.ok()) {
        error = target + ": " + written.text(kLargestJournalBytes);
        return false;
    }
    return true;
}

struct ClassFolderCopier::Shared {
    std::string folder;
    std::string name;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::string> waiting; // the newest journal asked for
    bool copying = false;
    bool stopping = false;
    std::string lastError;
    bool problemTold = false; // lastError was handed to ProblemToTell
    int copiesMade = 0;

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return waiting || stopping; });
            if (!waiting)
                return;
            const std::string journal = std::move(*waiting);
            waiting.reset();
            copying = true;
            lock.unlock();
            std::string error;
            const bool made = CopyIntoFolder(journal, folder, name, error);
            // A problem is said once on the standard error, for as long as
            // it lasts; every later puzzle tries again.
            if (!made && error != lastError)
                std::fprintf(stderr,
                             "zorbly-chess: no copy could be made for the class folder: %s. It is "
                             "tried again after every puzzle.\n",
                             error.c_str());
            lock.lock();
            copying = false;
            if (made || error != lastError)
                problemTold = false;
            lastError = made ? std::string() : error;
            copiesMade += made ? 1 : 0;
            changed.notify_all();
        }
    }
};

ClassFolderCopier::ClassFolderCopier(std::string classFolder, std::string fileName)
    : m_shared(std::make_shared<Shared>()) {
    m_shared->folder = std::move(classFolder);
    m_shared->name = std::move(fileName);
    // The thread holds the shared state, so it may outlive this object when a
    // copy hangs on a share that went away.
    std::thread([shared = m_shared] { shared->Run(); }).detach();
}

ClassFolderCopier::~ClassFolderCopier() {
    std::lock_guard lock(m_shared->mutex);
    m_shared->stopping = true;
    m_shared->changed.notify_all();
}

void ClassFolderCopier::CopySoon(const std::string &journalPath) {
    std::lock_guard lock(m_shared->mutex);
    m_shared->waiting = journalPath;
    m_shared->changed.notify_all();
}

bool ClassFolderCopier::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_shared->mutex);
    return m_shared->changed.wait_for(lock, timeout,
                                      [&] { return !m_shared->waiting && !m_shared->copying; });
}

std::string ClassFolderCopier::LastError() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->lastError;
}

std::string ClassFolderCopier::ProblemToTell() {
    std::lock_guard lock(m_shared->mutex);
    if (m_shared->lastError.empty() || m_shared->problemTold)
        return {};
    m_shared->problemTold = true;
    return m_shared->lastError;
}

int ClassFolderCopier::CopiesMade() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->copiesMade;
}

} // namespace zorbly
