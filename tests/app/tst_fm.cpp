#include "app/datafiles.h"
#include "app/fm.h"
#include "app/language.h"
#include "app/random.h"
#include "common/testregistry.h"
#include "framework/ansi.h"
#include "framework/system.h"
#include "skin/vsimage.h"
#include "skin/vslabel.h"
#include "skin/vsskin.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFontDatabase>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <sys/stat.h>

namespace {

const QString kSample = QStringLiteral(ORVALIA_SOURCE_DIR "/data/sample/");

QByteArray readFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Answers message boxes with OK, noting their text and whether the main
// window was already on screen.
struct BoxWatcher {
    QStringList texts;
    QStringList advice;
    QList<bool> windowVisible;
    QTimer timer;
    BoxWatcher() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts << box->text();
            advice << box->informativeText();
            windowVisible << (fm && fm->testAttribute(Qt::WA_Mapped));
            box->button(QMessageBox::Ok)->click();
        });
        timer.start(10);
    }
};

} // namespace

class TestFm : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    QString m_folder;

private slots:
    void init() {
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
        m_folder = m_home.path() + "/ovrel/";
        QDir(m_folder).removeRecursively();
        QVERIFY(QDir().mkpath(m_folder));
    }
    void cleanup() {
        delete fm;
        fm = nullptr;
        SetInterfaceLanguage(QString());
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
        fm = new Tfm;
        const QRegion italianOutline = fm->mask();
        const QImage italianWords = fm->VsSkin1->grab(QRect(58, 232, 307, 9)).toImage();
        delete fm;
        fm = nullptr;

        SetInterfaceLanguage(language);
        fm = new Tfm;
        QCOMPARE(fm->VsImage1->GraphicName(), about);
        QCOMPARE(fm->VsImage1->geometry(), aboutPlace);
        QCOMPARE(fm->VsImage1->ClipRect()->GetRect().ToQRect(), QRect(0, 0, aboutPlace.width(), 9));
        QCOMPARE(fm->VsImage2->GraphicName(), close);
        QCOMPARE(fm->VsImage2->geometry(), closePlace);
        QCOMPARE(fm->VsImage2->ClipRect()->GetRect().ToQRect(), QRect(0, 0, closePlace.width(), 9));
        QVERIFY(!italianOutline.isEmpty());
        QVERIFY((fm->mask() ^ italianOutline).isEmpty());
        const QImage words = fm->VsSkin1->grab(QRect(58, 232, 307, 9)).toImage();
        QCOMPARE(words == italianWords, language == QLatin1String("it"));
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
        QTest::newRow("backslash at the end") << "C:\\WINDOWS\\"
                                              << "C:\\WINDOWS\\ovrel/";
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
        QVERIFY(QFontDatabase::families().contains("Dutch766 BT"));
        QCOMPARE(QFontInfo(fm->Label1->Font().ToQFont()).family(), QStringLiteral("Dutch766 BT"));

        fm->close();
        QVERIFY(!QFontDatabase::families().contains("Dutch766 BT"));
    }

    void showDealsTheTopVerseIntoTheLabels() {
        QVERIFY(QFile::copy(kSample + "VRDAT.VLN", m_folder + "VRDAT.VLN"));
        const QByteArray deck =
            "Giovanni 11:35*Ges\xf9 pianse.\r\nSalmi 46:1*Dio \xe8 per noi.\r\n";
        QFile file(m_folder + "VCURR.IX");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(deck);
        file.close();

        fm = new Tfm;
        QVERIFY(fm->Label1->Caption().isEmpty());
        BoxWatcher watcher;
        fm->show();
        QVERIFY(QTest::qWaitForWindowExposed(fm));
        QCOMPARE(fm->Label2->Caption(), QStringLiteral("Giovanni 11:35"));
        QCOMPARE(fm->Label1->Caption(), QStringLiteral("Gesù pianse."));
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
        QCOMPARE(watcher.texts, QStringList{"Cannot open file " + m_folder + "VRDAT.VLN."});
        QCOMPARE(watcher.advice.size(), 1);
        QVERIFY2(watcher.advice[0].startsWith("Orvalia legge i versetti da questo file"),
                 qPrintable(watcher.advice[0]));
        QVERIFY2(watcher.advice[0].contains("raccolta predefinita"), qPrintable(watcher.advice[0]));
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
        QVERIFY(QFile::setPermissions(m_folder + "VCURR.IX", QFile::ReadOwner));

        fm = new Tfm;
        BoxWatcher watcher;
        fm->show();
        QVERIFY(QTest::qWaitForWindowExposed(fm));
        QCOMPARE(watcher.texts, QStringList{"Cannot create file " + m_folder + "VCURR.IX."});
        QCOMPARE(watcher.advice.size(), 1);
        for (const char* says : {"sola lettura", "eliminare per cominciare un nuovo giro"})
            QVERIFY2(watcher.advice[0].contains(QString::fromUtf8(says)), says);
        QCOMPARE(fm->Label1->Caption(), QStringLiteral("Testo"));
        QCOMPARE(readFile(m_folder + "VCURR.IX"), QByteArray("Rif 1:1*Testo\r\n"));
    }

    // A named pipe where the library or the font should be would block the
    // start for good: each is refused at once with the usual box, and the
    // window still comes up.
    void namedPipesAreReportedNotWaitedOn() {
        for (const char* name : {"VRDAT.VLN", "DUT766I.TTF"})
            QCOMPARE(::mkfifo(QFile::encodeName(m_folder + name).constData(), 0644), 0);
        BoxWatcher watcher;
        fm = new Tfm;
        fm->show();
        QVERIFY(QTest::qWaitForWindowExposed(fm));
        QCOMPARE(watcher.texts, (QStringList{"Cannot open file " + m_folder + "DUT766I.TTF.",
                                             "Cannot open file " + m_folder + "VRDAT.VLN."}));
        QCOMPARE(watcher.advice.size(), 2);
        QVERIFY2(watcher.advice[0].startsWith("Il carattere dei versetti"),
                 qPrintable(watcher.advice[0]));
        QVERIFY2(watcher.advice[1].startsWith("Orvalia legge i versetti"),
                 qPrintable(watcher.advice[1]));
        QVERIFY(fm->Label1->Caption().isEmpty());
    }

    // The XDG rules: a relative $XDG_DATA_HOME is ignored, not taken from
    // whatever folder the program was started in.
    void relativeDataHomeIsIgnored_data() {
        QTest::addColumn<QByteArray>("dataHome");
        QTest::addColumn<QString>("folder");
        QTest::newRow("absolute") << QByteArray("/srv/dati/") << "/srv/dati";
        QTest::newRow("relative") << QByteArray("rel") << QDir::homePath() + "/.local/share";
        QTest::newRow("dot-relative") << QByteArray("./rel") << QDir::homePath() + "/.local/share";
        QTest::newRow("empty") << QByteArray("") << QDir::homePath() + "/.local/share";
    }
    void relativeDataHomeIsIgnored() {
        QFETCH(QByteArray, dataHome);
        QFETCH(QString, folder);
        qputenv("XDG_DATA_HOME", dataHome);
        QCOMPARE(WindowsDirectory(), folder);
    }

    void closePictureEndsTheMessageLoop() {
        fm = new Tfm;
        QEventLoop loop;
        QTimer::singleShot(0, fm, [] { fm->VsImage2->OnClick(fm->VsImage2); });
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
        QCOMPARE(loop.exec(), 0);
    }
};
ORVALIA_REGISTER_TEST(TestFm)

#include "tst_fm.moc"
