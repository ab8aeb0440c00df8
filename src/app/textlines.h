#pragma once

#include "framework/io/replacefile.h"
#include "framework/text/textencoding.h"

#include <QByteArray>
#include <QList>
#include <QString>

// An ordered list of byte strings: one entry per line of a text file, in the
// file's own code page, neither sorted nor cleared of duplicates.
using TLines = QList<QByteArray>;

// Lines as views into text that outlives them.
using TLineViews = QList<QByteArrayView>;

// What a NUL byte in a text file means.
enum class TNulRule {
    // The text ends there, as the library's rules have it.
    EndsText,
    // The line that holds it is no line at all and is dropped; the lines
    // after it count. A deck is only ever written by the program, so a NUL
    // in it is damage (a crash can leave zeros in a file), not an end.
    SpoilsItsLine,
};

// Cuts text into lines at CR LF, lone CR and lone LF. The text ends at its
// first NUL; a break at the very end makes no further empty line.
TLineViews SplitLineViews(QByteArrayView text, TNulRule nul = TNulRule::EndsText);
TLines SplitLines(QByteArrayView text);

// The most a verse library or deck may hold: far above any Bible (a whole
// one is about 5 MB), and low enough that a file that never ends, or a
// mistaken multi-gigabyte file, is refused instead of filling the memory.
constexpr qint64 kMaxLineFileBytes = 256 * 1024 * 1024;

// The most lines a verse library or deck may hold: a whole Bible has 31,102,
// and this leaves room for many in one file, while a file of millions of
// tiny lines is refused before it takes minutes and gigabytes to shuffle.
constexpr qsizetype kMaxLineFileLines = 1'000'000;

// The limits in force, which tests lower to reach them with small files.
struct TLineFileLimits {
    qint64 Bytes = kMaxLineFileBytes;
    qsizetype Lines = kMaxLineFileLines;
};
const TLineFileLimits& LineFileLimits();
void SetLineFileLimits(const TLineFileLimits& Limits);

// A text file read whole, with its lines as views into its bytes, so that a
// large file is split without copying each line. The bytes are those of the
// file in its own encoding, byte-order mark removed; UTF-16 becomes UTF-8.
class TLineText {
public:
    explicit TLineText(QByteArray bytes, TTextEncoding encoding = TTextEncoding::teAnsi,
                       qsizetype fileOffset = 0, TNulRule nul = TNulRule::EndsText);
    TLineText(const TLineText&) = delete;
    TLineText& operator=(const TLineText&) = delete;

    const TLineViews& Lines() const { return m_lines; }
    TLineViews& Lines() { return m_lines; }
    TTextEncoding Encoding() const { return m_encoding; }
    // The bytes the lines are views into.
    const QByteArray& Bytes() const { return m_bytes; }
    // Where a line of this text begins in its file, in bytes, or -1 when the
    // text was converted from the file's own encoding (UTF-16).
    qsizetype FileOffset(QByteArrayView line) const;

private:
    QByteArray m_bytes;
    TTextEncoding m_encoding;
    qsizetype m_fileOffset;
    TLineViews m_lines;
};

// LoadLines without copying the lines, and with the encoding the file is in
// (see DetectTextEncoding). Raises "Cannot open file %s" for a file that is
// missing, unreadable or not a regular file (a named pipe or a device is
// refused at once, never waited on), EFTooLargeError past the limit of
// bytes and ETooManyLinesError past the limit of lines (see
// LineFileLimits).
TLineText ReadLineText(const QString& FileName, TNulRule Nul = TNulRule::EndsText);

// Reads a whole existing file into lines. Raises as ReadLineText does.
TLines LoadLines(const QString& FileName);

// Writes every line followed by CR LF, after the encoding's mark (see
// EncodingMark) unless there are no lines, so that the file reads back as the
// same lines: Windows-1252 lines that would be read in another encoding (see
// ReadsAsAnsi) are stored as marked UTF-8. The file is replaced whole or not
// at all, and raises as ReplaceFile does (in place where Mode allows it).
// A text that could not be read back (past the limit of bytes) is refused
// with EFTooLargeError before anything is written.
void SaveLines(const QString& FileName, const TLines& Lines,
               TTextEncoding Encoding = TTextEncoding::teAnsi,
               TReplaceMode Mode = TReplaceMode::WholeOrInPlace);
void SaveLines(const QString& FileName, const TLineViews& Lines,
               TTextEncoding Encoding = TTextEncoding::teAnsi,
               TReplaceMode Mode = TReplaceMode::WholeOrInPlace);
