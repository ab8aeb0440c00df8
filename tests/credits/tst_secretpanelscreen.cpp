// The credits panel on a real X server: frames the worker copies onto the
// window itself must be exactly the frames it composes, in the right place,
// and must give way to Qt's painting whenever the panel is not the only thing
// on that part of the window.
#include "common/testregistry.h"
#include "credits/secretpanel.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <memory>

namespace {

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

    // What the X server holds in the window where the panel's text goes.
    QImage onScreen() const {
        const QRect area = panel->TextArea();
        const QPoint at = panel->mapTo(window.get(), area.topLeft());
        return window->screen()
            ->grabWindow(window->winId(), at.x(), at.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    QImage frame() const { return panel->OffscreenPicture().convertToFormat(QImage::Format_RGB32); }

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

    void framesReachTheWindowExactly() {
        Fixture f;
        QVERIFY(f.show());
        f.panel->SetActive(true);
        QVERIFY(f.panel->FramesFromRoll());
        QVERIFY(f.panel->FramesCopiedToScreen());
        // The start, a frame in mid-run, the last frame, and the first frame
        // of the next cycle.
        const int limit = f.panel->ScrollLimit();
        for (const int offset : {1, 37, limit / 2, limit, 0}) {
            f.stepTo(offset);
            const QImage shown = f.onScreen();
            if (shown != f.frame())
                QFAIL(qPrintable(QStringLiteral("the window differs at offset %1").arg(offset)));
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
        // The label keeps its place on top while frames arrive.
        QTRY_COMPARE(f.onScreen().copy(20, 10, 60, 10), f.frame().copy(20, 10, 60, 10));
        const QPoint coverAt = cover->mapTo(f.window.get(), QPoint(0, 0));
        const QImage label = f.window->grab(QRect(coverAt, cover->size())).toImage();
        const QImage labelOnScreen = f.window->screen()
                                         ->grabWindow(f.window->winId(), coverAt.x(), coverAt.y(),
                                                      cover->width(), cover->height())
                                         .toImage();
        QCOMPARE(labelOnScreen.convertToFormat(QImage::Format_RGB32),
                 label.convertToFormat(QImage::Format_RGB32));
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
        QImage blank(f.panel->TextArea().size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        QTRY_COMPARE(f.onScreen(), blank);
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
