#include "app/textlines.h"

#include "framework/exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>
#endif

TLineViews SplitLineViews(QByteArrayView text) {
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0)
        text = text.first(nul);

    // Lines are found with memchr, which scans many bytes at a time: a whole
    // Bible is cut in well under a millisecond.
    TLineViews lines;
    const char* pos = text.data();
    const char* const end = pos + text.size();
    while (pos < end) {
        const auto left = static_cast<std::size_t>(end - pos);
        const char* lf = static_cast<const char*>(std::memchr(pos, '\n', left));
        const char* lineEnd = lf ? lf : end;
        const char* cr = static_cast<const char*>(
            std::memchr(pos, '\r', static_cast<std::size_t>(lineEnd - pos)));
        if (cr)
            lineEnd = cr;
        lines.append(QByteArrayView(pos, lineEnd - pos));
        if (lineEnd == end)
            break;
        pos = lineEnd + 1;
        if (*lineEnd == '\r' && pos < end && *pos == '\n')
            ++pos;
    }
    return lines;
}

TLines SplitLines(QByteArrayView text) {
    const TLineViews views = SplitLineViews(text);
    TLines lines;
    lines.reserve(views.size());
    for (const QByteArrayView line : views)
        lines.append(line.toByteArray());
    return lines;
}

TLineText::TLineText(QByteArray bytes)
    : m_bytes(std::move(bytes)), m_lines(SplitLineViews(m_bytes)) {}

TLineText ReadLineText(const QString& FileName) {
    QFile file(FileName);
    if (QFileInfo(FileName).isDir() || !file.open(QIODevice::ReadOnly))
        throw EFOpenError(FileName);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EReadError();
    return TLineText(std::move(bytes));
}

TLines LoadLines(const QString& FileName) {
    const TLineText text = ReadLineText(FileName);
    TLines lines;
    lines.reserve(text.Lines().size());
    for (const QByteArrayView line : text.Lines())
        lines.append(line.toByteArray());
    return lines;
}

QString SaveLinesTemporaryName(const QString& FileName) {
    const QFileInfo info(FileName);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".new");
}

namespace {

template <class List>
QByteArray joinLines(const List& lines) {
    qsizetype size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    QByteArray text(size, Qt::Uninitialized);
    char* out = text.data();
    for (const auto& line : lines) {
        std::memcpy(out, line.data(), static_cast<std::size_t>(line.size()));
        out += line.size();
        *out++ = '\r';
        *out++ = '\n';
    }
    return text;
}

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

bool writeAll(int fd, const QByteArray& text) {
    const char* data = text.constData();
    qsizetype left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

void saveUnix(const QString& fileName, const QByteArray& text) {
    const QByteArray target = QFile::encodeName(fileName);
    const QByteArray temporary = QFile::encodeName(SaveLinesTemporaryName(fileName));

    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && (S_ISDIR(existing.st_mode) || IsReadOnlyFile(fileName)))
        throw EFCreateError(fileName);
    const mode_t mode = exists ? (existing.st_mode & 07777) : 0666;

    ::unlink(temporary.constData());
    Descriptor fd(::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.get() < 0)
        throw EFCreateError(fileName);
    auto discard = [&] { ::unlink(temporary.constData()); };

    // The new file keeps the old one's permissions, which the umask may have cut.
    if (exists)
        ::fchmod(fd.get(), mode);
    if (!writeAll(fd.get(), text) || ::fsync(fd.get()) != 0 || !fd.close()) {
        discard();
        throw EWriteError();
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        discard();
        throw EFCreateError(fileName);
    }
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

namespace {

void saveText(const QString& FileName, const QByteArray& text) {
#ifdef Q_OS_UNIX
    saveUnix(FileName, text);
#else
    if (QFileInfo(FileName).isDir() || IsReadOnlyFile(FileName))
        throw EFCreateError(FileName);
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(FileName);
    if (file.write(text) != text.size() || !file.commit())
        throw EWriteError();
#endif
}

} // namespace

void SaveLines(const QString& FileName, const TLines& Lines) {
    saveText(FileName, joinLines(Lines));
}

void SaveLines(const QString& FileName, const TLineViews& Lines) {
    saveText(FileName, joinLines(Lines));
}
