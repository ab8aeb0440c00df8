#include "common/testregistry.h"
#include "framework/paint/color.h"

#include <QTest>

namespace {

QColor rgb(TColor color) {
    return ToQColor(color);
}

} // namespace

class TestColor : public QObject {
    Q_OBJECT
private slots:
    // Known values of the WCAG 2 formula.
    void contrastRatio_data() {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("same colour") << QColor(0x35, 0x35, 0x35) << QColor(0x35, 0x35, 0x35) << 1.0;
        QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
        QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.00;
        QTest::newRow("#777 on white, just short")
            << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("blue on a dark grey")
            << QColor(Qt::blue) << QColor(0x32, 0x32, 0x32) << 1.49;
    }
    void contrastRatio() {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, ratio);
        QVERIFY2(std::abs(ContrastRatio(first, second) - ratio) < 0.005,
                 qPrintable(QString::number(ContrastRatio(first, second))));
    }

    // A colour that reads well is kept; one that does not becomes, in its
    // own hue and saturation, lighter on a dark background or darker on a
    // light one, just as far as it takes.
    void readableColor_data() {
        QTest::addColumn<TColor>("color");
        QTest::addColumn<TColor>("background");
        QTest::addColumn<int>("direction"); // 0 kept, 1 lighter, -1 darker
        const TColor dark = RGBColor(0x35, 0x35, 0x35);
        const TColor light = RGBColor(0xEF, 0xEF, 0xEF);
        QTest::newRow("blue on light, kept") << clBlue << light << 0;
        QTest::newRow("navy on light, kept") << clNavy << light << 0;
        QTest::newRow("red on light") << clRed << light << -1;
        QTest::newRow("white on light") << clWhite << light << -1;
        QTest::newRow("blue on dark") << clBlue << dark << 1;
        QTest::newRow("navy on dark") << clNavy << dark << 1;
        QTest::newRow("red on dark") << clRed << dark << 1;
        QTest::newRow("white on dark, kept") << clWhite << dark << 0;
        QTest::newRow("black on mid grey")
            << clBlack << RGBColor(0x76, 0x76, 0x76) << 0; // 4.62, enough
        QTest::newRow("mid grey on mid grey")
            << RGBColor(0x80, 0x80, 0x80) << RGBColor(0x77, 0x77, 0x77) << -1;
    }
    void readableColor() {
        QFETCH(TColor, color);
        QFETCH(TColor, background);
        QFETCH(int, direction);
        const TColor readable = ReadableColor(color, background);
        const double ratio = ContrastRatio(rgb(readable), rgb(background));
        QVERIFY2(ratio >= kReadableContrast, qPrintable(QString::number(ratio)));
        const QColor before = rgb(color).toHsl();
        const QColor after = rgb(readable).toHsl();
        if (direction == 0) {
            QCOMPARE(readable, color);
            return;
        }
        QVERIFY(direction > 0 ? after.lightnessF() > before.lightnessF()
                              : after.lightnessF() < before.lightnessF());
        // The same hue and saturation, as far as whole channel values keep them.
        if (before.hslSaturationF() > 0) {
            QVERIFY2(std::abs(after.hslHueF() - before.hslHueF()) < 0.01,
                     qPrintable(rgb(readable).name()));
            QVERIFY2(std::abs(after.hslSaturationF() - before.hslSaturationF()) < 0.05,
                     qPrintable(rgb(readable).name()));
        } else {
            QCOMPARE(after.hslSaturationF(), 0.0f);
        }
        // No further than it takes: a step of lightness back fails.
        const QColor stepBack =
            QColor::fromHslF(std::max(0.0f, after.hslHueF()), after.hslSaturationF(),
                             after.lightnessF() - direction * 2 / 255.0f);
        QVERIFY2(ContrastRatio(stepBack, rgb(background)) < kReadableContrast,
                 qPrintable(rgb(readable).name()));
    }

    // System colours are resolved through the palette; the answer is a
    // plain colour.
    void systemColoursResolved() {
        const TColor readable = ReadableColor(clWindowText, clBtnFace);
        QVERIFY(readable >= 0);
        QCOMPARE(rgb(readable), QGuiApplication::palette().color(QPalette::Text).toRgb());
    }
};
ORVALIA_REGISTER_TEST(TestColor)

#include "tst_color.moc"
