#include "framework/replacefile.h"

#include "framework/exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

QString FinalTarget(const QString& FileName) {
    QString name = FileName;
    // As many links as the system itself follows; a loop of links ends here
    // and is then refused when the name is opened.
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(name);
        if (!info.isSymLink())
            break;
        name = info.symLinkTarget();
    }
    return name;
}

QString ReplacementFileName(const QString& FileName) {
    const QFileInfo info(FileName);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".new");
}

namespace {

#ifdef Q_OS_UNIX

bool userInGroup(gid_t gid) {
    if (getegid() == gid)
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<std::size_t>(i)] == gid)
            return true;
    }
    return false;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

// Writes the whole text from the file's current position; `written` tells how
// much of it was stored when it fails.
bool writeAll(int fd, const QByteArray& text, qsizetype& written) {
    written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.constData() + written,
                                      static_cast<std::size_t>(text.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

// After a rename the new name lives in the folder, which has to reach the disk
// too, or a power cut could bring back the old file or none at all. File
// systems that cannot flush a folder say so, and nothing more can be done.
void syncFolder(const QString& fileName) {
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    const Descriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

// The fallback where no new file can be made beside the old one. The text goes
// over the old one and the file is then cut to its length, so it is never
// empty in between; a write that fails leaves only the whole lines written.
void rewriteInPlace(const QString& fileName, const QByteArray& target, const QByteArray& text) {
    const Descriptor fd(::open(target.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EFCreateError(fileName);
    qsizetype written = 0;
    if (writeAll(fd.get(), text, written) && ::ftruncate(fd.get(), text.size()) == 0 &&
        ::fsync(fd.get()) == 0)
        return;
    const qsizetype lastBreak = QByteArrayView(text).first(written).lastIndexOf('\n');
    if (::ftruncate(fd.get(), lastBreak + 1) == 0)
        ::fsync(fd.get());
    throw EWriteError();
}

void replaceUnix(const QString& fileName, const QByteArray& text) {
    const QString finalName = FinalTarget(fileName);
    const QByteArray target = QFile::encodeName(finalName);
    const QByteArray temporary = QFile::encodeName(ReplacementFileName(finalName));

    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && (!S_ISREG(existing.st_mode) || IsReadOnlyFile(finalName)))
        throw EFCreateError(fileName);
    // Only the permission bits: a file must never become set-id or sticky
    // because the file it replaces was.
    const mode_t mode = exists ? (existing.st_mode & 0777) : 0666;

    ::unlink(temporary.constData());
    Descriptor fd(::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.get() < 0) {
        if (!exists)
            throw EFCreateError(fileName);
        rewriteInPlace(fileName, target, text);
        return;
    }
    auto discard = [&] { ::unlink(temporary.constData()); };

    // The new file keeps the old one's permissions, which the umask may have cut.
    if (exists)
        ::fchmod(fd.get(), mode);
    qsizetype written = 0;
    if (!writeAll(fd.get(), text, written) || ::fsync(fd.get()) != 0 || !fd.close()) {
        discard();
        throw EWriteError();
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        discard();
        throw EFCreateError(fileName);
    }
    syncFolder(finalName);
}

#endif

} // namespace

bool IsReadOnlyFile(const QString& FileName) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(FileName).constData(), &st) != 0)
        return false;
    const uid_t user = geteuid();
    if (user == 0 || user == st.st_uid)
        return (st.st_mode & S_IWUSR) == 0;
    if (userInGroup(st.st_gid))
        return (st.st_mode & S_IWGRP) == 0;
    return (st.st_mode & S_IWOTH) == 0;
#else
    const QFileInfo info(FileName);
    return info.exists() && !info.isWritable();
#endif
}

void ReplaceFile(const QString& FileName, const QByteArray& Bytes) {
#ifdef Q_OS_UNIX
    replaceUnix(FileName, Bytes);
#else
    if (QFileInfo(FileName).isDir() || IsReadOnlyFile(FileName))
        throw EFCreateError(FileName);
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(FileName);
    if (file.write(Bytes) != Bytes.size() || !file.commit())
        throw EWriteError();
#endif
}
