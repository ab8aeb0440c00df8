/*
 * Tests the window's context menu and the login autostart entry that one of its items controls.
 * TAutostart builds the desktop-entry text from a launcher path, finds the launcher beside an
 * installed program, and writes, reads back and removes the entry under the XDG config folder.
 * init gives each test an empty temporary home, with XDG_DATA_HOME and XDG_CONFIG_HOME inside it,
 * and copies in the sample library and font. The menu tests create their own window, and cleanup
 * closes any menu left open before deleting it.
 */
#include "app/aboutbox.h"
#include "app/autostart.h"
#include "app/fm.h"
#include "app/language.h"
#include "common/testregistry.h"
#include "framework/core/exceptions.h"
#include "skin/vslabel.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// ORVALIA_SOURCE_DIR is pasted into the literal at compile time, so the sample files are read from
// the source tree.
const QString kSample = QStringLiteral(ORVALIA_SOURCE_DIR "/data/sample/");

// The value of the entry's first line with that key, or a null array.
QByteArray entryValue(const QByteArray& entry, const QByteArray& key) {
    // A line matches only if it starts with key followed directly by '='. So "Comment" does not
    // match "Comment[es]=…", and "Hidden = true" with spaces matches nothing. For example, in
    // "TryExec=b\nExec=a" the key "Exec" returns "a".
    for (const QByteArray& line : entry.split('\n')) {
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    // A missing key gives a null array, so a comparison with an expected value fails instead of
    // matching some other line.
    return {};
}

// Creates any missing parent folders first, and then sets the given permissions, so a test can
// make a file that is executable or one that is not.
void writeFile(const QString& name, const QByteArray& bytes, QFile::Permissions permissions) {
    QDir().mkpath(QFileInfo(name).path());
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

// Returns the first visible top-level menu, or null when none is shown; a menu that is merely
// created but hidden does not count.
QMenu* openMenu() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

} // namespace

class TestFmMenu : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;

private slots:
    void init() {
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path() + "/data"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path() + "/config"));
        const QString folder = m_home.path() + "/data/ovrel/";
        // The whole home is removed, not just the data folder, so an autostart entry written by an
        // earlier test cannot make Enabled() true; mkpath then recreates the tree.
        QDir(m_home.path()).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(kSample + "VRDAT.VLN", folder + "VRDAT.VLN"));
        QVERIFY(QFile::copy(kSample + "DUT766I.TTF", folder + "DUT766I.TTF"));
    }
    void cleanup() {
        // The "ways" test leaves its menu open, so menus are closed before the window is deleted.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMenu*>(widget))
                widget->close();
        }
        delete fm;
        fm = nullptr;
    }

    // The login starts the launcher by the path it has, whatever characters
    // the path holds: the entry quotes and escapes it as desktop entries
    // require, so that a session reads back the same path. TryExec names the
    // same path, as a plain string value, so that once the package is gone a
    // session skips the entry instead of failing to start it.
    void entryStartsTheLauncher_data() {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<QByteArray>("exec");
        QTest::addColumn<QByteArray>("tryExec");
        QTest::newRow("plain") << "/usr/bin/orvalia" << QByteArray("/usr/bin/orvalia")
                               << QByteArray("/usr/bin/orvalia");
        QTest::newRow("space") << "/opt/My Apps/bin/orvalia"
                               << QByteArray("\"/opt/My Apps/bin/orvalia\"")
                               << QByteArray("/opt/My Apps/bin/orvalia");
        // In Exec, '$' and '"' get a backslash inside quotes, and that backslash is doubled again
        // as a string escape, giving bytes "/opt/a\\$b\\"c/orvalia". TryExec is a plain string, so
        // it keeps the path as it is.
        QTest::newRow("dollar and quote")
            << "/opt/a$b\"c/orvalia" << QByteArray("\"/opt/a\\\\$b\\\\\"c/orvalia\"")
            << QByteArray("/opt/a$b\"c/orvalia");
        // One backslash becomes two inside Exec's quotes and four after string escaping; TryExec
        // only gets the string escaping, so it has two.
        QTest::newRow("backslash")
            << "/opt/a\\b/orvalia" << QByteArray("\"/opt/a\\\\\\\\b/orvalia\"")
            << QByteArray("/opt/a\\\\b/orvalia");
        // A percent sign is doubled only in Exec, where '%' starts a field code; no quotes are
        // needed.
        QTest::newRow("percent") << "/opt/100%/orvalia" << QByteArray("/opt/100%%/orvalia")
                                 << QByteArray("/opt/100%/orvalia");
        // Non-ASCII letters need no quoting and pass through unchanged in both keys.
        QTest::newRow("non-ASCII")
            << "/home/niccolò/bin/orvalia" << QByteArray("/home/niccolò/bin/orvalia")
            << QByteArray("/home/niccolò/bin/orvalia");
    }
    void entryStartsTheLauncher() {
        QFETCH(QString, launcher);
        QFETCH(QByteArray, exec);
        QFETCH(QByteArray, tryExec);
        const QByteArray entry = TAutostart::EntryText(launcher);
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QVERIFY(entry.contains("\nType=Application\n"));
        QCOMPARE(entryValue(entry, "Exec"), exec);
        QCOMPARE(entryValue(entry, "TryExec"), tryExec);
    }

    // The entry's comment in every shipped language, English where the
    // session's language has none, whichever language the program speaks.
    void entryCommentInEveryLanguage_data() {
        QTest::addColumn<QString>("spoken");
        QTest::newRow("Italian spoken") << "it";
        QTest::newRow("Spanish spoken") << "es";
    }
    void entryCommentInEveryLanguage() {
        QFETCH(QString, spoken);
        SetInterfaceLanguage(spoken);
        const QByteArray entry = TAutostart::EntryText(QStringLiteral("/usr/bin/orvalia"));
        // The language is reset before the comparisons, because a failing QCOMPARE returns early
        // and would otherwise leave Italian or Spanish set for later tests.
        SetInterfaceLanguage(QString());
        // The untranslated Comment is English, and both translations appear whichever language was
        // set.
        QCOMPARE(entryValue(entry, "Comment"), QByteArray("Shows a Bible verse at every login"));
        QCOMPARE(entryValue(entry, "Comment[es]"),
                 QByteArray("Muestra un versículo de la Biblia en cada inicio de sesión"));
        QCOMPARE(entryValue(entry, "Comment[it]"),
                 QByteArray("Mostra un versetto della Bibbia a ogni accesso"));
    }

    // Only an installed program has a launcher beside it; the program in a
    // build tree has none.
    void launcherOnlyWhenInstalled() {
        const QString prefix = m_home.path() + "/prefix";
        // For a program at <prefix>/libexec/orvalia, the launcher looked for is
        // <prefix>/bin/orvalia.
        const QString program = prefix + "/libexec/orvalia";
        QVERIFY(QDir().mkpath(program));
        QCOMPARE(TAutostart::LauncherFor(program), QString());

        const QString launcher = prefix + "/bin/orvalia";
        writeFile(launcher, "#!/bin/sh\n", QFile::ReadOwner | QFile::WriteOwner);
        // A launcher file without execute permission is not accepted.
        QCOMPARE(TAutostart::LauncherFor(program), QString()); // not a program

        QVERIFY(QFile::setPermissions(launcher,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(TAutostart::LauncherFor(program), launcher);
        // A trailing slash on the program path gives the same launcher.
        QCOMPARE(TAutostart::LauncherFor(program + "/"), launcher);

        // The test binary's own folder is a build tree, where no launcher sits beside it.
        QCOMPARE(TAutostart::LauncherFor(QCoreApplication::applicationDirPath()), QString());
    }

    void entryWrittenAndRemoved() {
        const QString entry = m_home.path() + "/config/autostart/orvalia.desktop";
        // init set XDG_CONFIG_HOME to <home>/config, so the entry lives in its autostart folder.
        QCOMPARE(TAutostart::EntryPath(), entry);
        QVERIFY(!TAutostart::Enabled());

        TAutostart::SetEnabled(true, "/usr/bin/orvalia");
        QVERIFY(TAutostart::Enabled());
        QFile written(entry);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The file written holds exactly the bytes EntryText builds for the same launcher.
        QCOMPARE(written.readAll(), TAutostart::EntryText("/usr/bin/orvalia"));
        written.close();

        TAutostart::SetEnabled(false, "/usr/bin/orvalia");
        QVERIFY(!QFile::exists(entry));
        QVERIFY(!TAutostart::Enabled());
        // Disabling again with no file present must not throw.
        TAutostart::SetEnabled(false, "/usr/bin/orvalia"); // nothing to remove
    }

    // An entry that a session's settings switched off is off.
    void entrySwitchedOffIsOff_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("ours") << TAutostart::EntryText("/usr/bin/orvalia") << true;
        QTest::newRow("hidden") << QByteArray(
                                       "[Desktop Entry]\nType=Application\nHidden=true\nExec=x\n")
                                << false;
        // Unlike entryValue, Enabled() accepts spaces around '='.
        QTest::newRow("hidden, spaced") << QByteArray("[Desktop Entry]\nHidden = true\n") << false;
        QTest::newRow("hidden false") << QByteArray("[Desktop Entry]\nHidden=false\n") << true;
        // Hidden counts only inside the [Desktop Entry] group; the same key in an action group
        // leaves the entry on.
        QTest::newRow("hidden in another group")
            << QByteArray("[Desktop Entry]\nExec=x\n[Desktop Action a]\nHidden=true\n") << true;
    }
    void entrySwitchedOffIsOff() {
        QFETCH(QByteArray, text);
        QFETCH(bool, enabled);
        // writeFile creates the autostart folder that init left absent.
        writeFile(TAutostart::EntryPath(), text, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(TAutostart::Enabled(), enabled);
    }

    void configFolderFollowsXdgRules() {
        qputenv("HOME", QFile::encodeName(m_home.path() + "/home"));
        // A relative XDG_CONFIG_HOME is ignored, so the path falls back to $HOME/.config, the same
        // as when the variable is unset.
        qputenv("XDG_CONFIG_HOME", "relative/config");
        QCOMPARE(TAutostart::EntryPath(),
                 m_home.path() + "/home/.config/autostart/orvalia.desktop");
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(TAutostart::EntryPath(),
                 m_home.path() + "/home/.config/autostart/orvalia.desktop");
    }

    void entryThatCannotBeWrittenIsReported() {
        // A file where the autostart folder should be.
        writeFile(m_home.path() + "/config/autostart", "", QFile::ReadOwner | QFile::WriteOwner);
        // A file sits where the folder should be, so the entry cannot be created: SetEnabled
        // throws EFCreateError and the entry stays off.
        QVERIFY_THROWS_EXCEPTION(EFCreateError, TAutostart::SetEnabled(true, "/usr/bin/orvalia"));
        QVERIFY(!TAutostart::Enabled());
    }

    // The menu in a build tree: everything but the autostart item, which
    // needs an installed launcher.
    void menuItems() {
        fm = new Tfm;
        fm->show();
        // The caller owns the returned menu, and unique_ptr deletes it when the test ends.
        const std::unique_ptr<QMenu> menu(fm->ContextMenu());
        QStringList texts;
        QList<bool> enabled;
        for (const QAction* action : menu->actions()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            enabled << action->isEnabled();
        }
        // '&' marks each mnemonic. The second entry, the autostart item, is the only disabled one
        // (false in the list below), since a build tree has no launcher.
        QCOMPARE(texts, (QStringList{"&Copia il versetto", "&Mostra a ogni accesso", "&Bibbia", "-",
                                     "&Informazioni sul programma\u2026", "C&hiudi"}));
        QCOMPARE(enabled, (QList<bool>{true, false, true, true, true, true}));
        const auto* autostart = menu->findChild<QAction*>("AutostartAction");
        QVERIFY(autostart->isCheckable());
        QVERIFY(!autostart->toolTip().isEmpty());
    }

    void copyItemCopiesTheVerse() {
        fm = new Tfm;
        fm->show();
        // The clipboard is cleared so that earlier text cannot satisfy the comparison.
        QGuiApplication::clipboard()->clear();
        const std::unique_ptr<QMenu> menu(fm->ContextMenu());
        menu->findChild<QAction*>("CopyAction")->trigger();
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied,
                 fm->Label2->Caption() + QStringLiteral(" \u2014 ") + fm->Label1->Caption());
        // This makes sure the comparison above was not between two near-empty strings.
        QVERIFY(!fm->Label1->Caption().isEmpty());
    }

    // The about box opens once the menu's action has returned, not inside
    // it.
    void aboutItemOpensTheBoxAfterwards() {
        fm = new Tfm;
        fm->show();
        const std::unique_ptr<QMenu> menu(fm->ContextMenu());
        menu->findChild<QAction*>("AboutAction")->trigger();
        // Right after trigger returns, the box is not yet visible, which shows that its opening
        // was deferred.
        QVERIFY(!AboutBox || !AboutBox->isVisible());
        bool shown = false;
        QTimer closer;
        // The box opens while QTRY_VERIFY processes events, so a timer polling every 10 ms, rather
        // than code after the trigger, finds the box and closes it with reject.
        connect(&closer, &QTimer::timeout, [&] {
            if (AboutBox && AboutBox->isVisible()) {
                shown = true;
                AboutBox->reject();
            }
        });
        closer.start(10);
        QTRY_VERIFY(shown);
    }

    // The window's icon comes once the scroll is on screen: the first
    // paint does not wait for it.
    void iconAfterTheFirstPaint() {
        fm = new Tfm;
        // Before show there is no icon, which shows it is not set in the constructor.
        QVERIFY(fm->windowIcon().availableSizes().isEmpty());
        fm->show();
        QVERIFY(QTest::qWaitForWindowExposed(fm));
        QTRY_VERIFY(!fm->windowIcon().availableSizes().isEmpty());
        // The first size offered is 32×32.
        QCOMPARE(fm->windowIcon().availableSizes().first(), QSize(32, 32));
    }

    // A right click anywhere on the scroll, the Menu key and Shift+F10 open
    // the menu.
    void ways_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("right click on the verse") << "verse";
        QTest::newRow("right click on the skin") << "skin";
        QTest::newRow("Menu key") << "menu key";
        QTest::newRow("Shift+F10") << "shift f10";
    }
    void ways() {
        QFETCH(QString, how);
        fm = new Tfm;
        fm->show();
        QVERIFY(QTest::qWaitForWindowExposed(fm));
        // Activation lets the Menu key and Shift+F10 reach the window.
        fm->activateWindow();
        QVERIFY(!openMenu());
        if (how == "verse" || how == "skin") {
            QWidget* target = how == "verse" ? static_cast<QWidget*>(fm->Label1) : fm;
            // On the verse the click lands at Label1's centre; on the skin it is sent to the
            // window itself at (200, 20).
            const QPoint at = how == "verse" ? target->rect().center() : QPoint(200, 20);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
            QApplication::sendEvent(target, &event);
        } else if (how == "menu key") {
            QTest::keyClick(fm, Qt::Key_Menu);
        } else {
            QTest::keyClick(fm, Qt::Key_F10, Qt::ShiftModifier);
        }
        // QTRY_VERIFY is used because the menu may open only once events are processed.
        QTRY_VERIFY(openMenu());
        QCOMPARE(openMenu()->objectName(), QStringLiteral("ContextMenu"));
    }
};

ORVALIA_REGISTER_TEST(TestFmMenu)
#include "tst_fmmenu.moc"
