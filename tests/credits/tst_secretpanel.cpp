/*
 * Exercises the scrolling credits panel TSecretPanel: its layout arithmetic, how the frames of a
 * run are composed and shifted, how activation hides and restores child widgets, how the glyph,
 * bevels and borders are painted, what it takes from the panel it lies on, and its focus, tab,
 * resize and bidirectional behaviour. Panels prepared by configure get a timer interval of 0, so
 * those tests advance the run themselves with ScrollStep and inspect ScrollPos, TextArea,
 * ScrollLimit and OffscreenPicture. The last two tests instead give the timer a short interval and
 * wait on the event loop. The helpers at the top build panels of several subclasses, two-coloured
 * test glyphs and a panel nested in another panel.
 */
#include "common/testregistry.h"
#include "credits/secretpanel.h"
#include "creditstestfont.h"
#include "framework/controls/graphiccontrol.h"
#include "framework/core/application.h"
#include "framework/core/exceptions.h"
#include "panelpixels.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Font family shared by every test font; filled once in initTestCase, which fails if it comes back
// empty.
QString g_family;

// An 11-pixel font of the test family; aboutBoxPanelArithmetic pins its line spacing to 13, and
// the layout numbers in the other tests rest on that value.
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

// The panel belongs to the returned pointer, so each test's panel is destroyed at the end of that
// test together with any child widgets given to it.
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
    // Offsets in paint order; busyMainThreadHoldsTheRunBack reads this list to check that no
    // offset was skipped.
    std::vector<int> painted;

protected:
    // The base paint runs first and the offset is read after it, so each recorded value belongs to
    // the frame just put on screen; paints of an inactive panel are not recorded.
    void paintEvent(QPaintEvent* event) override {
        TSecretPanel::paintEvent(event);
        if (Active())
            painted.push_back(ScrollPos());
    }
};

// A panel whose own PaintClient draws the plain fill through the base class.
class PlainClientPanel : public TSecretPanel {
protected:
    void PaintClient(QPainter& canvas, const QRect& rect) override {
        TSecretPanel::PaintClient(canvas, rect);
    }
};

// A panel whose own PaintClient draws green stripes over the plain fill.
class StripedClientPanel : public TSecretPanel {
protected:
    void PaintClient(QPainter& canvas, const QRect& rect) override {
        TSecretPanel::PaintClient(canvas, rect);
        // Two green rows out of every five, starting at the top of the client rect, so a frame
        // composed over this client always holds green pixels and hasColour can tell it apart from
        // a rolled frame.
        for (int y = rect.top(); y <= rect.bottom(); y += 5)
            canvas.fillRect(QRect(rect.left(), y, rect.width(), 2), Qt::green);
    }
};

// Passed through the QTest data tables as int and turned back into a panel class by
// makePanelOfKind.
enum PanelKind { PlainPanel, RecordingSubclass, PlainClientSubclass, StripedClientSubclass };

// Every kind gets the same configure call and size, so any difference seen between kinds comes
// from the class alone.
std::unique_ptr<TSecretPanel> makePanelOfKind(PanelKind kind) {
    std::unique_ptr<TSecretPanel> panel;
    switch (kind) {
    case PlainPanel:
        panel = std::make_unique<TSecretPanel>();
        break;
    case RecordingSubclass:
        panel = std::make_unique<RecordingPanel>();
        break;
    case PlainClientSubclass:
        panel = std::make_unique<PlainClientPanel>();
        break;
    case StripedClientSubclass:
        panel = std::make_unique<StripedClientPanel>();
        break;
    }
    configure(*panel, QSize(280, 95));
    return panel;
}

// Converting to RGB32 first makes the comparison independent of the source format; the scan stops
// at the first match and returns false for an empty image.
bool hasColour(const QImage& picture, QColor colour) {
    const QImage plain = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

// Rows "Riga 1" to "Riga count", none blank, so with the test font and the 87-pixel text area a
// run of n rows has a limit of n * 13 + 87.
QStringList creditLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("Riga %1").arg(i));
    return lines;
}

// The offset must be one the run actually reaches: the loop has no other exit, so an offset past a
// non-cycled run's limit never ends. ScrollStep is called with a null sender, as from no timer.
void stepTo(TSecretPanel& panel, int offset) {
    while (panel.ScrollPos() != offset)
        panel.ScrollStep(nullptr);
}

// The bottom-left pixel sets the glyph's transparent colour by default and the top-right one is
// painted in the same colour, so both corners should show the background once the glyph is drawn
// transparently.
TBitmap solidGlyph(QSize size, QColor body, QColor transparent) {
    QImage glyph(size, QImage::Format_RGB32);
    glyph.fill(body);
    glyph.setPixelColor(0, size.height() - 1, transparent);
    glyph.setPixelColor(size.width() - 1, 0, transparent);
    return TBitmap(glyph);
}

// A panel lying on another panel, which has a colour, a font and a 3-D look
// of its own.
struct OnAPanel {
    // Created first and destroyed last in the struct; the panel below is given it as Qt parent and
    // is deleted with it.
    TPanel outer;
    TSecretPanel* panel = nullptr;

    // setBefore chooses whether the outer panel's colour, font and Ctl3D are set before the inner
    // panel exists or only afterwards, so both the values taken at creation and later changes can
    // be checked.
    explicit OnAPanel(bool setBefore) {
        outer.resize(300, 120);
        if (setBefore)
            dressOuter();
        panel = new TSecretPanel(&outer);
        if (!setBefore)
            dressOuter();
    }
    // Yellow, a 17-pixel font and Ctl3D off all differ from what the inner panel has on its own,
    // so any of the three it shows can be traced to the outer panel.
    void dressOuter() {
        outer.SetColor(clYellow);
        outer.SetFont(pixelFont(17));
        outer.SetCtl3D(false);
    }
    static QFont pixelFont(int pixels) {
        QFont font = testFont();
        font.setPixelSize(pixels);
        return font;
    }
};

// One value per row of parentColourFontAndCtl3D; each chooses what is changed after the nested
// panels are built.
enum LookStep { TakenBefore, TakenAfter, OwnColor, OwnFont, OwnCtl3D, AllBackOn, OnAForm };

} // namespace

class TestSecretPanel : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every other test; without the family each font would fall back to another
    // and every pixel count below would change.
    void initTestCase() {
        g_family = creditsTestFamily();
        QVERIFY(!g_family.isEmpty());
    }

    // Traces the about box's layout: the 1-pixel frame gives InnerArea (1,1)-(278,93), a further 3
    // pixels give TextArea (4,4)-(275,90), 272 x 87, and the limit is 37 rows * 13 + 87 = 568, the
    // offset at which the last row has left the area.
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

        // A lowered text style makes each row one pixel taller, so the limit becomes 37 * 14 + 87
        // = 605.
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
        // Filling with the brush paints the same colour as the plain fill but, being a handler,
        // should make this panel compose its frames, as FramesFromRoll checks below.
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
        // Changing the alignment alone does not repaint: the widget still shows the frame of
        // offset 40.
        QCOMPARE(rolled->grab().toImage(), shown);
        stepTo(*rolled, 41);
        stepTo(*composed, 41);
        QCOMPARE(rolled->OffscreenPicture(), composed->OffscreenPicture());
        // Had the old centred roll been shifted one pixel up, this would hold; it fails because
        // the next frame is drawn from a roll made anew with left alignment.
        QVERIFY(!isShifted(centred, rolled->OffscreenPicture(), 0, -1));
    }

    // Frames come from the roll whenever the client is painted in the plain
    // colour alone, whatever the panel's class; an override that paints a
    // background of its own has every frame composed over it.
    void framesFromRollFollowWhatTheClientPaints_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("fromRoll");
        QTest::newRow("the panel itself") << int(PlainPanel) << true;
        QTest::newRow("a subclass painting no client") << int(RecordingSubclass) << true;
        QTest::newRow("an override painting the plain fill") << int(PlainClientSubclass) << true;
        QTest::newRow("an override painting stripes") << int(StripedClientSubclass) << false;
    }

    // The reference is a plain TSecretPanel driven identically, so a rolled frame must match it
    // pixel for pixel, and a composed striped frame must hold green where the reference holds
    // none.
    void framesFromRollFollowWhatTheClientPaints() {
        QFETCH(int, kind);
        QFETCH(bool, fromRoll);
        auto reference = makePanel();
        auto panel = makePanelOfKind(static_cast<PanelKind>(kind));
        for (TSecretPanel* p : {reference.get(), panel.get()}) {
            p->SetCycled(true);
            p->SetLines(creditLines(9));
            p->SetActive(true);
            stepTo(*p, 40);
        }
        QCOMPARE(panel->FramesFromRoll(), fromRoll);
        if (fromRoll) {
            QCOMPARE(panel->OffscreenPicture(), reference->OffscreenPicture());
        } else {
            QVERIFY(hasColour(panel->OffscreenPicture(), Qt::green));
            QVERIFY(!hasColour(reference->OffscreenPicture(), Qt::green));
        }
    }

    // Glyph rows trace as: a 20 x 10 glyph on the left sits at x = 4 + 3 = 7 and y = (95 - 10) / 2
    // = 42, rounded down; glyphs on the top or bottom are centred across at x = (280 - 20) / 2 =
    // 130. An inner raised bevel and a 2-pixel border push the margin from 4 to 7, so the top
    // glyph moves to y = 10 and the text area starts at x = 7.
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
        // A glyph wider than the panel leaves no room for text; the expected QRect() here marks
        // that case and is checked against an empty TextArea.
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
        // An invalid size in the data stands for no glyph at all.
        if (glyph.isValid())
            panel->SetGlyph(solidGlyph(glyph, Qt::blue, Qt::red));
        panel->SetActive(true);
        QCOMPARE(panel->GlyphPos(), glyphPos);
        // With no text area there is no offscreen picture, yet a step still advances the offset to
        // 1 instead of stopping the run.
        if (textArea.isNull()) {
            QCOMPARE(panel->TextArea(), QRect(0, 0, 0, 0));
            QVERIFY(panel->OffscreenPicture().isNull());
            panel->ScrollStep(nullptr);
            QCOMPARE(panel->ScrollPos(), 1);
        } else {
            QCOMPARE(panel->TextArea(), textArea);
        }
    }

    // Leading rows that are empty, white space or a single control character are skipped and
    // counted in FirstLine; blank rows after the first text row are kept. With every row blank
    // FirstLine equals the row count.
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
        // The limit counts rows from FirstLine on: for "leading skipped", (5 - 3) * 13 + 87 = 113;
        // for "all blank", 0 * 13 + 87 = 87, only enough to cross the empty area.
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
        // Sideways the limit is the width of the band, here the advance of "Riga tre", plus the
        // 272-pixel text width, so the band enters at one side and leaves completely at the other.
        QCOMPARE(panel->ScrollLimit(), metrics.horizontalAdvance("Riga tre") + 272);
    }

    void verticalRowsEnterAtTheBottom() {
        auto panel = makePanel();
        // The leading empty row is skipped, leaving two rows, hence the limit of 2 * 13 + h.
        panel->SetLines({"", "XXXX", "XXXX"});
        panel->SetActive(true);
        const int h = panel->TextArea().height();
        const int limit = panel->ScrollLimit();
        QCOMPARE(limit, 2 * 13 + h);

        stepTo(*panel, 1);
        const auto first = inkSpan(panel->OffscreenPicture(), Qt::Vertical);
        // After one step only the bottom pixel row of the area may hold ink; a row whose ink
        // starts lower in its cell shows none yet.
        QVERIFY(!first || (first->first == h - 1 && first->second == h - 1));

        stepTo(*panel, 13);
        const auto oneRow = inkSpan(panel->OffscreenPicture(), Qt::Vertical);
        QVERIFY(oneRow);
        QVERIFY(oneRow->first >= h - 13 && oneRow->second < h);
        // inkTop is the distance from the top of the first row's 13-pixel cell to its first inked
        // pixel, taken once the whole row is inside the area.
        const int inkTop = oneRow->first - (h - 13);

        // Each step moves the picture up exactly one pixel; after stepping from 20 to 21 the ink
        // starts at 87 - 21 + inkTop, and from 60 it clamps at 0 once the rows reach the top.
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

        // At the limit every row has scrolled out, so the frame holds no ink.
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
        // The limit minus the text width leaves the band's own width, which the test pins to the
        // widest row.
        const int band = panel->ScrollLimit() - w;
        QCOMPARE(band, QFontMetrics(testFont()).horizontalAdvance("XXXXXXXXXX"));

        for (const int offset : {5, 100, 300}) {
            stepTo(*panel, offset);
            const QImage before = panel->OffscreenPicture();
            const auto span = inkSpan(before, Qt::Horizontal);
            QVERIFY(span);
            // Left to right the band enters at the right edge and its left edge sits at w -
            // offset, 267 after five steps with w = 272; right to left it enters at the left and
            // its left edge is offset - band.
            const int bandLeft = rightToLeft ? offset - band : w - offset;
            QVERIFY(span->first >= std::max(0, bandLeft));
            QVERIFY(span->second < std::min(w, bandLeft + band));
            panel->ScrollStep(nullptr);
            // Each step shifts the picture one pixel towards the far end: left for left-to-right
            // reading, right for right-to-left.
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
        // Activation hides every child, but HiddenChildren records only those it hid itself, in
        // creation order, leaving out the one the test hid first.
        QVERIFY(shown->isHidden() && hiddenBefore->isHidden() && shownLater->isHidden());
        QCOMPARE(panel->HiddenChildren(), (QList<QWidget*>{shown, shownLater}));
        // Shown by the test while the run is active; deactivation must not hide it again, nor does
        // it appear in HiddenChildren.
        hiddenBefore->show();
        panel->SetActive(false);
        QVERIFY(!shown->isHidden());
        QVERIFY(!shownLater->isHidden());
        QVERIFY(!hiddenBefore->isHidden());
        QVERIFY(panel->HiddenChildren().isEmpty());
        // Deactivation also drops the offscreen picture.
        QVERIFY(!panel->HasOffscreenPicture());

        // A child hidden before activation is not recorded, so deactivation leaves it hidden.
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
        // A cycled run steps from the limit back to 0 and stays active, and OnStopPlay is not
        // raised, as the single count at the end shows.
        panel->ScrollStep(nullptr);
        QCOMPARE(panel->ScrollPos(), 0);
        QVERIFY(panel->Active());

        panel->SetCycled(false);
        stepTo(*panel, limit);
        // A non-cycled run stepping past the limit deactivates the panel and raises OnStopPlay
        // once.
        panel->ScrollStep(nullptr);
        QVERIFY(!panel->Active());
        QCOMPARE(stops, 1);
    }

    void linesChangedWhileActiveRestartsTheRun() {
        auto panel = makePanel();
        panel->SetLines(creditLines(3));
        panel->SetActive(true);
        stepTo(*panel, 30);
        // New rows while running restart at offset 0 and recompute the limit, here 5 * 13 + 87 =
        // 152.
        panel->SetLines(creditLines(5));
        QCOMPARE(panel->ScrollPos(), 0);
        QCOMPARE(panel->ScrollLimit(), 5 * 13 + 87);
        stepTo(*panel, 30);
        // An alignment change, unlike new rows, keeps the current offset.
        panel->SetAlignment(taLeftJustify);
        QCOMPARE(panel->ScrollPos(), 30);
    }

    void failedActivationLeavesThePanelInactive() {
        auto panel = makePanel();
        auto* child = new QLabel(QStringLiteral("a"), panel.get());
        panel->SetLines(creditLines(2));
        // The handler throws from inside activation, so the exception leaves SetActive.
        panel->OnStartPlay = [](QObject*) { throw EInvalidOperation(QStringLiteral("refused")); };
        QVERIFY_THROWS_EXCEPTION(EInvalidOperation, panel->SetActive(true));
        QVERIFY(!panel->Active());
        // After the failure nothing of the run remains: the timer is off and the child was never
        // hidden or is shown again, while the offscreen picture is still present.
        QVERIFY(!panel->Timer()->Enabled());
        QVERIFY(!child->isHidden());
        QVERIFY(panel->HasOffscreenPicture());
    }

    void glyphDrawnTransparentOnlyWhileActive() {
        auto panel = makePanel();
        panel->SetLines(creditLines(2));
        panel->SetGlyph(solidGlyph(QSize(20, 10), Qt::blue, Qt::red));
        // The position of a 20 x 10 glyph laid out on the left of this panel, as in the "left"
        // layout row.
        const QPoint pos(7, 42);
        // While inactive the glyph is not drawn, so its middle shows the white background.
        QCOMPARE(panel->grab().toImage().pixelColor(pos + QPoint(5, 5)), QColor(Qt::white));
        panel->SetActive(true);
        const QImage shot = panel->grab().toImage();
        QCOMPARE(shot.pixelColor(pos + QPoint(5, 5)), QColor(Qt::blue));
        // The corner pixels in the transparent colour show the background.
        QCOMPARE(shot.pixelColor(pos + QPoint(0, 9)), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(pos + QPoint(19, 0)), QColor(Qt::white));
        // A 1-bit glyph takes white as its transparent colour.
        QCOMPARE(GlyphTransparentColor(TBitmap(QImage(4, 4, QImage::Format_Mono))), clWhite);
    }

    // The glyph leaves out its own transparent colour: a fixed one when set,
    // else its bottom-left pixel's, white for a 1-bit glyph.
    void glyphTransparentColour_data() {
        // Each row: the glyph image, a fixed transparent colour or clDefault for none, and the
        // colours expected on screen at the glyph's body and at its bottom-left corner, where
        // yellow is the panel's face showing through.
        QTest::addColumn<QImage>("image");
        QTest::addColumn<TColor>("fixed"); // clDefault: none
        QTest::addColumn<QColor>("body");
        QTest::addColumn<QColor>("corner");
        const QColor face(Qt::yellow);
        QImage rgb(20, 10, QImage::Format_RGB32);
        rgb.fill(Qt::blue);
        rgb.setPixelColor(0, 9, Qt::red);
        QImage mono(20, 10, QImage::Format_Mono);
        mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        // Index 0 is white in this colour table, so the body is white and the bottom-left pixel,
        // index 1, is black.
        mono.fill(0);
        mono.setPixel(0, 9, 1);
        QTest::newRow("bottom-left pixel") << rgb << clDefault << QColor(Qt::blue) << face;
        // A fixed blue makes the blue body transparent, so the face shows there and the red corner
        // is drawn.
        QTest::newRow("fixed") << rgb << clBlue << face << QColor(Qt::red);
        QTest::newRow("1-bit: white") << mono << clDefault << face << QColor(Qt::black);
        // Fixed black on a 1-bit glyph makes the black corner transparent and keeps the white
        // body.
        QTest::newRow("1-bit, fixed") << mono << clBlack << QColor(Qt::white) << face;
    }
    void glyphTransparentColour() {
        QFETCH(QImage, image);
        QFETCH(TColor, fixed);
        QFETCH(QColor, body);
        QFETCH(QColor, corner);
        auto panel = makePanel();
        panel->SetColor(clYellow);
        panel->SetLines(creditLines(2));
        TBitmap glyph(image);
        if (fixed != clDefault)
            glyph.SetTransparentColor(fixed);
        panel->SetGlyph(glyph);
        // The panel keeps the glyph's transparent colour as given, whether fixed or derived.
        QCOMPARE(panel->Glyph().TransparentColor(), glyph.TransparentColor());
        panel->SetActive(true);
        const QImage shot = panel->grab().toImage();
        const QPoint pos = panel->GlyphPos();
        QCOMPARE(shot.pixelColor(pos + QPoint(5, 5)), body);
        QCOMPARE(shot.pixelColor(pos + QPoint(0, 9)), corner);
    }

    // Colour, font and 3-D look come from the panel the panel lies on while
    // the Parent flags are on, then and after; setting one's own ends that.
    void parentColourFontAndCtl3D_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<TColor>("color");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("ctl3D");
        QTest::addColumn<QList<bool>>("parentFlags"); // colour, font, Ctl3D
        const QList<bool> all{true, true, true};
        QTest::newRow("panel's, set before") << int(TakenBefore) << clYellow << 17 << false << all;
        QTest::newRow("panel's, changed after")
            << int(TakenAfter) << clYellow << 17 << false << all;
        QTest::newRow("own colour")
            << int(OwnColor) << clRed << 17 << false << QList<bool>{false, true, true};
        QTest::newRow("own font") << int(OwnFont) << clYellow << 9 << false
                                  << QList<bool>{true, false, true};
        QTest::newRow("own Ctl3D")
            << int(OwnCtl3D) << clYellow << 17 << true << QList<bool>{true, true, false};
        QTest::newRow("all back on") << int(AllBackOn) << clYellow << 17 << false << all;
        QTest::newRow("on a form") << int(OnAForm) << clBtnFace << 17 << true << all;
    }
    void parentColourFontAndCtl3D() {
        QFETCH(int, step);
        QFETCH(TColor, color);
        QFETCH(int, pixels);
        QFETCH(bool, ctl3D);
        QFETCH(QList<bool>, parentFlags);
        // Only TakenAfter dresses the outer panel after the inner one exists; every other step
        // dresses it first.
        OnAPanel nest(step != TakenAfter);
        TSecretPanel* panel = nest.panel;
        // Declared after nest, so in the OnAForm step the form is destroyed first and, as the
        // panel's new Qt parent, deletes it before the outer panel is destroyed.
        QWidget form;
        switch (LookStep(step)) {
        case TakenBefore:
        case TakenAfter:
            break;
        // Setting its own colour clears ParentColor, so a later change of the outer panel to aqua
        // leaves it red.
        case OwnColor:
            panel->SetColor(clRed);
            nest.outer.SetColor(clAqua);
            break;
        case OwnFont:
            panel->SetFont(OnAPanel::pixelFont(9));
            nest.outer.SetFont(OnAPanel::pixelFont(21));
            break;
        // Setting its own Ctl3D clears ParentCtl3D; the outer panel is switched on and off again
        // to show that the inner one no longer follows.
        case OwnCtl3D:
            panel->SetCtl3D(true);
            nest.outer.SetCtl3D(true);
            nest.outer.SetCtl3D(false);
            break;
        // Each own setting is made and then the three Parent flags are turned back on, which
        // brings back the outer panel's yellow, 17-pixel font and flat look.
        case AllBackOn:
            panel->SetColor(clRed);
            panel->SetFont(OnAPanel::pixelFont(9));
            panel->SetCtl3D(true);
            panel->SetParentColor(true);
            panel->SetParentFont(true);
            panel->SetParentCtl3D(true);
            break;
        // Lying on a plain widget rather than a panel, the panel takes clBtnFace and Ctl3D on,
        // with its font from the form.
        case OnAForm:
            form.setFont(OnAPanel::pixelFont(17));
            panel->setParent(&form);
            break;
        }
        QCOMPARE(panel->Color(), color);
        QCOMPARE(panel->Font().pixelSize(), pixels);
        QCOMPARE(panel->Ctl3D(), ctl3D);
        QCOMPARE((QList<bool>{panel->ParentColor(), panel->ParentFont(), panel->ParentCtl3D()}),
                 parentFlags);
    }

    // A running panel shows the colour it takes from the panel below in its
    // next frame.
    void followedColourShowsInTheFrames() {
        // Built with the outer panel already yellow and without configure, so the panel's colour
        // comes only from the panel below.
        OnAPanel nest(true);
        TSecretPanel* panel = nest.panel;
        panel->resize(280, 95);
        panel->SetInterval(0);
        panel->SetLines(creditLines(3));
        panel->SetActive(true);
        stepTo(*panel, 2);
        QCOMPARE(panel->OffscreenPicture().pixelColor(0, 0), QColor(Qt::yellow));
        // Aqua is drawn as (0, 255, 255), the same as Qt::cyan compared below, and appears in the
        // next frame without restarting the run.
        nest.outer.SetColor(clAqua);
        stepTo(*panel, 3);
        QCOMPARE(panel->OffscreenPicture().pixelColor(0, 0), QColor(Qt::cyan));
    }

    // Ctl3D gives a single border a sunken edge two pixels wide, and without
    // it a line one pixel wide; the text area moves in with the border.
    void ctl3DShapesASingleBorder_data() {
        QTest::addColumn<int>("borderStyle");
        QTest::addColumn<bool>("ctl3D");
        QTest::addColumn<int>("edge");
        QTest::addColumn<QList<TColor>>("edgeColours"); // from the outside in
        QTest::newRow("3-D") << int(bsSingle) << true << 2
                             << QList<TColor>{clBtnShadow, cl3DDkShadow};
        QTest::newRow("flat") << int(bsSingle) << false << 1 << QList<TColor>{clWindowText};
        QTest::newRow("no border, 3-D") << int(bsNone) << true << 0 << QList<TColor>{};
        QTest::newRow("no border, flat") << int(bsNone) << false << 0 << QList<TColor>{};
    }
    void ctl3DShapesASingleBorder() {
        QFETCH(int, borderStyle);
        QFETCH(bool, ctl3D);
        QFETCH(int, edge);
        QFETCH(QList<TColor>, edgeColours);
        // The outer bevel is removed so that the only edge left is the one the border style and
        // Ctl3D give.
        auto panel = makePanel(QSize(100, 60));
        panel->SetBevelOuter(bvNone);
        panel->SetColor(clYellow);
        panel->SetBorderStyle(TBorderStyle(borderStyle));
        panel->SetCtl3D(ctl3D);
        panel->SetLines(creditLines(2));
        panel->SetActive(true);
        // The client rect shrinks by the edge width on every side: 2 pixels with Ctl3D, 1 flat, 0
        // with no border.
        QCOMPARE(panel->ClientRect(), QRect(0, 0, 100, 60).adjusted(edge, edge, -edge, -edge));
        QCOMPARE(panel->TextArea().topLeft(), QPoint(edge + 3, edge + 3));
        const QImage shot = panel->grab().toImage();
        // Column i of row 30 is the i-th edge pixel from the outside; the first pixel past the
        // edge must already be the yellow face.
        for (int i = 0; i < edgeColours.size(); ++i)
            QCOMPARE(shot.pixelColor(i, 30), ToQColor(ColorToRGB(edgeColours[i])));
        QCOMPARE(shot.pixelColor(edge, 30), QColor(Qt::yellow));
    }

    // TabStop lets Tab reach the panel; TabOrder is its place among the
    // windowed widgets on its parent, the graphic controls left out, and
    // Tab follows it.
    void tabOrder_data() {
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("order");
        // "past the end" clamps the moved panel to the last place, and a negative place leaves the
        // order as it was.
        QTest::newRow("last to first") << 2 << 0 << QList<int>{2, 0, 1};
        QTest::newRow("first to the middle") << 0 << 1 << QList<int>{1, 0, 2};
        QTest::newRow("past the end") << 0 << 9 << QList<int>{1, 2, 0};
        QTest::newRow("in place") << 1 << 1 << QList<int>{0, 1, 2};
        QTest::newRow("negative: stays") << 0 << -1 << QList<int>{0, 1, 2};
    }
    void tabOrder() {
        QFETCH(int, moved);
        QFETCH(int, to);
        QFETCH(QList<int>, order);
        QWidget form;
        QList<TSecretPanel*> panels;
        for (int i = 0; i < 3; ++i) {
            // Panels start without TabStop; the test turns it on for each before reordering.
            auto* panel = new TSecretPanel(&form);
            panel->setGeometry(10, 10 + 40 * i, 80, 30);
            QVERIFY(!panel->TabStop());
            panel->SetTabStop(true);
            QVERIFY(panel->TabStop());
            panels.append(panel);
            // Graphic controls lie between them and take no place.
            new TGraphicControl(&form);
        }
        // A panel without a parent has no place in any order and reports -1.
        QCOMPARE(TSecretPanel().TabOrder(), -1);
        panels[moved]->SetTabOrder(to);
        for (int place = 0; place < 3; ++place)
            QCOMPARE(panels[order[place]]->TabOrder(), place);

        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Focus starts on the first panel in the expected order; each Tab press must reach the
        // next one.
        panels[order[0]]->setFocus();
        for (int place = 1; place < 3; ++place) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), panels[order[place]]);
        }
        panels[order[0]]->SetTabStop(false);
        // Turning TabStop off removes tab focus from the panel's focus policy.
        QVERIFY(!(panels[order[0]]->focusPolicy() & Qt::TabFocus));
    }

    // OnEnter when the focus comes to the panel or a widget on it from
    // elsewhere in the window, OnExit when it leaves them for the window's
    // other widgets; moves within the panel raise nothing.
    void enterAndExit_data() {
        QTest::addColumn<QStringList>("moves"); // "outside", "inside", "panel"
        QTest::addColumn<QStringList>("events");
        // Focus moving from the child to the panel and back stays inside, so only one enter is
        // seen; going out to the line edit raises exit, and coming back raises enter again.
        QTest::newRow("into a widget on the panel")
            << QStringList{"outside", "inside"} << QStringList{"enter"};
        QTest::newRow("within the panel")
            << QStringList{"outside", "inside", "panel", "inside"} << QStringList{"enter"};
        QTest::newRow("in and out") << QStringList{"outside", "panel", "outside", "inside"}
                                    << QStringList{"enter", "exit", "enter"};
    }
    void enterAndExit() {
        QFETCH(QStringList, moves);
        QFETCH(QStringList, events);
        QWidget form;
        auto* outside = new QLineEdit(&form);
        auto* panel = new TSecretPanel(&form);
        panel->setGeometry(0, 40, 200, 60);
        panel->SetTabStop(true);
        auto* inside = new QLineEdit(panel);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QStringList seen;
        // The handler checks that the panel passes itself as sender.
        panel->OnEnter = [&](QObject* sender) {
            QCOMPARE(sender, panel);
            seen << "enter";
        };
        panel->OnExit = [&](QObject*) { seen << "exit"; };
        for (const QString& move : moves) {
            QWidget* to = move == "outside"  ? static_cast<QWidget*>(outside)
                          : move == "inside" ? static_cast<QWidget*>(inside)
                                             : panel;
            to->setFocus();
            QCOMPARE(QApplication::focusWidget(), to);
        }
        QCOMPARE(seen, events);
    }

    void resizeRaisesOnResize() {
        QWidget form;
        auto* panel = new TSecretPanel(&form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QList<QSize> sizes;
        panel->OnResize = [&](QObject* sender) {
            QCOMPARE(sender, panel);
            sizes << panel->size();
        };
        panel->resize(200, 80);
        // A resize to the size the panel already has raises nothing, so only two sizes are
        // recorded for three calls.
        panel->resize(200, 80);
        panel->resize(150, 90);
        QCOMPARE(sizes, (QList<QSize>{{200, 80}, {150, 90}}));
    }

    // BiDiMode, of its own or the panel's below: right-to-left reading makes
    // a sideways run enter at the left; bdRightToLeft alone also mirrors the
    // alignment of the rows.
    void biDiMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("fromBelow");
        QTest::addColumn<bool>("rowAtRight");
        QTest::addColumn<bool>("entersAtLeft");
        // rowAtRight: a left-justified row ends up in the right half, which only bdRightToLeft
        // gives; entersAtLeft: a sideways run moves right, which every right-to-left mode gives,
        // whether set on the panel or inherited from the panel below.
        QTest::newRow("left to right") << int(bdLeftToRight) << false << false << false;
        QTest::newRow("right to left") << int(bdRightToLeft) << false << true << true;
        QTest::newRow("right to left, no align")
            << int(bdRightToLeftNoAlign) << false << false << true;
        QTest::newRow("reading only") << int(bdRightToLeftReadingOnly) << false << false << true;
        QTest::newRow("right to left from below") << int(bdRightToLeft) << true << true << true;
    }
    void biDiMode() {
        QFETCH(int, mode);
        QFETCH(bool, fromBelow);
        QFETCH(bool, rowAtRight);
        QFETCH(bool, entersAtLeft);
        TPanel below;
        auto* panel = new TSecretPanel(&below);
        configure(*panel, QSize(280, 95));
        if (fromBelow)
            below.SetBiDiMode(TBiDiMode(mode));
        else
            panel->SetBiDiMode(TBiDiMode(mode));
        // A mode set on the panel below is reported by the panel as its own.
        QCOMPARE(int(panel->BiDiMode()), mode);
        panel->SetAlignment(taLeftJustify);
        panel->SetLines({"XX"});
        panel->SetActive(true);
        const int w = panel->TextArea().width();
        stepTo(*panel, 40);
        const auto span = inkSpan(panel->OffscreenPicture(), Qt::Horizontal);
        QVERIFY(span);
        // Both ends of the row's ink lie on the same side of the middle of the 272-pixel area, for
        // a row as short as "XX".
        QCOMPARE(span->first > w / 2, rowAtRight);
        QCOMPARE(span->second > w / 2, rowAtRight);

        panel->SetScrollDirection(sdHorizontal);
        stepTo(*panel, 20);
        const QImage before = panel->OffscreenPicture();
        panel->ScrollStep(nullptr);
        QVERIFY(isShifted(before, panel->OffscreenPicture(), entersAtLeft ? 1 : -1, 0));
    }

    void bevelColours_data() {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("topLeft");
        QTest::addColumn<int>("bottomRight");
        // bvSpace paints the same colours as bvRaised.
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
        // With a bevel width of 2, the two outer rows and columns at the top and left take the
        // top-left colour and those at the bottom and right the other, while the centre keeps the
        // panel's red.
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
        // Atomic because with asynchronous drawing the paint handler runs on the worker while the
        // main thread reads these.
        std::atomic_int framesOnMain = 0;
        std::atomic_int framesOnWorker = 0;
        panel->OnPaintClient = [&](QObject*, QPainter& canvas, const QRect& rect) {
            canvas.fillRect(rect, canvas.brush());
            // Paints onto the widget itself are left out, so only offscreen frames are counted,
            // each on the thread that composed it.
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
        // The interval is set after show so the timer now ticks; until then the panel was
        // configured with 0.
        panel->SetInterval(1);
        panel->SetActive(true);
        QVERIFY(child->isHidden());
        // The run has a single short row on an 80-pixel panel; the wait is generous because the
        // timer and the worker run on their own schedule.
        QTRY_VERIFY_WITH_TIMEOUT(stopped, 20000);
        QVERIFY(stoppedOnMain);
        QVERIFY(!panel->Active());
        QVERIFY(!child->isHidden());
        QVERIFY((asyncDrawing ? framesOnWorker : framesOnMain) > 0);
        // Every composed frame must come from the one chosen thread: the worker with asynchronous
        // drawing, else the main thread.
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
        // At least five paints show the run is going before the main thread is blocked.
        QTRY_VERIFY(panel.painted.size() >= 5);
        for (int round = 0; round < 3; ++round) {
            const int before = panel.ScrollPos();
            // Long enough for many ticks; the main thread dispatches nothing.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const int after = panel.ScrollPos();
            // Across the blocked stretch the offset may stay, move by one, or wrap from the limit
            // to 0; any larger move would mean frames were composed and never shown.
            QVERIFY2(
                after == before || after == before + 1 || (before == limit && after == 0),
                qPrintable(
                    QStringLiteral("the run went from %1 to %2 unseen").arg(before).arg(after)));
            const std::size_t seen = panel.painted.size();
            // Ten more paints after each stretch show the run resumed.
            QTRY_VERIFY(panel.painted.size() >= seen + 10);
        }
        panel.SetActive(false);
        // Over the whole run, each painted offset equals the one before, is one more, or wraps
        // from the limit to 0.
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
