// The skin and its images on screens of single and double density. Runs on
// the offscreen platform with two screens side by side, "plain" at a device
// pixel ratio of 1 and "dense" at 2 (fixtures/twoscreens.json).
#include "common/testregistry.h"
#include "skin/vsimage.h"
#include "skintestsupport.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);

QScreen* screenAt(qreal ratio) {
    const auto screens = QGuiApplication::screens();
    for (QScreen* screen : screens)
        if (screen->devicePixelRatio() == ratio)
            return screen;
    return nullptr;
}

// Puts a form on the screen of that device pixel ratio, shown and exposed.
void showOn(QWidget& form, qreal ratio) {
    QScreen* screen = screenAt(ratio);
    QVERIFY2(screen, "the platform lacks a screen of that density");
    if (form.windowHandle())
        form.windowHandle()->setScreen(screen);
    form.move(screen->geometry().topLeft() + QPoint(40, 30));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.devicePixelRatioF(), ratio);
}

// The plain picture: skinPicture's 40 x 20 (red left column, red top-right
// pixel). Its twin, 80 x 40 in device pixels, is unlike any enlargement of
// it: a checker of two colours, the four left columns red, the fifth red on
// even rows only, and the top-right pixel red.
QImage twinPicture() {
    QImage image(80, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool red = x < 4 || (x == 4 && y % 2 == 0) || (x == 79 && y == 0);
            image.setPixel(x, y, red ? kRed : (x + y) % 2 ? qRgb(30, 60, 200) : qRgb(0, 150, 60));
        }
    return image;
}

QRegion nonRed(const QImage& picture) {
    QRegion region;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) | 0xFF000000) != kRed)
                region += QRect(x, y, 1, 1);
    return region;
}

// Pixels of `shown` (device pixels of the form) that differ from `picture`
// enlarged `scale` times, counted where the picture isn't red.
int differing(const QImage& shown, const QImage& picture, int scale) {
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb want = picture.pixel(x / scale, y / scale) | 0xFF000000;
            if (want != kRed && (shown.pixel(x, y) | 0xFF000000) != want)
                ++count;
        }
    return count;
}

// What the form's window holds, in device pixels.
QImage shownPixels(QWidget& form) {
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestDensity : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(screenAt(1) && screenAt(2), "run with fixtures/twoscreens.json");
    }

    void twinNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("twin");
        QTest::newRow("extension") << "bible.bmp"
                                   << "bible@2x.bmp";
        QTest::newRow("last full stop") << "old.skin.bmp"
                                        << "old.skin@2x.bmp";
        QTest::newRow("no extension") << "chiudi"
                                      << "chiudi@2x";
    }
    void twinNames() {
        QFETCH(QString, name);
        QFETCH(QString, twin);
        QCOMPARE(DenseGraphicName(name), twin);
    }

    // The skin's picture and outline, by the screen's density and by what
    // the composer holds.
    void skinPicksThePictureForTheScreen_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("twinSize");
        QTest::addColumn<int>("density");
        QTest::newRow("double density, with twin") << 2.0 << QSize(80, 40) << 2;
        QTest::newRow("double density, no twin") << 2.0 << QSize() << 1;
        QTest::newRow("double density, twin of another size") << 2.0 << QSize(81, 40) << 1;
        QTest::newRow("single density, with twin") << 1.0 << QSize(80, 40) << 1;
    }
    void skinPicksThePictureForTheScreen() {
        QFETCH(qreal, ratio);
        QFETCH(QSize, twinSize);
        QFETCH(int, density);
        const QImage plain = skinPicture(40, 20);
        const QImage twin = twinPicture().copy(QRect(QPoint(0, 0), twinSize));
        SkinForm f(plain);
        if (twinSize.isValid())
            addGraphic(*f.composer, QStringLiteral("SKIN@2x.BMP"), twin);
        showOn(*f.form, ratio);
        // Cut on the screen itself, so that the choice is made there.
        f.skin->SetMaskColor(clRed);

        QCOMPARE(f.skin->Density(), density);
        QCOMPARE(f.form->size(), QSize(40, 20));
        const QImage shown = shownPixels(*f.form);
        QCOMPARE(shown.size(), QSize(40, 20) * ratio);
        if (density == 2) {
            QCOMPARE(differing(shown, twin, 1), 0);
            // The outline at device pixels, and the logical pixels it
            // touches: the twin cuts two logical columns on the left, where
            // the plain picture cuts one.
            QVERIFY((f.skin->RgnData().CreateRegion() ^ nonRed(twin)).isEmpty());
            QVERIFY((f.form->mask() ^ QRegion(2, 0, 38, 20)).isEmpty());
        } else {
            QCOMPARE(differing(shown, plain, int(ratio)), 0);
            QVERIFY((f.skin->RgnData().CreateRegion() ^ nonRed(plain)).isEmpty());
            QVERIFY((f.form->mask() ^ nonRed(plain)).isEmpty());
        }
    }

    void skinFollowsTheWindowToAnotherScreen() {
        const QImage plain = skinPicture(40, 20);
        SkinForm f(plain);
        addGraphic(*f.composer, QStringLiteral("skin@2x.bmp"), twinPicture());
        f.skin->SetMaskColor(clRed);
        for (const qreal ratio : {1.0, 2.0, 1.0}) {
            showOn(*f.form, ratio);
            QTRY_COMPARE(f.skin->Density(), int(ratio));
            const QRegion expected = ratio == 2 ? QRegion(2, 0, 38, 20) : nonRed(plain);
            QVERIFY((f.form->mask() ^ expected).isEmpty());
            QCOMPARE(differing(shownPixels(*f.form), ratio == 2 ? twinPicture() : plain, 1), 0);
        }
    }

    // An image's piece: ClipRect in the plain picture's pixels picks the
    // same piece of the twin.
    void imageDrawsThePieceOfTheTwin_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("withTwin");
        QTest::addColumn<QRect>("clip");
        QTest::addColumn<int>("scale");
        QTest::newRow("dense, whole") << 2.0 << true << QRect(0, 0, 4, 2) << 2;
        QTest::newRow("dense, a piece") << 2.0 << true << QRect(1, 1, 2, 1) << 2;
        QTest::newRow("dense, no twin") << 2.0 << false << QRect(1, 1, 2, 1) << 1;
        QTest::newRow("plain, with twin") << 1.0 << true << QRect(1, 1, 2, 1) << 1;
    }
    void imageDrawsThePieceOfTheTwin() {
        QFETCH(qreal, ratio);
        QFETCH(bool, withTwin);
        QFETCH(QRect, clip);
        QFETCH(int, scale);
        QImage piece(4, 2, QImage::Format_RGB32);
        for (int i = 0; i < 8; ++i)
            piece.setPixel(i % 4, i / 4, qRgb(20 * i, 100, 0));
        const QImage twin = twinPicture().copy(8, 0, 8, 4);
        SkinForm f;
        addGraphic(*f.composer, QStringLiteral("piece.bmp"), piece);
        if (withTwin)
            addGraphic(*f.composer, QStringLiteral("piece@2x.bmp"), twin);
        TVsImage image(f.skin);
        image.SetGraphicName(QStringLiteral("piece.bmp"));
        image.SetCenter(false);
        image.SetBounds(10, 5, clip.width(), clip.height());
        image.ClipRect()->SetRect(
            TRect{clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1});
        showOn(*f.form, ratio);

        const QImage shown =
            shownPixels(*f.form).copy(QRect(QPoint(10, 5) * ratio, clip.size() * ratio));
        const QImage want =
            scale == 2 ? twin.copy(QRect(clip.topLeft() * 2, clip.size() * 2)) : piece.copy(clip);
        QCOMPARE(differing(shown, want, int(ratio) / scale), 0);
    }

    // The main window's stream carries every skin picture with its twin.
    void shippedStreamHasTwins() {
        QFile file(QStringLiteral(ORVALIA_SOURCE_DIR "/resources/fm/VsComposer1.Graphics"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        TVsComposer composer;
        composer.Graphics()->LoadFromStream(file);
        QWidget form;
        TVsSkin skin(&form);
        skin.SetComposer(&composer);
        for (const char* name : {"bible.bmp", "aut.bmp", "chiudi.bmp"}) {
            const TVsGraphic* plain = skin.FindGraphic(QLatin1String(name));
            QVERIFY2(plain, name);
            QVERIFY2(skin.FindDenseGraphic(plain, QLatin1String(name)), name);
        }
    }
};
ORVALIA_REGISTER_TEST(TestDensity)

#include "tst_density.moc"
