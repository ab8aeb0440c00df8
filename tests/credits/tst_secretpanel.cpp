#include "common/testregistry.h"
#include "credits/secretpanel.h"
#include "creditstestfont.h"
#include "framework/application.h"
#include "framework/exceptions.h"
#include "panelpixels.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

QString g_family;

QFont testFont() {
    QFont font(g_family);
    font.setPixelSize(11);
    return font;
}

// A panel like the about box's: 280 x 95, lowered outer bevel of width 1, no
// inner bevel, no border, black text on white, and a timer that does not tick,
// so that the test drives the steps itself on the main thread.
void configure(TSecretPanel& panel, QSize size) {
    panel.resize(size);
    panel.SetFont(testFont());
    panel.SetColor(clWhite);
    QPalette palette = panel.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    panel.setPalette(palette);
    panel.SetInterval(0);
}

std::unique_ptr<TSecretPanel> makePanel(QSize size = QSize(280, 95)) {
    auto panel = std::make_unique<TSecretPanel>();
    configure(*panel, size);
    return panel;
}

// A panel that notes, at every paint while active, the offset of the run:
// a frame's paint happens before the next frame is composed, so that is the
// offset of the frame painted.
class RecordingPanel : public TSecretPanel {
public:
    std::vector<int> painted;

protected:
    void paintEvent(QPaintEvent* event) override {
        TSecretPanel::paintEvent(event);
        if (Active())
            painted.push_back(ScrollPos());
    }
};

QStringList creditLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("Riga %1").arg(i));
    return lines;
}

void stepTo(TSecretPanel& panel, int offset) {
    while (panel.ScrollPos() != offset)
        panel.ScrollStep(nullptr);
}

QImage solidGlyph(QSize size, QColor body, QColor transparent) {
    QImage glyph(size, QImage::Format_RGB32);
    glyph.fill(body);
    glyph.setPixelColor(0, size.height() - 1, transparent);
    glyph.setPixelColor(size.width() - 1, 0, transparent);
    return glyph;
}

} // namespace

class TestSecretPanel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        g_family = creditsTestFamily();
        QVERIFY(!g_family.isEmpty());
    }

    void aboutBoxPanelArithmetic() {
        auto panel = makePanel();
        panel->SetLines(creditLines(37));
        panel->SetActive(true);
        const int pitch = QFontMetrics(testFont()).lineSpacing();
        QCOMPARE(pitch, 13);
        QCOMPARE(panel->FrameWidth(), 1);
        QCOMPARE(panel->InnerArea(), QRect(QPoint(1, 1), QPoint(278, 93)));
        QCOMPARE(panel->TextArea(), QRect(QPoint(4, 4), QPoint(275, 90)));
        QCOMPARE(panel->TextArea().size(), QSize(272, 87));
        QCOMPARE(int(panel->LinePitch()), pitch);
        QCOMPARE(panel->ScrollLimit(), 37 * 13 + 87);
        QCOMPARE(panel->ScrollLimit(), 568);
        QCOMPARE(panel->OffscreenPicture().size(), QSize(272, 87));

        panel->SetTextStyle(bvLowered);
        QCOMPARE(int(panel->LinePitch()), pitch + 1);
        QCOMPARE(panel->ScrollLimit(), 37 * 14 + 87);
    }

    // Whether frames come from the roll follows the panel's background, and
    // an alignment changed in mid-run shows in the next frame: the roll is
    // drawn anew, and the frame last shown keeps its pixels until then. A
    // background handler of the panel's own colour forces composing on the
    // twin panel. (The frame-by-frame comparison of rolled and composed
    // frames moved to tst_creditsroll.cpp, with the roll.)
    void alignmentChangedInMidRunShowsInTheNextFrame() {
        auto rolled = makePanel();
        auto composed = makePanel();
        composed->OnPaintClient = [](QObject*, QPainter& canvas, const QRect& rect) {
            canvas.fillRect(rect, canvas.brush());
        };
        for (TSecretPanel* panel : {rolled.get(), composed.get()}) {
            panel->SetCycled(true);
            panel->SetLines(creditLines(9));
            panel->SetActive(true);
            stepTo(*panel, 40);
        }
        QVERIFY(rolled->FramesFromRoll());
        QVERIFY(!composed->FramesFromRoll());
        QCOMPARE(rolled->OffscreenPicture(), composed->OffscreenPicture());
        const QImage centred = rolled->OffscreenPicture();
        const QImage shown = rolled->grab().toImage();
        rolled->SetAlignment(taLeftJustify);
        composed->SetAlignment(taLeftJustify);
        QCOMPARE(rolled->grab().toImage(), shown);
        stepTo(*rolled, 41);
        stepTo(*composed, 41);
        QCOMPARE(rolled->OffscreenPicture(), composed->OffscreenPicture());
        QVERIFY(!isShifted(centred, rolled->OffscreenPicture(), 0, -1));
    }

    void frameWidthAndGlyphLayouts_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QSize>("glyph");
        QTest::addColumn<int>("bevelInner");
        QTest::addColumn<int>("borderWidth");
        QTest::addColumn<QPoint>("glyphPos");
        QTest::addColumn<QRect>("textArea");
        // 280 x 95 panel; frame width 1 unless stated, so m = 4.
        QTest::newRow("no glyph") << int(glGlyphLeft) << QSize() << int(bvNone) << 0
                                  << QPoint(4, 47) << QRect(QPoint(4, 4), QPoint(275, 90));
        QTest::newRow("left") << int(glGlyphLeft) << QSize(20, 10) << int(bvNone) << 0
                              << QPoint(7, 42) << QRect(QPoint(31, 4), QPoint(275, 90));
        QTest::newRow("right") << int(glGlyphRight) << QSize(20, 10) << int(bvNone) << 0
                               << QPoint(253, 42) << QRect(QPoint(4, 4), QPoint(248, 90));
        QTest::newRow("top, 32 high") << int(glGlyphTop) << QSize(20, 32) << int(bvNone) << 0
                                      << QPoint(130, 7) << QRect(QPoint(4, 46), QPoint(275, 90));
        QTest::newRow("bottom") << int(glGlyphBottom) << QSize(20, 32) << int(bvNone) << 0
                                << QPoint(130, 56) << QRect(QPoint(4, 4), QPoint(275, 48));
        QTest::newRow("inner bevel and border")
            << int(glGlyphTop) << QSize(20, 32) << int(bvRaised) << 2 << QPoint(130, 10)
            << QRect(QPoint(7, 52), QPoint(272, 87));
        QTest::newRow("glyph wider than the panel")
            << int(glGlyphLeft) << QSize(400, 10) << int(bvNone) << 0 << QPoint(7, 42) << QRect();
    }
    void frameWidthAndGlyphLayouts() {
        QFETCH(int, layout);
        QFETCH(QSize, glyph);
        QFETCH(int, bevelInner);
        QFETCH(int, borderWidth);
        QFETCH(QPoint, glyphPos);
        QFETCH(QRect, textArea);
        auto panel = makePanel();
        panel->SetLines(creditLines(3));
        panel->SetGlyphLayout(static_cast<TGlyphLayout>(layout));
        panel->SetBevelInner(static_cast<TBevelCut>(bevelInner));
        panel->SetBorderWidth(borderWidth);
        if (glyph.isValid())
            panel->SetGlyph(solidGlyph(glyph, Qt::blue, Qt::red));
        panel->SetActive(true);
        QCOMPARE(panel->GlyphPos(), glyphPos);
        if (textArea.isNull()) {
            QCOMPARE(panel->TextArea(), QRect(0, 0, 0, 0));
            QVERIFY(panel->OffscreenPicture().isNull());
            panel->ScrollStep(nullptr);
            QCOMPARE(panel->ScrollPos(), 1);
        } else {
            QCOMPARE(panel->TextArea(), textArea);
        }
    }

    void blankLinesAtTheEnds_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("firstLine");
        QTest::newRow("none") << QStringList{"A", "B"} << 0;
        QTest::newRow("leading skipped")
            << QStringList{"", " \t", QStringLiteral("\x01"), "A", "B"} << 3;
        QTest::newRow("trailing kept") << QStringList{"", "A", "", " "} << 1;
        QTest::newRow("all blank") << QStringList{"", " "} << 2;
    }
    void blankLinesAtTheEnds() {
        QFETCH(QStringList, lines);
        QFETCH(int, firstLine);
        auto panel = makePanel();
        panel->SetLines(lines);
        panel->SetActive(true);
        QCOMPARE(panel->FirstLine(), firstLine);
        QCOMPARE(panel->ScrollLimit(), (int(lines.size()) - firstLine) * 13 + 87);
    }

    void horizontalBlockIsCentred() {
        auto panel = makePanel();
        panel->SetScrollDirection(sdHorizontal);
        const QStringList lines{"", "Riga 1", "", "Riga tre", " ", ""};
        panel->SetLines(lines);
        panel->SetActive(true);
        // Rows 1 to 3 count: 87 - 3 * 13 = 48 free, 24 above and below.
        QCOMPARE(panel->TextArea(), QRect(QPoint(4, 28), QPoint(275, 66)));
        const QFontMetrics metrics(testFont());
        QCOMPARE(panel->ScrollLimit(), metrics.horizontalAdvance("Riga tre") + 272);
    }

    void verticalRowsEnterAtTheBottom() {
        auto panel = makePanel();
        panel->SetLines({"", "XXXX", "XXXX"});
        panel->SetActive(true);
        const int h = panel->TextArea().height();
        const int limit = panel->ScrollLimit();
        QCOMPARE(limit, 2 * 13 + h);

        stepTo(*panel, 1);
        const auto first = inkSpan(panel->OffscreenPicture(), Qt::Vertical);
        QVERIFY(!first || (first->first == h - 1 && first->second == h - 1));

        stepTo(*panel, 13);
        const auto oneRow = inkSpan(panel->OffscreenPicture(), Qt::Vertical);
        QVERIFY(oneRow);
        QVERIFY(oneRow->first >= h - 13 && oneRow->second < h);
        const int inkTop = oneRow->first - (h - 13);

        for (const int offset : {20, 40, 60}) {
            stepTo(*panel, offset);
            const QImage before = panel->OffscreenPicture();
            panel->ScrollStep(nullptr);
            const QImage after = panel->OffscreenPicture();
            QVERIFY2(isShifted(before, after, 0, -1), qPrintable(QString::number(offset)));
            const auto span = inkSpan(after, Qt::Vertical);
            QVERIFY(span);
            QCOMPARE(span->first, std::max(0, h - (offset + 1) + inkTop));
        }

        stepTo(*panel, limit);
        QVERIFY(!inkSpan(panel->OffscreenPicture(), Qt::Vertical));
    }

    void horizontalBandEntersAtTheReadingEnd_data() {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void horizontalBandEntersAtTheReadingEnd() {
        QFETCH(bool, rightToLeft);
        auto panel = makePanel();
        panel->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        panel->SetScrollDirection(sdHorizontal);
        panel->SetLines({"XXXXXXXXXX", "XX"});
        panel->SetActive(true);
        const int w = panel->TextArea().width();
        const int band = panel->ScrollLimit() - w;
        QCOMPARE(band, QFontMetrics(testFont()).horizontalAdvance("XXXXXXXXXX"));

        for (const int offset : {5, 100, 300}) {
            stepTo(*panel, offset);
            const QImage before = panel->OffscreenPicture();
            const auto span = inkSpan(before, Qt::Horizontal);
            QVERIFY(span);
            const int bandLeft = rightToLeft ? offset - band : w - offset;
            QVERIFY(span->first >= std::max(0, bandLeft));
            QVERIFY(span->second < std::min(w, bandLeft + band));
            panel->ScrollStep(nullptr);
            QVERIFY(isShifted(before, panel->OffscreenPicture(), rightToLeft ? 1 : -1, 0));
        }
    }

    void childrenHiddenAndRestored() {
        auto panel = makePanel();
        auto* shown = new QLabel(QStringLiteral("a"), panel.get());
        auto* hiddenBefore = new QLabel(QStringLiteral("b"), panel.get());
        auto* shownLater = new QLabel(QStringLiteral("c"), panel.get());
        hiddenBefore->hide();
        panel->SetLines(creditLines(2));
        panel->SetActive(true);
        QVERIFY(shown->isHidden() && hiddenBefore->isHidden() && shownLater->isHidden());
        QCOMPARE(panel->HiddenChildren(), (QList<QWidget*>{shown, shownLater}));
        hiddenBefore->show();
        panel->SetActive(false);
        QVERIFY(!shown->isHidden());
        QVERIFY(!shownLater->isHidden());
        QVERIFY(!hiddenBefore->isHidden());
        QVERIFY(panel->HiddenChildren().isEmpty());
        QVERIFY(!panel->HasOffscreenPicture());

        hiddenBefore->hide();
        panel->SetActive(true);
        panel->SetActive(false);
        QVERIFY(hiddenBefore->isHidden());
    }

    void runEndsOrCyclesAtTheLimit() {
        auto panel = makePanel(QSize(120, 40));
        panel->SetLines({"A"});
        int stops = 0;
        panel->OnStopPlay = [&stops](QObject*) { ++stops; };
        panel->SetCycled(true);
        panel->SetActive(true);
        const int limit = panel->ScrollLimit();
        stepTo(*panel, limit);
        panel->ScrollStep(nullptr);
        QCOMPARE(panel->ScrollPos(), 0);
        QVERIFY(panel->Active());

        panel->SetCycled(false);
        stepTo(*panel, limit);
        panel->ScrollStep(nullptr);
        QVERIFY(!panel->Active());
        QCOMPARE(stops, 1);
    }

    void linesChangedWhileActiveRestartsTheRun() {
        auto panel = makePanel();
        panel->SetLines(creditLines(3));
        panel->SetActive(true);
        stepTo(*panel, 30);
        panel->SetLines(creditLines(5));
        QCOMPARE(panel->ScrollPos(), 0);
        QCOMPARE(panel->ScrollLimit(), 5 * 13 + 87);
        stepTo(*panel, 30);
        panel->SetAlignment(taLeftJustify);
        QCOMPARE(panel->ScrollPos(), 30);
    }

    void failedActivationLeavesThePanelInactive() {
        auto panel = makePanel();
        auto* child = new QLabel(QStringLiteral("a"), panel.get());
        panel->SetLines(creditLines(2));
        panel->OnStartPlay = [](QObject*) { throw EInvalidOperation(QStringLiteral("refused")); };
        QVERIFY_THROWS_EXCEPTION(EInvalidOperation, panel->SetActive(true));
        QVERIFY(!panel->Active());
        QVERIFY(!panel->Timer()->Enabled());
        QVERIFY(!child->isHidden());
        QVERIFY(panel->HasOffscreenPicture());
    }

    void glyphDrawnTransparentOnlyWhileActive() {
        auto panel = makePanel();
        panel->SetLines(creditLines(2));
        panel->SetGlyph(solidGlyph(QSize(20, 10), Qt::blue, Qt::red));
        const QPoint pos(7, 42);
        QCOMPARE(panel->grab().toImage().pixelColor(pos + QPoint(5, 5)), QColor(Qt::white));
        panel->SetActive(true);
        const QImage shot = panel->grab().toImage();
        QCOMPARE(shot.pixelColor(pos + QPoint(5, 5)), QColor(Qt::blue));
        // The corner pixels in the transparent colour show the background.
        QCOMPARE(shot.pixelColor(pos + QPoint(0, 9)), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(pos + QPoint(19, 0)), QColor(Qt::white));
        QCOMPARE(GlyphTransparentColor(QImage(4, 4, QImage::Format_Mono)), clWhite);
    }

    void bevelColours_data() {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("topLeft");
        QTest::addColumn<int>("bottomRight");
        QTest::newRow("lowered") << int(bvLowered) << int(clBtnShadow) << int(clBtnHighlight);
        QTest::newRow("raised") << int(bvRaised) << int(clBtnHighlight) << int(clBtnShadow);
        QTest::newRow("space") << int(bvSpace) << int(clBtnHighlight) << int(clBtnShadow);
    }
    void bevelColours() {
        QFETCH(int, cut);
        QFETCH(int, topLeft);
        QFETCH(int, bottomRight);
        TPanel panel;
        panel.resize(40, 30);
        panel.SetColor(clRed);
        panel.SetBevelOuter(static_cast<TBevelCut>(cut));
        panel.SetBevelWidth(2);
        const QImage shot = panel.grab().toImage();
        for (const QPoint p : {QPoint(10, 0), QPoint(0, 10), QPoint(10, 1), QPoint(1, 10)})
            QCOMPARE(shot.pixelColor(p), ToQColor(ColorToRGB(topLeft)));
        for (const QPoint p : {QPoint(10, 29), QPoint(39, 10), QPoint(10, 28), QPoint(38, 10)})
            QCOMPARE(shot.pixelColor(p), ToQColor(ColorToRGB(bottomRight)));
        QCOMPARE(shot.pixelColor(20, 15), QColor(Qt::red));
    }

    // A run on the worker: frames composed there, the end handed to the main
    // thread, where OnStopPlay runs and the children come back.
    void nonCycledRunStopsOnTheMainThread_data() {
        QTest::addColumn<bool>("asyncDrawing");
        QTest::newRow("frames on the worker") << true;
        QTest::newRow("frames on the main thread") << false;
    }
    void nonCycledRunStopsOnTheMainThread() {
        QFETCH(bool, asyncDrawing);
        auto panel = makePanel(QSize(80, 30));
        auto* child = new QLabel(QStringLiteral("a"), panel.get());
        panel->SetLines({"Orvalia"});
        panel->SetAsyncDrawing(asyncDrawing);
        std::atomic_int framesOnMain = 0;
        std::atomic_int framesOnWorker = 0;
        panel->OnPaintClient = [&](QObject*, QPainter& canvas, const QRect& rect) {
            canvas.fillRect(rect, canvas.brush());
            if (canvas.device() != panel.get())
                ++(Application::IsMainThread() ? framesOnMain : framesOnWorker);
        };
        std::atomic_bool stopped = false;
        std::atomic_bool stoppedOnMain = false;
        panel->OnStopPlay = [&](QObject*) {
            stoppedOnMain = Application::IsMainThread();
            stopped = true;
        };
        panel->show();
        panel->SetInterval(1);
        panel->SetActive(true);
        QVERIFY(child->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(stopped, 20000);
        QVERIFY(stoppedOnMain);
        QVERIFY(!panel->Active());
        QVERIFY(!child->isHidden());
        QVERIFY((asyncDrawing ? framesOnWorker : framesOnMain) > 0);
        QCOMPARE((asyncDrawing ? framesOnMain : framesOnWorker).load(), 0);
    }

    // A main thread busy for many ticks holds the run back instead of making
    // it jump: the worker composes no frame beyond the one waiting, and
    // every offset is painted, in order.
    void busyMainThreadHoldsTheRunBack() {
        RecordingPanel panel;
        configure(panel, QSize(280, 95));
        panel.SetLines(creditLines(37));
        panel.SetCycled(true);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.SetInterval(2);
        panel.SetActive(true);
        const int limit = panel.ScrollLimit();
        QTRY_VERIFY(panel.painted.size() >= 5);
        for (int round = 0; round < 3; ++round) {
            const int before = panel.ScrollPos();
            // Long enough for many ticks; the main thread dispatches nothing.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const int after = panel.ScrollPos();
            QVERIFY2(
                after == before || after == before + 1 || (before == limit && after == 0),
                qPrintable(
                    QStringLiteral("the run went from %1 to %2 unseen").arg(before).arg(after)));
            const std::size_t seen = panel.painted.size();
            QTRY_VERIFY(panel.painted.size() >= seen + 10);
        }
        panel.SetActive(false);
        for (std::size_t i = 1; i < panel.painted.size(); ++i) {
            const int previous = panel.painted[i - 1];
            const int offset = panel.painted[i];
            if (offset != previous && offset != previous + 1 && !(previous == limit && offset == 0))
                QFAIL(qPrintable(
                    QStringLiteral("offset %1 painted after %2").arg(offset).arg(previous)));
        }
    }
};

ORVALIA_REGISTER_TEST(TestSecretPanel)
#include "tst_secretpanel.moc"
