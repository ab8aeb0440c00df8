#include "framework/io/systempaths.h"

#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

QString WindowsDirectory() {
#if defined(Q_OS_WIN)
    wchar_t buffer[1024];
    const UINT length = GetWindowsDirectoryW(buffer, 1024);
    return length > 0 && length < 1024 ? QString::fromWCharArray(buffer, int(length)) : QString();
#elif defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // The XDG rules: a relative $XDG_DATA_HOME is invalid and ignored, or
    // the data would follow whatever folder the program was started in. The
    // home folder is $HOME itself: without it Qt names the root of the file
    // system, which is nobody's home.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(dataHome))
        return QDir::cleanPath(dataHome);
    const QString home = qEnvironmentVariable("HOME");
    return QDir::isAbsolutePath(home) ? QDir::cleanPath(home + QStringLiteral("/.local/share"))
                                      : QString();
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
}

QChar PathDelimiter() {
#ifdef Q_OS_WIN
    return u'\\';
#else
    return u'/';
#endif
}
