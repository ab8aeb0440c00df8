#pragma once

#include <QByteArray>
#include <QString>

// Gives a file new contents whole or not at all: the bytes go to a temporary
// file beside it, which is flushed to disk and then renamed over it, and the
// folder is flushed after the rename. A symbolic link is written through: the
// file it finally points to is replaced, in its own folder, and the link
// stays. The new file keeps the old one's permission bits, never its set-id
// or sticky bits.
//
// Where no temporary file can be made (a folder the user may not write, with
// a file in it the user may), the file is rewritten in place instead: if that
// write fails, the file is cut back to the last whole line written, so it
// never ends in part of a line.
//
// Raises "Cannot create file %s" when the file cannot be written (its
// permission bits deny writing, it is not a regular file, or neither way of
// writing is open) and "Stream write error" when the bytes cannot be stored
// whole.
void ReplaceFile(const QString& FileName, const QByteArray& Bytes);

// The file a name finally stands for: symbolic links followed to their last
// target, which need not exist.
QString FinalTarget(const QString& FileName);

// The name of the temporary file ReplaceFile writes before renaming it.
QString ReplacementFileName(const QString& FileName);

// True when the file's permission bits deny the user writing it. Root is
// judged by the owner's bits, so a file marked read-only stays read-only for
// every user, as it does on Windows.
bool IsReadOnlyFile(const QString& FileName);
