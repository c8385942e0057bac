#include "children/child_lock.h"

#include "files/safe_file.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorbly {

namespace {

pid_t readPid(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0)
        return 0;
    char *end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return pid > 0 && end != text ? static_cast<pid_t>(pid) : 0;
}

// True when fd is still the file at path: a holder that let go may have
// removed the file between our open and our lock.
bool stillThere(int fd, const QByteArray &path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

bool ProcessRunning(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

QString ChildLock::lockFileIn(const QString &folder) {
    return folder + QStringLiteral("/playing.lock");
}

ChildLock::ChildLock(ChildLock &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)),
      m_holder(other.m_holder), m_problem(std::move(other.m_problem)) {}

ChildLock &ChildLock::operator=(ChildLock &&other) noexcept {
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
        m_holder = other.m_holder;
        m_problem = std::move(other.m_problem);
    }
    return *this;
}

ChildLock::~ChildLock() {
    release();
}

ChildLock::Outcome ChildLock::take(const QString &folder) {
    release();
    m_holder = 0;
    m_problem.clear();
    m_path = lockFileIn(folder);
    const QByteArray path = QFile::encodeName(m_path);
    // The child's folder is used only when it is a real folder of this user.
    struct stat place {};
    if (::lstat(QFile::encodeName(folder).constData(), &place) != 0 || !S_ISDIR(place.st_mode) ||
        place.st_uid != ::geteuid()) {
        const int error = errno;
        const QString why =
            S_ISLNK(place.st_mode) ? QStringLiteral("the folder is a symbolic link")
            : place.st_mode != 0 && !S_ISDIR(place.st_mode)
                ? QStringLiteral("the folder's name is taken by something that is no folder")
            : place.st_mode != 0 ? QStringLiteral("the folder belongs to another user")
                                 : QString::fromLocal8Bit(std::strerror(error));
        m_problem = QStringLiteral("%1: %2").arg(m_path, why);
        return Outcome::NotPossible;
    }
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Opened without blocking and without following a link: only a
        // regular file is a lock.
        FileOutcome opened;
        const int fd = OpenRegularFile(path.toStdString(), O_RDWR | O_CREAT, 4096, false, opened);
        if (fd < 0) {
            m_problem =
                QStringLiteral("%1: %2").arg(m_path, QString::fromStdString(opened.text(4096)));
            return Outcome::NotPossible;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            const pid_t named = readPid(fd);
            if (error == EWOULDBLOCK || error == EINTR) {
                ::close(fd);
                m_holder = named;
                return Outcome::Held;
            }
            // A file system without locks: the process named in the file
            // holds it while it runs.
            if (named != ::getpid() && ProcessRunning(named)) {
                ::close(fd);
                m_holder = named;
                return Outcome::Held;
            }
        }
        if (!stillThere(fd, path)) {
            ::close(fd);
            continue;
        }
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) != 0 ||
            ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
            m_problem =
                QStringLiteral("%1: %2").arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
            ::close(fd);
            return Outcome::NotPossible;
        }
        m_fd = fd;
        return Outcome::Taken;
    }
    m_problem = QStringLiteral("%1 keeps changing").arg(m_path);
    return Outcome::NotPossible;
}

void ChildLock::release() {
    if (m_fd < 0)
        return;
    // Removed while still held, so that nobody takes a file on its way out.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}

} // namespace zorbly
