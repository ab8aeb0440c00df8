#pragma once

#include <QString>
#include <chrono>
#include <functional>

// An exclusive lock that makes the programs that rewrite a file take turns,
// held from construction to destruction. What is locked is a lock file
// beside the file (".NAME.lock", made once and left there), which only its
// owner may open: nobody who may merely read the file, or enter its folder,
// can hold the lock and keep its owner waiting.
//
// Where no lock file of the user's own can be had (a folder that takes no new
// file, a lock file someone else made), the file itself is locked for
// writing instead: a write lock on it (an open file description lock where
// the system has one), taken anew when a writer has meanwhile renamed a new
// file over it. A missing file is then created empty, to have something to
// lock. Where even the file cannot be opened for writing (its permission bits
// deny it, it is no regular file, or it is missing in a folder that takes no
// new file), nothing can write it and there is nothing to keep apart. Where
// the file system keeps no locks (some network mounts) it is left unlocked,
// as plain file sharing would leave it. Another holder is waited for until
// Wait has passed.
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

    // The lock file for a file.
    static QString LockFileName(const QString& FileName);

    // How the lock is asked for, once, without waiting: 0 when taken, else -1
    // with errno set. Tests replace it to see how a writer meets a file system
    // whose locks fail; an empty function restores the system's.
    using TLockCall = std::function<int(int fd)>;
    static void SetLockCall(TLockCall Call);

private:
    int m_fd = -1;
    TLockState m_state = lsNotWritable;
};
