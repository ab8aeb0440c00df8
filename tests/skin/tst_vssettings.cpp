/*
 * Checks the text forms of rectangles, colours and fonts, and the helpers that read and write them
 * through a TVsIni store. Each data-driven slot pairs a _data function that adds named columns and
 * rows with a slot that fetches them by name, and QTest runs that slot once per row. The
 * conversion slots call StringToRect, StringToColor, StringToFont and their inverses directly. The
 * store slots open a TVsIni file inside a fresh QTemporaryDir, so each run starts with no keys and
 * leaves no file behind.
 */
#include "common/testregistry.h"
#include "framework/core/exceptions.h"
#include "skin/vsini.h"
#include "skin/vssettings.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

// The text forms of rectangles, colours and fonts, and the routines that
// keep them in a settings store.
class TestVsSettings : public QObject {
    Q_OBJECT
private slots:
    // NextToken returns everything before the first delimiter. Only what follows that delimiter is
    // left in the text. With no delimiter it takes the whole text and leaves it empty, and a
    // trailing comma leaves an empty rest rather than an extra field.
    void nextTokenTakesTextBeforeDelimiter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("rest");
        QTest::newRow("two fields") << "a,b"
                                    << "a"
                                    << "b";
        QTest::newRow("no delimiter") << "abc"
                                      << "abc"
                                      << "";
        QTest::newRow("empty first field") << ",x"
                                           << ""
                                           << "x";
        QTest::newRow("trailing delimiter") << "a,"
                                            << "a"
                                            << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void nextTokenTakesTextBeforeDelimiter() {
        QFETCH(QString, text);
        QFETCH(QString, token);
        QFETCH(QString, rest);
        // NextToken cuts its argument in place, so the second compare checks what it left behind.
        QCOMPARE(NextToken(text, u','), token);
        QCOMPARE(text, rest);
    }

    // Fields are left, top, width and height, as QRect's constructor takes them. Blanks around a
    // number are allowed and fields after the fourth are ignored. Any other text throws
    // EConvertError, whose message quotes the offending text.
    void stringToRect_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("named"); // the text the error names; empty when valid
        QTest::newRow("plain") << "10,20,30,40" << QRect(10, 20, 30, 40) << "";
        QTest::newRow("negative origin") << "-5,-6,7,8" << QRect(-5, -6, 7, 8) << "";
        QTest::newRow("blanks around numbers") << " 1, 2 ,3,4 " << QRect(1, 2, 3, 4) << "";
        // When fields run out, the missing one counts as empty, so the error quotes ''.
        QTest::newRow("empty") << "" << QRect() << "''";
        QTest::newRow("three numbers") << "1,2,3" << QRect() << "''";
        QTest::newRow("fields after the fourth ignored") << "1,2,3,4,x" << QRect(1, 2, 3, 4) << "";
        QTest::newRow("letter") << "1,2,x,4" << QRect() << "'x'";
        QTest::newRow("hex") << "0x10,2,3,4" << QRect() << "'0x10'";
        // 2147483648 is one past the largest int, so the field itself fails to convert and is the
        // text quoted.
        QTest::newRow("beyond int") << "1,2,3,2147483648" << QRect() << "'2147483648'";
        // Each field fits an int here, but the right edge does not: left 2147483647 plus width 1
        // is 2147483648. This error quotes the whole text rather than one field.
        QTest::newRow("right edge beyond int")
            << "2147483647,0,1,0" << QRect() << "'2147483647,0,1,0'";
    }
    void stringToRect() {
        QFETCH(QString, text);
        QFETCH(QRect, rect);
        QFETCH(QString, named);
        // Rows with an empty `named` column are valid input.
        if (named.isEmpty()) {
            QCOMPARE(StringToRect(text), TRect::FromQRect(rect));
            // The rectangle must also survive a trip through RectToString and back.
            QCOMPARE(StringToRect(RectToString(TRect::FromQRect(rect))), TRect::FromQRect(rect));
            return;
        }
        try {
            StringToRect(text);
            // Reached only when StringToRect returns without throwing.
            QFAIL("no error");
        } catch (const EConvertError& e) {
            QVERIFY2(e.Message().contains(named), qPrintable(e.Message()));
        }
    }

    void rectToStringWritesWidthAndHeight() {
        // The braces give left, top, right and bottom, and the text holds width and height: 40 -
        // 10 = 30 and 60 - 20 = 40.
        QCOMPARE(RectToString({10, 20, 40, 60}), QStringLiteral("10,20,30,40"));
        // A right edge left of the left edge is written as a negative width, 0 - 5 = -5, not
        // rejected.
        QCOMPARE(RectToString({5, 5, 0, 0}), QStringLiteral("5,5,-5,-5"));
    }

    void stringToColor_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<bool>("valid");
        QTest::newRow("verse colour") << "0,14,70" << 0 << 14 << 70 << true;
        // Only the low eight bits of each number are kept: 256 becomes 0 and -1 becomes 255.
        QTest::newRow("low eight bits") << "256,0,-1" << 0 << 0 << 255 << true;
        QTest::newRow("blanks") << " 255 , 128 , 1 " << 255 << 128 << 1 << true;
        QTest::newRow("empty") << "" << 0 << 0 << 0 << false;
        QTest::newRow("two numbers") << "1,2" << 0 << 0 << 0 << false;
        QTest::newRow("fields after the third ignored") << "1,2,3,x" << 1 << 2 << 3 << true;
        // Text that does not parse as numbers throws, just as too few fields do.
        QTest::newRow("words") << "red,green,blue" << 0 << 0 << 0 << false;
    }
    void stringToColor() {
        QFETCH(QString, text);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(bool, valid);
        if (valid)
            QCOMPARE(StringToColor(text), RGBColor(red, green, blue));
        else
            QVERIFY_THROWS_EXCEPTION(EConvertError, StringToColor(text));
    }

    void colorToString_data() {
        QTest::addColumn<TColor>("color");
        QTest::addColumn<QString>("text");
        // clBtnFace has no fixed RGB, so the expected text is built when the test runs, from the
        // Button colour of the application's palette.
        const QColor face = QGuiApplication::palette().color(QPalette::Button);
        QTest::newRow("none") << clNone << "";
        QTest::newRow("red") << clRed << "255,0,0";
        QTest::newRow("navy") << clNavy << "0,0,128";
        // 4591104 = 70 * 65536 + 14 * 256 + 0, so TColor holds blue in its high byte and red in
        // its low one.
        QTest::newRow("verse colour") << TColor(4591104) << "0,14,70";
        QTest::newRow("system colour as its RGB")
            << clBtnFace
            << QStringLiteral("%1,%2,%3").arg(face.red()).arg(face.green()).arg(face.blue());
    }
    void colorToString() {
        QFETCH(TColor, color);
        QFETCH(QString, text);
        QCOMPARE(ColorToString(color), text);
    }

    void stringToFont_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<int>("charset");
        // Every row starts from "MS Sans Serif", 8 pt, no style, default
        // pitch, charset 1.
        QTest::newRow("all fields")
            << "Arial,12,bi,0,0"
            << "Arial" << 12 << int(fsBold | fsItalic) << int(fpDefault) << 0;
        // A size that is not a number leaves the size at its starting 8 pt. The fields that follow
        // are absent, so style, pitch and charset also keep their starting values.
        QTest::newRow("face and non-numeric size")
            << "Courier New,big"
            << "Courier New" << 8 << 0 << int(fpDefault) << 1;
        QTest::newRow("face only") << "Dutch766 BT"
                                   << "Dutch766 BT" << 8 << 0 << int(fpDefault) << 1;
        QTest::newRow("empty text changes nothing")
            << ""
            << "MS Sans Serif" << 8 << 0 << int(fpDefault) << 1;
        // Style letters are matched in either case wherever they stand, and other letters are
        // skipped. In "xSuB" the letters S, u and B give strike-out, underline and bold. Pitch 2
        // reads as fpFixed.
        QTest::newRow("style letters anywhere, extra fields ignored")
            << "Times,10,xSuB,2,238,9,9"
            << "Times" << 10 << int(fsBold | fsUnderline | fsStrikeOut) << int(fpFixed) << 238;
        QTest::newRow("no style letter clears the style")
            << "Times,10,xyz"
            << "Times" << 10 << 0 << int(fpDefault) << 1;
        // Pitch and charset are kept as plain numbers, not limited to their named values.
        QTest::newRow("pitch and charset beyond their named values")
            << "Times,10,,3,256"
            << "Times" << 10 << 0 << 3 << 256;
        QTest::newRow("negative pitch and charset") << "Times,10,,-1,-7"
                                                    << "Times" << 10 << 0 << -1 << -7;
        QTest::newRow("pitch and charset at the ends of the integers")
            << "Times,10,,-2147483648,2147483647"
            << "Times" << 10 << 0 << std::numeric_limits<int>::min()
            << std::numeric_limits<int>::max();
        // Text that is not a number, or a number one past the largest int, leaves pitch and
        // charset as they were.
        QTest::newRow("pitch and charset that are no numbers")
            << "Times,10,,fixed,2147483648"
            << "Times" << 10 << 0 << int(fpDefault) << 1;
        // 2000000000 points cannot become a pixel height, so the size stays at 8.
        QTest::newRow("size too large for a pixel height")
            << "Times,2000000000"
            << "Times" << 8 << 0 << int(fpDefault) << 1;
    }
    void stringToFont() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(int, style);
        QFETCH(int, pitch);
        QFETCH(int, charset);
        TFont font;
        font.SetSize(8);
        // The colour is not part of the font text, so the last compare confirms that StringToFont
        // leaves it alone.
        font.SetColor(clNavy);
        StringToFont(text, font);
        QCOMPARE(font.Name(), name);
        QCOMPARE(font.Size(), size);
        QCOMPARE(int(font.Style()), style);
        QCOMPARE(int(font.Pitch()), pitch);
        QCOMPARE(font.Charset(), charset);
        QCOMPARE(font.Color(), clNavy);
    }

    // A font text gives back the numbers it was read from, whatever they
    // are: reading it into a font and writing that font gives the same text.
    void fontTextKeepsItsNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("named pitch, ANSI") << "Arial,12,BI,2,0";
        QTest::newRow("pitch 3, charset 256") << "Arial,12,,3,256";
        QTest::newRow("negative pitch and charset") << "Arial,12,U,-1,-200";
        QTest::newRow("ends of the integers") << "Arial,12,S,-2147483648,2147483647";
    }
    void fontTextKeepsItsNumbers() {
        QFETCH(QString, text);
        TFont font;
        StringToFont(text, font);
        // FontToString writes style letters in capitals and in the order B, I, U, S, so each row
        // is already in that form.
        QCOMPARE(FontToString(font), text);
    }

    void fontTextRoundTrips() {
        TFont font;
        // The "%2" must come out literally in the text, as the expected string below shows.
        font.SetName(QStringLiteral("Odd %2 Face"));
        font.SetSize(12);
        font.SetStyle(fsBold | fsItalic | fsUnderline | fsStrikeOut);
        font.SetPitch(fpFixed);
        font.SetCharset(0);
        QCOMPARE(FontToString(font), QStringLiteral("Odd %2 Face,12,BIUS,2,0"));
        TFont back;
        StringToFont(FontToString(font), back);
        // The colour is not written to the text, so it is copied over before the two whole fonts
        // are compared.
        back.SetColor(font.Color());
        QCOMPARE(back, font);
    }

    // A font's own text read back into it sets its size again, so its height
    // becomes the one that size in points gives: a height that only rounds
    // to its size is normalised, one that the size gives stays.
    void ownSizeSetsTheHeightItGives_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("normalised");
        // A height of -2 px reads back as a size of 2 pt, and 2 pt gives -3 px. Lengths of 11, 13
        // and 16 px are already what their sizes give.
        QTest::newRow("2 px, 2 pt gives 3 px") << -2 << -3;
        QTest::newRow("14 px, 11 pt gives 15 px") << -14 << -15;
        QTest::newRow("11 px, 8 pt gives 11 px") << -11 << -11;
        QTest::newRow("13 px, 10 pt gives 13 px") << -13 << -13;
        QTest::newRow("16 px, 12 pt gives 16 px") << -16 << -16;
        // A positive height is a cell height: its text gives -11 pt, which sets 15 px again.
        QTest::newRow("cell of 15 px, -11 pt gives 15 px") << 15 << 15;
    }
    void ownSizeSetsTheHeightItGives() {
        QFETCH(int, height);
        QFETCH(int, normalised);
        TFont font;
        font.SetHeight(height);
        StringToFont(FontToString(font), font);
        QCOMPARE(font.Height(), normalised);
        // Normalised once, the height stays.
        StringToFont(FontToString(font), font);
        QCOMPARE(font.Height(), normalised);
    }

    void readColor_data() {
        // A null QString leaves the key unwritten, while "" writes an empty value; the rows rely
        // on that difference.
        QTest::addColumn<QString>("stored"); // null: key absent
        QTest::addColumn<TColor>("fallback");
        QTest::addColumn<TColor>("color");
        QTest::newRow("absent, default none") << QString() << clNone << clNone;
        QTest::newRow("absent, default red") << QString() << clRed << clRed;
        // An absent key with a system colour as the default returns that colour's RGB, not the
        // system colour itself.
        QTest::newRow("absent, system default as its RGB")
            << QString() << clBtnFace << ColorToRGB(clBtnFace);
        // A stored empty value means clNone and overrides the red default.
        QTest::newRow("stored empty") << "" << clRed << clNone;
        // Stored numbers follow the same low-eight-bits rule as StringToColor.
        QTest::newRow("stored out of byte range") << "256,0,-1" << clNone << RGBColor(0, 0, 255);
    }
    void readColor() {
        QFETCH(QString, stored);
        QFETCH(TColor, fallback);
        QFETCH(TColor, color);
        QTemporaryDir dir;
        TVsIni store(dir.filePath(QStringLiteral("colors.ini")));
        if (!stored.isNull())
            store.WriteString(QStringLiteral("Image1"), QStringLiteral("MaskColor"), stored);
        QCOMPARE(ReadColor(store, QStringLiteral("Image1"), QStringLiteral("MaskColor"), fallback),
                 color);
    }

    void writeColorOfNoneIsEmpty() {
        QTemporaryDir dir;
        TVsIni store(dir.filePath(QStringLiteral("colors.ini")));
        WriteColor(store, QStringLiteral("S"), QStringLiteral("C"), clNone);
        // clNone is still written, as an empty value, so the key exists.
        QVERIFY(store.ValueExists(QStringLiteral("S"), QStringLiteral("C")));
        // The fallback "x" shows that the empty string comes from the stored key, not from the
        // default.
        QCOMPARE(store.ReadString(QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("x")),
                 QString());
    }

    void readFontDefaultsToTheFontItself() {
        QTemporaryDir dir;
        TVsIni store(dir.filePath(QStringLiteral("fonts.ini")));
        TFont font;
        font.SetName(QStringLiteral("Dutch766 BT"));
        font.SetSize(14);
        font.SetStyle(fsItalic);
        const TFont before = font;
        // ReadFont returns the very font it was given. With the key absent, the font is left
        // exactly as it was.
        QCOMPARE(&ReadFont(store, QStringLiteral("Label1"), QStringLiteral("Font"), font), &font);
        QCOMPARE(font, before);

        store.WriteString(QStringLiteral("Label1"), QStringLiteral("Font"),
                          QStringLiteral("Arial,12,bi,0,0"));
        // Once the key is present, the stored text overrides the font's fields.
        ReadFont(store, QStringLiteral("Label1"), QStringLiteral("Font"), font);
        QCOMPARE(font.Name(), QStringLiteral("Arial"));
        QCOMPARE(font.Size(), 12);
        QCOMPARE(font.Style(), fsBold | fsItalic);
    }

    // A value is written only when it differs from its default; otherwise
    // the store is left as it is, a key stored earlier included. Each row
    // starts from a store holding the given texts (none when null) and
    // writes a hint and a ShowHint against the defaults empty and False.
    void writeIfChangedOnlyStoresDifferences_data() {
        QTest::addColumn<QString>("storedHint");
        QTest::addColumn<QString>("storedShowHint");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("showHint");
        QTest::addColumn<QString>("hintAfter"); // null: absent
        QTest::addColumn<QString>("showHintAfter");
        QTest::newRow("defaults into nothing")
            << QString() << QString() << QString() << false << QString() << QString();
        // WriteBoolIfChanged stores true as "1".
        QTest::newRow("values into nothing")
            << QString() << QString() << "Chiudi" << true << "Chiudi"
            << "1";
        QTest::newRow("values over others") << "Apri"
                                            << "0"
                                            << "Chiudi" << true << "Chiudi"
                                            << "1";
        // Passing the defaults writes nothing and deletes nothing, so earlier values survive even
        // when they differ from the defaults.
        QTest::newRow("defaults leave stored keys alone") << "Apri"
                                                          << "1" << QString() << false << "Apri"
                                                          << "1";
    }
    void writeIfChangedOnlyStoresDifferences() {
        QFETCH(QString, storedHint);
        QFETCH(QString, storedShowHint);
        QFETCH(QString, hint);
        QFETCH(bool, showHint);
        QFETCH(QString, hintAfter);
        QFETCH(QString, showHintAfter);
        QTemporaryDir dir;
        TVsIni store(dir.filePath(QStringLiteral("changed.ini")));
        const QString s = QStringLiteral("Image1");
        if (!storedHint.isNull())
            store.WriteString(s, QStringLiteral("Hint"), storedHint);
        if (!storedShowHint.isNull())
            store.WriteString(s, QStringLiteral("ShowHint"), storedShowHint);

        WriteStringIfChanged(store, s, QStringLiteral("Hint"), hint, QString());
        WriteBoolIfChanged(store, s, QStringLiteral("ShowHint"), showHint, false);
        // ValueExists tells an absent key from an empty one, which ReadString with an empty
        // fallback cannot.
        QCOMPARE(store.ValueExists(s, QStringLiteral("Hint")), !hintAfter.isNull());
        QCOMPARE(store.ReadString(s, QStringLiteral("Hint"), QString()), hintAfter);
        QCOMPARE(store.ValueExists(s, QStringLiteral("ShowHint")), !showHintAfter.isNull());
        QCOMPARE(store.ReadString(s, QStringLiteral("ShowHint"), QString()), showHintAfter);
    }
};
// Adds this class to the list of tests the test runner executes.
ORVALIA_REGISTER_TEST(TestVsSettings)

#include "tst_vssettings.moc"
