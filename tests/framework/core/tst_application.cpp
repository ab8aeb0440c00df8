/*
 * Tests of the Application helpers: the title taken from the executable's path or set by the
 * program, the closing full stop added to messages, and how Guarded reports an error that escapes
 * it. Such an error is shown in a modal stop box, worded in the installed catalogue's language
 * with any advice under it, unless OnException is set, which then takes it instead; EAbort is not
 * reported. BoxWatcher answers each box from a timer so that the modal call can return, and
 * cleanup resets the shared handler and title between slots. Worker-thread slots check that boxes
 * and RunInMainThread calls run on the main thread and that errors come back to the worker.
 */
#include "common/testregistry.h"
#include "framework/core/application.h"
#include "framework/core/exceptions.h"
#include "framework/core/systemerror.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <cerrno>
#include <thread>

namespace {

// Answers the next message box with OK and records what it said.
struct BoxWatcher {
    // What the last answered box showed; seen stays 0 if no box was ever found.
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int seen = 0;

    // Must be called before the call that shows the box, since that call blocks; the zero-delay
    // timer fires only once an event loop spins, which here is the box's own modal loop.
    void arm() {
        QTimer::singleShot(0, [this] { poll(); });
    }
    // Retries every 10 ms until a modal message box is active, then answers that one box and
    // stops, so one arm answers one box.
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, [this] { poll(); });
            return;
        }
        ++seen;
        title = box->windowTitle();
        text = box->text();
        informativeText = box->informativeText();
        icon = box->icon();
        // Clicking OK ends the box's modal loop, which lets the Guarded or ShowException call that
        // opened it return.
        box->button(QMessageBox::Ok)->click();
    }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    // Runs after every slot: a handler left set would capture locals of a finished slot
    // (abortIsSilentAndEventTakesTheRest captures its list by reference), and an empty title
    // brings back the default from the path.
    void cleanup() {
        Application::OnException = nullptr;
        Application::SetTitle({});
    }

    void titleFromExecutableName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/orvalia"
                               << "orvalia";
        // The base name is cut at its first full stop, "OVREL", then every letter after the first
        // is lowered; "orvalia" shows that the first letter is not raised.
        QTest::newRow("capitals lowered after the first") << "/opt/OVREL.EXE"
                                                          << "Ovrel";
        QTest::newRow("cut at the first full stop") << "/x/My.Prog.bin"
                                                    << "My";
        QTest::newRow("one letter") << "/x/Q"
                                    << "Q";
        // The cut at a leading full stop leaves nothing.
        QTest::newRow("dot first") << "/x/.hidden"
                                   << "";
    }
    void titleFromExecutableName() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(Application::TitleFromPath(path), title);
    }

    // A title the program sets replaces the default wherever the title
    // shows, the message boxes included; an empty one brings the default
    // back.
    void titleSetByTheProgram() {
        const QString byRule = Application::TitleFromPath(QCoreApplication::applicationFilePath());
        QCOMPARE(Application::Title(), byRule);

        Application::SetTitle(QStringLiteral("Orvalia"));
        QCOMPARE(Application::Title(), QStringLiteral("Orvalia"));
        BoxWatcher watcher;
        watcher.arm();
        Application::Guarded(nullptr, [] { throw EWriteError(); });
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(watcher.title, QStringLiteral("Orvalia"));

        Application::SetTitle({});
        QCOMPARE(Application::Title(), byRule);
    }

    // A full stop is added only when the last character sorts after '.': '!' and ')' sort before
    // it and stay, while '/', '3' and 'N' sort after it and get one; '.' itself gets none.
    void fullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Cannot open file /d/VRDAT.VLN"
                                << "Cannot open file /d/VRDAT.VLN.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("exclamation sorts before") << "Stop!"
                                                  << "Stop!";
        QTest::newRow("closing bracket sorts before") << "Bad (x)"
                                                      << "Bad (x)";
        QTest::newRow("slash sorts after") << "in /tmp/"
                                           << "in /tmp/.";
        QTest::newRow("digit sorts after") << "List index out of bounds (3"
                                           << "List index out of bounds (3.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(Application::MessageText(message), shown);
    }

    // With OnException unset, Guarded shows a critical box titled with the application's title and
    // the message with its full stop.
    void escapedErrorShowsStopBox() {
        BoxWatcher watcher;
        watcher.arm();
        Application::Guarded(nullptr, [] { throw EFOpenError(QStringLiteral("/d/VRDAT.VLN")); });
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(watcher.title, Application::Title());
        QCOMPARE(watcher.text, QStringLiteral("Cannot open file /d/VRDAT.VLN."));
        QCOMPARE(watcher.icon, QMessageBox::Critical);
    }

    // The box shows the error in the language of the installed error
    // catalogue (none: English, as the errors are written), values and
    // reasons put into their places; the error itself still reads in
    // English.
    void errorsInTheInterfacesLanguage_data() {
        // An empty language installs no catalogue, so the box shows the English text.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("shown");
        QTest::newRow("as written") << ""
                                    << "open"
                                    << "Cannot open file /d/VRDAT.VLN"
                                    << "Cannot open file /d/VRDAT.VLN.";
        QTest::newRow("Italian") << "it"
                                 << "open"
                                 << "Cannot open file /d/VRDAT.VLN"
                                 << "Impossibile aprire il file /d/VRDAT.VLN.";
        QTest::newRow("Spanish") << "es"
                                 << "open"
                                 << "Cannot open file /d/VRDAT.VLN"
                                 << "No se puede abrir el archivo /d/VRDAT.VLN.";
        QTest::newRow("the system's reason, translated too")
            << "it"
            << "full disk"
            << "Stream write error: /d/VCURR.IX: no space left on device"
            << "Errore di scrittura: /d/VCURR.IX: spazio esaurito sul dispositivo.";
        // The value 16 goes into the catalogue's own sentence in place of %1.
        QTest::newRow("a reason of the catalogue")
            << "es"
            << "settings too large"
            << "Cannot create file /d/a.ini: the settings would be larger than 16 MB, which "
               "cannot be read back"
            << "No se puede crear el archivo /d/a.ini: la configuración superaría los 16 MB y "
               "no se podría volver a leer.";
        QTest::newRow("a reason the catalogue lacks stays English")
            << "es"
            << "cross-device"
            << "Stream write error: /d/x: invalid cross-device link"
            << "Error de escritura: /d/x: invalid cross-device link.";
        // Markers inside a value are left as they are, not filled again with later values.
        QTest::newRow("markers in a value stay")
            << "it"
            << "odd name"
            << "Stream write error: /d/%1%2.IX: no space left on device"
            << "Errore di scrittura: /d/%1%2.IX: spazio esaurito sul dispositivo.";
        QTest::newRow("plain text stays") << "es"
                                          << "plain"
                                          << "Something plain"
                                          << "Something plain.";
    }
    void errorsInTheInterfacesLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, error);
        QFETCH(QString, english);
        QFETCH(QString, shown);
        QTranslator catalogue;
        // The catalogue is loaded from the program's resources under the errors_ prefix followed
        // by the language code.
        if (!language.isEmpty()) {
            QVERIFY(catalogue.load(QStringLiteral(":/i18n/errors_") + language));
            QVERIFY(QCoreApplication::installTranslator(&catalogue));
        }
        const auto raise = [&error] {
            if (error == "open")
                throw EFOpenError(QStringLiteral("/d/VRDAT.VLN"));
            if (error == "full disk")
                throw EWriteError(QStringLiteral("/d/VCURR.IX"), SystemErrorText(ENOSPC));
            if (error == "settings too large")
                throw EFCreateError(
                    QStringLiteral("/d/a.ini"),
                    TErrorText(QT_TRANSLATE_NOOP("Errors", "the settings would be larger than %1 "
                                                           "MB, which cannot be read back"),
                               {QStringLiteral("16")}));
            if (error == "cross-device")
                throw EWriteError(QStringLiteral("/d/x"), SystemErrorText(EXDEV));
            if (error == "odd name")
                throw EWriteError(QStringLiteral("/d/%1%2.IX"), SystemErrorText(ENOSPC));
            throw EInvalidOperation(QStringLiteral("Something plain"));
        };
        // Every branch of raise throws, so these checks always run: even with a catalogue
        // installed, Message and what() stay in English.
        try {
            raise();
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), english);
            QCOMPARE(QString::fromUtf8(e.what()), english);
        }
        BoxWatcher watcher;
        watcher.arm();
        Application::Guarded(nullptr, raise);
        // Removed before the comparisons, because a failing QCOMPARE returns from the slot and
        // would leave a translator that is local to this slot installed.
        QCoreApplication::removeTranslator(&catalogue);
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(watcher.text, shown);
        // With no advice set, the text under the error stays empty.
        QCOMPARE(watcher.informativeText, QString());
    }

    // What to do about an error goes under it, as the one who raised or
    // passed it on wrote it.
    void adviceUnderTheError() {
        BoxWatcher watcher;
        watcher.arm();
        Application::Guarded(nullptr, [] {
            EFOpenError error(QStringLiteral("/d/VRDAT.VLN"));
            // The advice goes into the box's informative text, and the main text stays the error
            // alone.
            error.SetAdvice(QStringLiteral("Mettere lì una raccolta di versetti."));
            throw error;
        });
        QCOMPARE(watcher.text, QStringLiteral("Cannot open file /d/VRDAT.VLN."));
        QCOMPARE(watcher.informativeText, QStringLiteral("Mettere lì una raccolta di versetti."));
    }

    void abortIsSilentAndEventTakesTheRest() {
        QStringList seen;
        // With a handler set, Guarded shows no box; the handler gets the raw message, with no full
        // stop added.
        Application::OnException = [&](QObject*, const std::exception& e) { seen << e.what(); };
        // EAbort reaches neither the handler nor a box, so only the write error is recorded.
        Application::Guarded(nullptr, [] { throw EAbort(); });
        Application::Guarded(nullptr, [] { throw EWriteError(); });
        QCOMPARE(seen, QStringList{"Stream write error"});
    }

    void workerShowsBoxOnMainThread() {
        BoxWatcher watcher;
        watcher.arm();
        bool done = false;
        // ShowException returns only after the box is answered; QTRY_VERIFY spins the main event
        // loop meanwhile, so the watcher's timer and the box both run on the main thread.
        std::thread worker([&] {
            Application::ShowException(EWriteError());
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        worker.join();
        // A box shown from the worker gets the same full stop as one shown on the main thread.
        QCOMPARE(watcher.text, QStringLiteral("Stream write error."));
    }

    void handOverRunsOnMainThreadAndCarriesErrorsBack() {
        QThread* mainThread = QThread::currentThread();
        QThread* ranOn = nullptr;
        QString caught;
        bool done = false;
        std::thread worker([&] {
            Application::RunInMainThread([&] { ranOn = QThread::currentThread(); });
            try {
                // The EReadError thrown on the main thread is thrown again in the worker, where it
                // can be caught as Exception.
                Application::RunInMainThread([] { throw EReadError(); });
            } catch (const Exception& e) {
                caught = e.Message();
            }
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        worker.join();
        QCOMPARE(ranOn, mainThread);
        QCOMPARE(caught, QStringLiteral("Stream read error"));

        bool direct = false;
        // Called on the main thread, the function runs before RunInMainThread returns, with no
        // event processing needed.
        Application::RunInMainThread([&] { direct = true; });
        QVERIFY(direct);
    }
};
ORVALIA_REGISTER_TEST(TestApplication)

#include "tst_application.moc"
