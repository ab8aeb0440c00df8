#include "framework/system.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QHash>
#include <QList>
#include <QStandardPaths>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
QHash<QString, QList<int>>& addedFonts() {
    static QHash<QString, QList<int>> fonts;
    return fonts;
}
} // namespace

QString WindowsDirectory() {
#ifdef Q_OS_WIN
    wchar_t buffer[1024];
    const UINT length = GetWindowsDirectoryW(buffer, 1024);
    return length > 0 && length < 1024 ? QString::fromWCharArray(buffer, int(length)) : QString();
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
    const int id = QFontDatabase::addApplicationFont(fileName);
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

void BroadcastFontChange() {
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        QEvent event(QEvent::ApplicationFontChange);
        QCoreApplication::sendEvent(window, &event);
    }
}
