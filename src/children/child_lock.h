#pragma once
// One copy of the program per child: the copy that plays for a child holds
// a lock file in the child's folder, so that a second copy started for the
// same child does not write the same books behind the first one's back.
//
// The file names the process that holds it. The hold itself is the system's
// lock on the open file, which ends with the process however it ends, so a
// file left behind by a copy that crashed (its process gone) is simply
// taken over.
#include <QString>

#include <sys/types.h>

namespace zorbly {

class ChildLock {
public:
    ChildLock() = default;
    ChildLock(const ChildLock &) = delete;
    ChildLock &operator=(const ChildLock &) = delete;
    ChildLock(ChildLock &&other) noexcept;
    ChildLock &operator=(ChildLock &&other) noexcept;
    ~ChildLock(); // lets go

    enum class Outcome {
        Taken,      // this process holds the lock
        Held,       // another running copy holds it: holder() is its process id
        NotPossible // the lock file cannot be made (problem() says why)
    };

    // Takes the lock of the child whose books are in folder.
    Outcome take(const QString &folder);
    void release();

    bool held() const { return m_fd >= 0; }
    // The process named in the lock file when take() found it held (0 when
    // it could not be read).
    pid_t holder() const { return m_holder; }
    const QString &problem() const { return m_problem; }

    static QString lockFileIn(const QString &folder);

private:
    int m_fd = -1;
    QString m_path;
    pid_t m_holder = 0;
    QString m_problem;
};

// True when the process with that id is running (also one of another user).
bool ProcessRunning(pid_t pid);

} // namespace zorbly
