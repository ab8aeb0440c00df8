/*
 * Tests the main window Tfm, which is kept in the global fm, together with how the data folder and
 * its file names are worked out from HOME and XDG_DATA_HOME. Before each test, init points
 * XDG_DATA_HOME at a temporary folder and empties its ovrel subfolder, so every Tfm made
 * afterwards looks for its library, deck and font there. After each test, cleanup deletes fm,
 * resets the interface language and restores HOME, because several tests change or unset it.
 * BoxWatcher stands in for the user: every 10 ms it answers any open message box with OK and
 * records what the box said and whether the window was already mapped.
 */
#include "app/datafiles.h"
#include "app/fm.h"
#include "app/language.h"
#include "app/random.h"
#include "common/testregistry.h"
#include "framework/core/exceptions.h"
#include "framework/io/systempaths.h"
#include "framework/text/ansi.h"
#include "skin/vsimage.h"
#include "skin/vslabel.h"
#include "skin/vsskin.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sample library and font in the source tree; tests copy them into the data folder rather than use
// them in place, so the sources are never written.
const QString kSample = QStringLiteral(ORVALIA_SOURCE_DIR "/data/sample/");

// Returns "<missing>" when the file cannot be opened, so a missing deck never compares equal to an
// empty one.
QByteArray readFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Answers message boxes with OK, noting their text and whether the main
// window was already on screen.
struct BoxWatcher {
    // One entry per box answered, in the order the boxes appeared; advice holds each box's
    // informative text at the same index.
    QStringList texts;
    QStringList advice;
    QList<bool> windowVisible;
    QTimer timer;
    BoxWatcher() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // Only a QMessageBox is answered; any other modal widget is left alone.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts << box->text();
            advice << box->informativeText();
            // WA_Mapped is set only once the window is really on screen, so false means the box
            // came before the window; it is also false while fm is null.
            windowVisible << (fm && fm->testAttribute(Qt::WA_Mapped));
            // Expects every box to carry an OK button, as the program's error boxes do.
            box->button(QMessageBox::Ok)->click();
        });
        // Polling starts in the constructor, so the watcher must exist before show() to catch
        // boxes raised while showing; ticks arrive only while an event loop runs, such as
        // qWaitForWindowExposed or the box's own loop.
        timer.start(10);
    }
};

} // namespace

class TestFm : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    // Ends with a slash, so file names are appended directly, as in m_folder + "VCURR.IX".
    QString m_folder;
    // Captured once, when the test object is built, so cleanup can restore it after tests that
    // unset HOME.
    const QByteArray m_userHome = qgetenv("HOME");

private slots:
    void init() {
        QVERIFY(m_home.isValid());
        // Set before any Tfm is made: the data folder then becomes m_home/ovrel/, as
        // createNamesFilesAndInstallsTheFont checks.
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
        m_folder = m_home.path() + "/ovrel/";
        // m_home is one folder shared by every test of the object, so its ovrel folder is emptied
        // here to give each test a fresh start.
        QDir(m_folder).removeRecursively();
        QVERIFY(QDir().mkpath(m_folder));
    }
    void cleanup() {
        delete fm;
        fm = nullptr;
        // Resets the language so the first Tfm of the next test uses the default;
        // wordPicturesOfEachLanguage takes that first window as its Italian reference.
        SetInterfaceLanguage(QString());
        qputenv("HOME", m_userHome);
    }

    // The skin's pictures are decoded from the program's own bytes as they
    // are drawn: a compressed stream would be inflated whole at every start.
    void composerStreamIsStoredUncompressed() {
        const QResource stream(QStringLiteral(":/fm/VsComposer1.Graphics"));
        QVERIFY(stream.isValid());
        // The stream must be stored uncompressed so its bytes can be read where they lie.
        QCOMPARE(stream.compressionAlgorithm(), QResource::NoCompression);
        QVERIFY(stream.size() > 0);
    }

    // The two pictures are words of the interface's language, each drawn
    // for it, in their places on the skin: a longer word has a wider
    // picture, the about picture growing to the right and the close
    // picture to the left. The window's outline is the same in every
    // language, and so are the pictures' places where their words fit the
    // Italian ones'.
    void wordPicturesOfEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("about");
        QTest::addColumn<QRect>("aboutPlace");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QRect>("closePlace");
        QTest::addColumn<QString>("copy"); // the menu's first item
        QTest::newRow("Italian") << "it"
                                 << "aut.bmp" << QRect(58, 232, 40, 9) << "chiudi.bmp"
                                 << QRect(333, 232, 32, 9) << "&Copia il versetto";
        QTest::newRow("English") << "en"
                                 << "aut-en.bmp" << QRect(58, 232, 40, 9) << "chiudi-en.bmp"
                                 << QRect(333, 232, 32, 9) << "&Copy the verse";
        QTest::newRow("Spanish") << "es"
                                 << "aut-es.bmp" << QRect(58, 232, 49, 9) << "chiudi-es.bmp"
                                 << QRect(333, 232, 32, 9) << "&Copiar el versículo";
    }
    void wordPicturesOfEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, about);
        QFETCH(QRect, aboutPlace);
        QFETCH(QString, close);
        QFETCH(QRect, closePlace);
        QFETCH(QString, copy);
        // This first window uses the default language and serves as the reference for outline and
        // pixels.
        fm = new Tfm;
        const QRegion italianOutline = fm->mask();
        // The strip spans both pictures: from x 58 to 58 + 307 = 365, which is the right edge of
        // the close picture (333 + 32).
        const QImage italianWords = fm->VsSkin1->grab(QRect(58, 232, 307, 9)).toImage();
        delete fm;
        // fm is reset to null before the language changes, so the next Tfm is built with the new
        // words.
        fm = nullptr;

        SetInterfaceLanguage(language);
        fm = new Tfm;
        QCOMPARE(fm->VsImage1->GraphicName(), about);
        QCOMPARE(fm->VsImage1->geometry(), aboutPlace);
        // The clip starts at the picture's own origin and has the width of its place, 9 pixels
        // high; for Spanish that is 49 wide.
        QCOMPARE(fm->VsImage1->ClipRect()->GetRect().ToQRect(), QRect(0, 0, aboutPlace.width(), 9));
        QCOMPARE(fm->VsImage2->GraphicName(), close);
        QCOMPARE(fm->VsImage2->geometry(), closePlace);
        QCOMPARE(fm->VsImage2->ClipRect()->GetRect().ToQRect(), QRect(0, 0, closePlace.width(), 9));
        QVERIFY(!italianOutline.isEmpty());
        // The XOR of two regions is empty only when the regions are equal, so the window outline
        // must not change with the language.
        QVERIFY((fm->mask() ^ italianOutline).isEmpty());
        const QImage words = fm->VsSkin1->grab(QRect(58, 232, 307, 9)).toImage();
        // The pixels must match the reference exactly in the Italian row and differ in every other
        // row.
        QCOMPARE(words == italianWords, language == QLatin1String("it"));
        // The caller owns the menu that ContextMenu returns, so unique_ptr frees it when the test
        // ends.
        const std::unique_ptr<QMenu> menu(fm->ContextMenu());
        QCOMPARE(menu->actions().first()->text(), copy);
    }

    void dataFolderNames_data() {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("folder");
        QTest::newRow("no separator at the end") << "/home/anna/.local/share"
                                                 << "/home/anna/.local/share/ovrel/";
        QTest::newRow("forward slash at the end") << "/data/"
                                                  << "/data/ovrel/";
        // A trailing backslash counts as a separator: nothing is added before "ovrel/", even
        // though the result mixes the two kinds of slash.
        QTest::newRow("backslash at the end") << "C:\\WINDOWS\\"
                                              << "C:\\WINDOWS\\ovrel/";
        // The root's own slash is reused, so the name has no double slash.
        QTest::newRow("root") << "/"
                              << "/ovrel/";
    }
    void dataFolderNames() {
        QFETCH(QString, system);
        QFETCH(QString, folder);
        const TDataFiles files = TDataFiles::Under(system);
        QCOMPARE(files.Folder, folder);
        QCOMPARE(files.Library, folder + "VRDAT.VLN");
        QCOMPARE(files.Deck, folder + "VCURR.IX");
        QCOMPARE(files.Font, folder + "DUT766I.TTF");
    }

    void createNamesFilesAndInstallsTheFont() {
        QVERIFY(QFile::copy(kSample + "DUT766I.TTF", m_folder + "DUT766I.TTF"));
        fm = new Tfm;
        QCOMPARE(DataFiles.Library, m_folder + "VRDAT.VLN");
        QCOMPARE(DataFiles.Deck, m_folder + "VCURR.IX");
        // The font is installed while the window is being built, before it is shown.
        QVERIFY(QFontDatabase::families().contains("Dutch766 BT"));
        QCOMPARE(QFontInfo(fm->Label1->Font().ToQFont()).family(), QStringLiteral("Dutch766 BT"));

        fm->close();
        // Closing the window uninstalls the font again, so the family no longer appears.
        QVERIFY(!QFontDatabase::families().contains("Dutch766 BT"));
    }

    void showDealsTheTopVerseIntoTheLabels() {
        QVERIFY(QFile::copy(kSample + "VRDAT.VLN", m_folder + "VRDAT.VLN"));
        // The deck is in Latin-1: \xf9 must show as "ù" in the label below, and the remaining line
        // keeps its original bytes.
        const QByteArray deck =
            "Giovanni 11:35*Ges\xf9 pianse.\r\nSalmi 46:1*Dio \xe8 per noi.\r\n";
        QFile file(m_folder + "VCURR.IX");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(deck);
        file.close();

        fm = new Tfm;
        // Nothing is dealt when the window is built; the top verse is dealt when it is shown.
        QVERIFY(fm->Label1->Caption().isEmpty());
        BoxWatcher watcher;
        fm->show();
        QVERIFY(QTest::qWaitForWindowExposed(fm));
        QCOMPARE(fm->Label2->Caption(), QStringLiteral("Giovanni 11:35"));
        QCOMPARE(fm->Label1->Caption(), QStringLiteral("Gesù pianse."));
        // Only the dealt line is removed; the line after it is written back byte for byte.
        QCOMPARE(readFile(m_folder + "VCURR.IX"), QByteArray("Salmi 46:1*Dio \xe8 per noi.\r\n"));
        QCOMPARE(watcher.texts, QStringList());
        QCOMPARE(fm->size(), QSize(425, 296));
        QVERIFY(fm->windowFlags() & Qt::FramelessWindowHint);
    }

    void missingLibraryIsReportedBeforeTheWindowShows() {
        fm = new Tfm;
        BoxWatcher watcher;
        fm->show();
        QVERIFY(QTest::qWaitForWindowExposed(fm));
        // The box text is the error message followed by a period.
        QCOMPARE(watcher.texts, QStringList{"Cannot open file " + m_folder + "VRDAT.VLN."});
        QCOMPARE(watcher.advice.size(), 1);
        QVERIFY2(watcher.advice[0].startsWith("Orvalia legge i versetti da questo file"),
                 qPrintable(watcher.advice[0]));
        QVERIFY2(watcher.advice[0].contains("raccolta predefinita"), qPrintable(watcher.advice[0]));
        // The box came before the window was mapped.
        QCOMPARE(watcher.windowVisible, QList<bool>{false});
        QVERIFY(fm->Label1->Caption().isEmpty());
        QVERIFY(fm->Label2->Caption().isEmpty());
    }

    void readOnlyDeckShowsTheVerseAfterTheMessage() {
        QVERIFY(QFile::copy(kSample + "VRDAT.VLN", m_folder + "VRDAT.VLN"));
        QFile file(m_folder + "VCURR.IX");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Rif 1:1*Testo\r\n");
        file.close();
        // The owner may only read, so the deck cannot be rewritten after the deal.
        QVERIFY(QFile::setPermissions(m_folder + "VCURR.IX", QFile::ReadOwner));

        fm = new Tfm;
        BoxWatcher watcher;
        fm->show();
        QVERIFY(QTest::qWaitForWindowExposed(fm));
        QCOMPARE(watcher.texts, QStringList{"Cannot create file " + m_folder + "VCURR.IX."});
        QCOMPARE(watcher.advice.size(), 1);
        for (const char* says : {"sola lettura", "eliminare per cominciare un nuovo giro"})
            QVERIFY2(watcher.advice[0].contains(QString::fromUtf8(says)), says);
        // The verse is still shown after the box; the deck is left as it was, so the same verse
        // comes up again at the next start.
        QCOMPARE(fm->Label1->Caption(), QStringLiteral("Testo"));
        QCOMPARE(readFile(m_folder + "VCURR.IX"), QByteArray("Rif 1:1*Testo\r\n"));
    }

    // A named pipe where the library or the font should be would block the
    // start for good: neither is waited on. The library's is refused at once
    // with the usual box, the font's passed over as any unusable font is,
    // and the window still comes up.
    void namedPipesAreNotWaitedOn() {
        // Both the library and the font are named pipes; opening either for reading would wait for
        // a writer.
        for (const char* name : {"VRDAT.VLN", "DUT766I.TTF"})
            QCOMPARE(::mkfifo(QFile::encodeName(m_folder + name).constData(), 0644), 0);
        BoxWatcher watcher;
        fm = new Tfm;
        fm->show();
        QVERIFY(QTest::qWaitForWindowExposed(fm));
        QCOMPARE(watcher.texts, QStringList{"Cannot open file " + m_folder + "VRDAT.VLN."});
        QCOMPARE(watcher.advice.size(), 1);
        QVERIFY2(watcher.advice[0].startsWith("Orvalia legge i versetti"),
                 qPrintable(watcher.advice[0]));
        QVERIFY(fm->Label1->Caption().isEmpty());
    }

    // A font file that is missing or unusable is not reported, whatever
    // stands in its place: nothing is shown or logged, nothing is waited
    // for, and the verse comes in the face that takes the font's place.
    void unusableFontIsPassedOverInSilence_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("not a font") << "text";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("device") << "device";
        QTest::newRow("link to nothing") << "dangling";
        QTest::newRow("unreadable") << "unreadable";
    }
    void unusableFontIsPassedOverInSilence() {
        QFETCH(QString, kind);
        // Skipped for root, who could still read the file.
        if (kind == u"unreadable" && ::geteuid() == 0)
            QSKIP("root reads a file whatever its permissions say");
        const QString font = m_folder + "DUT766I.TTF";
        const QByteArray path = QFile::encodeName(font);
        QVERIFY(QFile::copy(kSample + "VRDAT.VLN", m_folder + "VRDAT.VLN"));
        if (kind == u"text") {
            QFile file(font);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Dutch766 BT, or so it says\n");
        } else if (kind == u"empty") {
            QFile file(font);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == u"fifo") {
            QCOMPARE(::mkfifo(path.constData(), 0644), 0);
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkdir(font));
        } else if (kind == u"device") {
            // A link to a character device, which reads as an endless stream of zero bytes.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), font));
        } else if (kind == u"dangling") {
            QVERIFY(QFile::link(m_folder + "elsewhere.ttf", font));
        } else if (kind == u"unreadable") {
            QVERIFY(QFile::copy(kSample + "DUT766I.TTF", font));
            // Write permission only, so a user who is not root cannot open the font for reading.
            QVERIFY(QFile::setPermissions(font, QFile::WriteOwner));
        }
        // Any warning that names the font file or mentions a font fails the test, so a logged
        // complaint counts as a report.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("DUT766I|[Ff]ont")));

        BoxWatcher watcher;
        fm = new Tfm;
        fm->show();
        QVERIFY(QTest::qWaitForWindowExposed(fm));
        QCOMPARE(watcher.texts, QStringList());
        QVERIFY(!fm->Label1->Caption().isEmpty());
        QVERIFY(!QFontDatabase::families().contains("Dutch766 BT"));
        // Closing, where the font would otherwise be uninstalled, must not raise a box either.
        fm->close();
        QCOMPARE(watcher.texts, QStringList());
    }

    // The XDG rules: a relative $XDG_DATA_HOME is ignored, not taken from
    // whatever folder the program was started in.
    void relativeDataHomeIsIgnored_data() {
        QTest::addColumn<QByteArray>("dataHome");
        QTest::addColumn<QString>("folder");
        // An absolute value is kept as given except for its trailing slash: "/srv/dati/" gives
        // "/srv/dati".
        QTest::newRow("absolute") << QByteArray("/srv/dati/") << "/srv/dati";
        // Relative, dot-relative and empty values all fall back to $HOME/.local/share, read here
        // while HOME is still the user's.
        QTest::newRow("relative") << QByteArray("rel") << QDir::homePath() + "/.local/share";
        QTest::newRow("dot-relative") << QByteArray("./rel") << QDir::homePath() + "/.local/share";
        QTest::newRow("empty") << QByteArray("") << QDir::homePath() + "/.local/share";
    }
    void relativeDataHomeIsIgnored() {
        QFETCH(QByteArray, dataHome);
        QFETCH(QString, folder);
        // Overwrites the value set by init; the next init sets it again.
        qputenv("XDG_DATA_HOME", dataHome);
        QCOMPARE(WindowsDirectory(), folder);
    }

    // Without a home folder there is no data folder: the root of the file
    // system is nobody's. Each row sets HOME and XDG_DATA_HOME (unset when
    // null) and gives the data folder, or none.
    void dataFolderNeedsAHome_data() {
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QByteArray>("dataHome");
        // An empty expectation means Under(WindowsDirectory()) must throw EHomeFolderUnknown.
        QTest::addColumn<QString>("folder"); // empty: EHomeFolderUnknown
        QTest::newRow("home") << QByteArray("/home/anna") << QByteArray()
                              << "/home/anna/.local/share/ovrel/";
        QTest::newRow("data home alone")
            << QByteArray() << QByteArray("/srv/dati") << "/srv/dati/ovrel/";
        QTest::newRow("neither") << QByteArray() << QByteArray() << "";
        // An empty HOME is treated the same as an unset one.
        QTest::newRow("both empty") << QByteArray("") << QByteArray("") << "";
        // A relative HOME is refused outright; it is not resolved against the working folder.
        QTest::newRow("relative home") << QByteArray("anna") << QByteArray() << "";
        QTest::newRow("both relative") << QByteArray("anna") << QByteArray("rel") << "";
    }
    void dataFolderNeedsAHome() {
        QFETCH(QByteArray, home);
        QFETCH(QByteArray, dataHome);
        QFETCH(QString, folder);
        for (const auto& [name, value] : {std::pair{"HOME", home}, {"XDG_DATA_HOME", dataHome}}) {
            // A null QByteArray unsets the variable while an empty one sets it to "", which is
            // what separates the "neither" row from "both empty".
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
        try {
            // Reaching the check below means no exception was thrown, so a folder must have been
            // expected.
            QCOMPARE(TDataFiles::Under(WindowsDirectory()).Folder, folder);
            QVERIFY(!folder.isEmpty());
        } catch (const EHomeFolderUnknown& error) {
            QCOMPARE(error.Message(),
                     QStringLiteral("Cannot find the data folder: the home folder is unknown"));
            // The exception is right only for rows that expect no folder.
            QVERIFY(folder.isEmpty());
        }
    }

    // The main window made without a home folder says so once, shows with
    // empty labels, touches no file and offers no Bible to choose.
    void unknownHomeIsReportedOnce() {
        qunsetenv("HOME");
        qunsetenv("XDG_DATA_HOME");
        // Recorded beforehand so the test checks only that /ovrel was not created, whatever the
        // machine already had.
        const bool rootFolderBefore = QFileInfo::exists("/ovrel");
        BoxWatcher watcher;
        fm = new Tfm;
        fm->show();
        QVERIFY(QTest::qWaitForWindowExposed(fm));
        QCOMPARE(watcher.texts,
                 QStringList{"Cannot find the data folder: the home folder is unknown."});
        QCOMPARE(watcher.windowVisible, QList<bool>{false});
        QVERIFY(fm->Label1->Caption().isEmpty());
        QVERIFY(fm->Label2->Caption().isEmpty());
        QCOMPARE(QFileInfo::exists("/ovrel"), rootFolderBefore);

        const std::unique_ptr<QMenu> menu(fm->ContextMenu());
        auto* bibles = menu->findChild<QMenu*>(QStringLiteral("BibleMenu"));
        QVERIFY(bibles);
        // The menu is never popped up, so aboutToShow is emitted by hand; after it the menu must
        // have items.
        emit bibles->aboutToShow();
        QVERIFY(!bibles->actions().isEmpty());
        // Every item except separators must be disabled, since with no data folder there is no
        // Bible to choose.
        for (const QAction* action : bibles->actions())
            QVERIFY2(action->isSeparator() || !action->isEnabled(), qPrintable(action->text()));
    }

    void closePictureEndsTheMessageLoop() {
        fm = new Tfm;
        QEventLoop loop;
        // The click is queued so that it runs only once the loop below is running; the picture is
        // passed as its own sender.
        QTimer::singleShot(0, fm, [] { fm->VsImage2->OnClick(fm->VsImage2); });
        // Fallback after five seconds that exits with 1, so a result of 0 shows the click ended
        // the loop.
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
        QCOMPARE(loop.exec(), 0);
    }
};
// Registers the class with the test runner, which runs its private slots as test functions.
ORVALIA_REGISTER_TEST(TestFm)

#include "tst_fm.moc"
