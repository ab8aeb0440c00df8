/*
 * Parses decimal text to int strictly and compares texts without regard to case. TryStrToInt trims
 * the text and takes one optional sign, then ASCII digits only. It fails on a missing digit, any
 * other character or a value outside int. StrToInt wraps it and raises an exception. AnsiSameText
 * compares printable ASCII directly and passes anything else to a case-blind collator.
 */
#include "framework/text/convert.h"

#include "framework/core/exceptions.h"

#include <QCollator>
#include <algorithm>
#include <limits>

bool TryStrToInt(const QString& S, int& Value) {
    const QString text = S.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Blank text or a lone sign has no digits and fails.
    if (i == text.size())
        return false;
    // Accumulated as a magnitude in 64 bits, so the limit check needs no
    // signed overflow; the negative side reaches one further than the positive.
    const qint64 limit = qint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        // Only the ASCII digits '0' to '9' pass; digits of other scripts fail.
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c - u'0');
        // Checked after each digit, so the magnitude never nears 64-bit overflow. Example:
        // "-2147483648" reaches 2147483648, which equals the negative limit and is accepted;
        // "2147483648" exceeds the positive limit and fails.
        if (magnitude > limit)
            return false;
    }
    Value = int(negative ? -magnitude : magnitude);
    return true;
}

int StrToInt(const QString& S) {
    int value = 0;
    if (!TryStrToInt(S, value))
        throw EConvertError(
            TErrorText(QT_TRANSLATE_NOOP("Errors", "'%1' is not a valid integer value"), {S}));
    return value;
}

namespace {

bool printableAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
}

} // namespace

bool AnsiSameText(const QString& S1, const QString& S2) {
    if (printableAscii(S1) && printableAscii(S2))
        return S1.compare(S2, Qt::CaseInsensitive) == 0;
    // A collator made with no locale uses the default locale.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator.compare(S1, S2) == 0;
}
