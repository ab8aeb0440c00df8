#include "app/textlines.h"

#include "framework/ansi.h"
#include "framework/exceptions.h"
#include "framework/filestream.h"
#include "framework/replacefile.h"

#include <QFile>
#include <cstring>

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

TLineText::TLineText(QByteArray bytes, TTextEncoding encoding)
    : m_bytes(std::move(bytes)), m_encoding(encoding), m_lines(SplitLineViews(m_bytes)) {}

TLineText ReadLineText(const QString& FileName) {
    TTextBytes text = DetectTextEncoding(ReadRegularFile(FileName, kMaxLineFileBytes));
    return TLineText(std::move(text.Bytes), text.Encoding);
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

} // namespace

void SaveLines(const QString& FileName, const TLines& Lines, TTextEncoding Encoding) {
    ReplaceFile(FileName, fileText(Lines, Encoding));
}

void SaveLines(const QString& FileName, const TLineViews& Lines, TTextEncoding Encoding) {
    ReplaceFile(FileName, fileText(Lines, Encoding));
}
