#include "app/autostart.h"

#include "app/language.h"
#include "framework/core/exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

// A desktop entry's Exec argument: quoted when it holds anything but plain
// characters, with the characters the quoting rules reserve escaped, and
// every backslash doubled once more because the value is a string.
QString execArgument(const QString& path) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString argument = path;
    argument.replace(u'%', QStringLiteral("%%"));
    if (std::none_of(path.begin(), path.end(), [](QChar c) { return reserved.contains(c); }))
        return argument;
    QString quoted;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return u'"' + quoted + u'"';
}

// A desktop entry's plain string value: the escapes every string value
// knows, for the characters that would otherwise end or bend the line.
QString stringValue(const QString& text) {
    QString value;
    for (const QChar c : text) {
        if (c == u'\\')
            value += QStringLiteral("\\\\");
        else if (c == u'\n')
            value += QStringLiteral("\\n");
        else if (c == u'\t')
            value += QStringLiteral("\\t");
        else if (c == u'\r')
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    return value;
}

} // namespace

QString TAutostart::LauncherFor(const QString& programFolder) {
    // The install puts the program in <prefix>/<libexec>/orvalia and the
    // launcher in <prefix>/<bin>.
    const QFileInfo launcher(
        QDir(programFolder).filePath(QStringLiteral(ORVALIA_LAUNCHER_FROM_PROGRAM)));
    if (!launcher.isFile() || !launcher.isExecutable())
        return {};
    return QDir::cleanPath(launcher.absoluteFilePath());
}

QString TAutostart::Launcher() {
    return LauncherFor(QCoreApplication::applicationDirPath());
}

QString TAutostart::EntryPath() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(config + QStringLiteral("/autostart/orvalia.desktop"));
}

bool TAutostart::Enabled() {
    const QString path = EntryPath();
    if (!QFileInfo(path).isFile())
        return false;
    QFile entry(path);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool inEntry = false;
    while (!entry.atEnd()) {
        const QByteArray line = entry.readLine().trimmed();
        if (line.startsWith('[')) {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (inEntry && equals > 0 && line.left(equals).trimmed() == "Hidden" &&
            line.mid(equals + 1).trimmed() == "true")
            return false;
    }
    return true;
}

// TryExec names the launcher too: once the package is removed the entry
// stays in the user's folder, and a session then skips it silently instead
// of failing to start it at every login. The comment is there in every
// shipped language, whichever the program speaks: the session shows the
// one of its own locale, and English where it has none.
QByteArray TAutostart::EntryText(const QString& launcher) {
    const char* comment =
        QT_TRANSLATE_NOOP("TAutostart", "Mostra un versetto della Bibbia a ogni accesso");
    QString comments =
        QStringLiteral("Comment=%1\n")
            .arg(stringValue(TranslatedInto(QStringLiteral("en"), "TAutostart", comment)));
    QStringList languages = ShippedLanguages();
    languages.removeAll(QStringLiteral("en"));
    languages.sort();
    for (const QString& language : languages)
        comments +=
            QStringLiteral("Comment[%1]=%2\n")
                .arg(language, stringValue(TranslatedInto(language, "TAutostart", comment)));
    return (QStringLiteral("[Desktop Entry]\n"
                           "Type=Application\n"
                           "Name=Orvalia\n") +
            comments +
            QStringLiteral("TryExec=%1\n"
                           "Exec=%2\n"
                           "Icon=orvalia\n"
                           "Terminal=false\n"
                           "StartupNotify=false\n")
                .arg(stringValue(launcher), execArgument(launcher)))
        .toUtf8();
}

void TAutostart::SetEnabled(bool enabled, const QString& launcher) {
    const QString path = EntryPath();
    if (!enabled) {
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
            if (!QFile::remove(path))
                throw EFCreateError(path);
        }
        return;
    }
    if (!QDir().mkpath(QFileInfo(path).path()))
        throw EFCreateError(path);
    QSaveFile entry(path);
    if (!entry.open(QIODevice::WriteOnly) || entry.write(EntryText(launcher)) < 0 ||
        !entry.commit())
        throw EFCreateError(path);
}
