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
// ReadsAsAnsi) are stored as marked UTF-8. The file is replaced whole or not at all: the text goes to a
// temporary file beside it, which is flushed to disk and then renamed over it,
// and the folder is flushed after the rename. A symbolic link is written
// through: the file it finally points to is replaced, in its own folder, and
// the link stays. The new file keeps the old one's permission bits, never its
// set-id or sticky bits.
//
// Where no temporary file can be made (a folder the user may not write, with
// a deck in it the user may), the file is rewritten in place instead: if that
// write fails, the file is cut back to the last whole line written, so it
// never ends in part of a line.
//
// Raises "Cannot create file %s" when the file cannot be written (its
// permission bits deny writing, it is not a regular file, or neither way of
// writing is open) and "Stream write error" when the text cannot be stored
// whole.
void SaveLines(const QString& FileName, const TLines& Lines,
               TTextEncoding Encoding = TTextEncoding::teAnsi);
void SaveLines(const QString& FileName, const TLineViews& Lines,
               TTextEncoding Encoding = TTextEncoding::teAnsi);

// The file a name finally stands for: symbolic links followed to their last
// target, which need not exist.
QString FinalTarget(const QString& FileName);

// The name of the temporary file SaveLines writes before renaming it.
QString SaveLinesTemporaryName(const QString& FileName);

// True when the file's permission bits deny the user writing it. Root is
// judged by the owner's bits, so a file marked read-only stays read-only for
// every user, as it does on Windows.
bool IsReadOnlyFile(const QString& FileName);
