// The caption rules the labels share: where a caption is placed, which flags
// and which edge right-to-left reading gives it, and how it is drawn
// disabled. The labels' own tests check the pixels; these check the rules.
#include "common/testregistry.h"
#include "framework/paint/caption.h"
#include "framework/paint/drawtext.h"

#include <QImage>
#include <QPainter>
#include <QTest>

// Registers TRect with the meta-type system, so that it can serve as a data column through
// QTest::addColumn<TRect> and be read back with QFETCH.
Q_DECLARE_METATYPE(TRect)

namespace {

// The client rectangle, 100 wide and 40 high, that every placement and fit is measured against;
// each expected rectangle below is derived from it.
constexpr TRect kClient{0, 0, 100, 40};

// A measuring pass that finds text of a fixed extent below the rectangle's
// top (a shadow may reach above it: raise).
struct FakeMeasure {
    // The shared line the fake text takes up below its top; with raise 0 this is the whole
    // measured height.
    int height = 0;
    int raise = 0;
    int calls = 0;
    unsigned flags = 0;

    // The pass captures this FakeMeasure, so the FakeMeasure must outlive every use of the pass.
    // Each call counts itself and keeps the flags it was given. It then moves the top up by raise,
    // fixes the width at 30 and sets the bottom raise + height below the new top. For example, {1,
    // 0, 99, 40} with raise 1 and height 15 becomes {1, -1, 31, 15}.
    TCaptionPass pass() {
        return [this](TRect& rect, unsigned given) {
            ++calls;
            flags = given;
            rect.Top -= raise;
            rect.Right = rect.Left + 30;
            rect.Bottom = rect.Top + raise + height;
        };
    }
};

// One drawing pass seen by disabled(): the rectangle it was handed and the pen colour the painter
// held at that moment.
struct Pass {
    TRect rect;
    QRgb colour;
};

} // namespace

class TestCaption : public QObject {
    Q_OBJECT
private slots:
    // The expected rectangles follow from a client 40 high. Bottom with height 15 moves down 40 -
    // 15 = 25. Centre moves (40 - 15) / 2 = 12.5, giving 12, while height 51 gives -5.5, giving
    // -5. With the text area the whole rectangle shifts; with the extent the bottom stays at 40,
    // or becomes -5 + 51 = 46 when the text is taller.
    void placement_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("bounds");
        QTest::addColumn<int>("inset");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("raise");
        QTest::addColumn<TRect>("placed");
        QTest::newRow("top: the text area, unmeasured")
            << int(tlTop) << int(cbTextArea) << 0 << 15 << 0 << TRect{0, 0, 100, 40};
        QTest::newRow("top, inset")
            << int(tlTop) << int(cbTextExtent) << 1 << 15 << 0 << TRect{1, 0, 99, 40};
        QTest::newRow("bottom, area moved whole")
            << int(tlBottom) << int(cbTextArea) << 0 << 15 << 0 << TRect{0, 25, 100, 65};
        QTest::newRow("centre, area")
            << int(tlCenter) << int(cbTextArea) << 0 << 15 << 0 << TRect{0, 12, 100, 52};
        QTest::newRow("centre, taller text moves up, toward zero")
            << int(tlCenter) << int(cbTextArea) << 0 << 51 << 0 << TRect{0, -5, 100, 35};
        QTest::newRow("bottom, extent")
            << int(tlBottom) << int(cbTextExtent) << 0 << 15 << 0 << TRect{0, 25, 100, 40};
        QTest::newRow("centre, extent taller than the label")
            << int(tlCenter) << int(cbTextExtent) << 0 << 51 << 0 << TRect{0, -5, 100, 46};
        // Raise 1 and height 15 make an extent 16 high, so the top is 40 - 16 = 24, and the result
        // spans 0 to 100 despite the inset of 1.
        QTest::newRow("bottom, extent with a shadow above, across the whole width")
            << int(tlBottom) << int(cbTextExtent) << 1 << 15 << 1 << TRect{0, 24, 100, 40};
    }
    void placement() {
        QFETCH(int, layout);
        QFETCH(int, bounds);
        QFETCH(int, inset);
        QFETCH(int, height);
        QFETCH(int, raise);
        QFETCH(TRect, placed);
        TCaptionFormat format;
        format.Layout = TTextLayout(layout);
        format.Bounds = TCaptionBounds(bounds);
        format.Inset = inset;
        format.WordWrap = true;
        FakeMeasure measure{height, raise};
        QCOMPARE(PlaceCaption(kClient, format, measure.pass()), placed);
        // The top layout needs no measuring, so the pass is never called; any other layout
        // measures exactly once, with the drawing flags plus DT_CALCRECT.
        QCOMPARE(measure.calls, layout == tlTop ? 0 : 1);
        if (measure.calls)
            QCOMPARE(measure.flags, CaptionFlags(format) | DT_CALCRECT);
    }

    // Right-to-left reading: which edge auto-size keeps always follows it;
    // the drawn alignment and reading order only where the label says so.
    void rightToLeft_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("drawing");
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<bool>("keepsRight");
        QTest::newRow("left to right")
            << int(taLeftJustify) << int(bdLeftToRight) << true << DT_LEFT << false;
        QTest::newRow("right to left mirrors left") << int(taLeftJustify) << int(bdRightToLeft)
                                                    << true << (DT_RIGHT | DT_RTLREADING) << true;
        QTest::newRow("right to left mirrors right") << int(taRightJustify) << int(bdRightToLeft)
                                                     << true << (DT_LEFT | DT_RTLREADING) << false;
        QTest::newRow("centre stays")
            << int(taCenter) << int(bdRightToLeft) << true << (DT_CENTER | DT_RTLREADING) << false;
        QTest::newRow("no align: reading only") << int(taRightJustify) << int(bdRightToLeftNoAlign)
                                                << true << (DT_RIGHT | DT_RTLREADING) << true;
        QTest::newRow("anchor only: drawn as aligned")
            << int(taLeftJustify) << int(bdRightToLeft) << false << DT_LEFT << true;
        QTest::newRow("anchor only, reading only")
            << int(taLeftJustify) << int(bdRightToLeftReadingOnly) << false << DT_LEFT << false;
    }
    // Where the right edge is kept, the label's right edge at 50 + 80 = 130 stays put, so the
    // fitted left is 130 - 30 = 100; otherwise the left stays at 50.
    void rightToLeft() {
        QFETCH(int, alignment);
        QFETCH(int, mode);
        QFETCH(bool, drawing);
        QFETCH(unsigned, flags);
        QFETCH(bool, keepsRight);
        TCaptionFormat format;
        format.Alignment = TAlignment(alignment);
        format.BiDiMode = TBiDiMode(mode);
        format.BiDiDrawing = drawing;
        QCOMPARE(CaptionFlags(format), DT_EXPANDTABS | flags);
        // The fitting flags carry neither the alignment nor right-to-left reading, whatever the
        // format says.
        QCOMPARE(CaptionFitFlags(format), DT_EXPANDTABS | DT_CALCRECT);
        // A label at 50, 80 wide, fitted to 30.
        QCOMPARE(FittedLeft(format, 50, 80, 30), keepsRight ? 100 : 50);
    }

    // Word wrap adds DT_WORDBREAK and hiding the accelerator adds DT_NOPREFIX; both reach the
    // drawing flags and the fitting flags alike.
    void textFlags_data() {
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<bool>("showAccelChar");
        QTest::addColumn<unsigned>("flags");
        QTest::newRow("plain") << false << true << 0u;
        QTest::newRow("word wrap") << true << true << DT_WORDBREAK;
        QTest::newRow("no prefix") << false << false << DT_NOPREFIX;
    }
    void textFlags() {
        QFETCH(bool, wordWrap);
        QFETCH(bool, showAccelChar);
        QFETCH(unsigned, flags);
        TCaptionFormat format;
        format.Alignment = taCenter;
        format.WordWrap = wordWrap;
        format.ShowAccelChar = showAccelChar;
        QCOMPARE(CaptionFlags(format), DT_EXPANDTABS | DT_CENTER | flags);
        // Unlike the drawing flags, the fitting flags drop the DT_CENTER alignment but keep the
        // wrap and prefix flags.
        QCOMPARE(CaptionFitFlags(format), DT_EXPANDTABS | DT_CALCRECT | flags);
    }

    // The string that gets measured differs from the caption only in the edge cases: an empty
    // caption becomes one space, and a lone & becomes "& " while accelerators are shown. A plain
    // ampersand, or one followed by text, is measured as it stands.
    void measuredText_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("showAccelChar");
        QTest::addColumn<QString>("measured");
        QTest::newRow("empty") << QString() << true << QStringLiteral(" ");
        QTest::newRow("lone mark") << QStringLiteral("&") << true << QStringLiteral("& ");
        QTest::newRow("plain ampersand") << QStringLiteral("&") << false << QStringLiteral("&");
        QTest::newRow("text") << QStringLiteral("&a") << true << QStringLiteral("&a");
    }
    void measuredText() {
        QFETCH(QString, caption);
        QFETCH(bool, showAccelChar);
        QFETCH(QString, measured);
        QCOMPARE(CaptionToMeasure(caption, showAccelChar), measured);
    }

    // The size auto-size takes: measured inside the inset, widened back.
    void fit() {
        TCaptionFormat format;
        format.Inset = 1;
        format.WordWrap = true;
        FakeMeasure measure{15, 1};
        // Measured inside the inset as {1, 0, 99, 40}, the fake returns {1, -1, 31, 15}; widening
        // it back by the inset of 1 on each side gives {0, -1, 32, 15}.
        QCOMPARE(FitCaption(kClient, format, measure.pass()), (TRect{0, -1, 32, 15}));
        QCOMPARE(measure.flags, CaptionFitFlags(format));
    }

    void disabled_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("emboss");
        QTest::addColumn<int>("passes");
        QTest::newRow("enabled") << true << true << 1;
        QTest::newRow("disabled, embossed") << false << true << 2;
        QTest::newRow("disabled, drawn as it is") << false << false << 1;
    }
    // Enabled text, or disabled text not embossed, is drawn in a single pass in the given colour.
    // Disabled text that is embossed takes two passes, in the highlight and shadow colours.
    void disabled() {
        QFETCH(bool, enabled);
        QFETCH(bool, emboss);
        QFETCH(int, passes);
        TCaptionFormat format;
        format.Enabled = enabled;
        format.EmbossDisabled = emboss;
        // The image only gives the painter a device; nothing is read from its pixels, and each
        // pass records the pen colour instead.
        QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        QList<Pass> drawn;
        TRect rect{5, 6, 50, 20};
        // The pass checks that the caller's flags reach every pass unchanged.
        DrawCaption(painter, rect, DT_CENTER, format, clRed, [&](TRect& at, unsigned flags) {
            QCOMPARE(flags, DT_CENTER);
            drawn.append({at, painter.pen().color().rgb()});
        });
        // The rectangle is compared after drawing to show that DrawCaption hands it back as given,
        // even after the shifted light pass.
        QCOMPARE(rect, (TRect{5, 6, 50, 20}));
        QCOMPARE(drawn.size(), passes);
        if (passes == 1) {
            QCOMPARE(drawn[0].rect, rect);
            QCOMPARE(drawn[0].colour, ToQColor(clRed).rgb());
            return;
        }
        // Light one pixel right and down, then dark in place.
        QCOMPARE(drawn[0].rect, (TRect{6, 7, 51, 21}));
        QCOMPARE(drawn[0].colour, ToQColor(clBtnHighlight).rgb());
        QCOMPARE(drawn[1].rect, rect);
        QCOMPARE(drawn[1].colour, ToQColor(clBtnShadow).rgb());
    }
};
ORVALIA_REGISTER_TEST(TestCaption)

#include "tst_caption.moc"
