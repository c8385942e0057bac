// One copy of the program per child: the lock is refused while its holder
// runs, and taken over once the holder is gone, however it ended.
#include "children/child_lock.h"
#include "children_test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace zorbly {
namespace {

// The process id of a process that has come and gone.
pid_t GonePid() {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

QByteArray OurPid() {
    return QByteArray::number(::getpid()) + "\n";
}

TEST(ChildLock, ASecondCopyIsRefusedUntilTheHolderIsKilled) {
    QTemporaryDir folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ChildLock lock;
        const char took = lock.take(folder.path()) == ChildLock::Outcome::Taken ? 'y' : 'n';
        (void)!::write(ready[1], &took, 1);
        ::pause(); // playing, until killed
        ::_exit(0);
    }
    ::close(ready[1]);
    char took = 0;
    ASSERT_EQ(::read(ready[0], &took, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(took, 'y');

    ChildLock second;
    EXPECT_EQ(second.take(folder.path()), ChildLock::Outcome::Held);
    EXPECT_EQ(second.holder(), holder);
    EXPECT_FALSE(second.held());

    // Killed outright: it leaves its file behind, naming a process that is gone.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    const QString file = ChildLock::lockFileIn(folder.path());
    EXPECT_EQ(readAll(file), QByteArray::number(holder) + "\n");
    EXPECT_EQ(second.take(folder.path()), ChildLock::Outcome::Taken);
    EXPECT_TRUE(second.held());
    EXPECT_EQ(readAll(file), OurPid());

    second.release();
    EXPECT_FALSE(QFile::exists(file));
}

TEST(ChildLock, AFileLeftBehindIsTakenOverWhateverItSays) {
    const QByteArray leftBehind[] = {QByteArray::number(GonePid()) + "\n", "", "not a number",
                                     QByteArray::number(::getppid()) + "\n"};
    for (const QByteArray &content : leftBehind) {
        QTemporaryDir folder;
        writeFile(ChildLock::lockFileIn(folder.path()), content);
        ChildLock lock;
        EXPECT_EQ(lock.take(folder.path()), ChildLock::Outcome::Taken) << content.constData();
        EXPECT_EQ(readAll(ChildLock::lockFileIn(folder.path())), OurPid());
    }
}

TEST(ChildLock, TwoHoldersInOneProcessAndAMovedLock) {
    QTemporaryDir folder;
    ChildLock first;
    ASSERT_EQ(first.take(folder.path()), ChildLock::Outcome::Taken);
    ChildLock second;
    EXPECT_EQ(second.take(folder.path()), ChildLock::Outcome::Held);
    EXPECT_EQ(second.holder(), ::getpid());

    // Moving a lock keeps it held; the moved-from one lets nothing go.
    ChildLock moved(std::move(first));
    EXPECT_TRUE(moved.held());
    EXPECT_EQ(second.take(folder.path()), ChildLock::Outcome::Held);
    { const ChildLock gone(std::move(moved)); }
    EXPECT_EQ(second.take(folder.path()), ChildLock::Outcome::Taken);
}

TEST(ChildLock, NoFolderNoLockAndTheReasonNamesTheFile) {
    QTemporaryDir home;
    ChildLock lock;
    EXPECT_EQ(lock.take(home.path() + "/missing"), ChildLock::Outcome::NotPossible);
    EXPECT_FALSE(lock.held());
    EXPECT_TRUE(lock.problem().contains(home.path() + "/missing/playing.lock"))
        << lock.problem().toStdString();
}

TEST(ChildLock, RunningProcesses) {
    EXPECT_TRUE(ProcessRunning(::getpid()));
    EXPECT_TRUE(ProcessRunning(1));
    EXPECT_FALSE(ProcessRunning(GonePid()));
    EXPECT_FALSE(ProcessRunning(0));
    EXPECT_FALSE(ProcessRunning(-1));
}

} // namespace
} // namespace zorbly
