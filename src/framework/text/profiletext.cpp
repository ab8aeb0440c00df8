/*
 * Holds the text of an INI-style profile as bytes, in either Windows-1252 or UTF-8, and edits it
 * in place. UTF-16 input is turned into UTF-8 on load and turned back in Bytes(). Each call splits
 * the bytes into lines afresh through lines(), locates the section and key through find(), and
 * splices bytes into m_text. Lines it does not touch, with their comments and line ends, stay as
 * they were. A write can switch the text from ANSI to UTF-8 when the new names or value cannot be
 * held in ANSI.
 */
#include "framework/text/profiletext.h"

#include "framework/core/exceptions.h"
#include "framework/text/ansi.h"
#include "framework/text/textencoding.h"

#include <QStringEncoder>

namespace {

// Only space and tab are blanks here; lines() has already split off the line breaks.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

// The result is a view into the caller's bytes and is valid only while those bytes are unchanged.
QByteArrayView trimmedBlanks(QByteArrayView text) {
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// What one line of the file says.
struct Parsed {
    enum Kind { Other, Section, Key } kind = Other;
    QByteArrayView name;
    QByteArrayView value;
    // Where the value starts within the line, blanks after '=' skipped.
    qsizetype valueOffset = 0;
};

// Example: for "  Name =  x " the '=' is at 7, the blanks after it are skipped to offset 10, the
// name is "Name" and the value is "x".
Parsed parse(QByteArrayView line) {
    const QByteArrayView text = trimmedBlanks(line);
    // A blank line, or one whose first non-blank is ';', is neither section nor key.
    if (text.isEmpty() || text.front() == ';')
        return {};
    if (text.front() == '[') {
        const QByteArrayView inside = text.sliced(1);
        const qsizetype close = inside.indexOf(']');
        // Without a closing ']' the rest of the line is the name; anything after ']' is ignored.
        return {Parsed::Section, trimmedBlanks(close < 0 ? inside : inside.first(close)), {}, 0};
    }
    // Searched in the untrimmed line, so valueOffset counts from the line's own start and can be
    // added to Line::Start. A key name ends at the first '='.
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return {};
    qsizetype valueOffset = equals + 1;
    while (valueOffset < line.size() && isBlank(line[valueOffset]))
        ++valueOffset;
    return {Parsed::Key, trimmedBlanks(line.first(equals)), trimmedBlanks(line.sliced(valueOffset)),
            valueOffset};
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Trims the caller's names the same way parse trims stored ones, so the two compare alike.
QString trimmedBlanks(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.sliced(start, end - start);
}

// A name or value as it can stand on one line.
QString oneLine(const QString& text) {
    QString line = text;
    // "\r\n" is replaced first, so that it becomes one space and not two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

// Reading trims the value and strips one pair of matching quotes. A value with blank ends, or one
// already wrapped in matching quotes, is therefore wrapped in double quotes to read back
// unchanged. Example: 'a' is stored as "'a'" and reads back as 'a'.
QString quotedIfNeeded(const QString& value) {
    if (value.isEmpty())
        return value;
    const bool blankEnds = isBlank(value.front()) || isBlank(value.back());
    const bool quotedEnds =
        value.size() >= 2 && isQuote(value.front()) && value.front() == value.back();
    return blankEnds || quotedEnds ? u'"' + value + u'"' : value;
}

bool hasLineBreak(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

// Names that read back as written: a ']' would end the section name early,
// an '=' would end the key name, and a key line starting with ';' or '['
// would be a comment or a section.
bool canStoreSection(const QString& name) {
    return !hasLineBreak(name) && !name.contains(u']');
}

bool canStoreKey(const QString& name) {
    return !hasLineBreak(name) && !name.contains(u'=') && !name.startsWith(u';') &&
           !name.startsWith(u'[');
}

bool sameName(const QString& a, const QString& b) {
    // Case is folded by Qt's Unicode rules, not by the user's language.
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QString decodeUtf8(QByteArrayView bytes) {
    return DecodeKeepingMarks(bytes, QStringConverter::Utf8);
}

} // namespace

TProfileText::TProfileText(const QByteArray& Bytes) {
    const TByteOrderMark mark = ByteOrderMarkOf(Bytes);
    // With no byte order mark the bytes are kept as they are: ANSI when ReadsAsAnsi accepts them,
    // UTF-8 otherwise.
    if (!mark.Encoding) {
        m_encoding = ReadsAsAnsi(Bytes) ? Encoding::Ansi : Encoding::Utf8Unmarked;
        m_text = Bytes;
    } else if (*mark.Encoding == QStringConverter::Utf8) {
        m_encoding = Encoding::Utf8;
        m_text = Bytes.sliced(mark.Size);
    } else {
        m_encoding =
            *mark.Encoding == QStringConverter::Utf16LE ? Encoding::Utf16Le : Encoding::Utf16Be;
        // UTF-16 is held as UTF-8 so that all line and parse code works on one byte form; Bytes()
        // encodes it back.
        m_text =
            DecodeKeepingMarks(QByteArrayView(Bytes).sliced(mark.Size), *mark.Encoding).toUtf8();
    }
}

QByteArray TProfileText::Bytes() const {
    switch (m_encoding) {
    case Encoding::Ansi:
    case Encoding::Utf8Unmarked:
        return m_text;
    case Encoding::Utf8:
        // The UTF-8 mark removed on load is put back in front.
        return TByteOrderMark::Of(QStringConverter::Utf8).toByteArray() + m_text;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
        const auto encoding =
            m_encoding == Encoding::Utf16Le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        QStringEncoder encoder(encoding);
        return TByteOrderMark::Of(encoding).toByteArray() + QByteArray(encoder(decodeUtf8(m_text)));
    }
    }
    return m_text;
}

bool TProfileText::ValueExists(const QString& Section, const QString& Ident) const {
    return find(lines(), Section, Ident).KeyLine >= 0;
}

QString TProfileText::ReadString(const QString& Section, const QString& Ident,
                                 const QString& Default) const {
    const std::vector<Line> all = lines();
    const Location at = find(all, Section, Ident);
    // Default is given only when the key is absent; a key with an empty value gives an empty
    // string.
    if (at.KeyLine < 0)
        return Default;
    const Line& line = all[at.KeyLine];
    const QString value = decode(parse(textOf(line)).value);
    if (value.size() >= 2 && isQuote(value.front()) && value.front() == value.back())
        return value.sliced(1, value.size() - 2);
    return value;
}

void TProfileText::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
    const QString section = trimmedBlanks(Section);
    const QString ident = trimmedBlanks(Ident);
    if (!canStoreSection(section))
        throw EInvalidOperation(
            TErrorText(QT_TRANSLATE_NOOP("Errors", "Invalid section name \"%1\""), {Section}));
    if (!canStoreKey(ident))
        throw EInvalidOperation(
            TErrorText(QT_TRANSLATE_NOOP("Errors", "Invalid key name \"%1\""), {Ident}));
    // Line breaks in the value become spaces, so the value stays on the key's single line.
    const QString value = quotedIfNeeded(oneLine(Value));
    write(section, ident, value);
    keepReadable();
}

void TProfileText::write(const QString& section, const QString& ident, const QString& value) {
    if (m_encoding == Encoding::Ansi) {
        // The round trip shows whether ANSI can hold the new text; if not, the whole text is
        // converted before any offset is taken.
        const QString all = section + ident + value;
        if (AnsiToString(StringToAnsi(all)) != all) {
            m_text = AnsiToString(m_text).toUtf8();
            m_encoding = Encoding::Utf8;
        }
    }

    // Lines are split after any conversion, because converting changes the byte offsets.
    const std::vector<Line> all = lines();
    const Location at = find(all, section, ident);
    if (at.KeyLine >= 0) {
        const Line& line = all[at.KeyLine];
        const qsizetype start = line.Start + parse(textOf(line)).valueOffset;
        // Only the value is replaced, from its first byte to the line's end. The key's spelling,
        // the blanks before the value and the line end are kept.
        m_text.replace(start, line.End - start, encode(value));
        return;
    }

    const QByteArray eol = lineEnd();
    const QByteArray keyLine = encode(ident) + '=' + encode(value);
    if (at.SectionLine >= 0) {
        // New keys go after the section's last key, or after its header when it has none.
        const Line& after = all[at.LastKeyLine >= 0 ? at.LastKeyLine : at.SectionLine];
        // When that line is the last one and has no line end, the break goes in front of the new
        // key so the key starts a line of its own.
        if (after.Next == after.End)
            m_text.insert(after.End, eol + keyLine);
        else
            m_text.insert(after.Next, keyLine + eol);
        return;
    }

    // A missing section is appended at the end, after a line end if the text does not already
    // close with one.
    if (!m_text.isEmpty() && !m_text.endsWith('\n') && !m_text.endsWith('\r'))
        m_text += eol;
    m_text += '[' + encode(section) + ']' + eol + keyLine + eol;
}

void TProfileText::DeleteKey(const QString& Section, const QString& Ident) {
    const std::vector<Line> all = lines();
    const Location at = find(all, Section, Ident);
    if (at.KeyLine < 0)
        return;
    const Line& line = all[at.KeyLine];
    // Removes the whole line together with its line break.
    m_text.remove(line.Start, line.Next - line.Start);
    keepReadable();
}

bool TProfileText::ReadBool(const QString& Section, const QString& Ident, bool Default) const {
    bool number = false;
    const qlonglong value = ReadString(Section, Ident, QString()).toLongLong(&number);
    // Any integer other than zero is true. A missing key or a non-number such as "yes" gives
    // Default.
    return number ? value != 0 : Default;
}

void TProfileText::WriteBool(const QString& Section, const QString& Ident, bool Value) {
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

std::vector<TProfileText::Line> TProfileText::lines() const {
    std::vector<Line> result;
    qsizetype start = 0;
    const qsizetype size = m_text.size();
    // CR, LF and CRLF each end a line, and empty text gives no lines. Example: "a\r\nb" gives
    // {0,1,3} and {3,4,4}; a last line without a break has Next equal to End.
    while (start < size) {
        qsizetype end = start;
        while (end < size && m_text[end] != '\n' && m_text[end] != '\r')
            ++end;
        qsizetype next = end;
        if (next < size && m_text[next] == '\r')
            ++next;
        if (next < size && m_text[next] == '\n')
            ++next;
        result.push_back({start, end, next});
        start = next;
    }
    return result;
}

// Only the first section whose name matches is searched, up to the next section header. Key lines
// before any section are ignored. KeyLine is the first matching key; LastKeyLine is the section's
// last key line, whatever its name.
TProfileText::Location TProfileText::find(const std::vector<Line>& Lines, const QString& Section,
                                          const QString& Ident) const {
    const QString section = trimmedBlanks(Section);
    const QString ident = trimmedBlanks(Ident);
    Location at;
    for (qsizetype i = 0; i < qsizetype(Lines.size()); ++i) {
        const Line& line = Lines[i];
        const Parsed parsed = parse(textOf(line));
        if (parsed.kind == Parsed::Section) {
            if (at.SectionLine >= 0)
                break;
            if (sameName(decode(parsed.name), section))
                at.SectionLine = i;
        } else if (parsed.kind == Parsed::Key && at.SectionLine >= 0) {
            at.LastKeyLine = i;
            if (at.KeyLine < 0 && sameName(decode(parsed.name), ident))
                at.KeyLine = i;
        }
    }
    return at;
}

QByteArrayView TProfileText::textOf(const Line& Line) const {
    return QByteArrayView(m_text).sliced(Line.Start, Line.End - Line.Start);
}

QString TProfileText::decode(QByteArrayView Bytes) const {
    return m_encoding == Encoding::Ansi ? AnsiToString(Bytes) : decodeUtf8(Bytes);
}

QByteArray TProfileText::encode(QStringView Text) const {
    return m_encoding == Encoding::Ansi ? StringToAnsi(Text) : Text.toUtf8();
}

void TProfileText::keepReadable() {
    // When an edit leaves bytes that ReadsAsAnsi rejects, the text is converted to UTF-8 and later
    // saved with a mark. Loading the bytes again, which makes the same test in the constructor,
    // then reads them as UTF-8.
    if (m_encoding == Encoding::Ansi && !ReadsAsAnsi(m_text)) {
        m_text = AnsiToString(m_text).toUtf8();
        m_encoding = Encoding::Utf8;
    }
}

QByteArray TProfileText::lineEnd() const {
    // Counts each style of line end; the most common one is used, with ties going to CRLF and then
    // LF. Example: 2 CRLF and 3 lone LF give "\n"; empty text gives "\r\n".
    const qsizetype crlf = m_text.count("\r\n");
    const qsizetype lf = m_text.count('\n') - crlf;
    const qsizetype cr = m_text.count('\r') - crlf;
    if (crlf >= lf && crlf >= cr)
        return QByteArrayLiteral("\r\n");
    return lf >= cr ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r");
}
