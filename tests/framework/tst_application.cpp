/*
 * Checks the program's title rule and how escaped exceptions reach the user: Guarded runs a
 * function and turns what it throws into a message box, a call to OnException, or nothing for
 * EAbort. BoxWatcher answers those boxes from the event loop the box runs, so the tests do not
 * block. The worker-thread cases check that ShowException and RunInMainThread hand their work to
 * the main thread, while QTRY_VERIFY_WITH_TIMEOUT keeps that thread's event loop turning.
 */
#include "common/testregistry.h"
#include "framework/application.h"
#include "framework/exceptions.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <thread>

namespace {

// Answers the next message box with OK and records what it said.
struct BoxWatcher {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int seen = 0;

    // The zero timer fires only once an event loop runs: here, the modal loop of the box or the
    // loop QTRY_VERIFY_WITH_TIMEOUT spins. So arm must be called before the call that shows the
    // box.
    void arm() {
        QTimer::singleShot(0, [this] { poll(); });
    }
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, [this] { poll(); });
            return;
        }
        ++seen;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function, so that a handler or title set by one test does not carry
    // into the next.
    void cleanup() {
        Application::OnException = nullptr;
        Application::SetTitle({});
    }

    void titleFromExecutableName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/orvalia" << "orvalia";
        // The rows show the rule: take the file name, cut it at the first full stop, keep the
        // first letter and lower the rest, so OVREL.EXE gives Ovrel and .hidden gives nothing.
        QTest::newRow("capitals lowered after the first") << "/opt/OVREL.EXE" << "Ovrel";
        QTest::newRow("cut at the first full stop") << "/x/My.Prog.bin" << "My";
        QTest::newRow("one letter") << "/x/Q" << "Q";
        QTest::newRow("dot first") << "/x/.hidden" << "";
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
        // OnException is null here, so the escaped EWriteError is shown in a box, which the
        // watcher answers.
        Application::Guarded(nullptr, [] { throw EWriteError(); });
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(watcher.title, QStringLiteral("Orvalia"));

        Application::SetTitle({});
        QCOMPARE(Application::Title(), byRule);
    }

    void fullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // A full stop is added only when the last character sorts after '.' (0x2E): '!' 0x21 and
        // ')' 0x29 leave the text as it is, '/' 0x2F and '3' 0x33 get one, and an empty message
        // stays empty.
        QTest::newRow("letter") << "Cannot open file /d/VRDAT.VLN" << "Cannot open file /d/VRDAT.VLN.";
        QTest::newRow("full stop") << "Done." << "Done.";
        QTest::newRow("exclamation sorts before") << "Stop!" << "Stop!";
        QTest::newRow("closing bracket sorts before") << "Bad (x)" << "Bad (x)";
        QTest::newRow("slash sorts after") << "in /tmp/" << "in /tmp/.";
        QTest::newRow("digit sorts after") << "List index out of bounds (3" << "List index out of bounds (3.";
        QTest::newRow("empty") << "" << "";
    }
    void fullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(Application::MessageText(message), shown);
    }

    void escapedErrorShowsStopBox() {
        BoxWatcher watcher;
        watcher.arm();
        Application::Guarded(nullptr, [] { throw EFOpenError(QStringLiteral("/d/VRDAT.VLN")); });
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(watcher.title, Application::Title());
        QCOMPARE(watcher.text, QStringLiteral("Cannot open file /d/VRDAT.VLN."));
        QCOMPARE(watcher.icon, QMessageBox::Critical);
    }

    void abortIsSilentAndEventTakesTheRest() {
        QStringList seen;
        Application::OnException = [&](QObject*, const std::exception& e) { seen << e.what(); };
        // EAbort reaches neither the handler nor a box; the handler gets the plain what() text,
        // without the full stop the box adds.
        Application::Guarded(nullptr, [] { throw EAbort(); });
        Application::Guarded(nullptr, [] { throw EWriteError(); });
        QCOMPARE(seen, QStringList{"Stream write error"});
    }

    void workerShowsBoxOnMainThread() {
        BoxWatcher watcher;
        watcher.arm();
        bool done = false;
        std::thread worker([&] {
            // Called off the main thread; done is set only once ShowException returns, after the
            // watcher has answered the box.
            Application::ShowException(EWriteError());
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        worker.join();
        QCOMPARE(watcher.text, QStringLiteral("Stream write error."));
    }

    void handOverRunsOnMainThreadAndCarriesErrorsBack() {
        QThread* mainThread = QThread::currentThread();
        QThread* ranOn = nullptr;
        QString caught;
        bool done = false;
        std::thread worker([&] {
            // ranOn records which thread runs the function; the worker then sees the EReadError
            // rethrown to it as an Exception.
            Application::RunInMainThread([&] { ranOn = QThread::currentThread(); });
            try {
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
        Application::RunInMainThread([&] { direct = true; });
        QVERIFY(direct);
    }
};
ORVALIA_REGISTER_TEST(TestApplication)

#include "tst_application.moc"
