#include "framework/io/filestream.h"

#include "framework/core/exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

void ReadFileStream(const QString& FileName, const std::function<void(QIODevice&)>& read) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(FileName);
    read(file);
}

void WriteFileStream(const QString& FileName, const std::function<void(QIODevice&)>& write) {
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(FileName);
    write(file);
    if (!file.flush())
        throw EWriteError();
}

namespace {

// The size a file reports may change while it is read, or lie (some kernel
// files say 0), so reading goes on to the end but never past the limit.
QByteArray readBounded(QFile& file, const QString& fileName, qint64 size, qint64 limit) {
    QByteArray bytes;
    while (bytes.size() <= limit) {
        const qint64 expected = std::max<qint64>(size - bytes.size(), 0) + 64 * 1024;
        const QByteArray chunk = file.read(std::min(expected, limit + 1 - bytes.size()));
        if (file.error() != QFileDevice::NoError)
            throw EReadError();
        if (chunk.isEmpty())
            return bytes;
        bytes += chunk;
    }
    throw EFTooLargeError(fileName, limit);
}

} // namespace

#ifdef Q_OS_UNIX

QByteArray ReadRegularFile(const QString& FileName, qint64 Limit) {
    const int fd = ::open(QFile::encodeName(FileName).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw EFOpenError(FileName);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw EFOpenError(FileName);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw EFOpenError(FileName);
    if (st.st_size > Limit)
        throw EFTooLargeError(FileName, Limit);
    return readBounded(file, FileName, st.st_size, Limit);
}

#else

QByteArray ReadRegularFile(const QString& FileName, qint64 Limit) {
    const QFileInfo info(FileName);
    QFile file(FileName);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        throw EFOpenError(FileName);
    if (file.size() > Limit)
        throw EFTooLargeError(FileName, Limit);
    return readBounded(file, FileName, file.size(), Limit);
}

#endif
