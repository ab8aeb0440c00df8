#include "app/programfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ProgramDataFile(const QString& Name) {
    const QDir program(QCoreApplication::applicationDirPath());
    const QFileInfo installed(
        program.filePath(QStringLiteral(ORVALIA_DATA_FROM_PROGRAM "/") + Name));
    if (installed.isFile())
        return QDir::cleanPath(installed.absoluteFilePath());
    // The source tree keeps the default library among the sample data.
    const QString inSource =
        Name == QLatin1String("VRDAT.VLN") ? QStringLiteral("sample/VRDAT.VLN") : Name;
    const QFileInfo source(QStringLiteral(ORVALIA_SOURCE_DATA "/") + inSource);
    return source.isFile() ? source.absoluteFilePath() : QString();
}
