// The credits panel on a real X server: frames the worker copies onto the
// window itself must be exactly the frames it composes, in the right place,
// and must give way to Qt's painting whenever the panel is not the only thing
// on that part of the window. CTest runs it at scale 1, 2 and 1.5, where
// frames are drawn and copied in device pixels.
#include "common/testregistry.h"
#include "credits/secretpanel.h"
#include "framework/screen/screencopier.h"
#include "panelpixels.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <memory>

namespace {

// Device pixels, compared without their ratio.
QImage plain(const QImage& image) {
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

QStringList creditLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("Riga dei riconoscimenti numero %1").arg(i));
    return lines;
}

// A window like the about box, with the panel at the about box's place and
// size, dark text on white, and a timer that does not tick: the test drives
// the steps itself on the main thread.
struct Fixture {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    TSecretPanel* panel = new TSecretPanel(window.get());

    Fixture() {
        window->resize(313, 213);
        panel->setGeometry(8, 62, 280, 95);
        panel->SetColor(clWhite);
        QPalette palette = panel->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 14, 70));
        panel->setPalette(palette);
        panel->SetInterval(0);
        panel->SetCycled(true);
        panel->SetLines(creditLines(12));
    }

    bool show() {
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    // What the X server holds in the whole window, in device pixels.
    QImage windowOnScreen() const {
        return plain(window->screen()
                         ->grabWindow(window->winId(), 0, 0, window->width(), window->height())
                         .toImage());
    }

    // The device pixels Qt gives the panel's text area in the window.
    QRect textAreaPixels() const { return devicePixelsOf(*panel, panel->TextArea()); }

    // What the X server holds in the window where the panel's text goes.
    QImage onScreen() const { return windowOnScreen().copy(textAreaPixels()); }

    QImage frame() const { return plain(panel->OffscreenPicture()); }

    void stepTo(int offset) const {
        while (panel->ScrollPos() != offset)
            panel->ScrollStep(nullptr);
    }
};

} // namespace

class TestSecretPanelScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("needs the X11 platform");
    }

    // Each frame lands on exactly the device pixels Qt gives the text area,
    // and nothing else of the window changes, whether the worker copies it
    // there or the main thread paints it.
    void framesReachTheWindowExactly_data() {
        QTest::addColumn<bool>("copied");
        QTest::newRow("copied by the worker") << true;
        QTest::newRow("painted by Qt") << false;
    }
    void framesReachTheWindowExactly() {
        QFETCH(bool, copied);
        Fixture f;
        if (!copied)
            f.panel->OnPaintClient = [](QObject*, QPainter& canvas, const QRect& rect) {
                canvas.fillRect(rect, canvas.brush());
            };
        QVERIFY(f.show());
        const QImage before = f.windowOnScreen();
        f.panel->SetActive(true);
        QCOMPARE(f.panel->FramesFromRoll(), copied);
        QCOMPARE(f.panel->FramesCopiedToScreen(), copied);
        const QRect pixels = f.textAreaPixels();
        QCOMPARE(f.frame().size(), pixels.size());
        // The start, a frame in mid-run, the last frame, and the first frame
        // of the next cycle.
        const int limit = f.panel->ScrollLimit();
        for (const int offset : {1, 37, limit / 2, limit, 0}) {
            f.stepTo(offset);
            QTRY_VERIFY2(f.onScreen() == f.frame(),
                         qPrintable(QStringLiteral("the window differs at offset %1").arg(offset)));
            if (patched(f.windowOnScreen(), before.copy(pixels), pixels) != before)
                QFAIL(qPrintable(QStringLiteral("pixels outside the text area changed at "
                                                "offset %1")
                                     .arg(offset)));
        }
    }

    void newLinesReachTheDisplayServer() {
        Fixture f;
        QVERIFY(f.show());
        f.panel->SetActive(true);
        f.stepTo(60);
        const QImage before = f.onScreen();
        f.panel->SetLines(QStringList{QStringLiteral("Altre righe"), QStringLiteral("in mezzo")});
        f.panel->SetAlignment(taLeftJustify);
        QVERIFY(f.panel->FramesCopiedToScreen());
        f.stepTo(60);
        QCOMPARE(f.onScreen(), f.frame());
        QVERIFY(f.onScreen() != before);
    }

    void movedPanelGetsItsFramesWhereItNowLies() {
        Fixture f;
        QVERIFY(f.show());
        f.panel->SetActive(true);
        f.stepTo(30);
        f.panel->move(20, 70);
        QVERIFY(f.panel->FramesCopiedToScreen());
        f.stepTo(45);
        QCOMPARE(f.onScreen(), f.frame());
    }

    void coveredPanelIsPaintedByQt() {
        Fixture f;
        auto* cover = new QLabel(QStringLiteral("sopra"), f.window.get());
        cover->setAutoFillBackground(true);
        cover->setGeometry(100, 90, 60, 20);
        QVERIFY(f.show());
        f.panel->SetActive(true);
        QVERIFY(!f.panel->FramesCopiedToScreen());
        f.stepTo(40);
        // The label keeps its place on top while frames arrive above it.
        const QRect aboveLabel =
            devicePixelsOf(*f.panel,
                           QRect(f.panel->TextArea().topLeft() + QPoint(20, 10), QSize(60, 10)))
                .translated(-f.textAreaPixels().topLeft());
        QTRY_COMPARE(f.onScreen().copy(aboveLabel), f.frame().copy(aboveLabel));
        const QImage label = plain(f.window->grab(cover->geometry()).toImage());
        QCOMPARE(f.windowOnScreen().copy(devicePixelsOf(*cover, cover->rect())), label);
    }

    // A child the application shows over the text while the panel scrolls
    // stays on screen through the frames that follow, which go through Qt
    // while it is there; once it is hidden the worker copies frames again.
    void childShownWhileScrollingStaysVisible() {
        Fixture f;
        QVERIFY(f.show());
        f.panel->SetActive(true);
        QVERIFY(f.panel->FramesCopiedToScreen());
        f.stepTo(20);
        auto* child = new QLabel(QStringLiteral("sopra"), f.panel);
        child->setAutoFillBackground(true);
        child->setGeometry(100, 30, 60, 20);
        child->show();
        QVERIFY(!f.panel->FramesCopiedToScreen());
        const QRect childPixels = devicePixelsOf(*child, child->rect());
        const QImage label =
            plain(f.window->grab(QRect(child->mapTo(f.window.get(), QPoint(0, 0)), child->size()))
                      .toImage());
        QTRY_COMPARE(f.windowOnScreen().copy(childPixels), label);
        for (int offset = 21; offset <= 30; ++offset) {
            f.stepTo(offset);
            QTest::qWait(5);
            if (f.windowOnScreen().copy(childPixels) != label)
                QFAIL(qPrintable(
                    QStringLiteral("the child was painted over at offset %1").arg(offset)));
        }
        child->hide();
        QVERIFY(f.panel->FramesCopiedToScreen());
        f.stepTo(40);
        QTRY_COMPARE(f.onScreen(), f.frame());
    }

    void stoppingLeavesNoFrameBehind() {
        Fixture f;
        QVERIFY(f.show());
        f.panel->SetActive(true);
        f.stepTo(50);
        QVERIFY(f.onScreen() == f.frame());
        f.panel->SetActive(false);
        QVERIFY(!f.panel->FramesCopiedToScreen());
        // Qt paints the panel again: plain background where the text was.
        QImage blank(f.textAreaPixels().size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        QTRY_COMPARE(f.onScreen(), blank);
    }

    // The copier puts the picture's pixels on the area's device pixels and
    // nowhere else, however much it is asked to copy, and takes only a
    // picture drawn at the window's ratio.
    void copierKeepsToItsArea() {
        Fixture f;
        QVERIFY(f.show());
        const QImage before = f.windowOnScreen();
        const QRect area(10, 20, 51, 31);
        auto copier = ScreenCopier::ForWidget(f.panel, area);
        QVERIFY(copier);
        const QRect pixels = devicePixelsOf(*f.panel, area);
        QImage red(pixels.size() + QSize(20, 20), QImage::Format_RGB32);
        red.fill(Qt::red);
        const qreal ratio = f.window->devicePixelRatioF();
        red.setDevicePixelRatio(ratio == 1.0 ? 2.0 : 1.0);
        QVERIFY(!copier->Upload(red));
        red.setDevicePixelRatio(ratio);
        QVERIFY(copier->Upload(red));
        copier->Copy(red.rect());
        QImage expected = before;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                expected.setPixel(x, y, qRgb(255, 0, 0));
        }
        QTRY_COMPARE(f.windowOnScreen(), expected);
    }

    void hiddenWindowGetsNoCopier() {
        Fixture f;
        f.panel->SetActive(true);
        QVERIFY(!f.panel->FramesCopiedToScreen());
        f.panel->SetActive(false);
    }
};

ORVALIA_REGISTER_TEST(TestSecretPanelScreen)
#include "tst_secretpanelscreen.moc"
