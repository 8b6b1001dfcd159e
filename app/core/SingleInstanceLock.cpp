/*
 * Implements the per-user single-instance guard as an advisory flock on a lock file whose name
 * combines the application name and the user id. TryEnter opens or creates the file and tries a
 * non-blocking exclusive lock, keeping the descriptor in fd_ for as long as the lock is held.
 * Leave, which the destructor also runs, unlocks and closes it. EnterSingleInstanceOrQuit treats
 * only HeldElsewhere as another running copy.
 */
#include "SingleInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "TextCatalogue.h"

namespace cvx::core {

SingleInstanceLock::SingleInstanceLock(std::string name, QString lockFolder)
    : name_(std::move(name)), folder_(std::move(lockFolder)) {}

SingleInstanceLock::~SingleInstanceLock() { Leave(); }

QString SingleInstanceLock::DefaultLockFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(QString::fromLocal8Bit(runtime)).exists()) {
        return QString::fromLocal8Bit(runtime);
    }
    return QDir::tempPath();
}

QString SingleInstanceLock::LockFilePath() const {
    // A name is one path component; the user id keeps users apart in a
    // shared temporary folder.
    QString base = QString::fromStdString(name_);
    base.replace(QLatin1Char('/'), QLatin1Char('_'));
    // For example, the name "A/B" for user 1000 gives A_B-1000.lock in the folder.
    return QDir(folder_).filePath(base + QStringLiteral("-%1.lock").arg(::getuid()));
}

SingleInstanceLock::EnterResult SingleInstanceLock::TryEnter() {
    if (fd_ >= 0) return EnterResult::Entered;
    const QByteArray path = QFile::encodeName(LockFilePath());
    // O_NOFOLLOW refuses a symbolic link at this path; mode 0600 applies only when the file is
    // created.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return EnterResult::Unavailable;
    int rc;
    // A call interrupted by a signal is retried rather than taken as failure.
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        // Only EWOULDBLOCK means another holder; any other error means no lock could be taken.
        return err == EWOULDBLOCK ? EnterResult::HeldElsewhere : EnterResult::Unavailable;
    }
    fd_ = fd;
    return EnterResult::Entered;
}

void SingleInstanceLock::Leave() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

bool EnterSingleInstanceOrQuit(SingleInstanceLock& lock, const AppHooks& hooks) {
    // Without a lock file the copy runs unguarded, as without a named mutex.
    if (lock.TryEnter() != SingleInstanceLock::EnterResult::HeldElsewhere) return true;
    std::string message = NVK_21_Strings::k21AlreadyRunningDuo();
    message = ReplaceAll(message, "#1", NVK_21_Strings::kAppName());
    message = ReplaceAll(message, "#2", NVK_21_Strings::kAppName2());
    hooks.Alert(message);
    hooks.Quit();
    return false;
}

}  // namespace cvx::core
