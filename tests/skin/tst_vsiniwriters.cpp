#include "common/replacements.h"
#include "common/testregistry.h"
#include "framework/core/exceptions.h"
#include "framework/io/filelock.h"
#include "framework/io/replacefile.h"
#include "skin/vsini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The largest settings file the store reads.
constexpr qint64 kLimit = 16 * 1024 * 1024;

// Marks a file that is not there.
const QByteArray kMissing = "<missing>";

QByteArray readFile(const QString& name) {
    if (!QFileInfo(name).isFile())
        return kMissing;
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

ino_t inodeOf(const QString& name) {
    struct stat st {};
    return ::stat(QFile::encodeName(name).constData(), &st) == 0 ? st.st_ino : 0;
}

// A settings file as the writer program leaves it after storing the keys K0
// to K<count - 1> of one section, in that order.
QByteArray keysInOrder(const QString& section, int count) {
    QByteArray text = '[' + section.toUtf8() + "]\r\n";
    for (int i = 0; i < count; ++i)
        text += 'K' + QByteArray::number(i) + '=' + QByteArray::number(i) + "\r\n";
    return text;
}

// The writer program storing keys in a process of its own (see
// settingswriter.cpp).
void startWriter(QProcess& process, const QString& file, const QString& section, int first,
                 int count, const QString& mode) {
    process.start(QStringLiteral(SETTINGSWRITER),
                  {file, section, QString::number(first), QString::number(count), mode});
}

// The keys a writer reported stored, in order.
QStringList reportedKeys(QProcess& process) {
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// What an update raised; empty when it returned.
QString updateError(TVsIni& store) {
    try {
        store.UpdateFile();
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

// A limit on the size of the files this process may write, for as long as
// it lives; none for 0.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes) {
        if (bytes <= 0)
            return;
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &m_saved), 0);
        rlimit small = m_saved;
        small.rlim_cur = rlim_t(bytes);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        m_set = true;
    }
    ~FileSizeLimit() {
        if (m_set)
            ::setrlimit(RLIMIT_FSIZE, &m_saved);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    bool m_set = false;
};

} // namespace

// Several writers of one settings file at once, writers killed in the middle
// of an update, and texts too large to be read back.
class TestVsIniWriters : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TFileLock::SetLockCall(nullptr); }

    // Writers in processes of their own store distinct keys in one section
    // of one file at the same time: every update that returned is in the
    // file at the end, and none fails.
    void writersTakeTurns_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("writers");
        QTest::addColumn<int>("updates");
        QTest::newRow("two writers, one store each") << "keep" << 2 << 200;
        QTest::newRow("two writers, a new store for every update") << "reopen" << 2 << 200;
    }
    void writersTakeTurns() {
        QFETCH(QString, mode);
        QFETCH(int, writers);
        QFETCH(int, updates);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("skin.ini"));
        const QString section = QStringLiteral("Writers");
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int w = 0; w < writers; ++w) {
            processes.push_back(std::make_unique<QProcess>());
            startWriter(*processes.back(), name, section, w * 1000, updates, mode);
        }
        QStringList failures;
        QStringList reported;
        for (auto& process : processes) {
            QVERIFY(process->waitForFinished(120000));
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            const QString error = QString::fromUtf8(process->readAllStandardError()).trimmed();
            if (process->exitCode() != 0 || !error.isEmpty())
                failures << error;
            reported << reportedKeys(*process);
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
        QCOMPARE(reported.size(), writers * updates);

        const TVsIni store(name);
        QStringList lost;
        for (const QString& key : std::as_const(reported)) {
            if (store.ReadString(section, key, QString()) != key.sliced(1))
                lost << key;
        }
        QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 of %2 updates lost: %3")
                                                .arg(lost.size())
                                                .arg(reported.size())
                                                .arg(lost.join(u' '))));
        QCOMPARE(readFile(name).count('\n'), qsizetype(writers * updates + 1));
        QCOMPARE(replacementsBeside(name), QStringList());
    }

    // A writer killed at any moment of an update leaves a settings file that
    // reads whole and holds every key whose update returned; the temporary
    // file it may leave is removed by the next writer.
    void killedWriterLosesNoReturnedUpdate() {
        constexpr int kKills = 40;
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("skin.ini"));
        const QString section = QStringLiteral("Kill");
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        const QByteArray context = "seed " + QByteArray::number(seed);
        int returned = 0;
        int straysLeft = 0;
        for (int kill = 0; kill < kKills; ++kill) {
            QProcess writer;
            startWriter(writer, name, section, returned, 1000000,
                        kill % 2 == 0 ? QStringLiteral("keep") : QStringLiteral("reopen"));
            // Killed only once it is at work: after its first update, within
            // the next few.
            QVERIFY2(writer.waitForReadyRead(20000), context.constData());
            std::this_thread::sleep_for(std::chrono::milliseconds(random.bounded(25)));
            writer.kill();
            QVERIFY2(writer.waitForFinished(20000), context.constData());
            const QStringList keys = reportedKeys(writer);
            QVERIFY2(!keys.isEmpty(), context.constData());
            QCOMPARE(keys.first(), QStringLiteral("K%1").arg(returned));
            returned += int(keys.size());

            // The file reads as settings written key after key, holding at
            // least every key reported, and at most the one the writer was
            // storing when it was killed.
            const QByteArray text = readFile(name);
            const int stored = int(text.count('\n')) - 1;
            QVERIFY2(stored == returned || stored == returned + 1,
                     qPrintable(QStringLiteral("%1: %2 keys returned, %3 in the file")
                                    .arg(QString::fromLatin1(context))
                                    .arg(returned)
                                    .arg(stored)));
            QVERIFY2(text == keysInOrder(section, stored), context.constData());
            const TVsIni store(name);
            QCOMPARE(store.ReadString(section, QStringLiteral("K%1").arg(returned - 1), QString()),
                     QString::number(returned - 1));
            if (!replacementsBeside(name).isEmpty())
                ++straysLeft;
        }
        qInfo("%d writers killed after %d updates returned; %d left a temporary file", kKills,
              returned, straysLeft);

        TVsIni store(name);
        store.WriteString(section, QStringLiteral("Last"), QStringLiteral("1"));
        store.UpdateFile();
        QCOMPARE(replacementsBeside(name), QStringList());
        QCOMPARE(TVsIni(name).ReadString(section, QStringLiteral("K0"), QString()),
                 QStringLiteral("0"));
    }

    // How the file's lock answers: a file system without locks is written
    // unlocked, a writer that lets go in time is waited for, and one that
    // holds the file past the wait is reported, with the file as it was and
    // the change kept for a later update.
    void lockStates_data() {
        QTest::addColumn<QList<int>>("errors");
        QTest::addColumn<bool>("heldByAnother");
        QTest::addColumn<bool>("written");
        QTest::newRow("free") << QList<int>{} << false << true;
        QTest::newRow("no locks on this file system") << QList<int>{ENOLCK} << false << true;
        QTest::newRow("locks not supported") << QList<int>{EOPNOTSUPP} << false << true;
        QTest::newRow("busy, then free")
            << QList<int>{EWOULDBLOCK, EWOULDBLOCK, 0} << false << true;
        QTest::newRow("interrupted, then free") << QList<int>{EINTR, 0} << false << true;
        QTest::newRow("held by another writer past the wait") << QList<int>{} << true << false;
    }
    void lockStates() {
        QFETCH(QList<int>, errors);
        QFETCH(bool, heldByAnother);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("skin.ini"));
        const QByteArray before = "[S]\r\nK=1\r\n";
        writeFile(name, before);
        const ino_t inode = inodeOf(name);
        int tries = 0;
        if (!errors.isEmpty()) {
            TFileLock::SetLockCall([&](int) {
                const int code = errors.value(tries++, 0);
                errno = code;
                return code == 0 ? 0 : -1;
            });
        }
        // Another writer's lock: one on its own open lock file.
        const int holder = ::open(QFile::encodeName(TFileLock::LockFileName(name)).constData(),
                                  O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(holder >= 0);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (heldByAnother)
            QCOMPARE(::fcntl(holder, F_OFD_SETLK, &lock), 0);

        TVsIni store(name);
        store.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
        const QString error = updateError(store);
        if (written) {
            QCOMPARE(error, QString());
            QCOMPARE(readFile(name), QByteArray("[S]\r\nK=2\r\n"));
            if (!errors.isEmpty())
                QCOMPARE(tries, errors.last() == 0 ? errors.size() : 1);
        } else {
            QCOMPARE(error, "Cannot lock file " + name + ": another program is writing it");
            QCOMPARE(readFile(name), before);
            QCOMPARE(inodeOf(name), inode);
            lock.l_type = F_UNLCK;
            QCOMPARE(::fcntl(holder, F_OFD_SETLK, &lock), 0);
            store.UpdateFile();
            QCOMPARE(readFile(name), QByteArray("[S]\r\nK=2\r\n"));
        }
        ::close(holder);
        QCOMPARE(replacementsBeside(name), QStringList());
    }

    // Temporary files of writers killed midway are removed by the next
    // update; anything else beside the file stays, even under a name such a
    // file could have.
    void strayTemporaryFilesAreRemoved() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        const QString name = folder.filePath(QStringLiteral("skin.ini"));
        writeFile(name, "[S]\r\nK=1\r\n");
        writeFile(folder.filePath(QStringLiteral(".skin.ini.new")), "[S]\r\nK=");
        writeFile(folder.filePath(QStringLiteral(".skin.ini.Xy12Zq")), "[S]");
        writeFile(folder.filePath(QStringLiteral(".skin.ini.keep-me")), "someone's file");
        QVERIFY(folder.mkdir(QStringLiteral(".skin.ini.abcdef")));
        TVsIni store(name);
        store.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
        store.UpdateFile();
        QCOMPARE(readFile(name), QByteArray("[S]\r\nK=2\r\n"));
        QCOMPARE(replacementsBeside(name), QStringList{QStringLiteral(".skin.ini.abcdef")});
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral(".skin.ini.keep-me"))));
    }

    // The file the lock makes is no settings file: a store that writes
    // nothing, or fails to write, leaves a missing file missing. Each row
    // deletes or writes the key K of section S, with a value of the given
    // length, under a limit on the size of the files the process may write.
    void missingFileStaysMissingUnlessWritten_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<qint64>("valueLength");
        QTest::addColumn<qint64>("fileSizeLimit"); // 0: none
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("a key deleted") << "delete" << qint64(0) << qint64(0) << kMissing;
        QTest::newRow("a key written")
            << "write" << qint64(1) << qint64(0) << QByteArray("[S]\r\nK=v\r\n");
        QTest::newRow("a key written where no file may grow")
            << "write" << qint64(1) << qint64(4) << kMissing;
        QTest::newRow("a text too large to be read back")
            << "write" << kLimit << qint64(0) << kMissing;
    }
    void missingFileStaysMissingUnlessWritten() {
        QFETCH(QString, change);
        QFETCH(qint64, valueLength);
        QFETCH(qint64, fileSizeLimit);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("skin.ini"));
        {
            // Lifted only after the store, which tries once more as it goes.
            const FileSizeLimit limit(fileSizeLimit);
            TVsIni store(name);
            if (change == u"delete")
                store.DeleteKey(QStringLiteral("S"), QStringLiteral("K"));
            else
                store.WriteString(QStringLiteral("S"), QStringLiteral("K"),
                                  QString(valueLength, u'v'));
            const bool fails = after == kMissing && change == u"write";
            QCOMPARE(updateError(store).isEmpty(), !fails);
        }
        QCOMPARE(readFile(name), after);
        // Beside the lock file, which stays.
        QStringList left{QStringLiteral(".skin.ini.lock")};
        if (after != kMissing)
            left << QStringLiteral("skin.ini");
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            left);
    }

    // What a writer stores, the store reads back: a text larger than a
    // settings file may be is refused before anything is written, and the
    // old file stays as it was. Each row starts from a file of the given
    // size (a padding key in section S) and writes the key K with a value of
    // the given length, which adds that length and 4 bytes.
    void textTooLargeToReadBackIsRefused_data() {
        QTest::addColumn<qint64>("before"); // -1: no file
        QTest::addColumn<qint64>("valueLength");
        QTest::addColumn<bool>("written");
        QTest::newRow("grows to exactly the limit") << kLimit - 5 << qint64(1) << true;
        QTest::newRow("grows one byte past the limit") << kLimit - 4 << qint64(1) << false;
        QTest::newRow("one byte under the limit, one more key") << kLimit - 1 << qint64(1) << false;
        QTest::newRow("at the limit, one more key") << kLimit << qint64(1) << false;
        QTest::newRow("a small file, a value past the limit") << qint64(64) << kLimit << false;
        QTest::newRow("no file, a value past the limit") << qint64(-1) << kLimit << false;
    }
    void textTooLargeToReadBackIsRefused() {
        QFETCH(qint64, before);
        QFETCH(qint64, valueLength);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("skin.ini"));
        const QString section = QStringLiteral("S");
        QByteArray old = kMissing;
        if (before >= 0) {
            const QByteArray head = "[S]\r\nPad=";
            old = head + QByteArray(before - head.size() - 2, 'x') + "\r\n";
            QCOMPARE(old.size(), before);
            writeFile(name, old);
        }
        const ino_t inode = inodeOf(name);
        const QString value(valueLength, u'v');

        auto store = std::make_unique<TVsIni>(name);
        store->WriteString(section, QStringLiteral("K"), value);
        const QString error = updateError(*store);
        if (written) {
            QCOMPARE(error, QString());
            QCOMPARE(QFileInfo(name).size(), before + valueLength + 4);
            QCOMPARE(TVsIni(name).ReadString(section, QStringLiteral("K"), QString()), value);
            return;
        }
        QCOMPARE(error, "Cannot create file " + name +
                            ": the settings would be larger than 16 MB, which cannot be read back");
        QVERIFY(readFile(name) == old);
        QCOMPARE(inodeOf(name), inode);
        QCOMPARE(replacementsBeside(name), QStringList());

        const QByteArray alone = "[S]\r\nK=\r\n";
        if (before >= 0 && alone.size() + valueLength <= kLimit) {
            // The change waits for room: once the padding goes, it is stored.
            store->DeleteKey(section, QStringLiteral("Pad"));
            store->UpdateFile();
            const TVsIni reread(name);
            QCOMPARE(reread.ReadString(section, QStringLiteral("K"), QString()), value);
            QVERIFY(!reread.ValueExists(section, QStringLiteral("Pad")));
            return;
        }
        // The store tries once more as it goes, and is refused again, in
        // silence: UpdateFile has raised that already.
        store.reset();
        QVERIFY(readFile(name) == old);
        QCOMPARE(inodeOf(name), inode);
    }
};
ORVALIA_REGISTER_TEST(TestVsIniWriters)

#include "tst_vsiniwriters.moc"
