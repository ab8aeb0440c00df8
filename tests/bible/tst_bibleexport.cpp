/*
 * Checks the helper ORVALIA_BIBLE by running it as a separate process and reading what it prints
 * and writes. initTestCase builds a SWORD library in a temporary folder: MAKEMODULE turns kVerses
 * into one plain and one enciphered module, and six conf files describe modules over them. It also
 * fills m_environment, which most tests hand to run. Each test runs the helper's list or export
 * command, then compares the exit code, the count on standard output and the written file, which
 * libraryLines checks. The failure rows also check the message on standard error and that the
 * output folder's entries are unchanged.
 */
#include "common/testregistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

// orvalia-bible run as the program and the launcher run it: first on a
// small library of modules made here, where every way of failing can be
// set up, then on the three Bibles Debian packages as SWORD modules.
namespace {

// exitCode stays -1 when the helper does not finish in time or does not exit normally, so
// comparing it with any expected code fails.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the helper with the given arguments and environment, and in `folder` when one is given.
// It waits up to 300,000 ms (five minutes) and reads both output channels only after the helper
// has finished.
Run run(const QStringList& arguments, const QProcessEnvironment& environment,
        const QString& folder = QString()) {
    QProcess helper;
    helper.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        helper.setWorkingDirectory(folder);
    helper.start(QStringLiteral(ORVALIA_BIBLE), arguments);
    Run result;
    if (!helper.waitForFinished(300'000) || helper.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = helper.exitCode();
    result.out = helper.readAllStandardOutput();
    result.err = helper.readAllStandardError();
    return result;
}

// A file that cannot be opened reads as an empty array, so libraryLines reports it as having no
// byte-order mark rather than the test crashing.
QByteArray readAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opens and every byte is written; WriteOnly truncates a file that already
// exists, so old contents never remain behind the new ones.
bool writeFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The lines of a written verse library, after checking its form: UTF-8 with
// its byte-order mark, CR LF after every line and nowhere else.
QStringList libraryLines(const QByteArray& bytes, QString* fault) {
    // EF BB BF is the UTF-8 encoding of U+FEFF, the byte-order mark.
    if (!bytes.startsWith("\xEF\xBB\xBF")) {
        *fault = QStringLiteral("no UTF-8 byte-order mark");
        return {};
    }
    if (!bytes.endsWith("\r\n")) {
        *fault = QStringLiteral("the last line has no CR LF");
        return {};
    }
    // Drops the 3 mark bytes and the final CR LF (2 bytes), hence size minus 5: the 11 bytes of a
    // mark followed by "a\r\nb\r\n" leave the body "a\r\nb".
    const QByteArray body = bytes.mid(3, bytes.size() - 5);
    // Both counts must equal the number of CR LF pairs, so every CR starts a pair and every LF
    // ends one: "a\nb" has one LF and no pair, and it fails.
    if (body.count('\r') != body.count("\r\n") || body.count('\n') != body.count("\r\n")) {
        *fault = QStringLiteral("a CR or LF that is no CR LF line end");
        return {};
    }
    const QString text = QString::fromUtf8(body);
    // Invalid bytes decode to replacement characters that encode back differently, so a round trip
    // that changes the bytes shows the body was not UTF-8.
    if (text.toUtf8() != body) {
        *fault = QStringLiteral("not UTF-8");
        return {};
    }
    // The final CR LF is already gone, so there is no trailing empty element; "a\r\nb" gives {"a",
    // "b"}.
    return text.split(QStringLiteral("\r\n"));
}

// The same conf file for each of the library's modules; `extra` adds lines.
QByteArray conf(const char* name, const char* data, const char* language, const char* extra) {
    // DataPath is relative to the library's root and names a folder under modules/texts/ztext.
    // Every line ends in a newline, so `extra` follows Description on its own line and must end
    // its lines itself.
    return QByteArray("[") + name + "]\nDataPath=./modules/texts/ztext/" + data +
           "/\nModDrv=zText\nCompressType=ZIP\nBlockType=CHAPTER\nSourceType=OSIS\n"
           "Encoding=UTF-8\nLang=" +
           language + "\nDescription=The " + name + " module\n" + extra;
}

// Entries as modules hold them: markup, a footnote, a canonical title, two
// verses kept as one, a verse that is only a note.
constexpr char kVerses[] =
    "Gen.1.1\tIn the <w lemma=\"strong:H7225\">beginning</w> God<note "
    "placement=\"foot\">Elohim</note>created.\n"
    "Gen.1.2\tAnd the earth.\n"
    "Gen.1.3\t=Gen.1.2\n"
    "Ps.23.1\t<title canonical=\"true\" type=\"psalm\">A Psalm.</title>The LORD is my "
    "shepherd.\n"
    "Ps.23.2\t<note placement=\"foot\">Only a note.</note>\n"
    "Matt.1.1\t\xC2\xB6 The book.\n";

// A line of each book, Italian names (Lang=it) and English ones.
const QStringList kItalianLines = {
    "Genesi 1:1*In the beginning God created.", "Genesi 1:2-3*And the earth.",
    "Salmi 23:1*A Psalm. The LORD is my shepherd.", "Matteo 1:1*The book."};
// The expected English output shows what the helper must do with kVerses. The footnote between
// "God" and "created" leaves one space, the canonical title is joined to the verse by a space, and
// Gen 1:3's link to Gen 1:2 yields the single line "1:2-3". Ps 23:2, whose entry is only a note,
// yields no line, and the pilcrow before "The book." is gone.
const QStringList kEnglishLines = {
    "Genesis 1:1*In the beginning God created.", "Genesis 1:2-3*And the earth.",
    "Psalms 23:1*A Psalm. The LORD is my shepherd.", "Matthew 1:1*The book."};

// What no line of a written library may hold: markup characters, control
// characters, tabs, double or edge spaces, and words glued together (a
// small letter against a capital, punctuation against a letter).
const QRegularExpression kUnclean(QStringLiteral(
    "[<>\\\\\\x{0}-\\x{1F}\\x{7F}-\\x{9F}\\x{FEFF}]|  |^ | $|\\p{Ll}\\p{Lu}|[,;:!?]\\p{L}"));

// Words libsword's plain-text filters glue or leave in the Debian modules.
const QStringList kKnownFaults = {"Godcreated",
                                  "bornSon",
                                  "conceived,and",
                                  "Yahweh’sword",
                                  "ChristJesus",
                                  "talentsof",
                                  "offspringof",
                                  "Sheoland",
                                  "oyéndoloJesús",
                                  "esRamat",
                                  "allítambién",
                                  "nd JEHOVAH",
                                  "H2416",
                                  "Glossary",
                                  "Abaddon is Hebrew",
                                  "Written to the Romans",
                                  "¶"};

} // namespace

// The slots run in declaration order after initTestCase. All of them share the library that
// initTestCase builds in m_dir.
class TestBibleExport : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // A copy of the system environment with HOME set to an empty folder and SWORD_PATH set to the
    // made library.
    QProcessEnvironment m_environment;

    // Every path a test makes lies under m_dir, so QTemporaryDir removes the lot when the test
    // object goes.
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    // Qt runs this slot before any test. A failure here aborts the whole class, because every test
    // needs this library.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        const QString library = path("library");
        QVERIFY(QDir().mkpath(library + "/mods.d"));
        QVERIFY(QDir().mkpath(path("home")));
        // Both modules get the same verses: "plain" unenciphered, and "ciph" enciphered with
        // "secret". `*key` is false for the empty C string, so only ciph gets --cipher.
        for (const auto& [data, key] : {std::pair{"plain", ""}, std::pair{"ciph", "secret"}}) {
            QProcess maker;
            QStringList arguments{library + "/modules/texts/ztext/" + data};
            if (*key)
                arguments << "--cipher" << key;
            maker.start(QStringLiteral(MAKEMODULE), arguments);
            QVERIFY(maker.waitForStarted());
            // Closing the write channel gives makemodule end of input; without it, its getline
            // loop would block and waitForFinished would time out.
            maker.write(kVerses);
            maker.closeWriteChannel();
            QVERIFY(maker.waitForFinished());
            QCOMPARE(maker.exitCode(), 0);
        }
        // Conf files are named by the lower-cased module name, such as mods.d/right.conf for
        // Right.
        const auto addConf = [&](const char* name, const QByteArray& text) {
            return writeFile(library + "/mods.d/" + QString(name).toLower() + ".conf", text);
        };
        // Plain is Lang=it, which is why its expected lines carry Italian book names.
        QVERIFY(addConf("Plain", conf("Plain", "plain", "it", "")));
        // Right, Wrong and NoKey all read the enciphered data and differ only in CipherKey: the
        // one used by makemodule, another one, or empty.
        QVERIFY(addConf("Right", conf("Right", "ciph", "en", "CipherKey=secret\n")));
        QVERIFY(addConf("Wrong", conf("Wrong", "ciph", "en", "CipherKey=nonsense\n")));
        QVERIFY(addConf("NoKey", conf("NoKey", "ciph", "en", "CipherKey=\n")));
        // Broken points at a "missing" data folder that was never made. Notes is a zCom
        // commentary, the one module that is not a Bible.
        QVERIFY(addConf("Broken", conf("Broken", "missing", "en", "")));
        QVERIFY(addConf("Notes", "[Notes]\nDataPath=./modules/comments/zcom/notes/\n"
                                 "ModDrv=zCom\nLang=en\nDescription=Notes\n"));

        // The helper inherits everything else from the test's own environment; only HOME and
        // SWORD_PATH are replaced.
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert("HOME", path("home"));
        m_environment.insert("SWORD_PATH", library);
    }

    // Notes is absent, and the lines come sorted by name. The third field is 1 only for NoKey and
    // Wrong, whose keys are empty or wrong. Broken still lists with 0 even though its data is
    // missing.
    void listsBibles() {
        const Run listed = run({"list"}, m_environment);
        QCOMPARE(listed.exitCode, 0);
        QCOMPARE(listed.out, QByteArray("Broken\ten\t0\tThe Broken module\n"
                                        "NoKey\ten\t1\tThe NoKey module\n"
                                        "Plain\tit\t0\tThe Plain module\n"
                                        "Right\ten\t0\tThe Right module\n"
                                        "Wrong\ten\t1\tThe Wrong module\n"));
    }

    // One row per readable module: the plain one and the enciphered one opened with its right key.
    void writesWholeModules_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("plain, book names in its language") << "Plain" << kItalianLines;
        QTest::newRow("enciphered, with its key") << "Right" << kEnglishLines;
    }
    // Standard output holds the number of lines written; for four lines it is "4\n".
    void writesWholeModules() {
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        const QString output = path(name + ".vln");
        const Run written = run({"export", name, output}, m_environment);
        QCOMPARE(written.exitCode, 0);
        QCOMPARE(written.out, QByteArray::number(lines.size()) + "\n");
        QString fault;
        QCOMPARE(libraryLines(readAll(output), &fault), lines);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A selection in its own order, less what the Bible lacks: a book its
    // versification has not (Tobit), a verse with no entry (Rev 22:21),
    // an entry that is only a note (Ps 23:2). Two verses of one entry make
    // one line, given once.
    void writesSelections() {
        // The selection mixes a comment line, a blank line, both verses of one entry in reverse,
        // and Tob 1:1, Rev 22:21 and Ps 23:2, which the Bible lacks or gives no text for.
        const QString work = path("work");
        QVERIFY(QDir().mkpath(work));
        QVERIFY(writeFile(work + "/selection.txt", "# chosen\nPs 23:1\nGen 1:3\nGen 1:2\nTob 1:1\n"
                                                   "Rev 22:21\nPs 23:2\n\nMatt 1:1\n"));
        // Names relative to the caller's folder, which the helper leaves.
        const Run written = run({"export", "--selection", "selection.txt", "Plain", "out.vln"},
                                m_environment, work);
        // Only Ps 23:1, Gen 1:2-3 and Matt 1:1 survive. The joined entry appears where Gen 1:3
        // first asked for it, after Ps 23:1, and Gen 1:2 does not repeat it.
        QCOMPARE(written.exitCode, 0);
        QCOMPARE(written.out, QByteArray("3\n"));
        QString fault;
        // The file is looked for in `work`, which shows the helper resolved "out.vln" against the
        // folder it was started in.
        QCOMPARE(libraryLines(readAll(work + "/out.vln"), &fault),
                 (QStringList{kItalianLines[2], kItalianLines[1], kItalianLines[3]}));
    }

    // The file is replaced whole: new contents, no temporary file left.
    void replacesTheOutputWhole() {
        // A file with old content is already at the output path, so the export must overwrite it.
        const QString folder = path("replace");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeFile(folder + "/VRDAT.VLN", "Old 1:1*old\r\n"));
        const Run written = run({"export", "Plain", folder + "/VRDAT.VLN"}, m_environment);
        QCOMPARE(written.exitCode, 0);
        QString fault;
        QCOMPARE(libraryLines(readAll(folder + "/VRDAT.VLN"), &fault), kItalianLines);
        // Only VRDAT.VLN may remain, hidden files included, so any temporary file the helper wrote
        // on the way must be gone.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"VRDAT.VLN"});
    }

    // libsword takes the modules of the working directory before any
    // other: the helper must not see a folder it happens to start in.
    void passesOverTheWorkingDirectory() {
        // The decoy conf's DataPath is the absolute path of the real plain module. A helper that
        // read this folder would therefore list a working Decoy rather than a broken one.
        const QString folder = path("decoy");
        QVERIFY(QDir().mkpath(folder + "/mods.d"));
        QVERIFY(writeFile(folder + "/mods.d/decoy.conf",
                          "[Decoy]\nDataPath=" + path("library").toUtf8() +
                              "/modules/texts/ztext/plain/\nModDrv=zText\nCompressType=ZIP\n"
                              "BlockType=CHAPTER\nSourceType=OSIS\nEncoding=UTF-8\nLang=en\n"
                              "Description=Decoy\n"));
        // Started with the decoy folder as its working directory, while SWORD_PATH still names the
        // made library.
        const Run listed = run({"list"}, m_environment, folder);
        QCOMPARE(listed.exitCode, 0);
        QVERIFY2(!listed.out.contains("Decoy"), listed.out.constData());
        QVERIFY2(listed.out.contains("Plain\t"), listed.out.constData());
    }

    // Every failure has its exit code and a message, and leaves OUTPUT as
    // it was: an old library stays byte for byte, and no file is left.
    void failsWithoutWriting_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("selection");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("message");
        // Exit codes by the rows: 1 for usage errors, a module that is not a Bible and an
        // unreadable or bad selection. 2 is for a locked module, 3 for no verses to write, and 4
        // for an output path that cannot be written.
        const QStringList plainExport{"export", "Plain", "@out"};
        const QStringList selectionExport{"export", "--selection", "@sel", "Plain", "@out"};
        QTest::newRow("locked, no key") << QStringList{"export", "NoKey", "@out"} << QByteArray()
                                        << "file" << 2 << QByteArray("no key is configured");
        QTest::newRow("locked, a wrong key")
            << QStringList{"export", "Wrong", "@out"} << QByteArray() << "file" << 2
            << QByteArray("does not unlock it");
        QTest::newRow("its data missing") << QStringList{"export", "Broken", "@out"} << QByteArray()
                                          << "file" << 3 << QByteArray("gives no verse");
        QTest::newRow("not installed") << QStringList{"export", "Nowhere", "@out"} << QByteArray()
                                       << "file" << 3 << QByteArray("no module named Nowhere");
        QTest::newRow("no Bible") << QStringList{"export", "Notes", "@out"} << QByteArray()
                                  << "file" << 1 << QByteArray("is not a Bible");
        QTest::newRow("none of the selection")
            << selectionExport << QByteArray("Tob 1:1\nRev 22:21\n") << "file" << 3
            << QByteArray("none of the selection's verses");
        QTest::newRow("a selection of no book")
            << selectionExport << QByteArray("Gen 1:1\nGiovanni 3:16\n") << "file" << 1
            << QByteArray("line 2: Giovanni is no OSIS book");
        QTest::newRow("a selection line of no reference")
            << selectionExport << QByteArray("Gen 1:1\nJohn three:16\n") << "file" << 1
            << QByteArray("line 2:");
        // After replacement "@out.missing" becomes the output path plus ".missing", such as
        // ".../VRDAT.VLN.missing", a file that is never created.
        QTest::newRow("no selection file")
            << QStringList{"export", "--selection", "@out.missing", "Plain", "@out"} << QByteArray()
            << "file" << 1 << QByteArray("cannot read the selection");
        QTest::newRow("OUTPUT in a missing folder")
            << plainExport << QByteArray() << "missing folder" << 4 << QByteArray("cannot write");
        QTest::newRow("OUTPUT a folder")
            << plainExport << QByteArray() << "folder" << 4 << QByteArray("not a regular file");
        QTest::newRow("OUTPUT under a file")
            << plainExport << QByteArray() << "under a file" << 4 << QByteArray("cannot write");
        QTest::newRow("no arguments")
            << QStringList{} << QByteArray() << "file" << 1 << QByteArray("usage:");
        QTest::newRow("no command")
            << QStringList{"frobnicate"} << QByteArray() << "file" << 1 << QByteArray("usage:");
        QTest::newRow("no OUTPUT") << QStringList{"export", "Plain"} << QByteArray() << "file" << 1
                                   << QByteArray("usage:");
        QTest::newRow("an unknown option") << QStringList{"export", "--bogus", "Plain", "@out"}
                                           << QByteArray() << "file" << 1 << QByteArray("usage:");
        QTest::newRow("list with an operand")
            << QStringList{"list", "Plain"} << QByteArray() << "file" << 1 << QByteArray("usage:");
    }
    // Each row gets its own temporary folder, so one row's leftovers cannot change another row's
    // listing.
    void failsWithoutWriting() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, selection);
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, message);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QString target = folder.filePath("VRDAT.VLN");
        const QByteArray old("Old 1:1*old\r\n");
        // "file" puts an old library at the path. "missing folder" names a path under a folder
        // that does not exist. "folder" makes the path a directory. The last case makes "file" a
        // regular file and names a path beneath it.
        if (output == "file") {
            QVERIFY(writeFile(target, old));
        } else if (output == "missing folder") {
            target = folder.filePath("missing/VRDAT.VLN");
        } else if (output == "folder") {
            QVERIFY(QDir().mkpath(target));
        } else {
            QVERIFY(writeFile(folder.filePath("file"), old));
            target = folder.filePath("file/VRDAT.VLN");
        }
        // The selection file sits in m_dir, outside the checked folder, and is named after the
        // data tag so rows do not overwrite each other's files. Rows without a selection still
        // write an empty one, which their arguments never name.
        const QString selectionFile = path("selection-" + QString(QTest::currentDataTag()));
        QVERIFY(writeFile(selectionFile, selection));
        // "@out" is replaced first. The path that replaces "@sel" contains no "@out", so the order
        // cannot garble it.
        for (QString& argument : arguments)
            argument.replace("@out", target).replace("@sel", selectionFile);
        // Taken after setup and before the run, so the comparison afterwards catches any file the
        // helper adds or removes, temporary ones included.
        const QStringList before =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        const Run failed = run(arguments, m_environment);
        QCOMPARE(failed.exitCode, exitCode);
        QVERIFY2(failed.err.contains(message), failed.err.constData());
        // A failure writes nothing to standard output, where a count would otherwise go.
        QCOMPARE(failed.out, QByteArray());
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            before);
        // The old library must survive byte for byte, and a folder at the path must still be a
        // folder.
        if (output == "file")
            QCOMPARE(readAll(target), old);
        if (output == "folder")
            QVERIFY(QFileInfo(target).isDir());
    }

    // The Bibles Debian packages as SWORD modules, each whole and as the
    // selection of the default library.
    void writesDebianBibles_data() {
        // `verses` is the count for the whole module and `selected` the count for
        // data/selection.txt. `expected` holds lines that must appear among the whole module's
        // lines.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("verses");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("expected");
        // The counts are those of the verses with text: the KJV has every
        // verse of its versification; the WEB has the deuterocanon, less 39
        // verses that are only a footnote saying the best manuscripts omit
        // them, and two kept as one (4 Maccabees 8:28-29); the Reina-Valera
        // keeps the Spanish numbering in the KJV's versification, which
        // leaves 12 places without a verse (2 Corinthians 13:14 among them,
        // which is in the selection: its text is 13:13).
        QTest::newRow("KJV") << "engKJV2006eb"
                             << "sword-text-kjv"
                             << "en" << 31102 << 452
                             << QStringList{
                                    "John 3:16*For God so loved the world, that he gave his only "
                                    "begotten Son, that whosoever believeth in him should not "
                                    "perish, but have everlasting life.",
                                    "Psalms 23:1*A Psalm of David. The LORD is my shepherd; I "
                                    "shall not want.",
                                    "Exodus 6:3*And I appeared unto Abraham, unto Isaac, and unto "
                                    "Jacob, by the name of God Almighty, but by my name JEHOVAH "
                                    "was I not known to them.",
                                    "Romans 16:27*To God only wise, be glory through Jesus Christ "
                                    "for ever. Amen."};
        // The expected lines show the helper's English book names, such as "Revelation of John".
        // They also show two verses kept as one, "8:28-29", and the text around the glued word
        // "bornSon" of kKnownFaults, given correctly.
        QTest::newRow("WEB")
            << "engWEB2015eb"
            << "sword-text-web"
            << "en" << 37456 << 452
            << QStringList{"John 3:16*For God so loved the world, that he gave his only "
                           "born Son, that whoever believes in him should not perish, but "
                           "have eternal life.",
                           "Psalms 23:1*A Psalm by David. Yahweh is my shepherd; I shall "
                           "lack nothing.",
                           "Genesis 1:1*In the beginning, God created the heavens and the "
                           "earth.",
                           "Revelation of John 22:21*The grace of the Lord Jesus Christ be "
                           "with all the saints. Amen.",
                           "IV Maccabees 8:28-29*So that as soon as the tyrant had ceased "
                           "counselling them to eat the unclean, they all with one voice, "
                           "as from the same heart said,"};
        // Expected Spanish names come from Lang=es. The Josué 19:8 line holds "es Ramat", which
        // kKnownFaults forbids glued as "esRamat".
        QTest::newRow("Reina-Valera 1909")
            << "spaRV1909eb"
            << "sword-text-sparv"
            << "es" << 31084 << 451
            << QStringList{
                   "Juan 3:16*Porque de tal manera amó Dios al mundo, que ha dado á su "
                   "Hijo unigénito, para que todo aquel que en él cree, no se pierda, mas "
                   "tenga vida eterna.",
                   "Salmos 23:1*Salmo de David. JEHOVÁ es mi pastor; nada me faltará.",
                   "Génesis 1:30*Y á toda bestia de la tierra, y á todas las aves de los "
                   "cielos, y á todo lo que se mueve sobre la tierra, en que hay vida, toda "
                   "hierba verde les será para comer: y fué así.",
                   "Josué 19:8*Y todas las aldeas que estaban alrededor de estas ciudades "
                   "hasta Baalath-beer, que es Ramat del mediodía. Esta es la heredad de "
                   "la tribu de los hijos de Simeón, según sus familias."};
    }
    void writesDebianBibles() {
        QFETCH(QString, name);
        QFETCH(QString, package);
        QFETCH(QString, language);
        QFETCH(int, verses);
        QFETCH(int, selected);
        QFETCH(QStringList, expected);
        // The machine's own modules, and no one's home library.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without SWORD_PATH, and with HOME an empty folder, the helper can find only the modules
        // installed on the machine.
        environment.remove("SWORD_PATH");
        environment.insert("HOME", path("home"));

        const Run listed = run({"list"}, environment);
        QCOMPARE(listed.exitCode, 0);
        // An installed Bible must list with the row's language and 0 in the third field.
        const QString entry = name + '\t' + language + "\t0\t";
        const QStringList bibles = QString::fromUtf8(listed.out).split('\n');
        // A module that is not listed at all skips the row rather than failing, since it needs a
        // Debian package.
        if (!std::any_of(bibles.begin(), bibles.end(),
                         [&](const QString& line) { return line.startsWith(name + '\t'); }))
            QSKIP(qPrintable(name + " is not installed: the Debian package " + package +
                             " holds it (scripts/setup installs it)"));
        // A module that is listed but with another language or flag fails here, with the whole
        // listing in the message.
        QVERIFY2(std::any_of(bibles.begin(), bibles.end(),
                             [&](const QString& line) { return line.startsWith(entry); }),
                 listed.out.constData());

        const QString whole = path(name + "-whole.vln");
        const Run written = run({"export", name, whole}, environment);
        QCOMPARE(written.exitCode, 0);
        QCOMPARE(written.out, QByteArray::number(verses) + "\n");
        QString fault;
        const QStringList lines = libraryLines(readAll(whole), &fault);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(lines.size(), verses);
        // A reference is a book name, a space, then chapter:verse with an optional range end, such
        // as "IV Maccabees 8:28-29"; the name holds no star.
        static const QRegularExpression reference(QStringLiteral("^[^*]+ \\d+:\\d+(-\\d+)?$"));
        for (const QString& line : lines) {
            // star > 0 rejects lines that have no star or start with one, so every line has a
            // reference before its text.
            const qsizetype star = line.indexOf('*');
            QVERIFY2(star > 0 && reference.match(line.left(star)).hasMatch(), qPrintable(line));
            const QString text = line.mid(star + 1);
            // Each text must be non-empty and free of every pattern kUnclean names.
            QVERIFY2(!text.isEmpty() && !kUnclean.match(text).hasMatch(), qPrintable(line));
            for (const QString& known : kKnownFaults)
                QVERIFY2(!text.contains(known), qPrintable(line));
        }
        // A set for the membership checks below, over the whole module's lines.
        const QSet<QString> all(lines.begin(), lines.end());
        for (const QString& line : expected)
            QVERIFY2(all.contains(line), qPrintable(line));

        const QString chosen = path(name + "-selection.vln");
        // The selection file of the source tree, which the selection export reads too.
        const QString selection = QStringLiteral(ORVALIA_SOURCE_DIR "/data/selection.txt");
        const Run picked = run({"export", "--selection", selection, name, chosen}, environment);
        QCOMPARE(picked.exitCode, 0);
        QCOMPARE(picked.out, QByteArray::number(selected) + "\n");
        const QStringList chosenLines = libraryLines(readAll(chosen), &fault);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(chosenLines.size(), selected);
        // Lines of the whole Bible, in the selection's order.
        QStringList wanted;
        // Keeps what follows the first space of each line that is not empty or a comment, so "Ps
        // 23:1" gives "23:1". Only chapter and verse are compared, not book names.
        for (const QString& line : QString::fromUtf8(readAll(selection)).split('\n'))
            if (!line.isEmpty() && !line.startsWith('#'))
                wanted << line.section(' ', 1);
        // `next` only moves forward through wanted, so each chosen line must match an entry after
        // the previous line's match. Skipped entries are allowed, because verses without text are
        // dropped.
        qsizetype next = 0;
        for (const QString& line : chosenLines) {
            QVERIFY2(all.contains(line), qPrintable(line));
            // The last space-separated word of the reference, such as "22:21" from "Revelation of
            // John 22:21".
            const QString place = line.section('*', 0, 0).section(' ', -1);
            while (next < wanted.size() && wanted[next] != place)
                ++next;
            // Running off the end means no later entry matched, so the line is either out of order
            // or not in the selection.
            QVERIFY2(next < wanted.size(), qPrintable(line + " is out of the selection's order"));
            ++next;
        }
    }
};

ORVALIA_REGISTER_TEST(TestBibleExport)
#include "tst_bibleexport.moc"
