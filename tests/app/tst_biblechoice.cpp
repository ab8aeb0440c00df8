// Choosing the Bible the verses come from: what the menu lists and ticks,
// the library written, a library of the reader's own kept, and what a
// failure says. The Bible helper is played by a small script.
#include "app/biblechoice.h"
#include "app/programfiles.h"
#include "common/testregistry.h"
#include "decktestsupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A stand-in for the Bible helper: lists two Bibles, one locked, and exports
// with the exit status and verses given in the environment it is made with.
QString fakeHelper(const QTemporaryDir& dir, int exitCode, const QByteArray& verses) {
    const QString script = dir.filePath("orvalia-bible");
    writeFile(dir.filePath("verses"), verses);
    writeFile(script, QByteArray("#!/bin/sh\n"
                                 "case $1 in\n"
                                 "list) printf 'KJV\\ten\\t0\\tKing James Version\\n"
                                 "SECRET\\tla\\t1\\tA locked one\\n' ;;\n"
                                 "export) for last; do :; done\n"
                                 "  [ ") +
                          QByteArray::number(exitCode) + " -eq 0 ] && cp '" +
                          QFile::encodeName(dir.filePath("verses")) +
                          "' \"$last\"\n"
                          "  echo 'said on the way out' >&2; exit " +
                          QByteArray::number(exitCode) + " ;;\nesac\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

const QByteArray kKjv =
    "\xEF\xBB\xBFJohn 3:16*For God so loved the world\r\nPsalms 23:1*The LORD is "
    "my shepherd\r\n";

} // namespace

class TestBibleChoice : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    TDataFiles m_files;

private slots:
    void init() {
        QVERIFY(QDir(m_home.path()).mkpath("ovrel"));
        m_files = TDataFiles::Under(m_home.path());
        for (const QString& name : QDir(m_files.Folder).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_files.Folder + name);
    }
    void cleanup() { TBibleChoice::SetHelperProgram(QString()); }

    void listsTheRivedutaThenTheInstalledBibles() {
        QTemporaryDir helper;
        TBibleChoice::SetHelperProgram(fakeHelper(helper, 0, kKjv));
        const QList<TBibleSource> sources = TBibleChoice::Sources();
        QCOMPARE(sources.size(), 3);
        QVERIFY(sources[0].Module.isEmpty());
        QCOMPARE(sources[1].Module, QStringLiteral("KJV"));
        QCOMPARE(sources[1].Title, QStringLiteral("King James Version"));
        QCOMPARE(sources[1].Language, QStringLiteral("en"));
        QVERIFY(!sources[1].Locked);
        QVERIFY(sources[2].Locked);
    }

    // Which library is in the folder: the one the program comes with, one it
    // wrote (named by its heading), or one of the reader's own (none).
    void knowsWhereTheLibraryCameFrom_data() {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("module");
        QTest::addColumn<int>("scope");
        QTest::newRow("the default, as the launcher copies it") << "<default>"
                                                                << "" << int(bsSelection);
        QTest::newRow("the whole Riveduta, copied by hand") << "<whole>"
                                                            << "" << int(bsWhole);
        QTest::newRow("written from a Bible")
            << "\xEF\xBB\xBF#orvalia-bible KJV whole\r\nJ 1:1*x\r\n"
            << "KJV" << int(bsWhole);
        QTest::newRow("the reader's own") << "Giovanni 3:16*Poich\xe9 Iddio\r\n"
                                          << "-" << 0;
        QTest::newRow("none") << "<none>"
                              << "-" << 0;
    }
    void knowsWhereTheLibraryCameFrom() {
        QFETCH(QString, library);
        QFETCH(QString, module);
        QFETCH(int, scope);
        if (library == "<default>")
            QVERIFY(QFile::copy(ProgramDataFile("VRDAT.VLN"), m_files.Library));
        else if (library == "<whole>")
            QVERIFY(QFile::copy(ProgramDataFile("bible/riveduta1927.vln"), m_files.Library));
        else if (library != "<none>")
            writeFile(m_files.Library, library.toLatin1());
        const std::optional<TBibleChoiceMade> current = TBibleChoice(m_files).Current();
        QCOMPARE(current.has_value(), module != "-");
        if (current)
            QCOMPARE(*current, (TBibleChoiceMade{module, TBibleScope(scope)}));
    }

    // The new library replaces the old whole, with its heading; a library of
    // the reader's own is kept beside it, one the program wrote is not.
    void writesTheChosenBible_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("backup");
        const QByteArray own = "Mio 1:1*un versetto mio\r\n";
        QTest::newRow("over the reader's own library") << own << own;
        QTest::newRow("over one the program wrote")
            << QByteArray("#orvalia-bible riveduta1927 whole\r\nA 1:1*x\r\n") << kMissing;
        QTest::newRow("into an empty folder") << kMissing << kMissing;
    }
    void writesTheChosenBible() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, backup);
        writeFile(m_files.Library, before);
        QTemporaryDir helper;
        TBibleChoice::SetHelperProgram(fakeHelper(helper, 0, kKjv));
        TBibleChoice choice(m_files);
        QSignalSpy finished(&choice, &TBibleChoice::Finished);
        choice.Choose(TBibleChoice::Sources().at(1), bsSelection);
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toString(), QString());
        QCOMPARE(readFile(m_files.Library),
                 "\xEF\xBB\xBF#orvalia-bible KJV selection\r\n" + kKjv.mid(3));
        QCOMPARE(readFile(m_files.Library + ".bak"), backup);
        QCOMPARE(*choice.Current(), (TBibleChoiceMade{"KJV", bsSelection}));
        QCOMPARE(QDir(m_files.Folder).entryList(QDir::Files | QDir::Hidden).filter(".bible"),
                 QStringList());
    }

    // A Bible that cannot be written leaves the library as it was and says
    // why, in words a reader can act on.
    void failuresKeepTheLibrary_data() {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::newRow("locked") << 2 << "protetta da una chiave";
        QTest::newRow("no verse") << 3 << "non d\u00e0 nessun versetto";
        QTest::newRow("cannot write") << 4 << "Non si pu\u00f2 scrivere";
        QTest::newRow("anything else") << 1 << "said on the way out";
    }
    void failuresKeepTheLibrary() {
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        const QByteArray own = "Mio 1:1*un versetto mio\r\n";
        writeFile(m_files.Library, own);
        QTemporaryDir helper;
        TBibleChoice::SetHelperProgram(fakeHelper(helper, exitCode, kKjv));
        TBibleChoice choice(m_files);
        QSignalSpy finished(&choice, &TBibleChoice::Finished);
        choice.Choose(TBibleChoice::Sources().at(1), bsWhole);
        QVERIFY(finished.wait(10000));
        const QString error = finished.first().first().toString();
        QVERIFY2(error.contains(said), qPrintable(error));
        QCOMPARE(readFile(m_files.Library), own);
        QCOMPARE(readFile(m_files.Library + ".bak"), kMissing);
    }
};
ORVALIA_REGISTER_TEST(TestBibleChoice)

#include "tst_biblechoice.moc"
