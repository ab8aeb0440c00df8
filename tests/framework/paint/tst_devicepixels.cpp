#include "common/areamean.h"
#include "common/testregistry.h"
#include "framework/controls/image.h"
#include "framework/paint/devicepixels.h"

#include <QPainter>
#include <QTest>
#include <QWidget>

namespace {

// A checker of two colours: no stretch keeps its pixels whole at a ratio that
// is no whole number, so only a mean over each new pixel's area looks even.
QImage checker(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(30, 60, 200) : qRgb(240, 200, 40));
    return image;
}

// Pixels of `shown` inside `place` that stray from the area mean of `picture`
// scaled over it.
int offTheMean(const QImage& shown, const QRect& place, const QImage& picture) {
    const double stepX = double(picture.width()) / place.width();
    const double stepY = double(picture.height()) / place.height();
    int off = 0;
    for (int y = 0; y < place.height(); ++y)
        for (int x = 0; x < place.width(); ++x)
            off += channelDistance(shown.pixel(place.left() + x, place.top() + y),
                                   areaMean(picture, stepX, stepY, x, y).colour) > 4;
    return off;
}

} // namespace

class TestDevicePixels : public QObject {
    Q_OBJECT
private slots:
    void scalesByArea_data() {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("1.25 times") << QSize(8, 4) << QSize(10, 5);
        QTest::newRow("1.5 times") << QSize(8, 4) << QSize(12, 6);
        QTest::newRow("1.75 times") << QSize(8, 4) << QSize(14, 7);
        QTest::newRow("three quarters") << QSize(16, 8) << QSize(12, 6);
        QTest::newRow("wider, lower") << QSize(8, 8) << QSize(12, 6);
        QTest::newRow("whole") << QSize(8, 4) << QSize(16, 8);
    }
    void scalesByArea() {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        const QImage picture = checker(from.width(), from.height());
        const QImage scaled = ScaleByArea(picture, to);
        QCOMPARE(scaled.size(), to);
        QCOMPARE(offTheMean(scaled, scaled.rect(), picture), 0);
    }

    // A stretched picture on a screen of every ratio: pixel for pixel where
    // the ratio is whole, as it always was; by area over the device pixels
    // its place rounds to where it is not, and nothing of it outside them.
    void stretchedImageAtEveryRatio_data() {
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0})
            QTest::addRow("%g", ratio) << ratio;
    }
    void stretchedImageAtEveryRatio() {
        QFETCH(qreal, ratio);
        const QRgb background = qRgb(255, 255, 255);
        QWidget parent;
        parent.resize(30, 20);
        parent.setAutoFillBackground(true);
        parent.setPalette(QPalette(QColor(background)));
        TImage image(&parent);
        image.setGeometry(3, 5, 12, 6);
        TBitmap bitmap;
        const QImage picture = checker(24, 12);
        bitmap.SetImage(picture);
        image.SetPicture(bitmap);
        image.SetStretch(true);

        QImage shown(parent.size() * ratio, QImage::Format_RGB32);
        shown.setDevicePixelRatio(ratio);
        parent.render(&shown);
        const QRect place(QPoint(qRound(3 * ratio), qRound(5 * ratio)),
                          QPoint(qRound(15 * ratio) - 1, qRound(11 * ratio) - 1));
        if (ratio == 1 || ratio == 2) {
            QImage whole = picture.scaled(place.size()).convertToFormat(shown.format());
            whole.setDevicePixelRatio(ratio);
            QCOMPARE(shown.copy(place), whole);
        } else {
            QCOMPARE(offTheMean(shown, place, picture), 0);
        }
        int outside = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                outside += !place.contains(x, y) && shown.pixel(x, y) != background;
        QCOMPARE(outside, 0);
    }
};
ORVALIA_REGISTER_TEST(TestDevicePixels)

#include "tst_devicepixels.moc"
