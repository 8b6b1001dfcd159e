#pragma once
// Keeps a second copy of the application from running for the same user.
// The lock is a held flock() on a file in the user's runtime folder; the
// kernel drops it when the holding process ends in any way, so a crashed copy
// never leaves it behind.

#include <QString>
#include <string>

#include "AppHooks.h"

namespace cvx::core {

class SingleInstanceLock {
public:
    // `name` is the application name of the active localisation; copies whose
    // names differ do not see each other.
    explicit SingleInstanceLock(std::string name, QString lockFolder = DefaultLockFolder());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    enum class EnterResult {
        Entered,         // this process holds the lock now
        HeldElsewhere,   // another process holds it
        Unavailable,     // no lock file could be made; nothing is held
    };
    // Takes the lock without waiting.
    EnterResult TryEnter();
    // Leaves the lock once; later calls do nothing.
    void Leave();
    bool Entered() const { return fd_ >= 0; }
    QString LockFilePath() const;

    // $XDG_RUNTIME_DIR, else the temporary folder.
    static QString DefaultLockFolder();

private:
    std::string name_;
    QString folder_;
    int fd_ = -1;
};

// Start-up step: enters the lock, or shows k21AlreadyRunningDuo with both
// product names and ends the run (returns false then).
bool EnterSingleInstanceOrQuit(SingleInstanceLock& lock, const AppHooks& hooks);

}  // namespace cvx::core
