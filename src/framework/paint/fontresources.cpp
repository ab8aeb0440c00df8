#include "framework/paint/fontresources.h"

#include "framework/core/exceptions.h"
#include "framework/io/filestream.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QList>
#include <QWidget>

#ifdef ORVALIA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

// Far above any font file; only keeps a mistaken giant out of the memory.
constexpr qint64 kMaxFontFileBytes = 64 * 1024 * 1024;

QHash<QString, QList<int>>& addedFonts() {
    static QHash<QString, QList<int>> fonts;
    return fonts;
}

} // namespace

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
