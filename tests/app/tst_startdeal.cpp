#include "app/datafiles.h"
#include "app/random.h"
#include "app/startdeal.h"
#include "common/testregistry.h"
#include "decktestsupport.h"
#include "framework/core/exceptions.h"
#include "framework/io/systempaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <optional>

namespace {

const QByteArray kLibrary = "Genesi 1:1*Nel principio Iddio creò i cieli e la terra.\n"
                            "Salmi 23:1*L'Eterno è il mio pastore, nulla mi mancherà.\n"
                            "Giovanni 3:16*Poiché Iddio ha tanto amato il mondo.\n";

// What a deal did: the verse it handed over, the error it raised, and the
// files it left.
struct Outcome {
    QStringList verse;
    int calls = 0;
    QString error;
    QByteArray deck;
    QByteArray library;

    bool operator==(const Outcome&) const = default;
};

char* toString(const Outcome& o) {
    return qstrdup(QStringLiteral("verse [%1] in %2 calls, error \"%3\", deck \"%4\"")
                       .arg(o.verse.join(u'|'))
                       .arg(o.calls)
                       .arg(o.error, QString::fromUtf8(o.deck))
                       .toUtf8()
                       .constData());
}

// A data folder as the program names it, under its own $XDG_DATA_HOME.
struct DataFolder {
    QTemporaryDir home;
    TDataFiles files;

    DataFolder(const QByteArray& library, const QByteArray& deck) {
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        files = TDataFiles::Under(WindowsDirectory());
        QDir().mkpath(files.Folder);
        writeFile(files.Library, library);
        if (deck == "<folder>")
            QDir().mkpath(files.Deck);
        else
            writeFile(files.Deck, deck);
    }

    Outcome outcome(QStringList verse, int calls, QString error) const {
        // Each row's two folders differ only in their place.
        error.replace(home.path(), QStringLiteral("<home>"));
        return {std::move(verse), calls, std::move(error),
                QFileInfo(files.Deck).isDir() ? QByteArray("<folder>") : readFile(files.Deck),
                readFile(files.Library)};
    }
};

} // namespace

// The start's verse, dealt on a thread of its own while the application
// starts: the same deal as the main window's own, handed over on the main
// thread, its deck written only once the program may go on.
class TestStartDeal : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_dataHome = qgetenv("XDG_DATA_HOME");
        // The same shuffle for both deals of a row.
        SetUtcClock([] { return QTime(12, 34, 56, 789); });
    }
    void cleanup() {
        SetUtcClock(nullptr);
        qputenv("XDG_DATA_HOME", m_dataHome);
    }

    void dealsAsTheWindowDoes_data() {
        QTest::addColumn<QByteArray>("library");
        QTest::addColumn<QByteArray>("deck");
        QTest::newRow("the deck's top line")
            << kLibrary << QByteArray(kLibrary).mid(kLibrary.indexOf('\n') + 1);
        QTest::newRow("a new round") << kLibrary << kMissing;
        QTest::newRow("a deck that cannot be written") << kLibrary << QByteArray("<folder>");
        QTest::newRow("no library") << kMissing << kMissing;
        QTest::newRow("a library without verses") << QByteArray("no verse here\n") << kMissing;
    }
    void dealsAsTheWindowDoes() {
        QFETCH(QByteArray, library);
        QFETCH(QByteArray, deck);

        std::optional<Outcome> expected;
        {
            const DataFolder folder(library, deck);
            Deal direct;
            direct.library = folder.files.Library;
            direct.deck = folder.files.Deck;
            direct.run();
            expected = folder.outcome(direct.delivered, direct.calls, direct.error);
        }

        const DataFolder folder(library, deck);
        QStringList verse;
        int calls = 0;
        QString error;
        {
            TStartDeal startDeal;
            QCOMPARE(TStartDeal::Current(), &startDeal);
            startDeal.Proceed();
            try {
                const bool dealt = startDeal.Finish(
                    folder.files, [&](const QString& reference, const QString& text) {
                        QCOMPARE(QThread::currentThread(), QCoreApplication::instance()->thread());
                        ++calls;
                        verse = {reference, text};
                    });
                QVERIFY(dealt);
            } catch (const Exception& e) {
                error = e.Message();
            }
            // Written and flushed by the time the verse is handed over.
            QCOMPARE(folder.outcome(verse, calls, error), *expected);
        }
        QCOMPARE(TStartDeal::Current(), nullptr);
        QCOMPARE(folder.outcome(verse, calls, error), *expected);
    }

    // A program that never gets its display deals nothing it never shows:
    // the deck stays as it was, also a new round's (the old deck, all
    // dealt, is gone, and the next start makes the round).
    void writesNothingUnlessItMayGoOn_data() {
        QTest::addColumn<QByteArray>("deck");
        QTest::addColumn<QByteArray>("left");
        const QByteArray rest = kLibrary.mid(kLibrary.indexOf('\n') + 1);
        QTest::newRow("a deal") << rest << rest;
        QTest::newRow("a new round") << kMissing << kMissing;
    }
    void writesNothingUnlessItMayGoOn() {
        QFETCH(QByteArray, deck);
        QFETCH(QByteArray, left);
        const DataFolder folder(kLibrary, deck);
        {
            const TStartDeal startDeal;
            // Time enough for a deal that did not wait to write its deck.
            QTest::qWait(200);
            QCOMPARE(readFile(folder.files.Deck), left);
        }
        QCOMPARE(readFile(folder.files.Deck), left);
        QCOMPARE(readFile(folder.files.Library), kLibrary);
    }

    // Files other than those dealt from are the window's to deal from; a
    // second show deals anew; without a data folder there is nothing.
    void handsOverOnlyItsOwnDealOnce() {
        const DataFolder folder(kLibrary, kMissing);
        TStartDeal startDeal;
        int calls = 0;
        const TVerseEvent count = [&calls](const QString&, const QString&) { ++calls; };
        TDataFiles other = folder.files;
        other.Deck += QStringLiteral(".other");
        QVERIFY(!startDeal.Finish(other, count));
        QCOMPARE(calls, 0);
        QVERIFY(startDeal.Finish(folder.files, count));
        QCOMPARE(calls, 1);
        QVERIFY(!startDeal.Finish(folder.files, count));
        QCOMPARE(calls, 1);
    }
    void noDataFolder() {
        const QByteArray home = qgetenv("HOME");
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("HOME");
        TStartDeal startDeal;
        int calls = 0;
        QVERIFY(!startDeal.Finish(TDataFiles::Under(QStringLiteral("/nowhere")),
                                  [&calls](const QString&, const QString&) { ++calls; }));
        QCOMPARE(calls, 0);
        // Only once the deal has ended: it reads the environment.
        qputenv("HOME", home);
    }

private:
    QByteArray m_dataHome;
};

ORVALIA_REGISTER_TEST(TestStartDeal)
#include "tst_startdeal.moc"
