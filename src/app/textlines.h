#pragma once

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

// A text file read whole, with its lines as views into its bytes, so that a
// large file is split without copying each line.
class TLineText {
public:
    explicit TLineText(QByteArray bytes);
    TLineText(const TLineText&) = delete;
    TLineText& operator=(const TLineText&) = delete;

    const TLineViews& Lines() const { return m_lines; }
    TLineViews& Lines() { return m_lines; }

private:
    QByteArray m_bytes;
    TLineViews m_lines;
};

// LoadLines without copying the lines. Raises "Cannot open file %s".
TLineText ReadLineText(const QString& FileName);

// Reads a whole existing file into lines. Raises "Cannot open file %s".
TLines LoadLines(const QString& FileName);

// Writes every line followed by CR LF. The file is replaced whole or not at
// all: the text goes to a temporary file beside it, which is flushed to disk
// and then renamed over it. Raises "Cannot create file %s" when the file
// cannot be written (its permission bits deny writing, or the folder refuses
// a new file) and "Stream write error" when the text cannot be stored whole;
// either way the previous file stays as it was.
void SaveLines(const QString& FileName, const TLines& Lines);
void SaveLines(const QString& FileName, const TLineViews& Lines);

// The name of the temporary file SaveLines writes before renaming it.
QString SaveLinesTemporaryName(const QString& FileName);

// True when the file's permission bits deny the user writing it. Root is
// judged by the owner's bits, so a file marked read-only stays read-only for
// every user, as it does on Windows.
bool IsReadOnlyFile(const QString& FileName);
