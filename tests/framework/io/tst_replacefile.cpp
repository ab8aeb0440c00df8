#include "common/testregistry.h"
#include "framework/core/exceptions.h"
#include "framework/io/replacefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

mode_t modeOf(const QString& name) {
    struct stat st {};
    return ::stat(QFile::encodeName(name).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

QByteArray readFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// What a replaced file keeps of the old one, and who may replace it: the
// permission bits decide, for every user.
class TestReplaceFile : public QObject {
    Q_OBJECT
private slots:
    // The new file takes the old one's permission bits and nothing else.
    void keepsOnlyThePermissionBits_data() {
        QTest::addColumn<uint>("before");
        QTest::addColumn<uint>("after");
        QTest::newRow("plain") << 0640u << 0640u;
        QTest::newRow("owner writes, others read") << 0604u << 0604u;
        QTest::newRow("set-user-id") << 04755u << 0755u;
        QTest::newRow("set-group-id and sticky") << 03666u << 0666u;
    }
    void keepsOnlyThePermissionBits() {
        QFETCH(uint, before);
        QFETCH(uint, after);
        QTemporaryDir dir;
        const QString name = dir.filePath("deck");
        ReplaceFile(name, "x*1\r\n");
        QCOMPARE(::chmod(QFile::encodeName(name).constData(), before), 0);
        ReplaceFile(name, "y*2\r\n");
        QCOMPARE(readFile(name), QByteArray("y*2\r\n"));
        QCOMPARE(modeOf(name), mode_t(after));
    }

    // A file whose bits deny writing is read-only, even to root, and is
    // left as it was.
    void readOnlyIsDecidedByPermissionBits() {
        QTemporaryDir dir;
        const QString name = dir.filePath("deck");
        ReplaceFile(name, "x*1\r\n");
        QVERIFY(!IsReadOnlyFile(name));
        QVERIFY(
            QFile::setPermissions(name, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(IsReadOnlyFile(name));
        try {
            ReplaceFile(name, "y*2\r\n");
            QFAIL("no error raised");
        } catch (const EFCreateError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Cannot create file ") + name);
        }
        QCOMPARE(readFile(name), QByteArray("x*1\r\n"));
    }
};
ORVALIA_REGISTER_TEST(TestReplaceFile)

#include "tst_replacefile.moc"
