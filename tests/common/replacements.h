/*
 * Lists the entries in a file's directory, hidden and system ones included, that
 * IsReplacementFileName takes for temporary files of that file.
 */
#pragma once

#include "framework/io/replacefile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

// The temporary files writers left beside a file.
inline QStringList replacementsBeside(const QString& name) {
    QStringList left;
    const QStringList entries = QFileInfo(name).dir().entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (IsReplacementFileName(entry, name))
            left << entry;
    return left;
}
