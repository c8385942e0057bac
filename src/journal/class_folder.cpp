#include "journal/class_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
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

bool WriteAll(int fd, const char *data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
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
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        error = source + ": " + std::strerror(errno);
        return false;
    }
    const std::string target = folder + "/" + name;
    const std::string partial = folder + "/." + name + ".part-" + std::to_string(::getpid());
    const int out = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        error = folder + ": " + std::strerror(errno);
        ::close(in);
        return false;
    }
    bool ok = true;
    char block[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || (n > 0 && !WriteAll(out, block, static_cast<std::size_t>(n)))) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
    }
    const int savedErrno = errno;
    ok = ok && ::fsync(out) == 0;
    ok = (::close(out) == 0) && ok;
    ::close(in);
    if (ok && ::rename(partial.c_str(), target.c_str()) == 0)
        return true;
    error = target + ": " + std::strerror(ok ? errno : savedErrno);
    ::unlink(partial.c_str());
    return false;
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
            lock.lock();
            copying = false;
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

int ClassFolderCopier::CopiesMade() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->copiesMade;
}

} // namespace zorbly
