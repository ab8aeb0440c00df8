#include "framework/io/replacefile.h"

#include "framework/core/exceptions.h"
#include "framework/core/systemerror.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <algorithm>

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

namespace {

constexpr int kUniqueLetters = 6;

// "." and the file's name, then a full stop: the start of every temporary
// name beside it.
QString replacementPrefix(const QString& FileName) {
    return QStringLiteral(".") + QFileInfo(FileName).fileName() + QStringLiteral(".");
}

// A temporary name beside the file that no other file is likely to hold.
QString uniqueReplacementName(const QString& FileName) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = QFileInfo(FileName).path() + u'/' + replacementPrefix(FileName);
    for (int i = 0; i < kUniqueLetters; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return name;
}

} // namespace

bool IsReplacementFileName(const QString& Entry, const QString& FileName) {
    const QString prefix = replacementPrefix(FileName);
    if (!Entry.startsWith(prefix))
        return false;
    const QStringView rest = QStringView(Entry).mid(prefix.size());
    if (rest == u"new")
        return true;
    return rest.size() == kUniqueLetters && std::all_of(rest.begin(), rest.end(), [](QChar c) {
               return c.unicode() < 128 && c.isLetterOrNumber();
           });
}

void RemoveStrayReplacements(const QString& FileName) {
    // The names are matched here rather than by a name filter, which Qt
    // turns into a regular expression: compiling it costs every start of
    // the program a library and half a megabyte.
    QDirIterator entries(QFileInfo(FileName).path(), QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo stray = entries.fileInfo();
        if (IsReplacementFileName(stray.fileName(), FileName) && stray.isFile() &&
            !stray.isSymLink())
            QFile::remove(stray.filePath());
    }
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

// Writes the whole text at the offset; false with errno set when it cannot.
bool writeAllAt(int fd, QByteArrayView text, off_t offset) {
    qsizetype written = 0;
    while (written < text.size()) {
        const ssize_t count =
            ::pwrite(fd, text.data() + written, static_cast<std::size_t>(text.size() - written),
                     offset + written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0) {
            errno = ENOSPC;
            return false;
        }
        written += count;
    }
    return true;
}

[[noreturn]] void throwWriteError(const QString& fileName, int error) {
    throw EWriteError(fileName, SystemErrorText(error));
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

// A folder that denies new files; the file in it may still be writable.
bool deniesNewFiles(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// No room for one more file, or for one more open one: nothing to do with
// where the file is, so the file is kept and the reason told.
bool outOfRoom(int error) {
    return error == ENOSPC || error == EDQUOT || error == EMFILE || error == ENFILE;
}

// The way to rewrite a file in a folder that takes no new file: see
// ReplaceFile. The part beyond the old end goes first, so that a full disk or
// a size limit fails before a single old byte is touched.
void rewriteInPlace(const QString& fileName, const QByteArray& target, const QByteArray& text) {
    const Descriptor fd(::open(target.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EFCreateError(fileName);
    const off_t oldSize = st.st_size;
    const QByteArrayView bytes(text);
    if (bytes.size() > oldSize && !writeAllAt(fd.get(), bytes.sliced(oldSize), oldSize)) {
        const int error = errno;
        if (::ftruncate(fd.get(), oldSize) == 0)
            ::fsync(fd.get());
        throwWriteError(fileName, error);
    }
    if (!writeAllAt(fd.get(), bytes.first(std::min<qsizetype>(bytes.size(), oldSize)), 0) ||
        (bytes.size() < oldSize && ::ftruncate(fd.get(), bytes.size()) != 0) ||
        ::fsync(fd.get()) != 0)
        throwWriteError(fileName, errno);
}

// A new file beside the target under a name nobody else holds, with the
// permission bits given (the umask applies to a file that had none).
int createReplacement(const QString& finalName, mode_t mode, QByteArray& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QFile::encodeName(uniqueReplacementName(finalName));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void replaceUnix(const QString& fileName, const QByteArray& text, TReplaceMode mode) {
    const QString finalName = FinalTarget(fileName);
    const QByteArray target = QFile::encodeName(finalName);

    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && (!S_ISREG(existing.st_mode) || IsReadOnlyFile(finalName)))
        throw EFCreateError(fileName);
    // Only the permission bits: a file must never become set-id or sticky
    // because the file it replaces was.
    const mode_t bits = exists ? (existing.st_mode & 0777) : 0666;

    QByteArray temporary;
    Descriptor fd(createReplacement(finalName, bits, temporary));
    if (fd.get() < 0) {
        const int error = errno;
        if (exists && deniesNewFiles(error)) {
            if (mode == TReplaceMode::WholeOnly)
                throw EFolderDeniesNewFiles(fileName);
            rewriteInPlace(fileName, target, text);
            return;
        }
        if (outOfRoom(error))
            throwWriteError(fileName, error);
        throw EFCreateError(fileName);
    }
    auto discard = [&] { ::unlink(temporary.constData()); };

    // The new file keeps the old one's permissions, which the umask may have cut.
    if (exists)
        ::fchmod(fd.get(), bits);
    if (!writeAllAt(fd.get(), text, 0) || ::fsync(fd.get()) != 0 || !fd.close()) {
        const int error = errno;
        discard();
        throwWriteError(fileName, error);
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

void ReplaceFile(const QString& FileName, const QByteArray& Bytes, TReplaceMode Mode) {
#ifdef Q_OS_UNIX
    replaceUnix(FileName, Bytes, Mode);
#else
    Q_UNUSED(Mode);
    if (QFileInfo(FileName).isDir() || IsReadOnlyFile(FileName))
        throw EFCreateError(FileName);
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(FileName);
    if (file.write(Bytes) != Bytes.size() || !file.commit())
        throw EWriteError(FileName, file.errorString());
#endif
}

void OverwriteInPlace(const QString& FileName, qint64 Offset, const QByteArray& Bytes) {
#ifdef Q_OS_UNIX
    const QByteArray target = QFile::encodeName(FinalTarget(FileName));
    const Descriptor fd(::open(target.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EFCreateError(FileName);
    if (!writeAllAt(fd.get(), Bytes, Offset) || ::fsync(fd.get()) != 0)
        throwWriteError(FileName, errno);
#else
    QFile file(FinalTarget(FileName));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadWrite))
        throw EFCreateError(FileName);
    if (!file.seek(Offset) || file.write(Bytes) != Bytes.size() || !file.flush())
        throw EWriteError(FileName, file.errorString());
#endif
}

bool FolderTakesNewFiles(const QString& FileName) {
    const QString folder = QFileInfo(FinalTarget(FileName)).absolutePath();
#ifdef Q_OS_UNIX
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) ==
           0;
#else
    return QFileInfo(folder).isWritable();
#endif
}
