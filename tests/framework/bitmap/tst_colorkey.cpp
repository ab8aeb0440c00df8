/*
 * Fills a 7×5 palette picture for each row's colour table, keys out pure red with KeyOutColor, and
 * requires the same result as keying that picture after conversion to ARGB32. It also checks that
 * the output is premultiplied, that only the pixels whose entry matches the key in RGB lost all
 * alpha, and that the input keeps its colour table.
 */
#include "common/testregistry.h"
#include "framework/bitmap/colorkey.h"

#include <QTest>

// The key colour made transparent: a palette picture, keyed through its
// palette, comes out pixel for pixel as the same picture in true colour
// keyed pixel by pixel.
class TestColorKey : public QObject {
    Q_OBJECT
private slots:
    void paletteAndTrueColourAgree_data() {
        QTest::addColumn<QList<QRgb>>("palette");
        const QRgb red = qRgb(255, 0, 0);
        QTest::newRow("key once") << QList<QRgb>{red, qRgb(10, 20, 30), qRgb(250, 240, 200)};
        QTest::newRow("key twice") << QList<QRgb>{red, qRgb(1, 2, 3), red};
        // Alpha 0 with red's RGB: the pixel check below compares RGB only, so this entry still
        // counts as the key.
        QTest::newRow("key with another alpha byte") << QList<QRgb>{0x00FF0000u, qRgb(9, 9, 9)};
        QTest::newRow("no key") << QList<QRgb>{qRgb(0, 0, 255), qRgb(254, 0, 0)};
        QTest::newRow("half-transparent entry") << QList<QRgb>{red, qRgba(100, 50, 25, 128)};
    }
    void paletteAndTrueColourAgree() {
        QFETCH(QList<QRgb>, palette);
        QImage picture(7, 5, QImage::Format_Indexed8);
        picture.setColorTable(palette);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, uint((x + 3 * y) % palette.size()));

        const QRgb key = qRgb(255, 0, 0);
        const QImage keyed = KeyOutColor(picture, key);
        const QImage expected = KeyOutColor(picture.convertToFormat(QImage::Format_ARGB32), key);
        QCOMPARE(keyed.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(keyed, expected);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                QCOMPARE(qAlpha(keyed.pixel(x, y)) == 0,
                         (palette[picture.pixelIndex(x, y)] | 0xFF000000u) == (key | 0xFF000000u));
        // The caller's picture keeps its palette.
        QCOMPARE(picture.colorTable(), palette);
    }
};

ORVALIA_REGISTER_TEST(TestColorKey)
#include "tst_colorkey.moc"
