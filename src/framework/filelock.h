#pragma once

#include <QString>
#include <chrono>
#include <functional>

// An exclusive lock on a file, held from construction to destruction, that
// makes the programs that rewrite the file take turns. It is a write lock on
// the file itself (an open file description lock where the system has one),
// so that only a user who may write the file can hold it: nobody who may
// merely read the file, or enter its folder, can keep its owner waiting. A
// file replaced by renaming a new one over it is a new file: once the lock is
// taken, the name is checked to still stand for the file locked, and the new
// file is locked instead when it does not.
//
// A missing file is created empty, to have something to lock. Where the file
// cannot be opened for writing at all (its permission bits deny it, it is no
// regular file, or it is missing in a folder that takes no new file) nothing
// can write it, and there is nothing to lock. Where the file system keeps no
// locks (some network mounts) it is left unlocked, as plain file sharing
// would leave it. Another holder is waited for until Wait has passed.
class TFileLock {
public:
    enum TLockState {
        lsLocked,
        lsNotWritable, // nobody can write the file: nothing to keep apart
        lsNoLocks,     // the file system keeps no locks
        lsBusy,        // another holder kept it past the wait
    };

    TFileLock(const QString& FileName, std::chrono::milliseconds Wait);
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    TLockState State() const { return m_state; }

    // How the lock is asked for, once, without waiting: 0 when taken, else -1
    // with errno set. Tests replace it to see how a writer meets a file system
    // whose locks fail; an empty function restores the system's.
    using TLockCall = std::function<int(int fd)>;
    static void SetLockCall(TLockCall Call);

private:
    int m_fd = -1;
    TLockState m_state = lsNotWritable;
};
