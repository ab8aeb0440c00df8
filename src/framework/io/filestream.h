#pragma once

#include <QString>
#include <functional>

class QIODevice;

// The framework's file streams: a file opened for reading raises "Cannot
// open file %s" when it can't be; one created for writing raises "Cannot
// create file %s", and "Stream write error" when its bytes can't be stored.
void ReadFileStream(const QString& FileName, const std::function<void(QIODevice&)>& read);
void WriteFileStream(const QString& FileName, const std::function<void(QIODevice&)>& write);

// Reads a whole regular file. The file is opened without waiting, so that a
// named pipe or a device in its place is refused at once with "Cannot open
// file %s", as is anything else that is not a regular file; a file of more
// than Limit bytes raises EFTooLargeError instead of being read.
QByteArray ReadRegularFile(const QString& FileName, qint64 Limit);
