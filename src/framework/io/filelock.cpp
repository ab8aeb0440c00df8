#include "framework/io/filelock.h"

#include <QFile>
#include <QFileInfo>
#include <thread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

TFileLock::TLockCall& lockCall() {
    static TFileLock::TLockCall call;
    return call;
}

#ifdef Q_OS_UNIX

int lockOnce(int fd) {
    if (lockCall())
        return lockCall()(fd);
#ifdef F_OFD_SETLK
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock);
#else
    return ::flock(fd, LOCK_EX | LOCK_NB);
#endif
}

bool heldByAnother(int error) {
    return error == EWOULDBLOCK || error == EAGAIN || error == EACCES;
}

// The user's own lock file: a regular file nobody else may open. A link, or a
// file someone else made or opened to others, is no lock of the user's.
int openOwnLockFile(const QByteArray& name) {
    const int fd = ::open(name.constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) == 0)
        return fd;
    ::close(fd);
    return -1;
}

#endif

} // namespace

void TFileLock::SetLockCall(TLockCall Call) {
    lockCall() = std::move(Call);
}

QString TFileLock::LockFileName(const QString& FileName) {
    const QFileInfo file(FileName);
    return file.path() + QStringLiteral("/.") + file.fileName() + QStringLiteral(".lock");
}

TFileLock::TFileLock(const QString& FileName, std::chrono::milliseconds Wait) {
#ifdef Q_OS_UNIX
    using namespace std::chrono;
    const QByteArray lockName = QFile::encodeName(LockFileName(FileName));
    const QByteArray fileName = QFile::encodeName(FileName);
    const auto deadline = steady_clock::now() + Wait;
    for (;;) {
        m_fd = openOwnLockFile(lockName);
        const bool ownLockFile = m_fd >= 0;
        if (!ownLockFile)
            m_fd = ::open(fileName.constData(),
                          O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        struct stat locked {};
        if (m_fd < 0 || ::fstat(m_fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
            m_state = lsNotWritable;
            break;
        }
        int result = 0;
        while ((result = lockOnce(m_fd)) != 0) {
            if (errno == EINTR)
                continue;
            if (!heldByAnother(errno)) {
                m_state = lsNoLocks;
                break;
            }
            if (steady_clock::now() >= deadline) {
                m_state = lsBusy;
                break;
            }
            std::this_thread::sleep_for(milliseconds(10));
        }
        if (result != 0)
            break;
        // A lock file stays; a file locked itself may meanwhile have been
        // replaced by the holder before.
        struct stat named {};
        if (ownLockFile || (::stat(fileName.constData(), &named) == 0 &&
                            named.st_dev == locked.st_dev && named.st_ino == locked.st_ino)) {
            m_state = lsLocked;
            return;
        }
        ::close(std::exchange(m_fd, -1));
        if (steady_clock::now() >= deadline) {
            m_state = lsBusy;
            return;
        }
    }
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
#else
    Q_UNUSED(FileName);
    Q_UNUSED(Wait);
    m_state = lsNoLocks;
#endif
}

TFileLock::~TFileLock() {
#ifdef Q_OS_UNIX
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}
