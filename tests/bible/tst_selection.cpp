/*
 * Tests parseSelection. It reads text holding one reference per line (book, space, chapter:verse)
 * into TVerseReference records, each tagged with its 1-based source line, or it fails with an
 * error naming the bad line. readsReferences covers accepted layouts, and refusesWhatIsNoReference
 * covers input that must stop the whole parse. References are compared through describe, so a
 * failed comparison prints readable text.
 */
#include "bible/selection.h"
#include "common/testregistry.h"

#include <QTest>
#include <string>
#include <vector>

// Registering the vector as a metatype lets QTest carry it in a data column.
Q_DECLARE_METATYPE(std::vector<TVerseReference>)

namespace {

using Refs = std::vector<TVerseReference>;

TVerseReference ref(const char* book, int chapter, int verse, int line) {
    return TVerseReference{book, chapter, verse, line};
}

// Renders each reference as Book C:V@L and joins them with commas; ref("Ps", 23, 1, 2) becomes Ps
// 23:1@2. Comparing these strings also checks the order and the line numbers.
QString describe(const Refs& references) {
    QStringList parts;
    for (const TVerseReference& r : references)
        parts << QStringLiteral("%1 %2:%3@%4")
                     .arg(QString::fromStdString(r.Book))
                     .arg(r.Chapter)
                     .arg(r.Verse)
                     .arg(r.Line);
    return parts.join(QStringLiteral(", "));
}

} // namespace

class TestSelection : public QObject {
    Q_OBJECT
private slots:
    void readsReferences_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Refs>("references");
        QTest::newRow("one a line")
            << QByteArray("John 3:16\nPs 23:1\n1Cor 13:4\n")
            << Refs{ref("John", 3, 16, 1), ref("Ps", 23, 1, 2), ref("1Cor", 13, 4, 3)};
        QTest::newRow("comments and blank lines")
            << QByteArray("# Psalms\n\nPs 23:1\n   \n# end\n") << Refs{ref("Ps", 23, 1, 3)};
        QTest::newRow("white space around") << QByteArray("  Gen 1:1 \t\n\tGen  1:2\n")
                                            << Refs{ref("Gen", 1, 1, 1), ref("Gen", 1, 2, 2)};
        QTest::newRow("CR LF") << QByteArray("Gen 1:1\r\nGen 1:2\r\n")
                               << Refs{ref("Gen", 1, 1, 1), ref("Gen", 1, 2, 2)};
        // A lone CR ends a line, and the last line needs no terminator.
        QTest::newRow("lone CR") << QByteArray("Gen 1:1\rGen 1:2")
                                 << Refs{ref("Gen", 1, 1, 1), ref("Gen", 1, 2, 2)};
        // A leading byte-order mark is skipped and does not shift the line count.
        QTest::newRow("byte-order mark")
            << QByteArray("\xEF\xBB\xBFRev 22:21") << Refs{ref("Rev", 22, 21, 1)};
        QTest::newRow("books of the deuterocanon")
            << QByteArray("Tob 1:1\n3Macc 2:5\n")
            << Refs{ref("Tob", 1, 1, 1), ref("3Macc", 2, 5, 2)};
        // Empty input succeeds with no references.
        QTest::newRow("empty") << QByteArray() << Refs{};
        // Duplicates are kept, each with its own line number.
        QTest::newRow("the same verse twice stays twice")
            << QByteArray("Gen 1:1\nGen 1:1\n") << Refs{ref("Gen", 1, 1, 1), ref("Gen", 1, 1, 2)};
    }
    void readsReferences() {
        QFETCH(QByteArray, text);
        QFETCH(Refs, references);
        Refs read;
        std::string error;
        // On failure, the parser's error text becomes the reason QTest prints.
        QVERIFY2(parseSelection(std::string_view(text.constData(), text.size()), read, error),
                 error.c_str());
        QCOMPARE(describe(read), describe(references));
    }

    void refusesWhatIsNoReference_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        // Each row gives the 1-based line of the first bad reference; a good line before it does
        // not rescue the parse.
        QTest::newRow("no verse") << QByteArray("Gen 1:1\nJohn 3\n") << 2;
        QTest::newRow("a word for a number") << QByteArray("John three:16") << 1;
        QTest::newRow("verse 0") << QByteArray("\n\nJohn 3:0") << 3;
        QTest::newRow("chapter 0") << QByteArray("John 0:1") << 1;
        QTest::newRow("a negative chapter") << QByteArray("John -3:16") << 1;
        // Overlong numbers are refused rather than truncated or wrapped.
        QTest::newRow("a number too long") << QByteArray("John 3:16000") << 1;
        QTest::newRow("something after the verse") << QByteArray("John 3:16a") << 1;
        QTest::newRow("a range") << QByteArray("John 3:16-17") << 1;
        QTest::newRow("a book name with a space") << QByteArray("1 Cor 13:4") << 1;
        QTest::newRow("only a book") << QByteArray("John") << 1;
        QTest::newRow("OSIS dots") << QByteArray("John.3.16") << 1;
        // The explicit length keeps the trailing NUL in the data, so it must be refused rather
        // than read as the end of the text.
        QTest::newRow("a NUL") << QByteArray("John 3:16\0", 10) << 1;
    }
    void refusesWhatIsNoReference() {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        Refs read;
        std::string error;
        QVERIFY(!parseSelection(std::string_view(text.constData(), text.size()), read, error));
        QVERIFY2(error.rfind("line " + std::to_string(line) + ":", 0) == 0, error.c_str());
    }
};

ORVALIA_REGISTER_TEST(TestSelection)
#include "tst_selection.moc"
