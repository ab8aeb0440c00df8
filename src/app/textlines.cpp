#include "app/textlines.h"

#include "framework/core/exceptions.h"
#include "framework/io/filestream.h"
#include "framework/io/replacefile.h"
#include "framework/text/ansi.h"

#include <QFile>
#include <cstring>

namespace {

// Calls visit(line) for each line of the text, in order, while it returns
// true. Lines are found with memchr, which scans many bytes at a time: a
// whole Bible is cut in well under a millisecond.
template <class Visit> void forEachLine(QByteArrayView text, Visit visit) {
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
        if (!visit(QByteArrayView(pos, lineEnd - pos)) || lineEnd == end)
            return;
        pos = lineEnd + 1;
        if (*lineEnd == '\r' && pos < end && *pos == '\n')
            ++pos;
    }
}

} // namespace

TLineViews SplitLineViews(QByteArrayView text, TNulRule nul) {
    const qsizetype firstNul = text.indexOf('\0');
    if (firstNul >= 0 && nul == TNulRule::EndsText)
        text = text.first(firstNul);
    TLineViews lines;
    forEachLine(text, [&](QByteArrayView line) {
        if (firstNul < 0 || !line.contains('\0'))
            lines.append(line);
        return true;
    });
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

namespace {

TLineFileLimits& limitsInForce() {
    static TLineFileLimits limits;
    return limits;
}

} // namespace

const TLineFileLimits& LineFileLimits() {
    return limitsInForce();
}

void SetLineFileLimits(const TLineFileLimits& Limits) {
    limitsInForce() = Limits;
}

TLineText::TLineText(QByteArray bytes, TTextEncoding encoding, qsizetype fileOffset, TNulRule nul)
    : m_bytes(std::move(bytes)), m_encoding(encoding), m_fileOffset(fileOffset),
      m_lines(SplitLineViews(m_bytes, nul)) {}

qsizetype TLineText::FileOffset(QByteArrayView line) const {
    if (m_fileOffset < 0)
        return -1;
    return m_fileOffset + (line.data() - m_bytes.constData());
}

namespace {

// Whether the text has more lines than `limit`, counted without making them
// and no further than past the limit.
bool moreLinesThan(QByteArrayView text, qsizetype limit) {
    qsizetype lines = 0;
    forEachLine(text, [&](QByteArrayView) { return ++lines <= limit; });
    return lines > limit;
}

} // namespace

TLineText ReadLineText(const QString& FileName, TNulRule Nul) {
    const TLineFileLimits& limits = LineFileLimits();
    TTextBytes text = DetectTextEncoding(ReadRegularFile(FileName, limits.Bytes));
    if (moreLinesThan(text.Bytes, limits.Lines))
        throw ETooManyLinesError(FileName, limits.Lines);
    return TLineText(std::move(text.Bytes), text.Encoding, text.FileOffset, Nul);
}

TLines LoadLines(const QString& FileName) {
    const TLineText text = ReadLineText(FileName);
    TLines lines;
    lines.reserve(text.Lines().size());
    for (const QByteArrayView line : text.Lines())
        lines.append(line.toByteArray());
    return lines;
}

namespace {

template <class List> QByteArray joinLines(const List& lines, QByteArrayView mark) {
    qsizetype size = mark.size();
    for (const auto& line : lines)
        size += line.size() + 2;
    QByteArray text(size, Qt::Uninitialized);
    char* out = text.data();
    if (!mark.isEmpty()) {
        std::memcpy(out, mark.data(), static_cast<std::size_t>(mark.size()));
        out += mark.size();
    }
    for (const auto& line : lines) {
        std::memcpy(out, line.data(), static_cast<std::size_t>(line.size()));
        out += line.size();
        *out++ = '\r';
        *out++ = '\n';
    }
    return text;
}

// The file's bytes, such that reading them back gives the same lines: an
// empty list is an empty file in every encoding. Windows-1252 lines stay as
// they are unless they would be read in another encoding (all together they
// pass for UTF-8, or the first starts like a byte-order mark); then they are
// stored as marked UTF-8 instead.
template <class List> QByteArray fileText(const List& lines, TTextEncoding encoding) {
    if (lines.isEmpty())
        return {};
    QByteArray text = joinLines(lines, EncodingMark(encoding));
    if (encoding == TTextEncoding::teAnsi && !ReadsAsAnsi(text))
        return EncodingMark(TTextEncoding::teUtf8).toByteArray() + AnsiToString(text).toUtf8();
    return text;
}

// The file's text, refused before anything is written when it could not be
// read back.
template <class List>
void saveLines(const QString& fileName, const List& lines, TTextEncoding encoding,
               TReplaceMode mode) {
    const QByteArray text = fileText(lines, encoding);
    if (text.size() > LineFileLimits().Bytes)
        throw EFTooLargeError(fileName, LineFileLimits().Bytes);
    ReplaceFile(fileName, text, mode);
}

} // namespace

void SaveLines(const QString& FileName, const TLines& Lines, TTextEncoding Encoding,
               TReplaceMode Mode) {
    saveLines(FileName, Lines, Encoding, Mode);
}

void SaveLines(const QString& FileName, const TLineViews& Lines, TTextEncoding Encoding,
               TReplaceMode Mode) {
    saveLines(FileName, Lines, Encoding, Mode);
}
