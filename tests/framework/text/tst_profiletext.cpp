/*
 * Tests TProfileText, which parses an INI-style profile held as raw bytes and edits it in place.
 * reads and readsBooleans check lookups: section and key names match regardless of letter case,
 * quotes and comments are handled, and line ends and UTF-16, UTF-8 or Windows-1252 encoding are
 * detected. edits compares the exact bytes after WriteString, DeleteKey or WriteBool, showing that
 * untouched lines, the line-end style and the encoding are kept unless new text needs another
 * encoding. The last tests check that refused names leave the bytes alone, and that written values
 * read back alike from the edited object and from a reparse of Bytes().
 */
#include "common/testregistry.h"
#include "framework/core/exceptions.h"
#include "framework/text/profiletext.h"

#include <QStringEncoder>
#include <QTest>

namespace {

// Bytes as written, NULs included.
template <std::size_t N> QByteArray raw(const char (&bytes)[N]) {
    // N - 1 drops the literal's terminating NUL but keeps embedded NULs, which a plain const char*
    // constructor would stop at.
    return QByteArray(bytes, N - 1);
}

QByteArray utf16Le(const QString& text) {
    QStringEncoder encoder(QStringConverter::Utf16LE);
    // The encoder is built without the WriteBom flag, so the little-endian byte order mark is
    // prepended here.
    return "\xFF\xFE" + QByteArray(encoder(text));
}

// Chooses which mutating call edits() makes; WriteTrue and WriteFalse both go through WriteBool.
enum class Edit { Write, Delete, WriteTrue, WriteFalse };

// Passed as the default to ReadString, so a row expecting it means the key was not found; reads()
// also derives the expected ValueExists from it.
const QString kAbsent = QStringLiteral("<absent>");

} // namespace

// Lets Edit serve as a QTest data column type.
Q_DECLARE_METATYPE(Edit)

class TestProfileText : public QObject {
    Q_OBJECT
private slots:
    void reads_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("ident");
        QTest::addColumn<QString>("value");

        // The opening quote has no partner: it stays in the value, and the later lines still
        // parse.
        const QByteArray unmatched = "[A]\r\nHint=\"Chiudi\r\nNext=1\r\n[B]\r\nKey=2\r\n";
        const QByteArray utf16 =
            utf16Le(QStringLiteral("[Image1]\r\nRect=10,20,30,40\r\n[Testi]\r\nHint=αβ “sì”\r\n"));
        // [A] holds Rect twice, and [a] repeats the section under another letter case.
        const QByteArray duplicates = "[A]\r\nRect=1,2,3,4\r\nRect=5,6,7,8\r\n[B]\r\nY=2\r\n"
                                      "[a]\r\nRect=9,9,9,9\r\nZ=4\r\n";
        // Comment lines start with ';', possibly after blanks and tabs.
        const QByteArray comments = "[A]\r\n;X=1\r\n \t; Y=2\r\nZ=3\r\n";
        // Lone CR line ends, and the last line has none.
        const QByteArray crOnly = "[A]\rX=1\rY=2\r[B]\rZ=3";

        QTest::newRow("other letter case")
            << QByteArray("[IMAGE1]\r\nRECT=10,20,30,40\r\n") << "Image1"
            << "Rect"
            << "10,20,30,40";
        // Letter-case matching also covers non-ASCII letters once the bytes are decoded.
        QTest::newRow("non-ascii letter case")
            << QByteArray("[CITT\xc0]\r\n\xc8=1\r\n") << QStringLiteral("città")
            << QStringLiteral("è") << "1";
        QTest::newRow("backslashes")
            << QByteArray("[A]\r\nHint=C:\\Windows\\ovrel\\VRDAT.VLN\r\n") << "A"
            << "Hint"
            << "C:\\Windows\\ovrel\\VRDAT.VLN";
        QTest::newRow("unmatched quote") << unmatched << "A"
                                         << "Hint"
                                         << "\"Chiudi";
        QTest::newRow("key after unmatched quote") << unmatched << "A"
                                                   << "Next"
                                                   << "1";
        QTest::newRow("section after unmatched quote") << unmatched << "B"
                                                       << "Key"
                                                       << "2";
        // A semicolon after the '=' belongs to the value and does not start a comment.
        QTest::newRow("semicolon after value")
            << QByteArray("[A]\r\nHint=Chiudi; poi esci\r\n") << "A"
            << "Hint"
            << "Chiudi; poi esci";
        QTest::newRow("comma") << QByteArray("[A]\r\nHint=Chiudi, poi esci\r\n") << "A"
                               << "Hint"
                               << "Chiudi, poi esci";
        QTest::newRow("windows-1252") << QByteArray("[A]\r\nHint=Perch\xe9 \x93"
                                                    "citato\x94\r\n")
                                      << "A"
                                      << "Hint" << QStringLiteral("Perché “citato”");
        QTest::newRow("utf-16 le first") << utf16 << "image1"
                                         << "rect"
                                         << "10,20,30,40";
        QTest::newRow("utf-16 le second") << utf16 << "Testi"
                                          << "Hint" << QStringLiteral("αβ “sì”");
        // Big-endian with its mark, LF line ends, and a last value with no line end.
        QTest::newRow("utf-16 be") << raw("\xFE\xFF\0[\0A\0]\0\n\0X\0=\x03\xB1") << "A"
                                   << "X" << QStringLiteral("α");
        QTest::newRow("utf-8 without a mark") << QByteArray("[A]\nX=citt\xC3\xA0\n") << "A"
                                              << "X" << QStringLiteral("città");
        // Only the mark at the start of the file is consumed; the one inside the value stays as
        // U+FEFF.
        QTest::newRow("utf-8 value starting with a mark")
            << QByteArray("\xEF\xBB\xBF[A]\nX=\xEF\xBB\xBFv\n") << "A"
            << "X" << QStringLiteral("\uFEFFv");
        QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBF[A]\r\nX=citt\xC3\xA0\r\n") << "A"
                                    << "X" << QStringLiteral("città");
        QTest::newRow("duplicate key") << duplicates << "A"
                                       << "Rect"
                                       << "1,2,3,4";
        // "a" matches the first section, [A], not the later [a].
        QTest::newRow("duplicate section") << duplicates << "a"
                                           << "Rect"
                                           << "1,2,3,4";
        // Only the first section of a name is searched, so keys in a later duplicate stay unseen.
        QTest::newRow("key only in the later duplicate section") << duplicates << "A"
                                                                 << "Z" << kAbsent;
        QTest::newRow("single quotes") << QByteArray("[A]\r\nX='x'\r\n") << "A"
                                       << "X"
                                       << "x";
        // Blanks outside the quotes are trimmed; blanks inside are kept.
        QTest::newRow("double quotes keep blanks")
            << QByteArray("[A]\r\nX=  \"  padded  \"  \r\n") << "A"
            << "X"
            << "  padded  ";
        // Only the outermost pair of quotes is removed.
        QTest::newRow("only one pair of quotes") << QByteArray("[A]\r\nX=\"\"x\"\"\r\n") << "A"
                                                 << "X"
                                                 << "\"x\"";
        // Quotes of different kinds do not pair, so both stay.
        QTest::newRow("mixed quotes stay") << QByteArray("[A]\r\nX=\"x'\r\n") << "A"
                                           << "X"
                                           << "\"x'";
        QTest::newRow("empty value") << QByteArray("[A]\r\nX=\r\n") << "A"
                                     << "X"
                                     << "";
        QTest::newRow("comment") << comments << "A"
                                 << "X" << kAbsent;
        QTest::newRow("indented comment") << comments << "A"
                                          << "; Y" << kAbsent;
        QTest::newRow("key after comments") << comments << "A"
                                            << "Z"
                                            << "3";
        // Keys above the first section belong to no section.
        QTest::newRow("key before the first section") << QByteArray("X=1\r\n[A]\r\nY=2\r\n") << "A"
                                                      << "X" << kAbsent;
        // A line without '=' is skipped, and the later X is found.
        QTest::newRow("line without equals sign") << QByteArray("[A]\r\nX\r\nX=5\r\n") << "A"
                                                  << "X"
                                                  << "5";
        // Blanks and tabs around the section name, key and value are trimmed, and text after ']'
        // is ignored.
        QTest::newRow("blanks around names and value")
            << QByteArray(" \t[ Image1 ] junk\r\n\t Rect \t=\t 1,2 \t\r\n") << "Image1"
            << "Rect"
            << "1,2";
        QTest::newRow("text after the section name")
            << QByteArray("[Image1] ; see [Image2]\r\nRect=1,2\r\n") << "Image1"
            << "Rect"
            << "1,2";
        QTest::newRow("cr line ends") << crOnly << "A"
                                      << "Y"
                                      << "2";
        QTest::newRow("cr line ends, last line") << crOnly << "B"
                                                 << "Z"
                                                 << "3";
        QTest::newRow("lf line ends") << QByteArray("[A]\nX=1\n[B]\nY=2\n") << "B"
                                      << "Y"
                                      << "2";
        QTest::newRow("absent section") << QByteArray("[A]\r\nX=1\r\n") << "B"
                                        << "X" << kAbsent;
    }
    void reads() {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, ident);
        QFETCH(QString, value);
        const TProfileText text(file);
        QCOMPARE(text.ReadString(section, ident, kAbsent), value);
        QCOMPARE(text.ValueExists(section, ident), value != kAbsent);
    }

    void readsBooleans_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("whenFalse");
        QTest::addColumn<bool>("whenTrue");
        // Any nonzero integer reads as true and 0 as false; quotes are stripped first.
        QTest::newRow("-1") << QByteArray("[A]\r\nShowHint=-1\r\n") << true << true;
        QTest::newRow("2") << QByteArray("[A]\r\nShowHint=2\r\n") << true << true;
        QTest::newRow("0") << QByteArray("[A]\r\nShowHint=0\r\n") << false << false;
        QTest::newRow("quoted 1") << QByteArray("[A]\r\nShowHint=\"1\"\r\n") << true << true;
        // Text that is not a number, and an empty value, both give the default, as an absent key
        // does.
        QTest::newRow("TRUE") << QByteArray("[A]\r\nShowHint=TRUE\r\n") << false << true;
        QTest::newRow("empty") << QByteArray("[A]\r\nShowHint=\r\n") << false << true;
        QTest::newRow("absent") << QByteArray("[A]\r\n") << false << true;
    }
    void readsBooleans() {
        QFETCH(QByteArray, file);
        QFETCH(bool, whenFalse);
        QFETCH(bool, whenTrue);
        const TProfileText text(file);
        QCOMPARE(text.ReadBool("a", "showhint", false), whenFalse);
        QCOMPARE(text.ReadBool("a", "showhint", true), whenTrue);
    }

    void edits_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("ident");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // Only the value of the matched line changes, and the old value's trailing blank goes;
        // comments, blank lines and other sections keep their bytes.
        QTest::newRow("replace keeps everything else")
            << QByteArray("; Orvalia\r\n[Main]\r\nLeft = 10 \r\n; posizione\r\nTop=20\r\n\r\n"
                          "[Testi]\r\nHint=Perch\xe9 \x93"
                          "citato\x94\r\n")
            << Edit::Write << "MAIN"
            << "left"
            << "15"
            << QByteArray("; Orvalia\r\n[Main]\r\nLeft = 15\r\n; posizione\r\nTop=20\r\n\r\n"
                          "[Testi]\r\nHint=Perch\xe9 \x93"
                          "citato\x94\r\n");
        // Everything up to the value is kept, including the blanks after '='.
        QTest::newRow("replace keeps text before the value")
            << QByteArray("[A]\r\n  Hint\t=  old value  \r\n") << Edit::Write << "A"
            << "hint"
            << "new" << QByteArray("[A]\r\n  Hint\t=  new\r\n");
        QTest::newRow("replace an empty value")
            << QByteArray("[A]\r\nX=\r\nY=2\r\n") << Edit::Write << "A"
            << "X"
            << "1" << QByteArray("[A]\r\nX=1\r\nY=2\r\n");
        QTest::newRow("add to a section in other letter case")
            << QByteArray("[MAIN]\r\nLeft=10\r\n\r\n[Other]\r\nX=1\r\n") << Edit::Write << "Main"
            << "Top"
            << "20" << QByteArray("[MAIN]\r\nLeft=10\r\nTop=20\r\n\r\n[Other]\r\nX=1\r\n");
        // The new key goes right after the section's last key line, ahead of trailing comments and
        // blank lines.
        QTest::newRow("add after the last key, before comments")
            << QByteArray("[A] ; main\r\nX=1\r\n; nota\r\n\r\n[B]\r\n") << Edit::Write << "A"
            << "Y"
            << "2" << QByteArray("[A] ; main\r\nX=1\r\nY=2\r\n; nota\r\n\r\n[B]\r\n");
        QTest::newRow("add to an empty section")
            << QByteArray("[Main]\r\n[Other]\r\n") << Edit::Write << "Main"
            << "Top"
            << "20" << QByteArray("[Main]\r\nTop=20\r\n[Other]\r\n");
        // The last line gains a line end before the new key, and the new key gets none, so the
        // file still lacks a final line end.
        QTest::newRow("add after a last line without line end")
            << QByteArray("[Main]\r\nLeft=10") << Edit::Write << "Main"
            << "Top"
            << "20" << QByteArray("[Main]\r\nLeft=10\r\nTop=20");
        // The key above the first section is not [A]'s, so a new X is added under [A].
        QTest::newRow("key before the first section is another key")
            << QByteArray("X=1\r\n[A]\r\n") << Edit::Write << "A"
            << "X"
            << "2" << QByteArray("X=1\r\n[A]\r\nX=2\r\n");
        QTest::newRow("new section after a line end")
            << QByteArray("[Main]\r\nLeft=10\r\n") << Edit::Write << "Testi"
            << "Hint"
            << "Ciao" << QByteArray("[Main]\r\nLeft=10\r\n[Testi]\r\nHint=Ciao\r\n");
        // A new section always starts on a line of its own.
        QTest::newRow("new section without a final line end")
            << QByteArray("[Main]\r\nLeft=10") << Edit::Write << "Testi"
            << "Hint"
            << "Ciao" << QByteArray("[Main]\r\nLeft=10\r\n[Testi]\r\nHint=Ciao\r\n");
        QTest::newRow("new section in an empty file")
            << QByteArray() << Edit::Write << "Testi"
            << "Hint"
            << "Ciao" << QByteArray("[Testi]\r\nHint=Ciao\r\n");
        // New lines follow the file's line-end style: LF here.
        QTest::newRow("lf file") << QByteArray("[Main]\nLeft=10\n") << Edit::Write << "Testi"
                                 << "Hint"
                                 << "Ciao" << QByteArray("[Main]\nLeft=10\n[Testi]\nHint=Ciao\n");
        QTest::newRow("cr file") << QByteArray("[Main]\rLeft=10\r") << Edit::Write << "Main"
                                 << "Top"
                                 << "20" << QByteArray("[Main]\rLeft=10\rTop=20\r");
        // Two LF ends against one CR LF, so the more common LF is used.
        QTest::newRow("mostly lf file")
            << QByteArray("[Main]\nLeft=10\r\nTop=20\n") << Edit::Write << "B"
            << "X"
            << "1" << QByteArray("[Main]\nLeft=10\r\nTop=20\n[B]\nX=1\n");
        // Values that reading would trim or unquote are written inside double quotes.
        QTest::newRow("leading blanks are quoted")
            << QByteArray("[A]\r\nHint=x\r\n") << Edit::Write << "A"
            << "Hint"
            << "  Ciao" << QByteArray("[A]\r\nHint=\"  Ciao\"\r\n");
        QTest::newRow("surrounding quotes are quoted")
            << QByteArray("[A]\r\nHint=x\r\n") << Edit::Write << "A"
            << "Hint"
            << "'Ciao'" << QByteArray("[A]\r\nHint=\"'Ciao'\"\r\n");
        // A single quote reads back as it stands, so it is written without added quotes.
        QTest::newRow("one quote is not") << QByteArray("[A]\r\nHint=x\r\n") << Edit::Write << "A"
                                          << "Hint"
                                          << "\"Chiudi" << QByteArray("[A]\r\nHint=\"Chiudi\r\n");
        // Each CR LF, LF or lone CR becomes one space, so the value stays on one line.
        QTest::newRow("line breaks become spaces")
            << QByteArray("[A]\r\n") << Edit::Write << "A"
            << "Hint"
            << "uno\r\ndue\nfine\rok" << QByteArray("[A]\r\nHint=uno due fine ok\r\n");
        QTest::newRow("delete a key")
            << QByteArray("[Main]\r\nLeft=10\r\nTop=20\r\n; fine\r\n") << Edit::Delete << "main"
            << "LEFT"
            << "" << QByteArray("[Main]\r\nTop=20\r\n; fine\r\n");
        // Only the first matching line is deleted, the same one that reads return.
        QTest::newRow("delete the first of two")
            << QByteArray("[A]\r\nX=1\r\nX=2\r\n") << Edit::Delete << "A"
            << "X"
            << "" << QByteArray("[A]\r\nX=2\r\n");
        // Deleting a key that is absent leaves the bytes as they were.
        QTest::newRow("delete an absent key")
            << QByteArray("[A]\r\nX=1\r\n[B]\r\n") << Edit::Delete << "B"
            << "X"
            << "" << QByteArray("[A]\r\nX=1\r\n[B]\r\n");
        // New text is encoded in the file's own encoding.
        QTest::newRow("utf-16 le stays utf-16 le")
            << raw("\xFF\xFE[\0A\0]\0\r\0\n\0X\0=\0\xB1\x03\r\0\n\0") << Edit::Write << "A"
            << "Y" << QStringLiteral("β")
            << raw("\xFF\xFE[\0A\0]\0\r\0\n\0X\0=\0\xB1\x03\r\0\n\0Y\0=\0\xB2\x03\r\0\n\0");
        QTest::newRow("utf-16 be stays utf-16 be") << raw("\xFE\xFF\0[\0A\0]\0\n\0X\0=\0"
                                                          "1")
                                                   << Edit::Write << "A"
                                                   << "X"
                                                   << "2"
                                                   << raw("\xFE\xFF\0[\0A\0]\0\n\0X\0=\0"
                                                          "2");
        QTest::newRow("utf-8 stays utf-8")
            << QByteArray("\xEF\xBB\xBF[A]\r\nX=citt\xC3\xA0\r\n") << Edit::Write << "A"
            << "Y" << QStringLiteral("αβ")
            << QByteArray("\xEF\xBB\xBF[A]\r\nX=citt\xC3\xA0\r\nY=\xCE\xB1\xCE\xB2\r\n");
        // Lines not touched keep their bytes, even bytes that do not decode.
        QTest::newRow("utf-8 keeps bytes it cannot decode")
            << QByteArray("\xEF\xBB\xBF[A]\r\nX=\xFF\xC3\r\n[B]\r\nY=1\r\n") << Edit::Write << "B"
            << "Y"
            << "2" << QByteArray("\xEF\xBB\xBF[A]\r\nX=\xFF\xC3\r\n[B]\r\nY=2\r\n");
        // Text outside Windows-1252 turns the whole file into UTF-8 with a mark, and the existing
        // text is re-encoded.
        QTest::newRow("1252 turns utf-8 for text it cannot hold")
            << QByteArray("[A]\r\nX=Perch\xe9\r\n") << Edit::Write << "A"
            << "Y" << QStringLiteral("α")
            << QByteArray("\xEF\xBB\xBF[A]\r\nX=Perch\xC3\xA9\r\nY=\xCE\xB1\r\n");
        // Once Y's byte is replaced, X's two Windows-1252 characters would read as UTF-8, so the
        // file turns UTF-8 and those characters are re-encoded.
        QTest::newRow("1252 that an edit leaves looking like utf-8 turns utf-8")
            << QByteArray("[A]\r\nX=\xC3\xA9\r\nY=\xE9\r\n") << Edit::Write << "A"
            << "Y"
            << "e" << QByteArray("\xEF\xBB\xBF[A]\r\nX=\xC3\x83\xC2\xA9\r\nY=e\r\n");
        QTest::newRow("1252 that a deletion leaves looking like utf-8 turns utf-8")
            << QByteArray("[A]\r\nX=\xC3\xA9\r\nY=\xE9\r\n") << Edit::Delete << "A"
            << "Y"
            << "" << QByteArray("\xEF\xBB\xBF[A]\r\nX=\xC3\x83\xC2\xA9\r\n");
        // UTF-8 found without a mark is written back without one.
        QTest::newRow("unmarked utf-8 stays unmarked")
            << QByteArray("[A]\nX=citt\xC3\xA0\n") << Edit::Write << "A"
            << "Y" << QStringLiteral("perché")
            << QByteArray("[A]\nX=citt\xC3\xA0\nY=perch\xC3\xA9\n");
        QTest::newRow("1252 keeps text it can hold")
            << QByteArray("[A]\r\n") << Edit::Write << "A"
            << "Y" << QStringLiteral("€ “sì”") << QByteArray("[A]\r\nY=\x80 \x93s\xec\x94\r\n");
        // WriteBool writes 1 for true and 0 for false.
        QTest::newRow("write true") << QByteArray("[A]\r\nB=0\r\n") << Edit::WriteTrue << "A"
                                    << "B"
                                    << "" << QByteArray("[A]\r\nB=1\r\n");
        QTest::newRow("write false") << QByteArray("[A]\r\nB=-1\r\n") << Edit::WriteFalse << "A"
                                     << "B"
                                     << "" << QByteArray("[A]\r\nB=0\r\n");
    }
    void edits() {
        QFETCH(QByteArray, before);
        QFETCH(Edit, edit);
        QFETCH(QString, section);
        QFETCH(QString, ident);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        TProfileText text(before);
        switch (edit) {
        case Edit::Write:
            text.WriteString(section, ident, value);
            break;
        case Edit::Delete:
            text.DeleteKey(section, ident);
            break;
        case Edit::WriteTrue:
        case Edit::WriteFalse:
            text.WriteBool(section, ident, edit == Edit::WriteTrue);
            break;
        }
        QCOMPARE(text.Bytes(), after);
    }

    void untouchedFileKeepsItsBytes_data() {
        QTest::addColumn<QByteArray>("file");
        // Unassigned bytes, an embedded NUL and mixed line ends must all survive a no-op edit.
        QTest::newRow("1252") << raw("x\r[A]\n\xff\x81=\x90\r\n;\0\r\n");
        QTest::newRow("utf-8") << QByteArray("\xEF\xBB\xBF[A]\nX=\xC3\xA0\xFE\r\n");
        // Holds a U+FEFF inside a value and a surrogate pair.
        QTest::newRow("utf-16 le") << utf16Le(QStringLiteral("[A]\r\nX=αβ\rY=\uFEFF😀"));
    }
    void untouchedFileKeepsItsBytes() {
        QFETCH(QByteArray, file);
        TProfileText text(file);
        text.DeleteKey("A", "Z");
        QCOMPARE(text.Bytes(), file);
    }

    // Names that the file could not tell from its own marks are refused and
    // leave the text as it was.
    void unstorableNamesRaise_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("ident");
        QTest::newRow("bracket in a section") << "Image]1"
                                              << "Rect";
        QTest::newRow("line break in a section") << "Image\n1"
                                                 << "Rect";
        QTest::newRow("equals sign in a key") << "Image1"
                                              << "Re=ct";
        // After trimming, this key would begin with ';' and read as a comment.
        QTest::newRow("key starting with a semicolon") << "Image1"
                                                       << " ;Rect";
        QTest::newRow("key starting with a bracket") << "Image1"
                                                     << "[Rect";
        QTest::newRow("line break in a key") << "Image1"
                                             << "Re\rct";
    }
    void unstorableNamesRaise() {
        QFETCH(QString, section);
        QFETCH(QString, ident);
        const QByteArray file("[Image1]\r\nRect=1,2,3,4\r\n");
        TProfileText text(file);
        // Each name must throw EInvalidOperation, and the bytes must stay unchanged afterwards.
        QVERIFY_THROWS_EXCEPTION(EInvalidOperation, text.WriteString(section, ident, "x"));
        QCOMPARE(text.Bytes(), file);
    }

    void roundTrips_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("reads");
        // row registers a value with the text expected on reading.
        const auto row = [](const char* name, const QString& value, const QString& reads) {
            QTest::newRow(name) << value << reads;
        };
        // same expects the value to read back unchanged.
        const auto same = [&](const char* name, const QString& value) { row(name, value, value); };
        same("empty", "");
        same("blank", " ");
        same("tab", "\t");
        same("blanks around", "  a b\t");
        same("double quotes", "\"quoted\"");
        same("single quotes", "'single'");
        same("lone quote", "\"");
        same("two quotes", "\"\"");
        same("quote inside blanks", " \"x\" ");
        same("mixed quotes", "\"x'");
        same("semicolon first", "; not a comment");
        same("semicolon inside", "a;b");
        same("backslashes", "C:\\dir\\n\\");
        same("equals signs", "a=b=c");
        same("brackets", "[A]");
        same("windows-1252", QStringLiteral("Perché “citato” €"));
        same("greek", QStringLiteral("αβγ"));
        same("outside the basic plane", QStringLiteral("😀"));
        // Windows-1252 letters whose bytes spell UTF-8 must not be read back as the UTF-8
        // character.
        same("1252 letters that spell utf-8", QStringLiteral("Ã©"));
        // Line breaks become spaces, so these values read back changed.
        row("line breaks", "uno\r\ndue\nfine", "uno due fine");
        row("trailing line break", "riga\n", "riga ");
    }
    void roundTrips() {
        QFETCH(QString, value);
        QFETCH(QString, reads);
        // An empty file, Windows-1252, UTF-16 LE, UTF-8 with a mark, and UTF-8 without one.
        const QList<QByteArray> files = {
            QByteArray(),
            QByteArray("[A]\r\nX=old\r\nOther=Perch\xe9\r\n"),
            utf16Le(QStringLiteral("[A]\r\nX=old\r\nOther=Perché\r\n")),
            QByteArray("\xEF\xBB\xBF[A]\nX=old\nOther=Perch\xC3\xA9\n"),
            QByteArray("[A]\nX=old\nOther=Perch\xC3\xA9\n"),
        };
        for (const QByteArray& file : files) {
            TProfileText text(file);
            // Replaces an existing key, adds a key to an existing section, and creates a new
            // section.
            text.WriteString("A", "X", value);
            text.WriteString("A", "New", value);
            text.WriteString("New", "X", value);
            const TProfileText reread(text.Bytes());
            // Checks both the edited object and a reparse of its bytes, so the in-memory state and
            // the written bytes agree.
            for (const TProfileText* profile : {static_cast<const TProfileText*>(&text), &reread}) {
                QCOMPARE(profile->ReadString("A", "X", kAbsent), reads);
                QCOMPARE(profile->ReadString("A", "New", kAbsent), reads);
                QCOMPARE(profile->ReadString("New", "X", kAbsent), reads);
                // The existing non-ASCII value must survive any re-encoding the writes caused.
                if (!file.isEmpty())
                    QCOMPARE(profile->ReadString("A", "Other", kAbsent), QStringLiteral("Perché"));
            }
        }
    }
};
// Adds the class to the shared test registry.
ORVALIA_REGISTER_TEST(TestProfileText)

#include "tst_profiletext.moc"
