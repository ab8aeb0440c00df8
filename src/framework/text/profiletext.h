#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The text of an initialisation file, read and edited the way Windows' own
// private-profile calls do, so that a file edited by hand or written by a
// Windows program reads as it does there and keeps every byte a change does
// not touch. It holds bytes only: the caller reads and writes the file.
//
// Reading: section and key names match without regard to letter case, the
// first matching section and within it the first matching key win; blanks
// around names and values are dropped and one pair of matching quotes ("…"
// or '…') around a value is taken off. Nothing else in a value has a
// meaning: a ';' after a value, a backslash or a comma is text. Lines that
// start with ';' are comments; lines before the first section and lines
// without '=' are not read.
//
// Writing replaces the value on the key's own line, or adds the key after
// the last key of its section, or adds the section at the end of the file;
// new lines end the way most of the file's lines already do (CR LF when it
// has none). A value that reading would change (blanks at either end, or a
// quote at both ends) is written inside double quotes. A value cannot span
// lines: each line break in it (CR LF, CR or LF) is written as one space.
//
// Encoding: a file that starts with a UTF-8 or UTF-16 (LE or BE) byte-order
// mark is in that encoding; one without a mark is UTF-8 when all of it is
// valid UTF-8 and some of it is not ASCII (as today's editors save it), and
// Windows-1252 otherwise, as Windows programs write it. The file is written
// back in its own encoding, with its mark if it had one. When a 1252 file is
// given text the code page cannot hold, or an edit would leave its bytes
// looking like UTF-8, the whole file turns into UTF-8 with a byte-order mark,
// so that everything in it reads back the same.
//
// Names: a section name cannot hold ']' and a key name cannot hold '=' or
// start with ';' or '[', and neither can hold a line break, since the file
// could not tell them apart from its own marks; writing one raises
// EInvalidOperation instead of damaging the file.
//
// Not thread-safe; one owner at a time.
class TProfileText {
public:
    explicit TProfileText(const QByteArray& Bytes = {});

    // What the file is to hold now, byte-order mark included.
    QByteArray Bytes() const;

    bool ValueExists(const QString& Section, const QString& Ident) const;
    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const;
    void WriteString(const QString& Section, const QString& Ident, const QString& Value);
    void DeleteKey(const QString& Section, const QString& Ident);

    // The value read as a whole number, non-zero being true; an absent key
    // or text that is not a number gives Default.
    bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;
    // Writes "1" or "0".
    void WriteBool(const QString& Section, const QString& Ident, bool Value);

private:
    enum class Encoding { Ansi, Utf8, Utf8Unmarked, Utf16Le, Utf16Be };

    // One line of m_text: its text is [Start, End), its line end [End, Next).
    struct Line {
        qsizetype Start;
        qsizetype End;
        qsizetype Next;
    };

    // Where a key stands, as indexes into the lines; -1 where absent.
    struct Location {
        qsizetype SectionLine = -1;
        qsizetype KeyLine = -1;
        qsizetype LastKeyLine = -1;
    };

    std::vector<Line> lines() const;
    Location find(const std::vector<Line>& Lines, const QString& Section,
                  const QString& Ident) const;
    // WriteString for names that are known to be storable.
    void write(const QString& section, const QString& ident, const QString& value);
    QByteArrayView textOf(const Line& Line) const;
    QString decode(QByteArrayView Bytes) const;
    QByteArray encode(QStringView Text) const;
    QByteArray lineEnd() const;
    // After an edit: a 1252 text that would now be read as UTF-8 becomes
    // marked UTF-8.
    void keepReadable();

    Encoding m_encoding = Encoding::Ansi;
    // The file's text without its byte-order mark; UTF-16 is kept as UTF-8
    // so that lines split byte by byte whatever the encoding.
    QByteArray m_text;
};
