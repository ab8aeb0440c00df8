#include "framework/io/filetimes.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <tuple>

namespace {

bool later(const timespec& a, const timespec& b) {
    return std::tie(a.tv_sec, a.tv_nsec) > std::tie(b.tv_sec, b.tv_nsec);
}

} // namespace

bool ChangedAfterWritten(const QString& FileName, const QString& WrittenFileName) {
    struct stat written {};
    struct stat target {};
    struct stat name {};
    if (::stat(QFile::encodeName(WrittenFileName).constData(), &written) != 0 ||
        ::stat(QFile::encodeName(FileName).constData(), &target) != 0 ||
        ::lstat(QFile::encodeName(FileName).constData(), &name) != 0)
        return false;
    // A symbolic link that now points to another file changed, though
    // neither file did.
    return later(target.st_ctim, written.st_mtim) || later(name.st_ctim, written.st_mtim);
}

#else

bool ChangedAfterWritten(const QString& FileName, const QString& WrittenFileName) {
    const QFileInfo file(FileName);
    const QFileInfo written(WrittenFileName);
    if (!file.exists() || !written.exists())
        return false;
    // Where the system keeps no change time, a copy keeps its source's
    // modification time but is born anew.
    const QDateTime changed =
        std::max({file.lastModified(), file.metadataChangeTime(), file.birthTime()});
    return changed > written.lastModified();
}

#endif
