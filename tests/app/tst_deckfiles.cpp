#include "app/textlines.h"
#include "app/versedeck.h"
#include "common/testregistry.h"
#include "decktestsupport.h"
#include "framework/io/filelock.h"

#include <QDateTime>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QTest>
#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kThreeVerses = "A*1\r\nB*2\r\nC*3\r\n";

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

mode_t modeOf(const QString& name) {
    struct stat st {};
    return ::stat(QFile::encodeName(name).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// What a symbolic link says, as written.
QString linkText(const QString& name) {
    char buffer[4096];
    const ssize_t length = ::readlink(QFile::encodeName(name).constData(), buffer, sizeof buffer);
    return length < 0 ? QString() : QFile::decodeName(QByteArray(buffer, length));
}

} // namespace

// The deck and the library where users really keep them: folders they may
// not write, synced folders reached through links, file systems without
// locks, and names that stand for something other than a file.
class TestDeckFiles : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TFileLock::SetLockCall(nullptr); }

    // A shared or administered folder: the user may write the deck but not
    // the folder, so no new file can be made beside the deck and the deck is
    // changed where it stands. Each row is a deck as a deal, or a process
    // killed in the middle of one, can leave it; the next deal must show a
    // verse of the library and leave only whole lines of the library, each
    // no more often than the library has it.
    void deckInAFolderTheUserMayNotWrite_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<qint64>("sizeLimit");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("error");
        QTest::newRow("whole deck: the top line is blanked, nothing moves")
            << "whole" << 0LL << "Rif 0"
            << "";
        QTest::newRow("blanked lines are passed over") << "blanked" << 0LL << "Rif 2"
                                                       << "";
        QTest::newRow("a deal under a size limit only blanks") << "whole" << 4096LL << "Rif 0"
                                                               << "";
        QTest::newRow("killed before the cut: new text, then the old end")
            << "torn at the cut" << 0LL << "Rif 1"
            << "";
        QTest::newRow("killed in the middle of the write") << "torn in the middle" << 0LL << "Rif 1"
                                                           << "";
        QTest::newRow("a new round that grows fails whole under a size limit")
            << "empty" << 4096LL << "*"
            << "Stream write error: %D: file too large";
        QTest::newRow("a new round is written over the old deck") << "empty" << 0LL << "*"
                                                                  << "";
    }
    void deckInAFolderTheUserMayNotWrite() {
        if (geteuid() != 0)
            QSKIP("needs root to hand the files to another user");
        QFETCH(QString, state);
        QFETCH(qint64, sizeLimit);
        QFETCH(QString, shown);
        QFETCH(QString, error);
        Deal deal;
        const QString folder = deal.dir.path();
        QList<QByteArray> lines;
        QByteArray library;
        for (int i = 0; i < 200; ++i) {
            lines << "Rif " + QByteArray::number(i) + "*" + QByteArray(60 + i % 7, 'x');
            library += lines.last() + "\r\n";
        }
        const auto joined = [&](qsizetype from) {
            QByteArray text;
            for (qsizetype i = from; i < lines.size(); ++i)
                text += lines[i] + "\r\n";
            return text;
        };
        const auto blanked = [&](qsizetype count) {
            QByteArray text;
            for (qsizetype i = 0; i < lines.size(); ++i)
                text += (i < count ? QByteArray(lines[i].size(), ' ') : lines[i]) + "\r\n";
            return text;
        };
        QByteArray before;
        if (state == "whole")
            before = library;
        else if (state == "blanked")
            before = blanked(2);
        else if (state == "torn at the cut")
            before = joined(1) + library.right(library.size() - joined(1).size());
        else if (state == "torn in the middle")
            before = joined(1).left(5000) + library.mid(5000);
        writeFile(deal.library, library);
        QTest::qSleep(20);
        writeFile(deal.deck, before);
        QCOMPARE(::chmod(QFile::encodeName(deal.deck).constData(), 0666), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);

        const DealProcess dealt(deal.library, deal.deck, DealOptions().nobody().limit(sizeLimit));
        QCOMPARE(dealt.error, QString(error).replace("%D", deal.deck));
        const QString reference = dealt.output.section(u'|', 0, 0);
        if (shown == "*")
            QVERIFY2(reference.startsWith("Rif "), qPrintable(dealt.output));
        else
            QCOMPARE(reference, shown);

        const QByteArray after = readFile(deal.deck);
        if (state == "whole" || state == "blanked") {
            // Blanked where it stood: the file keeps its length and every
            // other byte.
            QCOMPARE(after, blanked(state == "whole" ? 1 : 3));
        } else if (!error.isEmpty()) {
            QCOMPARE(after, before);
        } else {
            // Whatever was torn is gone; what is left is whole.
            QMap<QByteArray, int> left;
            for (const QByteArray& line : lines)
                ++left[line];
            --left[reference.toLatin1() + "*" + dealt.output.section(u'|', 1).toLatin1()];
            for (QByteArray line : after.split('\n')) {
                line.chop(line.endsWith('\r') ? 1 : 0);
                if (line.isEmpty() || line.trimmed().isEmpty())
                    continue;
                QVERIFY2(--left[line] >= 0, line.constData());
            }
        }
        QCOMPARE(modeOf(deal.deck), mode_t(0666));
        QCOMPARE(entries(folder), (QStringList{"VCURR.IX", "VRDAT.VLN"}));
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    }

    // Users keep their data in synced folders and link the deck there: the
    // file the link points to is what changes, and the link stays.
    void deckBehindASymbolicLink_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QByteArray>("deckBefore");
        QTest::newRow("relative link, verse dealt") << "../sync/deck" << kThreeVerses;
        QTest::newRow("absolute link, verse dealt") << "<abs>/sync/deck" << kThreeVerses;
        QTest::newRow("link to a link") << "../sync/alias" << kThreeVerses;
        QTest::newRow("empty deck reshuffled") << "../sync/deck" << QByteArray();
        QTest::newRow("dangling link: deck made there") << "../sync/deck" << kMissing;
    }
    void deckBehindASymbolicLink() {
        QFETCH(QString, link);
        QFETCH(QByteArray, deckBefore);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("ovrel") && QDir(root.path()).mkpath("sync"));
        const QString folder = root.filePath("ovrel");
        const QString target = root.filePath("sync/deck");
        link.replace("<abs>", root.path());
        QVERIFY(QFile::link("deck", root.filePath("sync/alias")));
        QVERIFY(QFile::link(link, folder + "/VCURR.IX"));
        // The library first: a deck is always younger than its library.
        writeFile(folder + "/VRDAT.VLN", kThreeVerses);
        writeFile(target, deckBefore);

        QString dealt;
        TVerseDeck deck(folder + "/VRDAT.VLN", folder + "/VCURR.IX",
                        [&](const QString& ref, const QString&) { dealt = ref; });
        deck.NextVerse();

        QCOMPARE(linkText(folder + "/VCURR.IX"), link);
        QCOMPARE(linkText(root.filePath("sync/alias")), QStringLiteral("deck"));
        const QByteArray after = readFile(target);
        QCOMPARE(after.count('\n'), 2);
        QVERIFY(!after.contains(dealt.toLatin1() + "*"));
        if (deckBefore == kThreeVerses)
            QCOMPARE(after, QByteArray("B*2\r\nC*3\r\n"));
        QCOMPARE(entries(folder), (QStringList{"VCURR.IX", "VRDAT.VLN"}));
        // The lock is taken beside the file the link points to.
        QCOMPARE(entries(root.filePath("sync")), (QStringList{".deck.lock", "alias", "deck"}));
        QCOMPARE(readFile(folder + "/VRDAT.VLN"), kThreeVerses);
    }

    // Names that stand for something other than a regular file are refused
    // at once: nothing blocks, nothing grows, nothing is removed.
    void filesThatAreNotRegularFiles_data() {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("deck");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("calls");
        QTest::newRow("library is a named pipe") << "<fifo>"
                                                 << "<none>"
                                                 << "Cannot open file %L" << 0;
        QTest::newRow("library links to /dev/zero") << "/dev/zero"
                                                    << "<none>"
                                                    << "Cannot open file %L" << 0;
        QTest::newRow("library is a folder") << "<folder>"
                                             << "<none>"
                                             << "Cannot open file %L" << 0;
        // The new round's first verse is shown; the deck cannot take it.
        QTest::newRow("deck is a named pipe") << "<file>"
                                              << "<fifo>"
                                              << "Cannot create file %D" << 1;
        QTest::newRow("deck links to a named pipe") << "<file>"
                                                    << "<link to fifo>"
                                                    << "Cannot create file %D" << 1;
    }
    void filesThatAreNotRegularFiles() {
        QFETCH(QString, library);
        QFETCH(QString, deck);
        QFETCH(QString, error);
        QFETCH(int, calls);
        Deal deal;
        const QString fifo = deal.dir.filePath("pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        auto place = [&](const QString& what, const QString& name) {
            if (what == "<none>")
                return;
            if (what == "<file>")
                writeFile(name, kThreeVerses);
            else if (what == "<fifo>")
                QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0644), 0);
            else if (what == "<folder>")
                QVERIFY(QDir().mkdir(name));
            else
                QVERIFY(QFile::link(what == "<link to fifo>" ? fifo : what, name));
        };
        place(library, deal.library);
        place(deck, deal.deck);

        deal.run();
        QCOMPARE(deal.error, QString(error).replace("%L", deal.library).replace("%D", deal.deck));
        QCOMPARE(deal.calls, calls);
        QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
        if (deck != "<none>")
            QVERIFY(QFileInfo::exists(deal.deck));
    }

    // People copy a new library over the old one and do nothing else: from
    // the next start the deck is a new round of the new library. A library
    // left alone is not even opened: its deck deals as it always did.
    void libraryChangedSinceTheDeck_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("newRound");
        QTest::newRow("left alone") << "none" << false;
        QTest::newRow("rewritten in place") << "rewrite" << true;
        QTest::newRow("another file renamed over it") << "rename" << true;
        QTest::newRow("copied over, keeping the old times") << "copy -p" << true;
        QTest::newRow("its link pointed at another library") << "relink" << true;
        QTest::newRow("removed: the deck still deals") << "remove" << false;
        QTest::newRow("left alone, a pipe: never opened") << "pipe" << false;
    }
    void libraryChangedSinceTheDeck() {
        QFETCH(QString, change);
        QFETCH(bool, newRound);
        const QByteArray oldDeck = "X*vecchio\r\nY*vecchio\r\n";
        const QByteArray newLibrary = "N*1\r\nO*2\r\nP*3\r\n";
        Deal deal;
        const QString other = deal.dir.filePath("altra.vln");
        writeFile(other, newLibrary);
        if (change == "relink") {
            writeFile(deal.dir.filePath("prima.vln"), kThreeVerses);
            QVERIFY(QFile::link("prima.vln", deal.library));
        } else if (change == "pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(deal.library).constData(), 0600), 0);
        } else {
            writeFile(deal.library, kThreeVerses);
        }
        // Each step a few clock ticks after the one before, as starts and
        // copies made by hand are.
        QTest::qSleep(20);
        writeFile(deal.deck, oldDeck);
        QTest::qSleep(20);
        if (change == "rewrite") {
            writeFile(deal.library, newLibrary);
        } else if (change == "rename") {
            QCOMPARE(::rename(QFile::encodeName(other).constData(),
                              QFile::encodeName(deal.library).constData()),
                     0);
        } else if (change == "copy -p") {
            writeFile(deal.library, newLibrary);
            QFile copied(deal.library);
            QVERIFY(copied.open(QIODevice::ReadOnly));
            QVERIFY(copied.setFileTime(QDateTime::currentDateTime().addDays(-2),
                                       QFileDevice::FileModificationTime));
        } else if (change == "relink") {
            QVERIFY(QFile::remove(deal.library));
            QVERIFY(QFile::link("altra.vln", deal.library));
        } else if (change == "remove") {
            QVERIFY(QFile::remove(deal.library));
        }

        deal.run();
        QCOMPARE(deal.error, QString());
        if (!newRound) {
            QCOMPARE(deal.delivered, (QStringList{"X", "vecchio"}));
            QCOMPARE(readFile(deal.deck), QByteArray("Y*vecchio\r\n"));
            return;
        }
        QCOMPARE(deal.delivered.size(), 2);
        const QByteArray dealt = deal.delivered.join('*').toLatin1() + "\r\n";
        QVERIFY2(newLibrary.contains(dealt), dealt.constData());
        QByteArray rest = readFile(deal.deck);
        QCOMPARE(rest.count('\n'), 2);
        for (const QByteArray& line : rest.split('\n'))
            QVERIFY(line.isEmpty() ||
                    (newLibrary.contains(line + '\n') && !dealt.startsWith(line)));
    }

    // A library far larger than any Bible is refused before it is read.
    void oversizedLibraryIsRefused() {
        Deal deal;
        QFile file(deal.library);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(kMaxLineFileBytes + 1));
        file.close();
        deal.run();
        QCOMPARE(deal.error, "File " + deal.library + " is too large: more than 256 MB");
        QCOMPARE(deal.calls, 0);
    }

    // Only "would block" means another copy holds the folder; any other
    // refusal of the lock (a file system without locks) deals unlocked.
    void lockErrors_data() {
        QTest::addColumn<QList<int>>("errors");
        QTest::addColumn<QString>("error");
        QTest::newRow("no locks on this file system") << QList<int>{ENOLCK} << "";
        QTest::newRow("locks not supported") << QList<int>{EOPNOTSUPP} << "";
        QTest::newRow("busy, then free") << QList<int>{EWOULDBLOCK, EWOULDBLOCK, 0} << "";
        QTest::newRow("interrupted, then free") << QList<int>{EINTR, 0} << "";
    }
    void lockErrors() {
        QFETCH(QList<int>, errors);
        QFETCH(QString, error);
        int tries = 0;
        TFileLock::SetLockCall([&](int) {
            const int code = errors.value(tries++, 0);
            errno = code;
            return code == 0 ? 0 : -1;
        });
        Deal deal;
        writeFile(deal.library, kThreeVerses);
        writeFile(deal.deck, kThreeVerses);
        deal.run();
        QCOMPARE(deal.error, error);
        QCOMPARE(deal.delivered, (QStringList{"A", "1"}));
        QCOMPARE(tries, errors.last() == 0 ? errors.size() : 1);
    }

    // A copy that holds the folder longer than any deal takes is named for
    // what it is, after the ten seconds the others wait for it.
    void folderHeldByAnotherCopy() {
        TFileLock::SetLockCall([](int) {
            errno = EWOULDBLOCK;
            return -1;
        });
        Deal deal;
        writeFile(deal.library, kThreeVerses);
        writeFile(deal.deck, kThreeVerses);
        deal.run();
        QCOMPARE(deal.error,
                 "Cannot lock file " + deal.deck + ": another copy of the program is using it");
        QCOMPARE(deal.calls, 0);
        QCOMPARE(readFile(deal.deck), kThreeVerses);
    }
};
ORVALIA_REGISTER_TEST(TestDeckFiles)

#include "tst_deckfiles.moc"
