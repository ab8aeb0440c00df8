/*
 * Checks the line-file layer under the verse deck: splitting raw bytes into lines, saving lines,
 * reading saved lines back with their encoding, and the error for a path that cannot be opened.
 * Splitting takes CR, LF and CR LF each as one break and stops at the first NUL. Saving ends every
 * line with CR LF and chooses how to encode, so that the text decodes to the same characters it
 * had.
 */
#include "app/textlines.h"
#include "app/versedeck.h"
#include "common/testregistry.h"
#include "framework/core/exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestTextLines : public QObject {
    Q_OBJECT
private slots:
    void splitsLines_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QByteArray>>("lines");
        using L = QList<QByteArray>;
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
        QTest::newRow("lone LF") << QByteArray("a\nb\n") << L{"a", "b"};
        QTest::newRow("lone CR") << QByteArray("a\rb\r") << L{"a", "b"};
        QTest::newRow("no final break") << QByteArray("a\r\nb") << L{"a", "b"};
        // Only CR then LF pairs into one break; LF then CR is two, with an empty line between
        // them.
        QTest::newRow("LF then CR is two breaks") << QByteArray("a\n\rb") << L{"a", "", "b"};
        QTest::newRow("empty line between breaks") << QByteArray("a\r\n\r\nb") << L{"a", "", "b"};
        // A final break ends the last line without starting another, so three breaks after a give
        // a and two empty lines, not three.
        QTest::newRow("blank lines at the end") << QByteArray("a\r\n\r\n\r\n") << L{"a", "", ""};
        // A NUL ends the whole text, not just its line: bc is kept, while d and e are dropped. The
        // explicit sizes keep the bytes past the NUL in the QByteArray.
        QTest::newRow("NUL in mid-line") << QByteArray("a\r\nbc\0d\r\ne", 10) << L{"a", "bc"};
        QTest::newRow("NUL right after a break") << QByteArray("a\r\n\0b\r\n", 7) << L{"a"};
        QTest::newRow("NUL first") << QByteArray("\0a\r\n", 4) << L{};
        QTest::newRow("empty") << QByteArray() << L{};
        // A lone break is one empty line, while an empty text is no lines at all.
        QTest::newRow("only a break") << QByteArray("\r\n") << L{""};
        QTest::newRow("mixed breaks") << QByteArray("a\rb\nc\r\nd") << L{"a", "b", "c", "d"};
    }
    void splitsLines() {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(SplitLines(text), lines);
    }

    void savesWithCrLfAfterEveryLine() {
        QTemporaryDir dir;
        const QString name = dir.filePath("deck");
        SaveLines(name, TLines{"a*1", "", "b*2"});
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("a*1\r\n\r\nb*2\r\n"));
        file.close();
        // The trailing CR LF adds no empty line, so the same three lines read back.
        QCOMPARE(LoadLines(name), (TLines{"a*1", "", "b*2"}));

        // Saving no lines leaves a zero-byte file, and the folder check shows no other file left
        // beside it.
        SaveLines(name, TLines{});
        QCOMPARE(QFileInfo(name).size(), 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"deck"});
    }

    // What is saved reads back as the same text. Windows-1252 stays byte for
    // byte unless it would be taken for another encoding; then it is kept as
    // marked UTF-8.
    void savedLinesReadBackTheSame_data() {
        QTest::addColumn<TLines>("lines");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("start");
        const int ansi = int(TTextEncoding::teAnsi);
        const int utf8 = int(TTextEncoding::teUtf8);
        // Windows-1252 bytes that cannot pass for UTF-8 are written as they are, with no mark, so
        // the file starts with the line itself.
        QTest::newRow("Windows-1252")
            << TLines{"Gv 11:35*Ges\xf9 pianse.", "b*\x93x\x94"} << ansi << QByteArray("Gv");
        // These bytes are also valid UTF-8, so the line is converted and saved as marked UTF-8,
        // and the reader gets the characters they meant in Windows-1252.
        QTest::newRow("Windows-1252 that passes for UTF-8") << TLines{"a*\xc3\xa8", "b*c"} << ansi
                                                            << QByteArray("\xEF\xBB\xBF"
                                                                          "a*");
        // Lines that begin with the bytes of a byte-order mark are saved as marked UTF-8 too, so
        // their start is not read as a mark.
        for (const char* mark : {"\xFF\xFE", "\xFE\xFF", "\xEF\xBB\xBF"})
            QTest::addRow("Windows-1252 starting like the mark %s",
                          QByteArray(mark).toHex().constData())
                << TLines{QByteArray(mark) + "*1", "b*2"} << ansi << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("UTF-8") << TLines{"a*\xc3\xa8", "b*c"} << utf8
                               << QByteArray("\xEF\xBB\xBF"
                                             "a*");
        // UTF-8 is saved with its mark even when every byte is ASCII.
        QTest::newRow("ASCII UTF-8") << TLines{"a*b"} << utf8
                                     << QByteArray("\xEF\xBB\xBF"
                                                   "a*");
        // No lines give an empty file, without even a mark.
        QTest::newRow("no lines") << TLines{} << utf8 << QByteArray();
    }
    void savedLinesReadBackTheSame() {
        QFETCH(TLines, lines);
        QFETCH(int, encoding);
        QFETCH(QByteArray, start);
        QTemporaryDir dir;
        const QString name = dir.filePath("deck");
        SaveLines(name, lines, TTextEncoding(encoding));
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith(start));

        // Lines are compared as decoded text, not bytes, because a converted line's bytes differ
        // from those passed in.
        const TLineText text = ReadLineText(name);
        QCOMPARE(text.Lines().size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QCOMPARE(DecodeText(text.Lines()[i], text.Encoding()),
                     DecodeText(lines[i], TTextEncoding(encoding)));
    }

    void loadingAMissingFileOrAFolderFails() {
        QTemporaryDir dir;
        // A missing file and an existing folder both raise EFOpenError naming the path.
        for (const QString& name : {dir.filePath("missing"), dir.path()}) {
            try {
                LoadLines(name);
                QFAIL("no error raised");
            } catch (const EFOpenError& e) {
                QCOMPARE(e.Message(), QStringLiteral("Cannot open file ") + name);
            }
        }
    }
};
ORVALIA_REGISTER_TEST(TestTextLines)

#include "tst_textlines.moc"
