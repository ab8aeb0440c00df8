/*
 * Works out how a text file's bytes are to be read and hands back bytes that split into lines byte
 * by byte. ByteOrderMarkOf tests each mark that TByteOrderMark::Of knows, UTF-8 first.
 * DetectTextEncoding strips the mark it finds. Marked UTF-8 that is valid is kept as the file's
 * own bytes; anything else marked is decoded and turned into UTF-8. Without a mark, looksLikeUtf8
 * chooses between UTF-8 and Windows-1252, and ReadsAsAnsi repeats that same choice.
 */
#include "framework/text/textencoding.h"

#include "framework/text/ansi.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr char kUtf16LeMark[] = "\xFF\xFE";
constexpr char kUtf16BeMark[] = "\xFE\xFF";

// All-ASCII bytes read the same either way, so they give false and stay Windows-1252: "a=1" is
// false, C3 A9 is true, and a lone E9 is false because it is not valid UTF-8.
bool looksLikeUtf8(QByteArrayView bytes) {
    const bool ascii = std::none_of(bytes.cbegin(), bytes.cend(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return !ascii && bytes.isValidUtf8();
}

} // namespace

QByteArrayView TByteOrderMark::Of(QStringConverter::Encoding encoding) {
    switch (encoding) {
    case QStringConverter::Utf8:
        // The explicit lengths leave out each array's closing NUL.
        return QByteArrayView(kUtf8Mark, 3);
    case QStringConverter::Utf16LE:
        return QByteArrayView(kUtf16LeMark, 2);
    case QStringConverter::Utf16BE:
        return QByteArrayView(kUtf16BeMark, 2);
    default:
        return {};
    }
}

TByteOrderMark ByteOrderMarkOf(QByteArrayView bytes) {
    for (const auto encoding :
         {QStringConverter::Utf8, QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        const QByteArrayView mark = TByteOrderMark::Of(encoding);
        if (bytes.startsWith(mark))
            return {encoding, mark.size()};
    }
    // No mark: Encoding is empty and Size is 0.
    return {};
}

QString DecodeKeepingMarks(QByteArrayView bytes, QStringConverter::Encoding encoding) {
    // Stateless decodes each call on its own, carrying nothing over to a later call.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless |
                                         QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

TTextBytes DetectTextEncoding(QByteArray bytes) {
    const TByteOrderMark mark = ByteOrderMarkOf(bytes);
    if (mark.Encoding) {
        // The file's own mark is taken off before decoding; any further
        // U+FEFF is part of the text and stays.
        const QByteArrayView text = QByteArrayView(bytes).sliced(mark.Size);
        // Only valid marked UTF-8 keeps the file's bytes, with FileOffset 3. UTF-16, or UTF-8 with
        // bad sequences, is re-encoded, so its offset is -1.
        if (*mark.Encoding == QStringConverter::Utf8 && text.isValidUtf8())
            return {text.toByteArray(), TTextEncoding::teUtf8, mark.Size};
        return {DecodeKeepingMarks(text, *mark.Encoding).toUtf8(), TTextEncoding::teUtf8, -1};
    }
    // FileOffset keeps its default of 0 here, because the bytes are the whole file.
    if (looksLikeUtf8(bytes))
        return {std::move(bytes), TTextEncoding::teUtf8};
    return {std::move(bytes), TTextEncoding::teAnsi};
}

bool ReadsAsAnsi(QByteArrayView bytes) {
    return !ByteOrderMarkOf(bytes).Encoding && !looksLikeUtf8(bytes);
}

QString DecodeText(QByteArrayView bytes, TTextEncoding encoding) {
    return encoding == TTextEncoding::teUtf8 ? DecodeKeepingMarks(bytes, QStringConverter::Utf8)
                                             : AnsiToString(bytes);
}

QByteArrayView EncodingMark(TTextEncoding encoding) {
    return encoding == TTextEncoding::teUtf8 ? TByteOrderMark::Of(QStringConverter::Utf8)
                                             : QByteArrayView();
}
