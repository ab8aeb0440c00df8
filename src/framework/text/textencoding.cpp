#include "framework/text/textencoding.h"

#include "framework/text/ansi.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr char kUtf16LeMark[] = "\xFF\xFE";
constexpr char kUtf16BeMark[] = "\xFE\xFF";

bool looksLikeUtf8(QByteArrayView bytes) {
    const bool ascii = std::none_of(bytes.cbegin(), bytes.cend(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return !ascii && bytes.isValidUtf8();
}

// The file's own mark is taken off before decoding; any further U+FEFF is
// part of the text and stays, where Qt's decoders would drop it.
QString decode(QByteArrayView bytes, QStringConverter::Encoding encoding) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless |
                                         QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

} // namespace

TTextBytes DetectTextEncoding(QByteArray bytes) {
    if (bytes.startsWith(kUtf8Mark)) {
        const QByteArrayView text = QByteArrayView(bytes).sliced(3);
        if (text.isValidUtf8())
            return {text.toByteArray(), TTextEncoding::teUtf8, 3};
        return {decode(text, QStringConverter::Utf8).toUtf8(), TTextEncoding::teUtf8, -1};
    }
    if (bytes.startsWith(kUtf16LeMark))
        return {decode(QByteArrayView(bytes).sliced(2), QStringConverter::Utf16LE).toUtf8(),
                TTextEncoding::teUtf8, -1};
    if (bytes.startsWith(kUtf16BeMark))
        return {decode(QByteArrayView(bytes).sliced(2), QStringConverter::Utf16BE).toUtf8(),
                TTextEncoding::teUtf8, -1};

    if (looksLikeUtf8(bytes))
        return {std::move(bytes), TTextEncoding::teUtf8};
    return {std::move(bytes), TTextEncoding::teAnsi};
}

bool ReadsAsAnsi(QByteArrayView bytes) {
    return !bytes.startsWith(kUtf8Mark) && !bytes.startsWith(kUtf16LeMark) &&
           !bytes.startsWith(kUtf16BeMark) && !looksLikeUtf8(bytes);
}

QString DecodeText(QByteArrayView bytes, TTextEncoding encoding) {
    return encoding == TTextEncoding::teUtf8 ? decode(bytes, QStringConverter::Utf8)
                                             : AnsiToString(bytes);
}

QByteArrayView EncodingMark(TTextEncoding encoding) {
    return encoding == TTextEncoding::teUtf8 ? QByteArrayView(kUtf8Mark, 3) : QByteArrayView();
}
