#pragma once

#include <QByteArray>
#include <QString>

// How a file is given new contents where no new file can be made beside it.
enum class TReplaceMode {
    // The file is rewritten in place (see ReplaceFile).
    WholeOrInPlace,
    // EFolderDeniesNewFiles is raised instead, for a caller with a way of
    // its own to change the file there (see OverwriteInPlace).
    WholeOnly,
};

// Gives a file new contents whole or not at all: the bytes go to a temporary
// file beside it, under a name no other file holds, which is flushed to disk
// and then renamed over it, and the folder is flushed after the rename. A
// symbolic link is written through: the file it finally points to is
// replaced, in its own folder, and the link stays. The new file keeps the old
// one's permission bits, never its set-id or sticky bits.
//
// Only a folder that denies the user new files (no permission, a read-only
// mount) makes it rewrite an existing file in place, which the user may be
// allowed to write. Then what the new text adds beyond the old end is written
// first, so that a disk or a size limit that has no room for it fails with
// the file untouched; the old bytes are then written over and the file cut to
// the new length. A process killed in the middle of that can leave the new
// text's start before the old text's end: readers of such files must be ready
// for it (the verse deck drops lines that are no lines of its library).
//
// Raises "Cannot create file %s" when the file cannot be written (its
// permission bits deny writing, it is not a regular file, its folder is
// missing, or neither way of writing is open) and "Stream write error: %s:
// reason" when the bytes cannot be stored (no space, a size limit, a quota,
// no file handles left); the file then keeps its old contents.
void ReplaceFile(const QString& FileName, const QByteArray& Bytes,
                 TReplaceMode Mode = TReplaceMode::WholeOrInPlace);

// Writes Bytes over part of an existing regular file, at Offset, in one write
// that is flushed to disk, and moves nothing else: the way to change a file,
// a few bytes at a time, in a folder the user may not write. Raises "Cannot
// create file %s" when the file cannot be opened for writing and "Stream
// write error: %s: reason" when the bytes cannot be stored.
void OverwriteInPlace(const QString& FileName, qint64 Offset, const QByteArray& Bytes);

// Whether the user may make new files in the file's folder, as ReplaceFile
// needs to replace it whole.
bool FolderTakesNewFiles(const QString& FileName);

// The file a name finally stands for: symbolic links followed to their last
// target, which need not exist.
QString FinalTarget(const QString& FileName);

// Whether a folder entry's name is one ReplaceFile gives its temporary files
// beside FileName (earlier versions' fixed name included).
bool IsReplacementFileName(const QString& Entry, const QString& FileName);

// Removes the temporary files that writers killed midway left beside the
// file. Only for a caller that holds the file's lock, so that no writer can
// be at work on one.
void RemoveStrayReplacements(const QString& FileName);

// True when the file's permission bits deny the user writing it. Root is
// judged by the owner's bits, so a file marked read-only stays read-only for
// every user, as it does on Windows.
bool IsReadOnlyFile(const QString& FileName);
