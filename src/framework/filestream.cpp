#include "framework/filestream.h"

#include "framework/exceptions.h"

#include <QFile>

void ReadFileStream(const QString& FileName, const std::function<void(QIODevice&)>& read) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(FileName);
    read(file);
}

void WriteFileStream(const QString& FileName, const std::function<void(QIODevice&)>& write) {
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(FileName);
    write(file);
    if (!file.flush())
        throw EWriteError();
}
