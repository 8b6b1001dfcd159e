/*
 * Tests a named single-instance lock within one process and across processes. StartHolder forks
 * and runs a helper program found beside the test binary, with the helper's standard output piped
 * back. The first line the helper writes ("entered" or "refused") tells the test what that other
 * process saw. The fixture's hooks only record alerts and count quits, so the refusal path of
 * EnterSingleInstanceOrQuit can be checked without any user interface.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <string>

#include "SingleInstanceLock.h"
#include "TestFolders.h"

namespace cvx::core {
namespace {

// The helper program sits beside the test program.
std::string HolderPath() {
    char buf[4096];
    // readlink does not add a terminating zero, so one byte of buf is kept free for it. A failure
    // (n <= 0) gives an empty path, and execl then fails in the child.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return QFileInfo(QString::fromLocal8Bit(buf)).absolutePath().toStdString() + "/cvx_lock_holder";
}

// Starts the holder; returns its pid and its first line of output.
pid_t StartHolder(const std::string& name, const QString& folder, std::string& line) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const std::string holder = HolderPath();
    const std::string dir = folder.toStdString();
    const pid_t pid = fork();
    // In the child, standard output becomes the pipe's write end. Both original ends are closed so
    // that the parent's read sees end-of-file once the child closes its output.
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(holder.c_str(), holder.c_str(), name.c_str(), dir.c_str(), static_cast<char*>(nullptr));
        // _exit rather than exit, so the forked copy of the test process runs no exit handlers and
        // flushes no inherited stdio buffers when the exec fails.
        _exit(127);
    }
    // The parent must close its write end, or the read below would never see end-of-file from a
    // holder that ends without a newline; such a holder leaves line empty.
    close(out[1]);
    line.clear();
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    return pid;
}

class SingleInstanceLockTest : public ::testing::Test {
protected:
    test::TestFolders folders;
    std::vector<std::string> alerts;
    int quits = 0;
    // The first callback collects alert texts and the second counts quit requests.
    AppHooks hooks{[this](const std::string& m) { alerts.push_back(m); }, [this] { ++quits; }};
};

TEST_F(SingleInstanceLockTest, LivesInTheRuntimeFolder) {
    SingleInstanceLock lock("CorvexPRINT");
    // The default lock folder is expected to be "run" under the TestFolders root.
    EXPECT_EQ(QFileInfo(lock.LockFilePath()).absolutePath(), folders.Root() + "/run");
}

TEST_F(SingleInstanceLockTest, SecondProcessIsRefusedUntilTheFirstIsKilled) {
    const QString dir = SingleInstanceLock::DefaultLockFolder();
    std::string line;
    // The first holder keeps the lock until it is killed. Its "entered" line proves it holds the
    // lock before the second one starts, so the test does not depend on timing.
    const pid_t first = StartHolder("CorvexPRINT", dir, line);
    ASSERT_GT(first, 0);
    ASSERT_EQ(line, "entered");

    // A second process is refused at once ...
    std::string second;
    const pid_t refused = StartHolder("CorvexPRINT", dir, second);
    int status = 0;
    // The refused holder is expected to end by itself with status 1; waitpid reaps it and fills
    // status.
    waitpid(refused, &status, 0);
    EXPECT_EQ(second, "refused");
    EXPECT_EQ(WEXITSTATUS(status), 1);

    // ... and so is this one, with the message and the quit.
    SingleInstanceLock lock("CorvexPRINT", dir);
    EXPECT_FALSE(EnterSingleInstanceOrQuit(lock, hooks));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0],
              "There is already a copy of CorvexPRINT or Quillon PLUS running on your system. "
              "Please do not launch a second copy.");
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(lock.Entered());

    // A killed copy leaves nothing behind.
    kill(first, SIGKILL);
    // Reaping the killed holder before retrying ensures the retry cannot run while that process
    // still exists.
    waitpid(first, &status, 0);
    alerts.clear();
    quits = 0;
    // The same lock object that was refused above can enter once the holder is gone.
    EXPECT_TRUE(EnterSingleInstanceOrQuit(lock, hooks));
    EXPECT_TRUE(lock.Entered());
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(quits, 0);
}

TEST_F(SingleInstanceLockTest, LeaveOnceThenANewCopyStarts) {
    SingleInstanceLock a("CorvexPRINT");
    SingleInstanceLock b("CorvexPRINT");
    ASSERT_EQ(a.TryEnter(), SingleInstanceLock::EnterResult::Entered);
    EXPECT_EQ(b.TryEnter(), SingleInstanceLock::EnterResult::HeldElsewhere);
    a.Leave();
    a.Leave();  // a second leave does nothing
    EXPECT_EQ(b.TryEnter(), SingleInstanceLock::EnterResult::Entered);
}

TEST_F(SingleInstanceLockTest, DifferentNamesDoNotSeeEachOther) {
    SingleInstanceLock a("CorvexPRINT");
    // A name that differs only by a suffix is a separate lock.
    SingleInstanceLock b("CorvexPRINT-FR");
    EXPECT_EQ(a.TryEnter(), SingleInstanceLock::EnterResult::Entered);
    EXPECT_EQ(b.TryEnter(), SingleInstanceLock::EnterResult::Entered);
}

TEST_F(SingleInstanceLockTest, NoLockFolderLetsTheCopyRun) {
    // A lock folder that does not exist lets the copy start without an alert, rather than refusing
    // it.
    SingleInstanceLock lock("CorvexPRINT", folders.Root() + "/no/such/folder");
    EXPECT_TRUE(EnterSingleInstanceOrQuit(lock, hooks));
    EXPECT_TRUE(alerts.empty());
}

}  // namespace
}  // namespace cvx::core
