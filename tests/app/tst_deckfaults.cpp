// The deck under faults: a disk with no room, a process killed at an exact
// call, a deck that is some other file, libraries too large to deal from,
// and other users' processes reaching for its lock. Each deal runs in a
// process of its own (the dealverse tool), as the program's does at start.
#include "app/textlines.h"
#include "app/versedeck.h"
#include "common/testregistry.h"
#include "decktestsupport.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kLibrary = "A*1\r\nB*2\r\nC*3\r\nD*4\r\nE*5\r\nF*6\r\n";

QList<QByteArray> linesOf(const QByteArray& text) {
    QList<QByteArray> lines;
    for (QByteArray line : text.split('\n')) {
        line.chop(line.endsWith('\r') ? 1 : 0);
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    return lines;
}

// The lines of the deck that are not whole lines of the library, or are there
// more often than the library has them; none for a sound deck.
QList<QByteArray> unsoundLines(const QByteArray& deck, const QByteArray& library) {
    QMap<QByteArray, int> left;
    for (const QByteArray& line : linesOf(library))
        ++left[line];
    QList<QByteArray> unsound;
    for (const QByteArray& line : linesOf(deck))
        if (--left[line] < 0)
            unsound << line;
    return unsound;
}

bool canTrace() {
    if (QStandardPaths::findExecutable("strace").isEmpty())
        return false;
    return QProcess::execute("strace", {"-o", "/dev/null", "true"}) == 0;
}

} // namespace

class TestDeckFaults : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SetLineFileLimits({}); }

    // A new file for the deck cannot be made beside it for want of room, of
    // quota or of file handles: the deck is kept as it was and the verse is
    // shown; the message names the deck and the reason. Only a folder that
    // denies new files makes the deal change the deck where it stands.
    void newFileRefused_data() {
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("error");
        QTest::newRow("no space left")
            << ENOSPC << "Stream write error: %D: no space left on device";
        QTest::newRow("quota exceeded") << EDQUOT << "Stream write error: %D: disk quota exceeded";
        QTest::newRow("no file handles left")
            << EMFILE << "Stream write error: %D: too many open files";
        QTest::newRow("the folder denies new files: changed in place") << EACCES << "";
    }
    void newFileRefused() {
        QFETCH(int, refusal);
        QFETCH(QString, error);
        Deal deal;
        writeFile(deal.library, kLibrary);
        QTest::qSleep(20);
        writeFile(deal.deck, kLibrary);
        const DealProcess dealt(
            deal.library, deal.deck,
            DealOptions().with({"LD_PRELOAD=" FAULTYOPEN, "FAULTY_OPEN_NAMES=*/.VCURR.IX.*",
                                "FAULTY_OPEN_ERROR=" + QString::number(refusal),
                                "ASAN_OPTIONS=verify_asan_link_order=0"}));
        QCOMPARE(dealt.error, QString(error).replace("%D", deal.deck));
        QCOMPARE(dealt.output, QStringLiteral("A|1"));
        const QByteArray after = readFile(deal.deck);
        if (error.isEmpty())
            QCOMPARE(after, "   " + kLibrary.mid(3));
        else
            QCOMPARE(after, kLibrary);
        QCOMPARE(replacementsBeside(deal.deck), QStringList());
    }

    // A deck that is the library, or that stands for a file that does not
    // read as a deck, is refused at every start and never changed.
    void deckThatIsAnotherFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("hard link to the library")
            << "hard library"
            << "Cannot create file %D: it is the verse library";
        QTest::newRow("symbolic link to the library")
            << "symbolic library"
            << "Cannot create file %D: it is the verse library";
        QTest::newRow("symbolic link to a shell profile")
            << "symbolic profile"
            << "Cannot create file %D: %T is not a verse deck";
        QTest::newRow("hard link to a shell profile")
            << "hard profile"
            << "Cannot create file %D: %T is not a verse deck";
    }
    void deckThatIsAnotherFile() {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        Deal deal;
        writeFile(deal.library, kLibrary);
        const QString profile = deal.dir.filePath("profile");
        const QByteArray profileText = "export PATH=$HOME/bin:$PATH\nalias ll='ls -l *.txt'\n";
        writeFile(profile, profileText);
        const QString target = kind.endsWith("library") ? deal.library : profile;
        if (kind.startsWith("hard"))
            QCOMPARE(::link(QFile::encodeName(target).constData(),
                            QFile::encodeName(deal.deck).constData()),
                     0);
        else
            QVERIFY(QFile::link(target, deal.deck));
        for (int start = 0; start < 3; ++start) {
            deal.run();
            // A hard link has no other name to tell.
            const QString named = kind.startsWith("hard") ? deal.deck : target;
            QCOMPARE(deal.error, QString(error).replace("%D", deal.deck).replace("%T", named));
            QCOMPARE(deal.calls, 0);
        }
        QCOMPARE(readFile(deal.library), kLibrary);
        QCOMPARE(readFile(profile), profileText);
    }

    // Nothing is written that could not be read back, and no library is
    // dealt from that would take minutes and gigabytes: both are reported.
    void boundsOfWhatIsReadAndWritten_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("a library of more lines than the limit")
            << "many lines"
            << "File %L has too many lines: more than 1000000";
        QTest::newRow("a deck that would be larger than can be read") << "large deck"
                                                                      << "File %D is too large";
    }
    void boundsOfWhatIsReadAndWritten() {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        Deal deal;
        const QByteArray oldDeck = "X*9\r\n";
        if (kind == "many lines") {
            writeFile(deal.library, QByteArray("*\n").repeated(1'000'001));
        } else {
            // UTF-16 of letters that take three bytes in UTF-8: the library
            // is within the limit, the deck it gives would not be.
            QString text;
            for (int i = 0; i < 20; ++i)
                text += QStringLiteral("R%1*").arg(i) + QString(20, QChar(0x65e5)) + "\r\n";
            QByteArray library("\xFF\xFE");
            library += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            writeFile(deal.library, library);
            SetLineFileLimits({library.size() + 10, kMaxLineFileLines});
        }
        QTest::qSleep(20);
        writeFile(deal.deck, oldDeck);
        // The library changed after the deck: a new round is due.
        QFile touched(deal.deck);
        QVERIFY(touched.open(QIODevice::ReadOnly));
        QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                    QFileDevice::FileModificationTime));
        touched.close();
        deal.run();
        QVERIFY2(deal.error.startsWith(
                     QString(error).replace("%L", deal.library).replace("%D", deal.deck)),
                 qPrintable(deal.error));
        QCOMPARE(deal.calls, kind == "many lines" ? 0 : 1);
        QCOMPARE(replacementsBeside(deal.deck), QStringList());
        if (kind == "large deck")
            QCOMPARE(readFile(deal.deck), kMissing);
    }

    // A process killed at an exact call, in the middle of changing the deck,
    // leaves a deck from which the next start deals a verse of the library
    // and after which only whole lines of the library are left, each no more
    // often than the library has it.
    void killedAtAnExactCall_data() {
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<QString>("deck");
        QTest::addColumn<QString>("call");
        QTest::newRow("in place, new round over a longer deck, at the cut") << true << "longer"
                                                                            << "ftruncate";
        QTest::newRow("in place, new round over a longer deck, at the write") << true << "longer"
                                                                              << "pwrite64";
        QTest::newRow("in place, new round over a shorter deck, at the second write")
            << true << "shorter"
            << "pwrite64:when=2";
        QTest::newRow("in place, a deal, at its write") << true << "whole"
                                                        << "pwrite64";
        QTest::newRow("in place, a deal, at its flush") << true << "whole"
                                                        << "fsync";
        QTest::newRow("new file, at its write") << false << "whole"
                                                << "pwrite64";
        QTest::newRow("new file, at the rename") << false << "whole"
                                                 << "rename";
    }
    void killedAtAnExactCall() {
        if (geteuid() != 0)
            QSKIP("needs root to hand the files to another user");
        if (!canTrace())
            QSKIP("strace cannot trace here");
        QFETCH(bool, inPlace);
        QFETCH(QString, deck);
        QFETCH(QString, call);
        Deal deal;
        QByteArray library;
        for (int i = 0; i < 40; ++i)
            library += "Rif " + QByteArray::number(i) + "*" + QByteArray(20 + i % 9, 'x') + "\r\n";
        writeFile(deal.library, library);
        QTest::qSleep(20);
        QByteArray before = library;
        if (deck == "longer")
            before = library + library.left(600); // a deck the library now changed under
        else if (deck == "shorter")
            before = library.left(200);
        writeFile(deal.deck, before);
        if (deck != "whole") {
            QFile touched(deal.deck);
            QVERIFY(touched.open(QIODevice::ReadOnly));
            QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                        QFileDevice::FileModificationTime));
        }
        QCOMPARE(::chmod(QFile::encodeName(deal.deck).constData(), 0666), 0);
        const QByteArray folder = QFile::encodeName(deal.dir.path());
        if (inPlace)
            QCOMPARE(::chmod(folder.constData(), 0555), 0);
        else
            QCOMPARE(::chown(folder.constData(), 65534, 65534), 0);

        const QString syscall = call.section(u':', 0, 0);
        const QString when = call.contains(u':') ? call.section(u':', 1) : QStringLiteral("when=1");
        const DealProcess killed(
            deal.library, deal.deck,
            DealOptions().nobody().under(
                {"strace", "-f", "-o", "/dev/null", "-e",
                 QStringLiteral("inject=%1:signal=SIGKILL:%2").arg(syscall, when)}));
        QVERIFY2(killed.status != 0, "the call was never made");

        const DealProcess next(deal.library, deal.deck, DealOptions().nobody());
        QCOMPARE(next.error, QString());
        QVERIFY2(library.contains(QString(next.output).replace(u'|', u'*').toLatin1() + "\r\n"),
                 qPrintable(next.output));
        QCOMPARE(unsoundLines(readFile(deal.deck), library), QList<QByteArray>());
        QCOMPARE(::chmod(folder.constData(), 0700), 0);
    }

    // Other users' processes that may enter the folder or read the deck
    // cannot hold the lock the program takes, whatever lock they take; the
    // owner deals at once.
    void othersCannotHoldTheLock() {
        if (geteuid() != 0)
            QSKIP("needs root to run as another user");
        Deal deal;
        writeFile(deal.library, kLibrary);
        QTest::qSleep(20);
        writeFile(deal.deck, kLibrary);
        QCOMPARE(::chmod(QFile::encodeName(deal.dir.path()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(deal.deck).constData(), 0644), 0);
        // Holds every lock a reader can take on the deck and on its folder
        // for ten seconds.
        const QString hold = QStringLiteral("import fcntl, os, struct, time\n"
                                            "deck = os.open('%1', os.O_RDONLY)\n"
                                            "folder = os.open('%2', os.O_RDONLY)\n"
                                            "fcntl.flock(folder, fcntl.LOCK_EX)\n"
                                            "fcntl.fcntl(deck, fcntl.F_OFD_SETLK, "
                                            "struct.pack('hhqqi', fcntl.F_RDLCK, 0, 0, 0, 0))\n"
                                            "print('held', flush=True)\n"
                                            "time.sleep(10)\n")
                                 .arg(deal.deck, deal.dir.path());
        QProcess holder;
        holder.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups",
                                 "/usr/bin/python3", "-c", hold});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("held"));

        QElapsedTimer waited;
        waited.start();
        deal.run();
        QCOMPARE(deal.error, QString());
        QCOMPARE(deal.delivered, (QStringList{"A", "1"}));
        QVERIFY2(waited.elapsed() < 5000, "the deal waited for another user's lock");
        holder.kill();
        holder.waitForFinished();
    }

    // In a folder the owner may enter but not list, copies dealing at the
    // same moment still take turns: no verse is dealt twice in a round.
    void copiesTakeTurnsInAFolderNobodyCanList() {
        if (geteuid() != 0)
            QSKIP("needs root to hand the files to another user");
        Deal deal;
        QByteArray library;
        for (int i = 0; i < 60; ++i)
            library += "Rif " + QByteArray::number(i) + "*testo\r\n";
        writeFile(deal.library, library);
        const QByteArray folder = QFile::encodeName(deal.dir.path());
        QCOMPARE(::chown(folder.constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(folder.constData(), 0311), 0);
        QStringList dealt;
        for (int pair = 0; pair < 30; ++pair) {
            QList<QProcess*> copies;
            for (int copy = 0; copy < 2; ++copy) {
                auto* process = new QProcess(this);
                process->start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups",
                                           dealerForNobody(), deal.library, deal.deck});
                copies << process;
            }
            for (QProcess* process : copies) {
                QVERIFY(process->waitForFinished(20000));
                QCOMPARE(process->readAllStandardError(), QByteArray());
                dealt << QString::fromUtf8(process->readAllStandardOutput()).trimmed();
                delete process;
            }
        }
        QCOMPARE(dealt.size(), 60);
        dealt.removeDuplicates();
        QCOMPARE(dealt.size(), 60);
        QCOMPARE(::chmod(folder.constData(), 0700), 0);
    }
};
ORVALIA_REGISTER_TEST(TestDeckFaults)

#include "tst_deckfaults.moc"
