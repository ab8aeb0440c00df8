#pragma once

#include <QString>

// Whether a file changed after another one was last written: its contents
// were rewritten, or another file took its name (copied over it, renamed
// into place, its link pointed elsewhere). It is judged by the file's change
// time, which the system sets at every such change and which no copy,
// archive or restore can set back, against the other file's modification
// time; both to the nanosecond where the file system keeps them so. A file
// that changed in the very tick the other was written counts as unchanged.
// False when either file is missing.
bool ChangedAfterWritten(const QString& FileName, const QString& WrittenFileName);
