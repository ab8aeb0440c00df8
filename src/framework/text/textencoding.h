#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>
#include <optional>

// How the bytes of a text file are to be read. Files written by Windows
// programs of old are in the Windows-1252 code page; today's editors save
// UTF-8, with or without a byte-order mark, or UTF-16 ("Unicode").
enum class TTextEncoding {
    teAnsi, // Windows-1252, one byte a character
    teUtf8,
};

// A text file's bytes in a form that is split into lines byte by byte: the
// byte-order mark removed, and UTF-16 turned into UTF-8, so that '*', CR, LF
// and NUL are single bytes whatever the file's own encoding was.
struct TTextBytes {
    QByteArray Bytes;
    TTextEncoding Encoding = TTextEncoding::teAnsi;
    // Where Bytes begin in the file (3 after a UTF-8 mark), when they are the
    // file's own bytes from there on; -1 when they had to be converted.
    qsizetype FileOffset = 0;
};

// The byte-order mark a text starts with, the one place that knows them: the
// Unicode encoding it names and its length; Encoding is empty (and Size 0)
// for a text that starts with none.
struct TByteOrderMark {
    std::optional<QStringConverter::Encoding> Encoding;
    qsizetype Size = 0;
    // The mark's own bytes for the encoding: UTF-8 or UTF-16 in either order.
    static QByteArrayView Of(QStringConverter::Encoding encoding);
};
TByteOrderMark ByteOrderMarkOf(QByteArrayView bytes);

// Unicode text decoded with every U+FEFF it holds kept: Qt's decoders drop
// one at the start, which would make a text that starts with it read as
// another. Bytes that are not valid become U+FFFD.
QString DecodeKeepingMarks(QByteArrayView bytes, QStringConverter::Encoding encoding);

// A file that starts with a UTF-8 or UTF-16 (little or big endian) byte-order
// mark is in that encoding. One without a mark is UTF-8 when all of it is
// valid UTF-8 and some of it is not ASCII; otherwise Windows-1252, so that
// old files read exactly as they always have. Sequences that are not valid in
// a marked file become U+FFFD.
TTextBytes DetectTextEncoding(QByteArray bytes);

// Whether DetectTextEncoding takes the bytes for Windows-1252: they start
// with no byte-order mark and are not UTF-8 that is all valid and not all
// ASCII.
bool ReadsAsAnsi(QByteArrayView bytes);

QString DecodeText(QByteArrayView bytes, TTextEncoding encoding);

// What a file written in the encoding starts with, so that it is read back
// in the same encoding whatever its lines hold: the UTF-8 byte-order mark,
// or nothing for Windows-1252.
QByteArrayView EncodingMark(TTextEncoding encoding);
