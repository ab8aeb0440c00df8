#pragma once

#include <QString>
#include <functional>

class QIODevice;

// The framework's file streams: a file opened for reading raises "Cannot
// open file %s" when it can't be; one created for writing raises "Cannot
// create file %s", and "Stream write error" when its bytes can't be stored.
void ReadFileStream(const QString& FileName, const std::function<void(QIODevice&)>& read);
void WriteFileStream(const QString& FileName, const std::function<void(QIODevice&)>& write);
