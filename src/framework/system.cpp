#include "framework/system.h"

#include "framework/exceptions.h"
#include "framework/filestream.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QList>
#include <QStandardPaths>
#include <QWidget>

#ifdef ORVALIA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Far above any font file; only keeps a mistaken giant out of the memory.
constexpr qint64 kMaxFontFileBytes = 64 * 1024 * 1024;

QHash<QString, QList<int>>& addedFonts() {
    static QHash<QString, QList<int>> fonts;
    return fonts;
}
} // namespace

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

void AddFontResource(const QString& fileName) {
    // A font that is missing or unusable is no error: the face that answers
    // to its name in its place draws the text. Only a regular file is
    // opened, as reading a named pipe would hold up the start for good and
    // opening a device may do more than read.
    if (!QFileInfo(fileName).isFile())
        return;
    QByteArray data;
    try {
        data = ReadRegularFile(fileName, kMaxFontFileBytes);
    } catch (const EStreamError&) {
        return;
    }
    const int id = QFontDatabase::addApplicationFontFromData(data);
    if (id >= 0)
        addedFonts()[fileName].append(id);
}

void RemoveFontResource(const QString& fileName) {
    auto it = addedFonts().find(fileName);
    if (it == addedFonts().end())
        return;
    QFontDatabase::removeApplicationFont(it->takeLast());
    if (it->isEmpty())
        addedFonts().erase(it);
}

void LoadFontConfiguration() {
#ifdef ORVALIA_HAVE_FONTCONFIG
    // Loaded once per process, and safely from any thread: Qt's own call
    // when its font database starts then finds it loaded.
    FcInit();
#endif
}

void BroadcastFontChange() {
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        QEvent event(QEvent::ApplicationFontChange);
        QCoreApplication::sendEvent(window, &event);
    }
}
