// The credits panel on screens of different device pixel ratios: Qt's
// offscreen platform with screens scaled 1, 1.5, 2 and 1.75 (see
// CMakeLists.txt). Frames are drawn at the screen's resolution, land on the
// window's device pixels exactly, move one logical pixel a step, and are built
// anew when the window goes to a screen of another ratio.
#include "common/testregistry.h"
#include "credits/secretpanel.h"
#include "creditstestfont.h"
#include "panelpixels.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QString g_family;

QScreen* screenOfRatio(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == ratio)
            return screen;
    }
    return nullptr;
}

QStringList creditLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("Riga dei riconoscimenti numero %1").arg(i));
    return lines;
}

// A background with an edge every few logical pixels across and down, so
// that a frame whose background lies a fraction of a pixel off shows it.
void stripedBackground(QObject*, QPainter& canvas, const QRect& rect) {
    canvas.fillRect(rect, Qt::white);
    for (int x = rect.left(); x <= rect.right(); x += 3)
        canvas.fillRect(QRect(x, rect.top(), 1, rect.height()), QColor(200, 220, 255));
    for (int y = rect.top(); y <= rect.bottom(); y += 4)
        canvas.fillRect(QRect(rect.left(), y, rect.width(), 1), QColor(255, 220, 200));
}

// How many 2 x 2 blocks of the picture hold ink, and how many of those are
// not one colour: a picture drawn at half the resolution and enlarged has
// none of the second kind.
std::pair<int, int> inkedAndDetailedBlocks(const QImage& picture) {
    int inked = 0;
    int detailed = 0;
    for (int y = 0; y + 1 < picture.height(); y += 2) {
        for (int x = 0; x + 1 < picture.width(); x += 2) {
            const QRgb block[] = {picture.pixel(x, y), picture.pixel(x + 1, y),
                                  picture.pixel(x, y + 1), picture.pixel(x + 1, y + 1)};
            if (std::none_of(std::begin(block), std::end(block),
                             [](QRgb p) { return p != qRgb(255, 255, 255); }))
                continue;
            ++inked;
            if (std::any_of(std::begin(block), std::end(block),
                            [&](QRgb p) { return p != block[0]; }))
                ++detailed;
        }
    }
    return {inked, detailed};
}

// A window like the about box with the panel in it, black text on white, and
// a timer that does not tick: the test drives the steps on the main thread.
struct Fixture {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    TSecretPanel* panel = new TSecretPanel(window.get());

    explicit Fixture(QPoint panelAt = QPoint(8, 62)) {
        window->resize(313, 213);
        panel->setGeometry(QRect(panelAt, QSize(280, 95)));
        QFont font(g_family);
        font.setPixelSize(11);
        panel->SetFont(font);
        panel->SetColor(clWhite);
        QPalette palette = panel->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        panel->setPalette(palette);
        panel->SetInterval(0);
        panel->SetCycled(true);
        panel->SetLines(creditLines(12));
    }

    // Shows the window on the screen of that ratio.
    bool showOn(qreal ratio) {
        QScreen* const screen = screenOfRatio(ratio);
        if (screen == nullptr)
            return false;
        window->setScreen(screen);
        window->move(screen->geometry().topLeft() + QPoint(40, 40));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()) || window->screen() != screen ||
            window->devicePixelRatioF() != ratio)
            return false;
        // A window that changes screens keeps its size in device pixels.
        window->resize(313, 213);
        return true;
    }

    // The window as Qt paints it, in device pixels.
    QImage look() const { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QRect textAreaPixels() const { return devicePixelsOf(*panel, panel->TextArea()); }

    QImage frame() const { return panel->OffscreenPicture().convertToFormat(QImage::Format_RGB32); }

    void stepTo(int offset) const {
        while (panel->ScrollPos() != offset)
            panel->ScrollStep(nullptr);
    }
};

// Swallows the events that tell a widget its screen changed.
class ScreenChangeEater : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
               || event->type() == QEvent::DevicePixelRatioChange
#endif
            ;
    }
};

} // namespace

class TestSecretPanelDensity : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        for (const qreal ratio : {1.0, 1.5, 2.0, 1.75})
            QVERIFY2(screenOfRatio(ratio), "needs the screens of tests/credits/CMakeLists.txt");
        g_family = creditsTestFamily();
        QVERIFY(!g_family.isEmpty());
    }

    // Each frame covers exactly the device pixels Qt gives the text area,
    // where the panel is and however those pixels round, and nothing else of
    // the window changes; the empty last frame is the panel's own background
    // to the pixel, so frames meet what Qt paints around them without a seam.
    void framesLandOnTheTextAreasPixels_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QPoint>("panelAt");
        QTest::addColumn<bool>("composed");
        QTest::newRow("1, from the roll") << 1.0 << QPoint(8, 62) << false;
        QTest::newRow("1.5, from the roll") << 1.5 << QPoint(8, 62) << false;
        QTest::newRow("1.5 at odd places, from the roll") << 1.5 << QPoint(9, 63) << false;
        QTest::newRow("2, from the roll") << 2.0 << QPoint(8, 62) << false;
        QTest::newRow("1, composed on stripes") << 1.0 << QPoint(8, 62) << true;
        QTest::newRow("1.5, composed on stripes") << 1.5 << QPoint(8, 62) << true;
        QTest::newRow("1.5 at odd places, composed on stripes") << 1.5 << QPoint(9, 63) << true;
        QTest::newRow("2, composed on stripes") << 2.0 << QPoint(9, 63) << true;
        // Where a transform built in logical steps comes out a rounding
        // error off, and edges on half a device pixel would round apart.
        QTest::newRow("1.75 at odd places, composed on stripes") << 1.75 << QPoint(9, 63) << true;
    }
    void framesLandOnTheTextAreasPixels() {
        QFETCH(qreal, ratio);
        QFETCH(QPoint, panelAt);
        QFETCH(bool, composed);
        Fixture f(panelAt);
        if (composed)
            f.panel->OnPaintClient = stripedBackground;
        QVERIFY(f.showOn(ratio));
        const QImage inactive = f.look();
        f.panel->SetActive(true);
        QCOMPARE(f.panel->FramesFromRoll(), !composed);

        const QRect pixels = f.textAreaPixels();
        QCOMPARE(f.panel->OffscreenPicture().devicePixelRatio(), ratio);
        QCOMPARE(f.panel->OffscreenPicture().size(), pixels.size());
        const int limit = f.panel->ScrollLimit();
        for (const int offset : {1, 40, limit / 2 + 1, limit}) {
            f.stepTo(offset);
            const QImage shown = f.look();
            const QImage frame = f.frame();
            if (shown.copy(pixels) != frame)
                QFAIL(qPrintable(QStringLiteral("the frame is not on the text area's pixels at "
                                                "offset %1")
                                     .arg(offset)));
            if (patched(shown, inactive.copy(pixels), pixels) != inactive)
                QFAIL(qPrintable(QStringLiteral("pixels outside the text area changed at offset %1")
                                     .arg(offset)));
        }
        QVERIFY(!inkSpan(f.frame(), Qt::Vertical));
        QVERIFY(f.frame() == inactive.copy(pixels));
    }

    // The text is drawn at the screen's resolution, not drawn once at one
    // device pixel a logical pixel and enlarged: a glyph's edges fall inside
    // the 2 x 2 blocks that enlarging would make one colour. It lies where
    // and is as big as at ratio 1.
    void textIsDrawnAtDeviceResolution_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("composed");
        QTest::addColumn<int>("offset");
        QTest::newRow("vertical, from the roll") << int(sdVertical) << false << 60;
        QTest::newRow("vertical, composed") << int(sdVertical) << true << 60;
        QTest::newRow("horizontal") << int(sdHorizontal) << true << 200;
    }
    void textIsDrawnAtDeviceResolution() {
        QFETCH(int, direction);
        QFETCH(bool, composed);
        QFETCH(int, offset);
        Fixture once;
        Fixture twice;
        for (Fixture* f : {&once, &twice}) {
            if (composed)
                f->panel->OnPaintClient = [](QObject*, QPainter& canvas, const QRect& rect) {
                    canvas.fillRect(rect, canvas.brush());
                };
            f->panel->SetScrollDirection(TScrollDirection(direction));
        }
        QVERIFY(once.showOn(1.0));
        QVERIFY(twice.showOn(2.0));
        for (Fixture* f : {&once, &twice}) {
            f->panel->SetActive(true);
            QCOMPARE(f->panel->FramesFromRoll(), !composed && direction == sdVertical);
            f->stepTo(offset);
        }
        const QImage low = once.frame();
        const QImage high = twice.frame();
        QCOMPARE(high.size(), low.size() * 2);
        QVERIFY(high != low.scaled(low.size() * 2));

        const auto [inked, detailed] = inkedAndDetailedBlocks(high);
        QVERIFY(inked > 100);
        QVERIFY2(detailed * 2 > inked,
                 qPrintable(QStringLiteral("%1 of %2 inked blocks").arg(detailed).arg(inked)));

        for (const auto orientation : {Qt::Vertical, Qt::Horizontal}) {
            const auto lowSpan = inkSpan(low, orientation);
            const auto highSpan = inkSpan(high, orientation);
            QVERIFY(lowSpan && highSpan);
            QVERIFY(std::abs(highSpan->first - 2 * lowSpan->first) <= 2);
            QVERIFY(std::abs(highSpan->second - (2 * lowSpan->second + 1)) <= 2);
        }
    }

    // A step moves the text one logical pixel at any ratio, by whole device
    // pixels, so a run is as long and as fast as at ratio 1 and a row keeps
    // its shape from one frame to the next.
    void eachStepMovesOneLogicalPixel_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("1.5, vertical") << 1.5 << int(sdVertical) << false;
        QTest::newRow("2, vertical") << 2.0 << int(sdVertical) << false;
        QTest::newRow("1.5, horizontal") << 1.5 << int(sdHorizontal) << false;
        QTest::newRow("1.5, horizontal, right to left") << 1.5 << int(sdHorizontal) << true;
        QTest::newRow("2, horizontal") << 2.0 << int(sdHorizontal) << false;
    }
    void eachStepMovesOneLogicalPixel() {
        QFETCH(qreal, ratio);
        QFETCH(int, direction);
        QFETCH(bool, rightToLeft);
        Fixture reference;
        Fixture scaled;
        for (Fixture* f : {&reference, &scaled}) {
            f->panel->SetScrollDirection(TScrollDirection(direction));
            f->panel->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        }
        QVERIFY(reference.showOn(1.0));
        QVERIFY(scaled.showOn(ratio));
        reference.panel->SetActive(true);
        scaled.panel->SetActive(true);
        QCOMPARE(scaled.panel->ScrollLimit(), reference.panel->ScrollLimit());

        const int sign = direction == sdHorizontal && rightToLeft ? 1 : -1;
        scaled.stepTo(100);
        for (int offset = 100; offset < 110; ++offset) {
            const QImage before = scaled.frame();
            scaled.panel->ScrollStep(nullptr);
            const int moved = qRound((offset + 1) * ratio) - qRound(offset * ratio);
            const bool shifted = direction == sdVertical
                                     ? isShifted(before, scaled.frame(), 0, sign * moved)
                                     : isShifted(before, scaled.frame(), sign * moved, 0);
            if (!shifted)
                QFAIL(qPrintable(QStringLiteral("step %1 did not move the text by %2 pixels")
                                     .arg(offset + 1)
                                     .arg(moved)));
        }
    }

    // Frames copied from the roll are the frames composing gives at every
    // offset, also where a step is one device pixel and a half.
    void framesFromTheRollEqualComposedFrames_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }
    void framesFromTheRollEqualComposedFrames() {
        QFETCH(qreal, ratio);
        Fixture rolled;
        Fixture composed;
        composed.panel->OnPaintClient = [](QObject*, QPainter& canvas, const QRect& rect) {
            canvas.fillRect(rect, canvas.brush());
        };
        for (Fixture* f : {&rolled, &composed}) {
            f->panel->SetLines({"", "Orvalia - versione 1.0", "", "Perché così: àèìòù ©", "a\tb\tc",
                                "Riga g y j", ""});
            QVERIFY(f->showOn(ratio));
            f->panel->SetActive(true);
        }
        QVERIFY(rolled.panel->FramesFromRoll());
        QVERIFY(!composed.panel->FramesFromRoll());
        for (int step = 0; step <= rolled.panel->ScrollLimit() + 1; ++step) {
            rolled.panel->ScrollStep(nullptr);
            composed.panel->ScrollStep(nullptr);
            if (rolled.frame() != composed.frame())
                QFAIL(qPrintable(
                    QStringLiteral("frames differ at offset %1").arg(rolled.panel->ScrollPos())));
        }
    }

    // A window taken to a screen of another ratio gets pictures at the new
    // ratio, whether the panel is told of the change or only finds it when it
    // is next painted; the run goes on where it was.
    void anotherScreensRatioRebuildsThePictures_data() {
        QTest::addColumn<bool>("told");
        QTest::newRow("told by the screen change") << true;
        QTest::newRow("found at the next paint") << false;
    }
    void anotherScreensRatioRebuildsThePictures() {
        QFETCH(bool, told);
        Fixture f;
        ScreenChangeEater eater;
        if (!told)
            f.panel->installEventFilter(&eater);
        QVERIFY(f.showOn(1.0));
        f.panel->SetActive(true);
        f.stepTo(30);
        for (const qreal ratio : {2.0, 1.5, 1.0}) {
            QScreen* const screen = screenOfRatio(ratio);
            f.window->move(screen->geometry().topLeft() + QPoint(40, 40));
            QCOMPARE(f.window->screen(), screen);
            // Told, the panel has rebuilt before the move returns.
            if (told)
                QCOMPARE(f.panel->OffscreenPicture().devicePixelRatio(), ratio);
            else
                QTRY_COMPARE(f.panel->OffscreenPicture().devicePixelRatio(), ratio);
            f.window->resize(313, 213);
            QCOMPARE(f.panel->OffscreenPicture().size(), f.textAreaPixels().size());
            QCOMPARE(f.panel->ScrollPos(), 30);
            f.panel->ScrollStep(nullptr);
            QVERIFY(f.look().copy(f.textAreaPixels()) == f.frame());
            QVERIFY(inkSpan(f.frame(), Qt::Vertical));
            f.stepTo(30);
        }
    }

    // The roll is held to the same number of bytes at any ratio: a run whose
    // roll fits at ratio 1 but would take four times as much at ratio 2 is
    // composed frame by frame there, and still shows its text.
    void rollStaysWithinItsBytes() {
        Fixture once;
        Fixture twice;
        for (Fixture* f : {&once, &twice})
            f->panel->SetLines(creditLines(300));
        QVERIFY(once.showOn(1.0));
        QVERIFY(twice.showOn(2.0));
        once.panel->SetActive(true);
        twice.panel->SetActive(true);
        QVERIFY(once.panel->FramesFromRoll());
        QVERIFY(!twice.panel->FramesFromRoll());
        twice.stepTo(1000);
        QCOMPARE(twice.frame().size(), twice.textAreaPixels().size());
        QVERIFY(inkSpan(twice.frame(), Qt::Vertical));
    }

    // Frames composed on the timer's worker at ratio 2 reach the window.
    void workerFramesReachTheWindow() {
        Fixture f;
        QVERIFY(f.showOn(2.0));
        const QRect pixels = f.textAreaPixels();
        f.panel->SetInterval(1);
        f.panel->SetActive(true);
        QTRY_VERIFY(f.panel->ScrollPos() > 60);
        QTRY_VERIFY(inkSpan(f.look().copy(pixels), Qt::Vertical));
        f.panel->SetActive(false);
    }
};

ORVALIA_REGISTER_TEST(TestSecretPanelDensity)
#include "tst_secretpaneldensity.moc"
