/*
 * Strips a UTF-8 or UTF-16 byte-order mark and returns UTF-8 bytes, or, for a file without a mark,
 * keeps the bytes as UTF-8 when they are valid and not all ASCII and as Windows-1252 otherwise.
 * DecodeText and EncodingMark then read and mark text in the chosen encoding.
 */
#include "framework/textencoding.h"

#include "framework/ansi.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

QByteArray utf16ToUtf8(QByteArrayView bytes, QStringConverter::Encoding encoding) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return QString(decoder(bytes)).toUtf8();
}

} // namespace

TTextBytes DetectTextEncoding(QByteArray bytes) {
    if (bytes.startsWith(QByteArrayView(kUtf8Mark, 3))) {
        const QByteArrayView text = QByteArrayView(bytes).sliced(3);
        // Invalid UTF-8 after the mark goes through QString, so its bad sequences become
        // replacement characters and the result is valid UTF-8.
        return {text.isValidUtf8() ? text.toByteArray() : QString::fromUtf8(text).toUtf8(),
                TTextEncoding::teUtf8};
    }
    // The literal's length stops at its NUL, so exactly the two mark bytes are compared.
    if (bytes.startsWith("\xFF\xFE"))
        return {utf16ToUtf8(QByteArrayView(bytes).sliced(2), QStringConverter::Utf16LE),
                TTextEncoding::teUtf8};
    if (bytes.startsWith("\xFE\xFF"))
        return {utf16ToUtf8(QByteArrayView(bytes).sliced(2), QStringConverter::Utf16BE),
                TTextEncoding::teUtf8};

    if (LooksLikeUtf8(bytes))
        return {std::move(bytes), TTextEncoding::teUtf8};
    return {std::move(bytes), TTextEncoding::teAnsi};
}

// A text with no byte at 0x80 or above gives false whatever else holds, e.g. an empty file.
bool LooksLikeUtf8(QByteArrayView bytes) {
    const bool ascii = std::none_of(bytes.cbegin(), bytes.cend(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return !ascii && bytes.isValidUtf8();
}

QString DecodeText(QByteArrayView bytes, TTextEncoding encoding) {
    return encoding == TTextEncoding::teUtf8 ? QString::fromUtf8(bytes) : AnsiToString(bytes);
}

QByteArrayView EncodingMark(TTextEncoding encoding) {
    return encoding == TTextEncoding::teUtf8 ? QByteArrayView(kUtf8Mark, 3) : QByteArrayView();
}
