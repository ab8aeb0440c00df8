// The skin and its images on screens of every density. Runs on the
// offscreen platform with screens side by side at device pixel ratios 1, 2,
// 1.25, 1.5 and 1.75 (fixtures/screens.json).
#include "common/areamean.h"
#include "common/testregistry.h"
#include "skin/vsimage.h"
#include "skintestsupport.h"

#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cmath>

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

// A rounded picture at `scale` times 40 x 24: an ellipse in a blue-to-sand
// gradient with hard edges, pure red around it. Drawn the same way at 1 and
// at 2, as a skin and its twin are.
QImage roundPicture(int scale) {
    QImage image(40 * scale, 24 * scale, QImage::Format_RGB32);
    image.fill(kRed);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    QLinearGradient gradient(0, 0, 40 * scale, 0);
    gradient.setColorAt(0, QColor(40, 80, 200));
    gradient.setColorAt(1, QColor(230, 200, 120));
    painter.setBrush(gradient);
    painter.drawEllipse(QRectF(2 * scale, 1 * scale, 35 * scale, 22 * scale));
    return image;
}

// One device pixel of a picture shown at `ratio` device pixels per logical
// pixel, the picture having `density` pixels per logical pixel: how much of
// it the picture's non-red pixels cover, their mean colour, and whether every
// picture pixel within one pixel of it is non-red (well inside the outline).
struct Covered {
    double inside = 0;
    QColor colour;
    bool deepInside = true;
};

Covered coveredAt(const QImage& picture, int density, qreal ratio, int dx, int dy) {
    const double step = density / ratio;
    const AreaMean mean = areaMean(picture, step, step, dx, dy,
                                   [](QRgb pixel) { return (pixel | 0xFF000000) != kRed; });
    Covered covered{mean.covered, mean.colour, true};
    for (int y = int(dy * step) - 1; y <= int(std::ceil((dy + 1) * step)); ++y)
        for (int x = int(dx * step) - 1; x <= int(std::ceil((dx + 1) * step)); ++x) {
            const bool within = x >= 0 && y >= 0 && x < picture.width() && y < picture.height();
            if (!within || (picture.pixel(x, y) | 0xFF000000) == kRed)
                covered.deepInside = false;
        }
    return covered;
}

} // namespace

class TestDensity : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(screenAt(1) && screenAt(2), "run with fixtures/screens.json"); }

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

    // At every ratio the window is the skin scaled to its device size: the
    // picture at least as dense as the screen, and the outline cut from the
    // same scaling, so that the window shows a picture pixel exactly where
    // its outline lets one through.
    void skinAtEveryRatio_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("withTwin");
        for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0})
            for (const bool withTwin : {true, false})
                QTest::addRow("%g%s", ratio, withTwin ? ", twin" : ", no twin")
                    << ratio << withTwin;
    }
    void skinAtEveryRatio() {
        QFETCH(qreal, ratio);
        QFETCH(bool, withTwin);
        SkinForm f(roundPicture(1));
        if (withTwin)
            addGraphic(*f.composer, QStringLiteral("skin@2x.bmp"), roundPicture(2));
        showOn(*f.form, ratio);
        f.skin->SetMaskColor(clRed);
        QTRY_COMPARE(f.skin->DeviceScale(), ratio);

        const int density = withTwin && ratio > 1 ? 2 : 1;
        QCOMPARE(f.skin->Density(), density);
        const QImage source = roundPicture(density);
        QCOMPARE(f.form->size(), QSize(40, 24));
        const QImage shown = f.form->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QSize device(qRound(40 * ratio), qRound(24 * ratio));
        QCOMPARE(shown.size(), device);

        const QRegion outline = f.skin->DeviceOutline();
        const QRegion logical = f.form->mask();
        int seeThroughInside = 0, opaqueOutside = 0, offOutline = 0, offColour = 0;
        for (int y = 0; y < device.height(); ++y)
            for (int x = 0; x < device.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                const bool in = outline.contains(QPoint(x, y));
                // The picture and the outline agree to the device pixel.
                seeThroughInside += in && qAlpha(pixel) != 255;
                opaqueOutside += !in && qAlpha(pixel) != 0;
                // The logical outline given to the window takes in the
                // device outline.
                if (in && !logical.contains(QPoint(int(x / ratio), int(y / ratio))))
                    ++offOutline;
                // Against the picture itself, worked out by area: pixels
                // mostly inside are in, mostly outside are out.
                const Covered covered = coveredAt(source, density, ratio, x, y);
                if ((covered.inside > 0.75 && !in) || (covered.inside < 0.25 && in))
                    ++offOutline;
                if (covered.deepInside && channelDistance(pixel, covered.colour) > 16)
                    ++offColour;
            }
        QCOMPARE(seeThroughInside, 0);
        QCOMPARE(opaqueOutside, 0);
        QCOMPARE(offOutline, 0);
        QCOMPARE(offColour, 0);
        QVERIFY(!outline.isEmpty());
    }

    // A mask value that keys out no colour cuts nothing at any ratio: the
    // window is the whole picture, opaque.
    void maskOfNoColourAtEveryRatio_data() {
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : {1.25, 1.5, 1.75})
            QTest::addRow("%g", ratio) << ratio;
    }
    void maskOfNoColourAtEveryRatio() {
        QFETCH(qreal, ratio);
        SkinForm f(roundPicture(1));
        addGraphic(*f.composer, QStringLiteral("skin@2x.bmp"), roundPicture(2));
        showOn(*f.form, ratio);
        f.skin->SetMaskColor(clWindowText);
        QTRY_COMPARE(f.skin->DeviceScale(), ratio);
        const QImage shown = f.form->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY((f.skin->DeviceOutline() ^ QRegion(shown.rect())).isEmpty());
        int seeThrough = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                seeThrough += qAlpha(shown.pixel(x, y)) != 255;
        QCOMPARE(seeThrough, 0);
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

    // At a ratio that is no whole number the piece is scaled smoothly to the
    // device pixels its place rounds to, and drawn one to one onto them: no
    // pixel of it strays outside that place, none inside shows the skin.
    void imageAtEveryRatio_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("withTwin");
        for (const qreal ratio : {1.25, 1.5, 1.75})
            for (const bool withTwin : {true, false})
                QTest::addRow("%g%s", ratio, withTwin ? ", twin" : ", no twin")
                    << ratio << withTwin;
    }
    void imageAtEveryRatio() {
        QFETCH(qreal, ratio);
        QFETCH(bool, withTwin);
        const QRgb skinColour = qRgb(250, 240, 220);
        // A checker of two colours, whose pixels no stretch could keep whole:
        // only smoothing gives the even blend.
        QImage plain(8, 4, QImage::Format_RGB32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                plain.setPixel(x, y, (x + y) % 2 ? qRgb(30, 60, 200) : qRgb(240, 200, 40));
        const QImage twin = plain.scaled(16, 8);
        SkinForm f(skinPicture(40, 24, skinColour));
        addGraphic(*f.composer, QStringLiteral("piece.bmp"), plain);
        if (withTwin)
            addGraphic(*f.composer, QStringLiteral("piece@2x.bmp"), twin);
        TVsImage image(f.skin);
        image.SetGraphicName(QStringLiteral("piece.bmp"));
        image.SetBounds(11, 5, 8, 4);
        showOn(*f.form, ratio);

        const QImage shown = shownPixels(*f.form);
        const QRect place(QPoint(qRound(11 * ratio), qRound(5 * ratio)),
                          QPoint(qRound(19 * ratio) - 1, qRound(9 * ratio) - 1));
        const QImage& source = withTwin ? twin : plain;
        const int density = withTwin ? 2 : 1;
        int offPiece = 0, offSkin = 0;
        for (int y = place.top() - 2; y <= place.bottom() + 2; ++y)
            for (int x = place.left() - 2; x <= place.right() + 2; ++x) {
                const QRgb pixel = shown.pixel(x, y);
                if (!place.contains(x, y)) {
                    offSkin += pixel != skinColour;
                    continue;
                }
                const Covered covered =
                    coveredAt(source, density, ratio, x - place.left(), y - place.top());
                offPiece += channelDistance(pixel, covered.colour) > 16;
            }
        QCOMPARE(offSkin, 0);
        QCOMPARE(offPiece, 0);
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
        // The skin, and the two word pictures in each language.
        for (const char* name : {"bible.bmp", "aut.bmp", "chiudi.bmp", "aut-en.bmp",
                                 "chiudi-en.bmp", "aut-es.bmp", "chiudi-es.bmp"}) {
            const TVsGraphic* plain = skin.FindGraphic(QLatin1String(name));
            QVERIFY2(plain, name);
            QVERIFY2(skin.FindDenseGraphic(plain, QLatin1String(name)), name);
        }
    }
};
ORVALIA_REGISTER_TEST(TestDensity)

#include "tst_density.moc"
