/*
 * Table-driven checks of how raw file bytes are classified by encoding: each row gives a file, the
 * byte-order mark expected at its start, the encoding DetectTextEncoding should settle on, the
 * bytes it passes on and where they stand in the file. detectsTheEncoding checks ByteOrderMarkOf,
 * DetectTextEncoding and ReadsAsAnsi against the same row so that the three agree.
 * theMarkReadsBack checks that the UTF-8 mark written by EncodingMark always wins on reading, and
 * that ANSI gets no mark.
 */
#include "common/testregistry.h"
#include "framework/text/textencoding.h"

#include <QTest>

using Encoding = QStringConverter::Encoding;
// Registers TTextEncoding with Qt's meta-type system, which QTest::addColumn and QFETCH need
// before they can carry it in a data row.
Q_DECLARE_METATYPE(TTextEncoding)

// How a text file's encoding is told from its bytes: a byte-order mark
// decides; without one, UTF-8 that is all valid and not all ASCII is UTF-8,
// and everything else Windows-1252, as old files always were.
class TestTextEncoding : public QObject {
    Q_OBJECT
private slots:
    void detectsTheEncoding_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("markSize");
        QTest::addColumn<TTextEncoding>("encoding");
        QTest::addColumn<QByteArray>("bytes"); // what the lines are split from
        QTest::addColumn<qsizetype>("offset"); // where those bytes stand in the file

        const auto utf8 = TTextEncoding::teUtf8;
        const auto ansi = TTextEncoding::teAnsi;
        QTest::newRow("empty") << QByteArray() << 0 << ansi << QByteArray() << qsizetype(0);
        QTest::newRow("ASCII only") << QByteArray("Gv 3:16*Iddio") << 0 << ansi
                                    << QByteArray("Gv 3:16*Iddio") << qsizetype(0);
        QTest::newRow("Windows-1252")
            << QByteArray("perch\xe9") << 0 << ansi << QByteArray("perch\xe9") << qsizetype(0);
        QTest::newRow("UTF-8 without a mark") << QByteArray("perch\xc3\xa9") << 0 << utf8
                                              << QByteArray("perch\xc3\xa9") << qsizetype(0);
        // A lone lead byte at the end is not valid UTF-8, so the whole file reads as Windows-1252.
        QTest::newRow("UTF-8 cut in a character")
            << QByteArray("perch\xc3") << 0 << ansi << QByteArray("perch\xc3") << qsizetype(0);
        QTest::newRow("UTF-8 mark") << QByteArray("\xef\xbb\xbfperch\xc3\xa9") << 3 << utf8
                                    << QByteArray("perch\xc3\xa9") << qsizetype(3);
        QTest::newRow("UTF-8 mark only")
            << QByteArray("\xef\xbb\xbf") << 3 << utf8 << QByteArray() << qsizetype(3);
        // After a UTF-8 mark the mark decides even for invalid bytes: the stray 0xFF becomes
        // U+FFFD, passed on as EF BF BD, and because those bytes no longer stand in the file the
        // offset is -1.
        QTest::newRow("UTF-8 mark, then invalid bytes")
            << QByteArray("\xef\xbb\xbf"
                          "a\xff")
            << 3 << utf8 << QByteArray("a\xef\xbf\xbd") << qsizetype(-1);
        // Only the first mark is taken off; the second stays in the text, so the bytes start at
        // offset 3.
        QTest::newRow("UTF-8 mark, then a second one kept") << QByteArray("\xef\xbb\xbf\xef\xbb\xbf"
                                                                          "a")
                                                            << 3 << utf8
                                                            << QByteArray("\xef\xbb\xbf"
                                                                          "a")
                                                            << qsizetype(3);
        QTest::newRow("half a UTF-8 mark") << QByteArray("\xef\xbb"
                                                         "a")
                                           << 0 << ansi
                                           << QByteArray("\xef\xbb"
                                                         "a")
                                           << qsizetype(0);
        // A UTF-16 mark is two bytes; the text is converted to UTF-8 (0xE9 becomes C3 A9), so the
        // offset is -1.
        QTest::newRow("UTF-16 little endian")
            << QByteArray("\xff\xfe"
                          "a\0\xe9\0",
                          6)
            << 2 << utf8 << QByteArray("a\xc3\xa9") << qsizetype(-1);
        QTest::newRow("UTF-16 big endian") << QByteArray("\xfe\xff\0a\0\xe9", 6) << 2 << utf8
                                           << QByteArray("a\xc3\xa9") << qsizetype(-1);
        // The second FF FE pair is read as the character U+FEFF and kept, coming out as the UTF-8
        // bytes EF BB BF before the a.
        QTest::newRow("UTF-16 little endian, a second mark kept") << QByteArray("\xff\xfe\xff\xfe"
                                                                                "a\0",
                                                                                6)
                                                                  << 2 << utf8
                                                                  << QByteArray("\xef\xbb\xbf"
                                                                                "a")
                                                                  << qsizetype(-1);
        // Mark bytes that are not at the start are just valid, non-ASCII UTF-8, so the file is
        // UTF-8 with no mark and offset 0.
        QTest::newRow("a mark's bytes later in the text")
            << QByteArray("a\xef\xbb\xbf") << 0 << utf8 << QByteArray("a\xef\xbb\xbf")
            << qsizetype(0);
    }
    void detectsTheEncoding() {
        QFETCH(QByteArray, file);
        QFETCH(int, markSize);
        QFETCH(TTextEncoding, encoding);
        QFETCH(QByteArray, bytes);
        QFETCH(qsizetype, offset);

        const TByteOrderMark mark = ByteOrderMarkOf(file);
        QCOMPARE(mark.Size, markSize);
        // A mark has an encoding exactly when it has a length, and TByteOrderMark::Of must give
        // back the very bytes the file starts with.
        QCOMPARE(mark.Encoding.has_value(), markSize > 0);
        if (mark.Encoding)
            QVERIFY(file.startsWith(TByteOrderMark::Of(*mark.Encoding)));

        const TTextBytes text = DetectTextEncoding(file);
        QCOMPARE(text.Encoding, encoding);
        QCOMPARE(text.Bytes, bytes);
        QCOMPARE(text.FileOffset, offset);
        QCOMPARE(ReadsAsAnsi(file), encoding == TTextEncoding::teAnsi);
    }

    // Written back, a text starts with the mark of its encoding and reads as
    // that encoding again, whatever its lines hold.
    void theMarkReadsBack_data() {
        QTest::addColumn<QByteArray>("lines");
        QTest::newRow("ASCII") << QByteArray("a*b\r\n");
        // Without the mark this row reads as ANSI; with it, the mark decides, as it does for
        // invalid bytes above.
        QTest::newRow("Windows-1252 look-alike") << QByteArray("perch\xe9\r\n");
        QTest::newRow("empty") << QByteArray();
    }
    void theMarkReadsBack() {
        QFETCH(QByteArray, lines);
        const QByteArray file = EncodingMark(TTextEncoding::teUtf8).toByteArray() + lines;
        const TTextBytes text = DetectTextEncoding(file);
        QCOMPARE(text.Encoding, TTextEncoding::teUtf8);
        // An ANSI file gets no mark at all: EncodingMark gives zero bytes for it.
        QCOMPARE(EncodingMark(TTextEncoding::teAnsi).size(), 0);
    }
};

ORVALIA_REGISTER_TEST(TestTextEncoding)
#include "tst_textencoding.moc"
