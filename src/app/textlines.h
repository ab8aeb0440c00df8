#pragma once

#include "framework/textencoding.h"

#include <QByteArray>
#include <QList>
#include <QString>

// An ordered list of byte strings: one entry per line of a text file, in the
// file's own code page, neither sorted nor cleared of duplicates.
using TLines = QList<QByteArray>;

// Lines as views into text that outlives them.
using TLineViews = QList<QByteArrayView>;

// Cuts text into lines at CR LF, lone CR and lone LF. The text ends at its
// first NUL; a break at the very end makes no further empty line.
TLineViews SplitLineViews(QByteArrayView text);
TLines SplitLines(QByteArrayView text);

// The most a verse library or deck may hold: far above any Bible (a whole
// one is about 5 MB), and low enough that a file that never ends, or a
// mistaken multi-gigabyte file, is refused instead of filling the memory.
constexpr qint64 kMaxLineFileBytes = 256 * 1024 * 1024;

// A text file read whole, with its lines as views into its bytes, so that a
// large file is split without copying each line. The bytes are those of the
// file in its own encoding, byte-order mark removed; UTF-16 becomes UTF-8.
class TLineText {
public:
    explicit TLineText(QByteArray bytes, TTextEncoding encoding = TTextEncoding::teAnsi);
    TLineText(const TLineText&) = delete;
    TLineText& operator=(const TLineText&) = delete;

    const TLineViews& Lines() const { return m_lines; }
    TLineViews& Lines() { return m_lines; }
    TTextEncoding Encoding() const { return m_encoding; }

private:
    QByteArray m_bytes;
    TTextEncoding m_encoding;
    TLineViews m_lines;
};

// LoadLines without copying the lines, and with the encoding the file is in
// (see DetectTextEncoding). Raises "Cannot open file %s" for a file that is
// missing, unreadable or not a regular file (a named pipe or a device is
// refused at once, never waited on), and EFTooLargeError past
// kMaxLineFileBytes.
TLineText ReadLineText(const QString& FileName);

// Reads a whole existing file into lines. Raises as ReadLineText does.
TLines LoadLines(const QString& FileName);

// Writes every line followed by CR LF, after the encoding's mark (see
// EncodingMark) unless there are no lines, so that the file reads back as the
// same lines: Windows-1252 lines that would be read in another encoding (see
// ReadsAsAnsi) are stored as marked UTF-8. The file is replaced whole or not
// at all, and raises as ReplaceFile does.
void SaveLines(const QString& FileName, const TLines& Lines,
               TTextEncoding Encoding = TTextEncoding::teAnsi);
void SaveLines(const QString& FileName, const TLineViews& Lines,
               TTextEncoding Encoding = TTextEncoding::teAnsi);
