#pragma once

#include <QCoreApplication>
#include <QString>

// Starting the program at every login, the freedesktop.org way: a desktop
// entry in the user's autostart folder that starts the installed launcher
// (the launcher, not the program, so the data folder is seeded as on any
// other start).
class TAutostart {
    Q_DECLARE_TR_FUNCTIONS(TAutostart)

public:
    // The installed launcher for a program living in programFolder, or an
    // empty string when the program runs from a build tree and has none.
    static QString LauncherFor(const QString& programFolder);
    // The launcher of the running program.
    static QString Launcher();

    // $XDG_CONFIG_HOME/autostart/orvalia.desktop (~/.config when the
    // variable is unset or not an absolute path).
    static QString EntryPath();

    // Whether the entry is there and not switched off (Hidden=true, as
    // session settings write it to switch an entry off).
    static bool Enabled();
    // Writes the entry for the launcher, or removes it. Throws
    // EFCreateError when the entry cannot be written or removed.
    static void SetEnabled(bool enabled, const QString& launcher);

    // The entry's text for a launcher.
    static QByteArray EntryText(const QString& launcher);
};
