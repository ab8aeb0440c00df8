#include "common/testregistry.h"
#include "framework/exceptions.h"
#include "skin/vsimage.h"
#include "skin/vsini.h"
#include "skin/vslabel.h"
#include "skin/vsskin.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// A form with a skin, on which the controls under test are placed.
struct SkinForm {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TVsSkin* skin = new TVsSkin(form.get());

    template <class Control> Control* add(const QString& name) {
        auto* control = new Control(skin);
        control->setObjectName(name);
        return control;
    }
};

QStringList keysOf(const QString& fileName, const QString& section) {
    QSettings file(fileName, QSettings::IniFormat);
    file.beginGroup(section);
    return file.childKeys();
}

void writeFile(const QString& fileName, const QByteArray& text) {
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// The settings store, and skin controls saving and restoring their state
// through it.
class TestVsIni : public QObject {
    Q_OBJECT
private slots:
    void readBool_data() {
        QTest::addColumn<QByteArray>("line"); // empty: key absent
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<bool>("value");
        QTest::newRow("absent") << QByteArray() << true << true;
        QTest::newRow("true") << QByteArray("B=true") << false << true;
        QTest::newRow("one") << QByteArray("B=1") << false << true;
        QTest::newRow("false") << QByteArray("B=false") << true << false;
        QTest::newRow("zero") << QByteArray("B=0") << true << false;
        QTest::newRow("anything else") << QByteArray("B=perhaps") << true << true;
    }
    void readBool() {
        QFETCH(QByteArray, line);
        QFETCH(bool, fallback);
        QFETCH(bool, value);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("bool.ini"));
        writeFile(name, "[S]\n" + line + "\n");
        const TVsIni store(name);
        QCOMPARE(store.ReadBool(QStringLiteral("S"), QStringLiteral("B"), fallback), value);
    }

    // A rectangle typed into the file by hand, without quotes, reads as the
    // same text as one the store wrote itself.
    void handEditedListReadsAsText() {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("hand.ini"));
        writeFile(name, "[Image1]\nRect=10, 20,30,40\nHint=Chiudi il programma\n");
        const TVsIni store(name);
        QCOMPARE(store.ReadString(QStringLiteral("Image1"), QStringLiteral("Rect"), QString()),
                 QStringLiteral("10,20,30,40"));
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
        QCOMPARE(keysOf(name, QStringLiteral("Control1")), QStringList{QStringLiteral("Rect")});

        SkinForm b;
        auto* copy = b.add<TVsSkinGraphicControl>(QStringLiteral("Control1"));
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
        image->WriteSettings(store);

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
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        if (control == u"image") {
            auto* image = form.add<TVsImage>(QStringLiteral("Control1"));
            image->SetBounds(5, 6, 7, 8);
            QVERIFY_THROWS_EXCEPTION(EConvertError, image->ReadSettings(store));
            QCOMPARE(image->geometry(), QRect(5, 6, 7, 8));
            if (tag.contains(u"bad bounds")) {
                QCOMPARE(image->ClipRect()->GetRect(), (TRect{1, 2, 4, 6}));
                QCOMPARE(image->MaskColor(), clLime);
            } else {
                QCOMPARE(image->ClipRect()->GetRect(), TRect{});
                QCOMPARE(image->MaskColor(), clNone);
            }
        } else {
            auto* label = form.add<TVsLabel>(QStringLiteral("Control1"));
            label->SetAutoSize(false);
            label->SetBounds(5, 6, 7, 8);
            const TFont before = label->Font();
            QVERIFY_THROWS_EXCEPTION(EConvertError, label->ReadSettings(store));
            QCOMPARE(label->geometry(), QRect(5, 6, 7, 8));
            if (tag.contains(u"bad bounds")) {
                QCOMPARE(label->Font().Color(), clBlue);
                QCOMPARE(label->Font().Name(), QStringLiteral("Arial"));
                QCOMPARE(label->Font().Style(), TFontStyles(fsBold));
            } else {
                QCOMPARE(label->Font(), before);
            }
        }
    }

    void labelDefaultsWhenKeysAreAbsent() {
        QTemporaryDir dir;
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
            store.UpdateFile();
        }
        QCOMPARE(keysOf(name, QStringLiteral("Image1")),
                 (QStringList{"ClipRect", "Hint", "MaskColor", "Rect", "ShowHint"}));
        QCOMPARE(keysOf(name, QStringLiteral("Label1")),
                 (QStringList{"Font", "FontColor", "Rect"}));

        SkinForm form;
        auto* image = form.add<TVsImage>(QStringLiteral("Image1"));
        auto* label = form.add<TVsLabel>(QStringLiteral("Label1"));
        TVsIni store(name);
        image->ReadSettings(store);
        label->ReadSettings(store);
        QCOMPARE(image->geometry(), QRect(370, 10, 40, 9));
        QCOMPARE(image->ClipRect()->GetRect(), (TRect{2, 1, 40, 9}));
        QCOMPARE(image->MaskColor(), clRed);
        QCOMPARE(image->Hint(), QStringLiteral("Informazioni"));
        QCOMPARE(image->ShowHint(), true);
        QCOMPARE(label->geometry(), QRect(58, 50, 307, 183));
        QCOMPARE(label->Font(), verseFont);
        QCOMPARE(label->Hint(), QString());
        QCOMPARE(label->ShowHint(), false);
    }

    void unwritableFileRaisesOnUpdate() {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("plain")), "not a folder");
        TVsIni store(dir.filePath(QStringLiteral("plain/skin.ini")));
        store.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("V"));
        QVERIFY_THROWS_EXCEPTION(EFCreateError, store.UpdateFile());
    }
};
ORVALIA_REGISTER_TEST(TestVsIni)

#include "tst_vsini.moc"
