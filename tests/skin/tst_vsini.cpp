/*
 * Tests TVsIni, an INI-file settings store, and the skin controls that save and restore their
 * state through it with WriteSettings and ReadSettings. A store is opened on a path, and reads
 * answer from the file's contents. Writes and deletions stay pending until UpdateFile or the
 * destructor saves them, merged into whatever the file holds at that moment. Most tests compare
 * the file's raw bytes, so line endings, letter case, encodings, comments and key order are
 * checked exactly. UpdateFile and ReadSettings raise EStreamError, EFCreateError or EConvertError,
 * while the destructor hands its own failure to Application::OnException, which cleanup resets
 * after each test.
 */
#include "common/testregistry.h"
#include "framework/core/application.h"
#include "framework/core/exceptions.h"
#include "skin/vsimage.h"
#include "skin/vsini.h"
#include "skin/vslabel.h"
#include "skin/vssettings.h"
#include "skin/vsskin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A form with a skin, on which the controls under test are placed.
struct SkinForm {
    // Declared before skin, so the widget exists by the time skin is made with form.get() as its
    // argument.
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TVsSkin* skin = new TVsSkin(form.get());

    // Makes a control on the skin and gives it an object name; that name is the INI section
    // WriteSettings uses, as the expected file texts show.
    template <class Control> Control* add(const QString& name) {
        auto* control = new Control(skin);
        control->setObjectName(name);
        return control;
    }
};

// QVERIFY inside a helper returns from the helper only, so a failed open is recorded as a failure
// while the calling test goes on.
void writeFile(const QString& fileName, const QByteArray& text) {
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// An unreadable file yields a marker text instead of empty bytes, so it cannot match an expected
// file content by accident.
QByteArray readFile(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Gives 0 when stat fails. An unchanged inode shows the file was left in place rather than
// replaced by a new one.
ino_t inodeOf(const QString& fileName) {
    struct stat st {};
    return ::stat(QFile::encodeName(fileName).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

// The settings store, and skin controls saving and restoring their state
// through it.
class TestVsIni : public QObject {
    Q_OBJECT
private slots:
    // Tests install handlers that capture local variables by reference; clearing the handler after
    // each test keeps a later report from calling into a finished test's frame.
    void cleanup() { Application::OnException = nullptr; }

    // Any number other than 0 reads as true, -1 included, as hand-made files hold it. Text that is
    // not a number gives the fallback, so "true" with fallback false reads false, and "false" with
    // fallback true reads true. Key names match regardless of case.
    void readBool_data() {
        QTest::addColumn<QByteArray>("line"); // empty: key absent
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<bool>("value");
        QTest::newRow("absent") << QByteArray() << true << true;
        QTest::newRow("one") << QByteArray("B=1") << false << true;
        QTest::newRow("minus one") << QByteArray("b=-1") << false << true;
        QTest::newRow("zero") << QByteArray("B=0") << true << false;
        QTest::newRow("true is not a number") << QByteArray("B=true") << false << false;
        QTest::newRow("false is not a number") << QByteArray("B=false") << true << true;
        QTest::newRow("anything else") << QByteArray("B=perhaps") << true << true;
    }
    void readBool() {
        QFETCH(QByteArray, line);
        QFETCH(bool, fallback);
        QFETCH(bool, value);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("bool.ini"));
        // An empty row leaves the section without the key: the file holds "[S]\n\n".
        writeFile(name, "[S]\n" + line + "\n");
        const TVsIni store(name);
        QCOMPARE(store.ReadBool(QStringLiteral("S"), QStringLiteral("B"), fallback), value);
    }

    // A file typed by hand reads as it stands: a rectangle with a blank
    // after a comma is still a rectangle.
    void handEditedFileReadsAsWritten() {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("hand.ini"));
        writeFile(name, "[IMAGE1]\nRect=10, 20,30,40\nHint=Chiudi il programma\n");
        const TVsIni store(name);
        // The section is found as Image1 although the file says IMAGE1, and the raw string keeps
        // its blank.
        QCOMPARE(store.ReadString(QStringLiteral("Image1"), QStringLiteral("Rect"), QString()),
                 QStringLiteral("10, 20,30,40"));
        // The file holds left, top, width, height, while TRect holds right and bottom, so
        // 10,20,30,40 becomes {10, 20, 10+30 = 40, 20+40 = 60}.
        QCOMPARE(ReadRect(store, QStringLiteral("Image1"), QStringLiteral("Rect"), TRect{}),
                 (TRect{10, 20, 40, 60}));
        QCOMPARE(store.ReadString(QStringLiteral("Image1"), QStringLiteral("Hint"), QString()),
                 QStringLiteral("Chiudi il programma"));
        QCOMPARE(store.ReadString(QStringLiteral("Image1"), QStringLiteral("None"),
                                  QStringLiteral("fallback")),
                 QStringLiteral("fallback"));
    }

    void defaultsWriteOnlyTheRectangle() {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("plain.ini"));
        SkinForm a;
        auto* control = a.add<TVsSkinGraphicControl>(QStringLiteral("Control1"));
        control->SetBounds(12, 34, 56, 78);
        {
            TVsIni store(name);
            control->WriteSettings(store);
        }
        // Only Rect is written, because an empty hint and ShowHint false are not stored; lines end
        // in CR LF.
        QCOMPARE(readFile(name), QByteArray("[Control1]\r\nRect=12,34,56,78\r\n"));

        SkinForm b;
        auto* copy = b.add<TVsSkinGraphicControl>(QStringLiteral("Control1"));
        // The stale hint must be cleared by ReadSettings, since absent Hint and ShowHint keys mean
        // the defaults.
        copy->SetHint(QStringLiteral("stale"));
        TVsIni store(name);
        copy->ReadSettings(store);
        QCOMPARE(copy->geometry(), QRect(12, 34, 56, 78));
        QCOMPARE(copy->Hint(), QString());
        QCOMPARE(copy->ShowHint(), false);
    }

    // A hint or ShowHint set back to its default after an earlier save must
    // not come back from the store.
    void clearedHintDoesNotComeBack() {
        QTemporaryDir dir;
        TVsIni store(dir.filePath(QStringLiteral("hint.ini")));
        SkinForm a;
        auto* image = a.add<TVsImage>(QStringLiteral("Image1"));
        image->SetHint(QStringLiteral("Informazioni"));
        image->SetShowHint(true);
        image->WriteSettings(store);
        image->SetHint(QString());
        image->SetShowHint(false);
        // The second save removes the keys the first save wrote, instead of leaving them because
        // the new values are defaults.
        image->WriteSettings(store);

        // A second control with the same name reads the same section from the same store, with no
        // UpdateFile in between.
        auto* copy = a.add<TVsImage>(QStringLiteral("Image1"));
        copy->SetHint(QStringLiteral("x"));
        copy->SetShowHint(true);
        copy->ReadSettings(store);
        QCOMPARE(copy->Hint(), QString());
        QCOMPARE(copy->ShowHint(), false);
    }

    // Keys are read in a fixed order; a bad rectangle stops the reading
    // with a conversion error, and what was read before it stays applied.
    void badRectangleRaisesAfterEarlierKeys_data() {
        // Each row is one section body. In the bad bounds rows the bad Rect comes after keys that
        // parse; in the others an earlier key fails, so nothing of that control is applied.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("section");
        QTest::newRow("image, bad bounds")
            << "image" << QByteArray("ClipRect=\"1,2,3,4\"\nMaskColor=\"0,255,0\"\nRect=1\n");
        QTest::newRow("image, bad clip")
            << "image" << QByteArray("ClipRect=\"1,2,three,4\"\nMaskColor=\"0,255,0\"\n");
        QTest::newRow("label, bad bounds")
            << "label" << QByteArray("FontColor=\"0,0,255\"\nFont=\"Arial,12,b,0,0\"\nRect=a,b\n");
        QTest::newRow("label, bad colour")
            << "label" << QByteArray("FontColor=blue\nFont=\"Arial,12,b,0,0\"\n");
    }
    void badRectangleRaisesAfterEarlierKeys() {
        QFETCH(QString, control);
        QFETCH(QByteArray, section);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("bad.ini"));
        writeFile(name, "[Control1]\n" + section);
        TVsIni store(name);
        SkinForm form;
        // The data tag chooses which set of expectations applies.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        if (control == u"image") {
            auto* image = form.add<TVsImage>(QStringLiteral("Control1"));
            image->SetBounds(5, 6, 7, 8);
            // The bounds are 5,6,7,8 before reading, and a bad or absent Rect leaves them so.
            QVERIFY_THROWS_EXCEPTION(EConvertError, image->ReadSettings(store));
            QCOMPARE(image->geometry(), QRect(5, 6, 7, 8));
            if (tag.contains(u"bad bounds")) {
                // Quotes around a value are stripped on reading. "1,2,3,4" gives the clip {1, 2,
                // 1+3, 2+4} = {1, 2, 4, 6}, and "0,255,0" gives clLime; both were applied before
                // Rect failed.
                QCOMPARE(image->ClipRect()->GetRect(), (TRect{1, 2, 4, 6}));
                QCOMPARE(image->MaskColor(), clLime);
            } else {
                // A bad ClipRect stops the reading before MaskColor, so both keep their defaults:
                // an empty clip and clNone.
                QCOMPARE(image->ClipRect()->GetRect(), TRect{});
                QCOMPARE(image->MaskColor(), clNone);
            }
        } else {
            auto* label = form.add<TVsLabel>(QStringLiteral("Control1"));
            // AutoSize is turned off so the label's bounds stay as set, and only ReadSettings
            // could change them.
            label->SetAutoSize(false);
            label->SetBounds(5, 6, 7, 8);
            const TFont before = label->Font();
            QVERIFY_THROWS_EXCEPTION(EConvertError, label->ReadSettings(store));
            QCOMPARE(label->geometry(), QRect(5, 6, 7, 8));
            if (tag.contains(u"bad bounds")) {
                // FontColor and Font were applied before Rect failed: "0,0,255" is clBlue, and the
                // style letter b gives fsBold.
                QCOMPARE(label->Font().Color(), clBlue);
                QCOMPARE(label->Font().Name(), QStringLiteral("Arial"));
                QCOMPARE(label->Font().Style(), TFontStyles(fsBold));
            } else {
                // A FontColor that is not three numbers stops the reading before Font, so the
                // whole font stays as it was.
                QCOMPARE(label->Font(), before);
            }
        }
    }

    void labelDefaultsWhenKeysAreAbsent() {
        QTemporaryDir dir;
        // The file does not exist, so every key is absent.
        TVsIni store(dir.filePath(QStringLiteral("empty.ini")));
        SkinForm form;
        auto* label = form.add<TVsLabel>(QStringLiteral("Label1"));
        label->SetAutoSize(false);
        label->SetBounds(1, 2, 30, 40);
        TFont font;
        font.SetName(QStringLiteral("Dutch766 BT"));
        font.SetSize(14);
        font.SetStyle(fsItalic);
        font.SetColor(clNavy);
        label->SetFont(font);
        label->ReadSettings(store);
        // An absent FontColor sets the colour to clBlack, while an absent Font leaves name, size
        // and style as they were; the expected font is changed to match.
        font.SetColor(clBlack);
        QCOMPARE(label->Font(), font);
        QCOMPARE(label->geometry(), QRect(1, 2, 30, 40));
    }

    void imageAndLabelRoundTripThroughFile() {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("skin.ini"));
        TFont verseFont;
        verseFont.SetName(QStringLiteral("Dutch766 BT"));
        verseFont.SetSize(12);
        verseFont.SetStyle(fsBold | fsItalic);
        verseFont.SetCharset(0);
        // 4591104 is 0x460E00. Its low byte is written first, so the file holds FontColor=0,14,70
        // (0x00, 0x0E, 0x46).
        verseFont.SetColor(4591104);
        {
            SkinForm form;
            auto* image = form.add<TVsImage>(QStringLiteral("Image1"));
            image->SetBounds(370, 10, 40, 9);
            image->ClipRect()->SetClip(2, 1, 38, 8);
            image->SetMaskColor(clRed);
            image->SetHint(QStringLiteral("Informazioni"));
            image->SetShowHint(true);
            auto* label = form.add<TVsLabel>(QStringLiteral("Label1"));
            label->SetAutoSize(false);
            label->SetBounds(58, 50, 307, 183);
            label->SetFont(verseFont);
            TVsIni store(name);
            image->WriteSettings(store);
            label->WriteSettings(store);
            // Saved explicitly; the exact file text below shows the destructor that follows adds
            // nothing.
            store.UpdateFile();
        }
        // Plain INI, as a Windows program writes it: nothing quoted or
        // escaped, Booleans as numbers.
        QCOMPARE(readFile(name), QByteArray("[Image1]\r\n"
                                            "Rect=370,10,40,9\r\n"
                                            "Hint=Informazioni\r\n"
                                            "ShowHint=1\r\n"
                                            "ClipRect=2,1,38,8\r\n"
                                            "MaskColor=255,0,0\r\n"
                                            "[Label1]\r\n"
                                            "Rect=58,50,307,183\r\n"
                                            "Font=Dutch766 BT,12,BI,0,0\r\n"
                                            "FontColor=0,14,70\r\n"));

        SkinForm form;
        auto* image = form.add<TVsImage>(QStringLiteral("Image1"));
        auto* label = form.add<TVsLabel>(QStringLiteral("Label1"));
        TVsIni store(name);
        image->ReadSettings(store);
        label->ReadSettings(store);
        // ClipRect was written as 2,1,38,8 (left, top, width, height) and reads back as TRect {2,
        // 1, 2+38 = 40, 1+8 = 9}.
        QCOMPARE(image->geometry(), QRect(370, 10, 40, 9));
        QCOMPARE(image->ClipRect()->GetRect(), (TRect{2, 1, 40, 9}));
        QCOMPARE(image->MaskColor(), clRed);
        QCOMPARE(image->Hint(), QStringLiteral("Informazioni"));
        QCOMPARE(image->ShowHint(), true);
        QCOMPARE(label->geometry(), QRect(58, 50, 307, 183));
        QCOMPARE(label->Font(), verseFont);
        // The label had no hint, so its section holds no Hint or ShowHint key, and the defaults
        // come back.
        QCOMPARE(label->Hint(), QString());
        QCOMPARE(label->ShowHint(), false);
    }

    void unwritableFileRaisesOnUpdate() {
        QTemporaryDir dir;
        // A plain file named plain stands where the folder of skin.ini would have to be, so the
        // file cannot be created and UpdateFile raises EFCreateError.
        writeFile(dir.filePath(QStringLiteral("plain")), "not a folder");
        TVsIni store(dir.filePath(QStringLiteral("plain/skin.ini")));
        store.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("V"));
        QVERIFY_THROWS_EXCEPTION(EFCreateError, store.UpdateFile());
    }

    // Writing into a file made by hand changes only the lines it must; the
    // whole file is compared before and after. Changes are "W|section|key|
    // value", "B|section|key|0 or 1" and "D|section|key".
    void writesIntoHandMadeFile_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QByteArray>("after");
        const QByteArray hand = "; Orvalia's skin, edited by hand\r\n"
                                "[IMAGE1]\r\n"
                                "Rect=10,20,30,40\r\n"
                                "Hint=C:\\Windows\\ovrel\\VRDAT.VLN\r\n"
                                "ShowHint=-1\r\n"
                                "\r\n"
                                "; the verse\r\n"
                                "[Label1]\r\n"
                                "Hint=Perch\xe9 \x93"
                                "citato\x94\r\n"
                                "[General]\r\n"
                                "Rect=0,0,1,1\r\n";
        // QByteArray::replace changes every occurrence; each text replaced here occurs once in
        // hand, so exactly one spot is edited.
        auto edited = [&](const char* from, const char* to) {
            QByteArray text = hand;
            return text.replace(from, to);
        };
        // Writing rect into Image1 replaces the value in [IMAGE1] in place and keeps the key's own
        // spelling, Rect.
        QTest::newRow("value in a section of other letter case")
            << hand << QStringList{"W|Image1|rect|1,2,3,4"}
            << edited("Rect=10,20,30,40", "Rect=1,2,3,4");
        // Backslashes in the Hint value are plain characters, not escapes, so the ShowHint line
        // after it is still found.
        QTest::newRow("key after a value with backslashes")
            << hand << QStringList{"B|Image1|ShowHint|1"} << edited("ShowHint=-1", "ShowHint=1");
        // A new key goes after the last key of its section, ahead of the blank line and the
        // comment before the next section.
        QTest::newRow("new key at the end of its section, before the blank line")
            << hand << QStringList{"W|Image1|MaskColor|255,0,0"}
            << edited("ShowHint=-1\r\n", "ShowHint=-1\r\nMaskColor=255,0,0\r\n");
        QTest::newRow("Boolean as a number") << hand << QStringList{"B|Label1|ShowHint|1"}
                                             << edited("\x94\r\n", "\x94\r\nShowHint=1\r\n");
        // General is an ordinary section name here; as the last section, it gets its new key at
        // the end of the file.
        QTest::newRow("a control named General")
            << hand << QStringList{"W|General|Hint|Generale"} << hand + "Hint=Generale\r\n";
        QTest::newRow("new section at the end") << hand << QStringList{"W|Image2|Rect|5,6,7,8"}
                                                << hand + "[Image2]\r\nRect=5,6,7,8\r\n";
        // Section and key are matched regardless of case, and the whole line is removed.
        QTest::newRow("delete a key") << hand << QStringList{"D|image1|HINT"}
                                      << edited("Hint=C:\\Windows\\ovrel\\VRDAT.VLN\r\n", "");
        // Quotes, commas, semicolons and backslash-n are written as given, with no quoting or
        // escaping.
        QTest::newRow("values as they are, unquoted")
            << hand << QStringList{"W|Image1|Hint|\"Chiudi\", poi; esci \\n"}
            << edited("C:\\Windows\\ovrel\\VRDAT.VLN", "\"Chiudi\", poi; esci \\n");
        // A value with blanks at its ends is wrapped in quotes, so the blanks survive reading.
        QTest::newRow("blanks at the ends quoted") << hand << QStringList{"W|Label1|Hint| x "}
                                                   << edited("Perch\xe9 \x93"
                                                             "citato\x94",
                                                             "\" x \"");
        // The file stays in its code page: à and the curly quotes are written as the single bytes
        // shown.
        QTest::newRow("Windows-1252 text in a 1252 file")
            << hand << QStringList{"W|Image1|Hint|Città “bella”"}
            << edited("C:\\Windows\\ovrel\\VRDAT.VLN", "Citt\xe0 \x93"
                                                       "bella\x94");
        // Changes apply in order. Rect is written, deleted, then written again, so it comes back
        // as a new key at the end of the section, not in its first place.
        QTest::newRow("several changes in order")
            << hand
            << QStringList{"W|Image1|Rect|1,1,1,1", "D|Image1|Rect", "W|Image1|Rect|2,2,2,2"}
            << edited("Rect=10,20,30,40\r\n", "")
                   .replace("ShowHint=-1\r\n", "ShowHint=-1\r\nRect=2,2,2,2\r\n");

        // A file with LF line ends and a # comment keeps both, and the new key gets LF too.
        const QByteArray lf = "# kept\n[Main]\nLeft=10\n";
        QTest::newRow("LF file") << lf << QStringList{"W|Main|Top|5"} << lf + "Top=5\n";
        // When the code page cannot hold a value, the whole file is rewritten as UTF-8 with a
        // byte-order mark, and the text already there is converted as well.
        QTest::newRow("text the code page cannot hold makes the file UTF-8")
            << hand << QStringList{"W|Image1|Hint|αβ"}
            << "\xEF\xBB\xBF" + edited("C:\\Windows\\ovrel\\VRDAT.VLN", "\xce\xb1\xce\xb2")
                                    .replace("Perch\xe9 \x93"
                                             "citato\x94",
                                             "Perch\xc3\xa9 \xe2\x80\x9c"
                                             "citato\xe2\x80\x9d");
        // A file already in UTF-8 without a mark is written back in UTF-8 and gains no mark.
        const QByteArray utf8 = "[Label1]\nHint=Perch\xc3\xa9\n";
        QTest::newRow("UTF-8 without a mark stays so")
            << utf8 << QStringList{"W|Label1|Font|Citt\xc3\xa0"} << utf8 + "Font=Citt\xc3\xa0\n";
        // UTF-16 little-endian with the FF FE mark stays UTF-16. The new key follows the file's CR
        // LF ends, and the section is found as a.
        QStringEncoder toUtf16(QStringConverter::Utf16LE);
        auto utf16 = [&](const QString& text) { return "\xFF\xFE" + QByteArray(toUtf16(text)); };
        QTest::newRow("UTF-16 stays UTF-16") << utf16("[A]\r\nX=αβ\r\n") << QStringList{"W|a|Y|γ"}
                                             << utf16("[A]\r\nX=αβ\r\nY=γ\r\n");
    }
    void writesIntoHandMadeFile() {
        QFETCH(QByteArray, before);
        QFETCH(QStringList, changes);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("skin.ini"));
        writeFile(name, before);
        {
            TVsIni store(name);
            for (const QString& change : changes) {
                // Each change is split on |, so no value in a row may hold that character.
                const QStringList part = change.split(u'|');
                if (part[0] == u"W")
                    store.WriteString(part[1], part[2], part[3]);
                else if (part[0] == u"B")
                    store.WriteBool(part[1], part[2], part[3] == u"1");
                else
                    store.DeleteKey(part[1], part[2]);
            }
            // Saved inside the block, and the store destroyed, before the bytes are compared.
            store.UpdateFile();
        }
        QCOMPARE(readFile(name), after);

        // What was written last reads back the same from the file.
        const TVsIni store(name);
        const QStringList last = changes.back().split(u'|');
        // B rows are not read back here; only W and D rows are checked.
        if (last[0] == u"W")
            QCOMPARE(store.ReadString(last[1], last[2], QString()), last[3]);
        else if (last[0] == u"D")
            QVERIFY(!store.ValueExists(last[1], last[2]));
    }

    // What another program wrote while the store was open stays; the
    // store's own change is made on top of it.
    void changesMadeMeanwhileStay() {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("skin.ini"));
        writeFile(name, "[Image1]\r\nRect=1,2,3,4\r\n");
        TVsIni store(name);
        // This change stays pending while the file is rewritten by hand, as another program would,
        // before UpdateFile.
        store.WriteString(QStringLiteral("Image1"), QStringLiteral("Hint"), QStringLiteral("A"));
        writeFile(name, "; added\r\n[Image1]\r\nRect=5,6,7,8\r\n[Label1]\r\nRect=0,0,9,9\r\n");
        store.UpdateFile();
        // The result is the new file with Hint=A added to [Image1], so the other program's
        // comment, Rect and [Label1] all stay.
        QCOMPARE(readFile(name), QByteArray("; added\r\n[Image1]\r\nRect=5,6,7,8\r\nHint=A\r\n"
                                            "[Label1]\r\nRect=0,0,9,9\r\n"));
        // After UpdateFile the store answers from the file as it now stands, including the
        // [Label1] that only the other program wrote.
        QCOMPARE(store.ReadString(QStringLiteral("Label1"), QStringLiteral("Rect"), QString()),
                 QStringLiteral("0,0,9,9"));
    }

    // The file is left alone when nothing in it would change, and is not
    // made when nothing was written.
    void nothingWrittenWithoutAChange() {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("skin.ini"));
        {
            // Reading a missing key and deleting it are not changes, so no file is created when
            // the store goes.
            TVsIni store(name);
            QCOMPARE(
                store.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")),
                QStringLiteral("d"));
            store.DeleteKey(QStringLiteral("S"), QStringLiteral("K"));
        }
        QVERIFY(!QFile::exists(name));

        writeFile(name, "[S]\nK=1\n");
        const ino_t inode = inodeOf(name);
        {
            TVsIni store(name);
            // K is already 1, and New is written then deleted. Nothing differs in the end, so the
            // file is left untouched, LF ends included, and the same inode shows it was not
            // replaced.
            store.WriteBool(QStringLiteral("S"), QStringLiteral("K"), true);
            store.WriteString(QStringLiteral("S"), QStringLiteral("New"), QStringLiteral("x"));
            store.DeleteKey(QStringLiteral("S"), QStringLiteral("New"));
            store.UpdateFile();
        }
        QCOMPARE(inodeOf(name), inode);
        QCOMPARE(readFile(name), QByteArray("[S]\nK=1\n"));
    }

    // A file the store cannot read is never replaced: what it holds would be
    // lost. Opening it neither waits nor fails; reads give the defaults.
    void unreadableFileIsNotReplaced_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("far too large") << "large";
    }
    void unreadableFileIsNotReplaced() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("skin.ini"));
        const QByteArray path = QFile::encodeName(name);
        if (kind == u"fifo")
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        else if (kind == u"folder")
            QVERIFY(QDir().mkdir(name));
        else if (QFile large(name); large.open(QIODevice::WriteOnly))
            QVERIFY(large.resize(64 << 20)); // sparse: no disc space taken
        struct stat before {};
        QCOMPARE(::stat(path.constData(), &before), 0);

        // Opening and reading neither block on the pipe nor fail on the folder; the default comes
        // back.
        TVsIni store(name);
        QCOMPARE(store.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")),
                 QStringLiteral("d"));
        store.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
        // Saving over a file the store could not read raises instead of replacing it.
        QVERIFY_THROWS_EXCEPTION(EStreamError, store.UpdateFile());

        struct stat after {};
        QCOMPARE(::stat(path.constData(), &after), 0);
        // Same inode, mode and size: the pipe, folder or large file is still what was there.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_size, before.st_size);
    }

    // A failed write leaves the file as it was and the changes pending, so a
    // later UpdateFile stores them; the destructor never raises, and hands
    // its own failure to the application.
    void failedWriteKeepsFileAndChanges() {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("skin.ini"));
        writeFile(name, "[S]\r\nK=1\r\n");
        // Read-only permissions make the first UpdateFile fail with EFCreateError.
        QVERIFY(QFile::setPermissions(name, QFile::ReadOwner | QFile::ReadGroup));
        QStringList reported;
        Application::OnException = [&reported](QObject*, const std::exception& error) {
            reported << QString::fromUtf8(error.what());
        };
        {
            TVsIni store(name);
            store.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
            QVERIFY_THROWS_EXCEPTION(EFCreateError, store.UpdateFile());
            QCOMPARE(readFile(name), QByteArray("[S]\r\nK=1\r\n"));

            QVERIFY(QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner));
            // The change is still pending after the failure, so once write permission is back the
            // same UpdateFile stores K=2.
            store.UpdateFile();
            QCOMPARE(readFile(name), QByteArray("[S]\r\nK=2\r\n"));

            // Read-only again with a new change pending, the destructor's save fails. It raises
            // nothing and reports once through OnException, and the file keeps K=2.
            QVERIFY(QFile::setPermissions(name, QFile::ReadOwner));
            store.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("3"));
        }
        QCOMPARE(readFile(name), QByteArray("[S]\r\nK=2\r\n"));
        QCOMPARE(reported.size(), 1);
        // The reported message begins with "Cannot create file " followed by the path.
        QVERIFY2(reported[0].startsWith("Cannot create file " + name), qPrintable(reported[0]));
    }

    // A save that fails is raised by UpdateFile, and is never logged. The
    // destructor, which can't raise, hands the error of its last try to the
    // application's exception handling, unless UpdateFile has already raised
    // it for every change still pending. Each row makes a change, may call
    // UpdateFile and make another change, and then lets the store go.
    void failedSaveIsRaisedNotLogged_data() {
        QTest::addColumn<QString>("file"); // "plain", "fifo" or "folder"
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("changeAfterUpdate");
        QTest::addColumn<QString>("raised");   // by UpdateFile: how it begins; "" none
        QTest::addColumn<QString>("reported"); // by the destructor: how it begins; "" none
        // A folder row fails with Cannot create file, a pipe row with Cannot open file. The
        // destructor reports only when a change is pending that UpdateFile has not already raised
        // for.
        QTest::newRow("pending when the store goes") << "folder" << false << false << ""
                                                     << "Cannot create file";
        QTest::newRow("raised, nothing changed since")
            << "folder" << true << false << "Cannot create file"
            << "";
        QTest::newRow("raised, then another change")
            << "folder" << true << true << "Cannot create file"
            << "Cannot create file";
        QTest::newRow("a named pipe, pending when the store goes") << "fifo" << false << false << ""
                                                                   << "Cannot open file";
        QTest::newRow("a named pipe, raised") << "fifo" << true << false << "Cannot open file"
                                              << "";
        QTest::newRow("saved") << "plain" << true << true << ""
                               << "";
    }
    void failedSaveIsRaisedNotLogged() {
        QFETCH(QString, file);
        QFETCH(bool, update);
        QFETCH(bool, changeAfterUpdate);
        QFETCH(QString, raised);
        QFETCH(QString, reported);
        QTemporaryDir dir;
        QString name = dir.filePath(QStringLiteral("skin.ini"));
        if (file == u"folder") {
            // A plain file where the settings' folder should be.
            writeFile(dir.filePath(QStringLiteral("plain")), "not a folder");
            name = dir.filePath(QStringLiteral("plain/skin.ini"));
        } else if (file == u"fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
        }
        QStringList seen;
        Application::OnException = [&seen](QObject*, const std::exception& error) {
            seen << QString::fromUtf8(error.what());
        };
        // The pattern matches any non-empty message, so any warning logged while the store lives
        // fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        {
            TVsIni store(name);
            store.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1"));
            if (update) {
                QString message;
                // Caught by hand rather than with QVERIFY_THROWS_EXCEPTION, so rows that expect no
                // error can run the same code.
                try {
                    store.UpdateFile();
                } catch (const EStreamError& error) {
                    message = error.Message();
                }
                QVERIFY2(raised.isEmpty() ? message.isEmpty() : message.startsWith(raised),
                         qPrintable(message));
            }
            if (changeAfterUpdate)
                store.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
        }
        if (reported.isEmpty()) {
            QCOMPARE(seen, QStringList());
        } else {
            QCOMPARE(seen.size(), 1);
            // The reported text is the expected beginning, a blank, then the file's path.
            QVERIFY2(seen[0].startsWith(reported + u' ' + name), qPrintable(seen[0]));
        }
        // For the plain file the destructor saves the second change, so K=2.
        if (file == u"plain")
            QCOMPARE(readFile(name), QByteArray("[S]\r\nK=2\r\n"));
    }

    // A settings file reached through a symbolic link is written where the
    // link points, with its permissions; the link stays.
    void linkAndPermissionsKept() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("real.ini"));
        const QString link = dir.filePath(QStringLiteral("skin.ini"));
        writeFile(target, "[S]\nK=1\n");
        QVERIFY(
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QFile::link(target, link));
        {
            // No UpdateFile here: the destructor saves through the link.
            TVsIni store(link);
            store.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
        }
        // The link is still a link, and the target holds the new value.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readFile(target), QByteArray("[S]\nK=2\n"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
        // 0640 is the owner read-write and group read set above, kept by the save.
        QCOMPARE(st.st_mode & 0777, mode_t(0640));
    }

    // A name the file cannot hold is refused before anything changes.
    void unstorableNameRaises() {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("skin.ini"));
        writeFile(name, "[S]\nK=1\n");
        TVsIni store(name);
        // A ] in a section name or an = in a key name is refused with EInvalidOperation.
        QVERIFY_THROWS_EXCEPTION(
            EInvalidOperation,
            store.WriteString(QStringLiteral("Image]1"), QStringLiteral("K"), QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(EInvalidOperation,
                                 store.WriteBool(QStringLiteral("S"), QStringLiteral("a=b"), true));
        // The refused writes left nothing pending, so the file stays byte for byte as it was.
        store.UpdateFile();
        QCOMPARE(readFile(name), QByteArray("[S]\nK=1\n"));
    }
};
ORVALIA_REGISTER_TEST(TestVsIni)

#include "tst_vsini.moc"
