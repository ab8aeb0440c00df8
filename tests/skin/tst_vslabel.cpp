#include "common/testregistry.h"
#include "framework/drawtext.h"
#include "skin/vslabel.h"
#include "skintestsupport.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QTest>

namespace {

const QRgb kPaper = qRgb(250, 240, 220);

TFont testFont() {
    TFont font;
    font.SetName(QStringLiteral("DejaVu Sans"));
    font.SetHeight(-12);
    font.SetColor(clBlack);
    return font;
}

} // namespace

class TestVsLabel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(QFontDatabase::addApplicationFont(ORVALIA_SOURCE_DIR
                                                  "/tests/fixtures/fonts/DejaVuSans.ttf") >= 0);
    }

    void startsWithItsDefaults() {
        SkinForm f;
        TVsLabel label(f.skin);
        QCOMPARE(label.size(), QSize(65, 17));
        QCOMPARE(label.Alignment(), vaLeftJustify);
        QVERIFY(label.AutoSize());
        QCOMPARE(label.Layout(), vlTop);
        QVERIFY(!label.WordWrap());
        QVERIFY(label.FormDrag());
    }

    void autoSizeFollowsTheText_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("keepsRight");
        QTest::newRow("left") << int(vaLeftJustify) << false;
        QTest::newRow("centre") << int(vaCenter) << false;
        QTest::newRow("right") << int(vaRightJustify) << true;
    }
    void autoSizeFollowsTheText() {
        QFETCH(int, alignment);
        QFETCH(bool, keepsRight);
        SkinForm f;
        TVsLabel label(f.skin);
        label.SetFont(testFont());
        label.SetAlignment(TVsAlignment(alignment));
        label.SetBounds(100, 10, 65, 17);
        label.SetCaption(QStringLiteral("In principio"));
        const QFontMetrics metrics(testFont().ToQFont());
        const int width = metrics.horizontalAdvance(QStringLiteral("In principio"));
        QVERIFY(qAbs(label.width() - width) <= 1);
        QCOMPARE(label.height(), metrics.height());
        QCOMPARE(label.x(), keepsRight ? 165 - label.width() : 100);
    }

    void wrapsAndCutsOffWithoutAutoSize() {
        SkinForm f;
        TVsLabel label(f.skin);
        label.SetFont(testFont());
        label.SetAutoSize(false);
        label.SetWordWrap(true);
        label.SetBounds(10, 10, 80, 30);
        label.SetCaption(QStringLiteral("uno due tre quattro cinque sei sette otto nove dieci"));
        QCOMPARE(label.size(), QSize(80, 30));
        f.show();
        const QRect ink = inkBox(f.grab(QRect(0, 0, 200, 100)), kPaper);
        QVERIFY2(QRect(10, 10, 80, 30).contains(ink), qPrintable(QStringLiteral("ink %1,%2 %3x%4")
                                                                     .arg(ink.x())
                                                                     .arg(ink.y())
                                                                     .arg(ink.width())
                                                                     .arg(ink.height())));
        QVERIFY(ink.height() > QFontMetrics(testFont().ToQFont()).height());
    }

    void layoutPlacesTheTextVertically_data() {
        QTest::addColumn<int>("layout");
        QTest::newRow("top") << int(vlTop);
        QTest::newRow("centre") << int(vlCenter);
        QTest::newRow("bottom") << int(vlBottom);
    }
    void layoutPlacesTheTextVertically() {
        QFETCH(int, layout);
        SkinForm f;
        TVsLabel label(f.skin);
        label.SetFont(testFont());
        label.SetAutoSize(false);
        label.SetBounds(10, 10, 100, 60);
        label.SetLayout(TVsTextLayout(layout));
        label.SetCaption(QStringLiteral("Amen"));
        f.show();
        label.SetLayout(vlTop);
        const int lineHeight = QFontMetrics(testFont().ToQFont()).height();
        const int room = 60 - lineHeight;
        const int expected = layout == vlTop ? 0 : layout == vlBottom ? room : room / 2;
        const QRect shown = inkBox(f.grab(QRect(10, 10, 100, 60)), kPaper);
        label.SetLayout(TVsTextLayout(layout));
        const QRect moved = inkBox(f.grab(QRect(10, 10, 100, 60)), kPaper);
        QCOMPARE(moved.top() - shown.top(), expected);
        QCOMPARE(label.size(), QSize(100, 60));
    }

    void ampersandUnderlinesTheNextLetter() {
        SkinForm f;
        TVsLabel plain(f.skin);
        plain.SetFont(testFont());
        plain.SetBounds(10, 10, 10, 10);
        plain.SetCaption(QStringLiteral("Vita"));
        TVsLabel marked(f.skin);
        marked.SetFont(testFont());
        marked.SetBounds(10, 50, 10, 10);
        marked.SetCaption(QStringLiteral("&Vita"));
        QCOMPARE(marked.size(), plain.size());
        f.show();
        const QRect plainInk = inkBox(f.grab(plain.geometry()), kPaper);
        const QRect markedInk = inkBox(f.grab(marked.geometry()), kPaper);
        QCOMPARE(markedInk.left(), plainInk.left());
        QVERIFY(markedInk.bottom() > plainInk.bottom());
    }

    void disabledCaptionIsEmbossed() {
        SkinForm f;
        TVsLabel label(f.skin);
        label.SetFont(testFont());
        label.SetCaption(QStringLiteral("Pace"));
        label.move(10, 10);
        label.setEnabled(false);
        f.show();
        const QImage shown = f.grab(label.geometry());
        // The highlight copy is lighter than the paper, the shadow copy
        // darker, and neither is the caption's own colour.
        const auto brightness = [](QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); };
        const int paper = brightness(kPaper);
        int lights = 0, darks = 0, black = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                lights += brightness(pixel) > paper + 10;
                darks += brightness(pixel) < paper - 100;
                black += (pixel & 0xFFFFFF) == 0;
            }
        QVERIFY(lights > 0);
        QVERIFY(darks > 0);
        QCOMPARE(black, 0);
    }

    void alignmentAndLayoutRepaintWithoutResizingWrapResizes() {
        SkinForm f;
        TVsLabel label(f.skin);
        label.SetFont(testFont());
        label.SetBounds(10, 10, 60, 17);
        label.SetCaption(QStringLiteral("uno due tre quattro"));
        const QSize before = label.size();
        label.SetAlignment(vaCenter);
        label.SetLayout(vlBottom);
        QCOMPARE(label.size(), before);
        label.SetBounds(label.x(), label.y(), 60, label.height());
        label.SetWordWrap(true);
        QVERIFY(label.width() <= 60);
        QVERIFY(label.height() > before.height());
    }
};
ORVALIA_REGISTER_TEST(TestVsLabel)

#include "tst_vslabel.moc"
