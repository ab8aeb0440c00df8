/*
 * Tests TProLabel's defaults, how it normalises its angle, when its AutoSize turns itself off,
 * what auto-size measures, the shadow-style presets and the custom state, and the geometry and
 * colour of each caption pass it paints. RecordingLabel sits between the label and its painting:
 * it overrides DrawCaptionPass to append the pen colour and rectangle of every pass to its passes
 * list, then hands the call on, so a test can grab the widget and afterwards read the order,
 * colour and origin of each pass. font() and metrics() supply one TFont and the QFontMetrics of
 * its QFont, so the sizes and positions the tests expect come from the same font the label
 * measures and draws with.
 */
#include "common/labeltestsupport.h"
#include "common/testregistry.h"
#include "labels/prolabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

namespace {

// One recorded caption pass: the pen colour at the moment of the call, as an RGB value, and the
// rectangle the pass was asked to draw into.
struct Pass {
    QRgb colour;
    TRect rect;
};

// Records every caption pass on top of drawing it.
class RecordingLabel : public TProLabel {
public:
    using TProLabel::TProLabel;
    QList<Pass> passes;

protected:
    // Records before delegating, so passes ends up in drawing order; the colour is read from the
    // painter's pen, which is whatever the base class set for this particular pass.
    void DrawCaptionPass(QPainter& painter, const TRect& rect, unsigned flags) override {
        passes.append({painter.pen().color().rgb(), rect});
        TProLabel::DrawCaptionPass(painter, rect, flags);
    }
};

// The single font every test uses, so labels and expected measurements agree.
TFont font() {
    return labeltest::font(20);
}
// Metrics for the same QFont the label gets, so horizontalAdvance and height here equal what
// auto-size and painting compute.
QFontMetrics metrics() {
    return QFontMetrics(font().ToQFont());
}

} // namespace

class TestProLabel : public QObject {
    Q_OBJECT
private slots:
    // Every measurement below depends on the labeltest font family being present; the whole suite
    // stops here if it is not.
    void initTestCase() { QVERIFY(!labeltest::family().isEmpty()); }

    void defaults() {
        TProLabel label;
        QCOMPARE(label.Width(), 65);
        QCOMPARE(label.Height(), 17);
        QCOMPARE(label.HighlightColor(), clBtnHighlight);
        QCOMPARE(label.ShadowColor(), clBtnShadow);
        QCOMPARE(label.ShadowStyle(), ssNone);
        // At angle 0 both the cosine and the sine read 0.0, not cos 0 = 1, so these values are not
        // simply the trigonometry of the stored angle.
        QCOMPARE(label.AngleCosine(), 0.0);
        QCOMPARE(label.AngleSine(), 0.0);
        QVERIFY(label.AutoSize());
    }

    void angleIsNormalised_data() {
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("stored");
        // The angle is reduced into 0..359: -450 becomes -90 and then 270, and 720 becomes 0;
        // AutoSize survives only when the stored result is 0.
        QTest::newRow("-90") << -90 << 270;
        QTest::newRow("360") << 360 << 0;
        QTest::newRow("450") << 450 << 90;
        QTest::newRow("720") << 720 << 0;
        QTest::newRow("-360") << -360 << 0;
        QTest::newRow("-450") << -450 << 270;
        QTest::newRow("359") << 359 << 359;
    }
    void angleIsNormalised() {
        QFETCH(int, angle);
        QFETCH(int, stored);
        TProLabel label;
        label.SetAngle(angle);
        QCOMPARE(label.Angle(), stored);
        QCOMPARE(label.AutoSize(), stored == 0);
    }

    // 360 reduces to 0, the angle the label already has, so the cosine stays 0.0 and AutoSize
    // stays on; at 90 the cosine is a tiny non-zero double from cos(pi/2), hence the tolerance
    // instead of an exact compare.
    void angle360OnZeroChangesNothing() {
        TProLabel label;
        label.SetAngle(360);
        QCOMPARE(label.AngleCosine(), 0.0);
        QVERIFY(label.AutoSize());
        label.SetAngle(90);
        QCOMPARE(label.AngleSine(), 1.0);
        QVERIFY(std::abs(label.AngleCosine()) < 1e-15);
    }

    // Each row: which property is set to which value, and whether AutoSize
    // is still on afterwards.
    void autoSizeRules_data() {
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("autoSize");
        QTest::newRow("angle 45 off") << "Angle" << 45 << false;
        // Going to 30 and back to 0 leaves AutoSize off: only the change away from 0 switches it,
        // nothing switches it back.
        QTest::newRow("angle back to 0 stays off") << "Angle0" << 0 << false;
        // Offsets turn AutoSize off only when positive; -3 and -1 leave it on, and so does
        // choosing a shadow style.
        QTest::newRow("offset x -3 keeps") << "OffsetX" << -3 << true;
        QTest::newRow("offset x 3 off") << "OffsetX" << 3 << false;
        QTest::newRow("offset y -1 keeps") << "OffsetY" << -1 << true;
        QTest::newRow("offset y 1 off") << "OffsetY" << 1 << false;
        QTest::newRow("shadow style keeps") << "ShadowStyle" << int(ssThickShadow) << true;
    }
    void autoSizeRules() {
        QFETCH(QString, property);
        QFETCH(int, value);
        QFETCH(bool, autoSize);
        TProLabel label;
        if (property == "Angle") {
            label.SetAngle(value);
        } else if (property == "Angle0") {
            // The Angle0 row passes through 30 first so that the final SetAngle(0) is a real
            // change.
            label.SetAngle(30);
            label.SetAngle(value);
        } else if (property == "OffsetX") {
            label.SetOffsetX(value);
        } else if (property == "OffsetY") {
            label.SetOffsetY(value);
        } else {
            label.SetShadowStyle(TShadowStyle(value));
        }
        QCOMPARE(label.AutoSize(), autoSize);
    }

    void autoSizeMeasuresThePlainCaption_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("showAccelChar");
        QTest::addColumn<QString>("measured");
        QTest::newRow("text") << "Orvalia" << true << "Orvalia";
        QTest::newRow("accelerator hidden") << "&Orvalia" << true << "Orvalia";
        QTest::newRow("accelerators off") << "&Orvalia" << false << "&Orvalia";
        // With accelerators shown, the prefix ampersand is not measured; an empty caption or a
        // lone ampersand is measured as one blank so the label keeps a width.
        QTest::newRow("empty is a blank") << "" << true << " ";
        QTest::newRow("lone ampersand is a blank") << "&" << true << " ";
        QTest::newRow("lone ampersand shown") << "&" << false << "&";
    }
    void autoSizeMeasuresThePlainCaption() {
        QFETCH(QString, caption);
        QFETCH(bool, showAccelChar);
        QFETCH(QString, measured);
        TProLabel label;
        label.SetFont(font());
        label.SetShowAccelChar(showAccelChar);
        label.SetCaption(caption);
        // The thick shadow is chosen last, yet the size still equals the bare text's advance and
        // line height: shadows add nothing to the auto-sized box.
        label.SetShadowStyle(ssThickShadow);
        QCOMPARE(label.Width(), metrics().horizontalAdvance(measured));
        QCOMPARE(label.Height(), metrics().height());
    }

    void rightJustifiedAutoSizeKeepsTheRightEdge() {
        TProLabel label;
        label.SetFont(font());
        label.SetAlignment(taRightJustify);
        // Starts at x 300, 65 wide, so the right edge is 365; the first auto-size to "uno" already
        // keeps that edge, and the longer caption grows the label leftwards.
        label.SetBounds(300, 0, 65, 17);
        label.SetCaption("uno");
        const int right = label.Left() + label.Width();
        QCOMPARE(right, 365);
        label.SetCaption("uno, due, tre");
        QCOMPARE(label.Left() + label.Width(), right);
    }

    void autoSizeWaitsForLoading() {
        TProLabel label;
        // While loading, auto-size is held back and the width stays at the default 65; Loaded()
        // applies the pending resize for the caption set meanwhile.
        label.SetLoading(true);
        label.SetFont(font());
        label.SetCaption("Orvalia");
        QCOMPARE(label.Width(), 65);
        label.Loaded();
        QCOMPARE(label.Width(), metrics().horizontalAdvance("Orvalia"));
    }

    void presets_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("highlightDirection");
        QTest::addColumn<int>("highlightDepth");
        QTest::addColumn<int>("shadowDirection");
        QTest::addColumn<int>("shadowDepth");
        QTest::addColumn<int>("shadowSize");
        QTest::addColumn<bool>("faceFont");
        // Only ssRaisedColor and ssRecessedColor also set the font colour, to clBtnFace; every
        // other preset leaves the default font colour.
        QTest::newRow("ssNone") << int(ssNone) << int(drNone) << 0 << int(drNone) << 0 << 0
                                << false;
        QTest::newRow("ssRaised") << int(ssRaised) << int(drUpLeft) << 1 << int(drNone) << 0 << 0
                                  << false;
        QTest::newRow("ssRaisedColor")
            << int(ssRaisedColor) << int(drUpLeft) << 1 << int(drDownRight) << 1 << 1 << true;
        QTest::newRow("ssRaisedShadow")
            << int(ssRaisedShadow) << int(drUpLeft) << 1 << int(drDownRight) << 1 << 1 << false;
        QTest::newRow("ssRaisedThickShadow") << int(ssRaisedThickShadow) << int(drUpLeft) << 1
                                             << int(drDownRight) << 1 << 4 << false;
        QTest::newRow("ssRecessed")
            << int(ssRecessed) << int(drDownRight) << 1 << int(drNone) << 0 << 0 << false;
        QTest::newRow("ssRecessedColor")
            << int(ssRecessedColor) << int(drDownRight) << 1 << int(drUpLeft) << 1 << 1 << true;
        QTest::newRow("ssRecessedShadow")
            << int(ssRecessedShadow) << int(drDownRight) << 1 << int(drUpLeft) << 1 << 1 << false;
        QTest::newRow("ssShadow") << int(ssShadow) << int(drNone) << 0 << int(drDownRight) << 2 << 1
                                  << false;
        QTest::newRow("ssThickShadow")
            << int(ssThickShadow) << int(drNone) << 0 << int(drDownRight) << 1 << 4 << false;
    }
    void presets() {
        QFETCH(int, style);
        QFETCH(int, highlightDirection);
        QFETCH(int, highlightDepth);
        QFETCH(int, shadowDirection);
        QFETCH(int, shadowDepth);
        QFETCH(int, shadowSize);
        QFETCH(bool, faceFont);
        TProLabel label;
        // Start from a custom state so that every preset value is written.
        label.SetHighlightDirection(drLeft);
        label.SetHighlightDepth(7);
        label.SetHighlightColor(clRed);
        label.SetShadowDirection(drUp);
        label.SetShadowDepth(9);
        label.SetShadowSize(3);
        label.SetShadowColor(clBlue);
        // Whatever the starting colours, each preset ends with clBtnHighlight and clBtnShadow, as
        // the checks below require.
        label.SetShadowStyle(TShadowStyle(style));
        QCOMPARE(int(label.ShadowStyle()), style);
        QCOMPARE(int(label.HighlightDirection()), highlightDirection);
        QCOMPARE(label.HighlightDepth(), highlightDepth);
        QCOMPARE(int(label.ShadowDirection()), shadowDirection);
        QCOMPARE(int(label.ShadowDepth()), shadowDepth);
        QCOMPARE(int(label.ShadowSize()), shadowSize);
        QCOMPARE(label.HighlightColor(), clBtnHighlight);
        QCOMPARE(label.ShadowColor(), clBtnShadow);
        QCOMPARE(label.Font().Color(), faceFont ? clBtnFace : TFont().Color());
    }

    void customAppliesNothing() {
        TProLabel label;
        label.SetShadowStyle(ssRaisedShadow);
        label.SetShadowColor(clRed);
        // Changing the colour after a preset turns the style to ssCustom but keeps the values
        // ssRaisedShadow wrote, such as the up-left highlight direction; choosing ssShadow then
        // rewrites them, colour included.
        QCOMPARE(label.ShadowStyle(), ssCustom);
        QCOMPARE(label.HighlightDirection(), drUpLeft);
        QCOMPARE(label.ShadowColor(), clRed);
        label.SetShadowStyle(ssShadow);
        QCOMPARE(label.ShadowStyle(), ssShadow);
        QCOMPARE(label.ShadowColor(), clBtnShadow);
    }

    void directChangesMakeTheStyleCustom_data() {
        QTest::addColumn<QString>("property");
        for (const char* name : {"HighlightDirection", "HighlightDepth", "HighlightColor",
                                 "ShadowDirection", "ShadowDepth", "ShadowSize", "ShadowColor"})
            QTest::newRow(name) << QString(name);
    }
    void directChangesMakeTheStyleCustom() {
        QFETCH(QString, property);
        TProLabel label;
        // Starts from the ssRaised preset; any one of the seven setters below must then report the
        // style as ssCustom.
        label.SetShadowStyle(ssRaised);
        if (property == "HighlightDirection")
            label.SetHighlightDirection(drDown);
        else if (property == "HighlightDepth")
            label.SetHighlightDepth(5);
        else if (property == "HighlightColor")
            label.SetHighlightColor(clRed);
        else if (property == "ShadowDirection")
            label.SetShadowDirection(drDown);
        else if (property == "ShadowDepth")
            label.SetShadowDepth(5);
        else if (property == "ShadowSize")
            label.SetShadowSize(5);
        else
            label.SetShadowColor(clRed);
        QCOMPARE(label.ShadowStyle(), ssCustom);
    }

    void raisedColorFontColourIsKept() {
        TProLabel label;
        label.SetShadowStyle(ssRaisedColor);
        QCOMPARE(label.Font().Color(), clBtnFace);
        // The clBtnFace font colour from ssRaisedColor survives the switch to ssRaised: presets
        // set that colour but never put it back.
        label.SetShadowStyle(ssRaised);
        QCOMPARE(label.Font().Color(), clBtnFace);
    }

    void thickShadowDrawingOrder() {
        labeltest::PaletteGuard palette;
        RecordingLabel label;
        label.SetFont(font());
        label.SetColor(clBtnFace);
        // Two full-block characters give a solid rectangle of ink, so pixel checks at fixed
        // offsets from its edges hit shadow or background without gaps between glyphs.
        label.SetCaption(QString(2, QChar(0x2588)));
        label.SetShadowStyle(ssThickShadow);
        label.SetAutoSize(false);
        // The bounds are enlarged by 10 in each direction so the four-pixel shadow fits inside the
        // grabbed image.
        label.SetBounds(0, 0, label.Width() + 10, label.Height() + 10);
        const QImage image = labeltest::grab(&label);

        // Thick shadow: four dark passes stepping from (1,1) to (4,4), then a light pass at (0,0),
        // then the black face at (0,0), which covers the light pass completely.
        const QList<std::pair<QRgb, QPoint>> expected = {
            {labeltest::dark, {1, 1}}, {labeltest::dark, {2, 2}},  {labeltest::dark, {3, 3}},
            {labeltest::dark, {4, 4}}, {labeltest::light, {0, 0}}, {qRgb(0, 0, 0), {0, 0}}};
        QCOMPARE(label.passes.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(label.passes[i].colour, expected[i].first);
            QCOMPARE(QPoint(label.passes[i].rect.Left, label.passes[i].rect.Top),
                     expected[i].second);
        }

        const QRect text = labeltest::boxOf(image, qRgb(0, 0, 0));
        QVERIFY(text.width() > 10);
        // The dark shadow reaches 4 pixels past the face's right and bottom edges but not 6,
        // matching the largest pass offset of 4.
        QCOMPARE(image.pixel(text.right() + 4, text.bottom() + 4), labeltest::dark);
        QCOMPARE(image.pixel(text.right() + 4, text.top() + 4), labeltest::dark);
        QCOMPARE(image.pixel(text.right() + 6, text.bottom() + 6), labeltest::face);
        QCOMPARE(image.pixel(text.center()), qRgb(0, 0, 0));
        // No light pixel survives anywhere, because the face is drawn over the light pass at the
        // same origin.
        QVERIFY(labeltest::boxOf(image, labeltest::light).isEmpty());
    }

    void raisedShadowOffsetsAndOrder() {
        labeltest::PaletteGuard palette;
        RecordingLabel label;
        label.SetFont(font());
        label.SetCaption("A");
        label.SetShadowStyle(ssRaisedShadow);
        // OffsetY -2 shifts every pass: shadow (1,1) becomes (1,-1), highlight (-1,-1) becomes
        // (-1,-3), and the face lands at (0,-2).
        label.SetOffsetY(-2);
        label.grab();
        QCOMPARE(label.passes.size(), 3);
        QCOMPARE(label.passes[0].colour, labeltest::dark);
        QCOMPARE(QPoint(label.passes[0].rect.Left, label.passes[0].rect.Top), QPoint(1, -1));
        QCOMPARE(label.passes[1].colour, labeltest::light);
        QCOMPARE(QPoint(label.passes[1].rect.Left, label.passes[1].rect.Top), QPoint(-1, -3));
        QCOMPARE(QPoint(label.passes[2].rect.Left, label.passes[2].rect.Top), QPoint(0, -2));
    }

    void disabledLooks_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("angle");
        QTest::newRow("none") << int(ssNone) << 0;
        QTest::newRow("thick shadow") << int(ssThickShadow) << 0;
        QTest::newRow("raised color, turned") << int(ssRaisedColor) << 45;
    }
    // Whatever the style or angle, a disabled label paints exactly two passes: light first, then
    // dark, the light one one pixel right and down of the dark one.
    void disabledLooks() {
        QFETCH(int, style);
        QFETCH(int, angle);
        labeltest::PaletteGuard palette;
        RecordingLabel label;
        label.SetFont(font());
        label.SetCaption("Orvalia");
        label.SetShadowStyle(TShadowStyle(style));
        label.SetAngle(angle);
        label.SetEnabled(false);
        label.grab();
        QCOMPARE(label.passes.size(), 2);
        QCOMPARE(label.passes[0].colour, labeltest::light);
        QCOMPARE(label.passes[1].colour, labeltest::dark);
        QCOMPARE(label.passes[0].rect.Left, label.passes[1].rect.Left + 1);
        QCOMPARE(label.passes[0].rect.Top, label.passes[1].rect.Top + 1);
    }

    void verticalAlignment_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("lines");
        QTest::newRow("centre of a tall caption") << int(TVerticalAlignment::vaCenter) << 20 << 3;
        QTest::newRow("centre, odd room") << int(TVerticalAlignment::vaCenter) << 61 << 1;
        QTest::newRow("bottom") << int(TVerticalAlignment::vaBottom) << 60 << 1;
        QTest::newRow("bottom of a tall caption") << int(TVerticalAlignment::vaBottom) << 20 << 3;
    }
    void verticalAlignment() {
        QFETCH(int, alignment);
        QFETCH(int, height);
        QFETCH(int, lines);
        RecordingLabel label;
        label.SetFont(font());
        label.SetCaption(lines == 1 ? "a" : "a\nb\nc");
        label.SetAutoSize(false);
        label.SetBounds(0, 0, 80, height);
        // Set through Layout and read back through VerticalAlignment, so both properties hold the
        // same value.
        label.SetLayout(TTextLayout(alignment));
        QCOMPARE(int(label.VerticalAlignment()), alignment);
        label.grab();
        const int textHeight = lines * metrics().height();
        // With 3 lines in 20 pixels the excess is negative and the caption starts above the top;
        // for centring the division truncates toward zero, so 61 minus one line height of odd size
        // drops the half pixel.
        const int excess = height - textHeight;
        const int top =
            TVerticalAlignment(alignment) == TVerticalAlignment::vaCenter ? excess / 2 : excess;
        QCOMPARE(label.passes.size(), 1);
        QCOMPARE(label.passes[0].rect.Top, top);
        // The pass rectangle spans exactly the text height from its top, with Bottom equal to Top
        // plus the height.
        QCOMPARE(label.passes[0].rect.Bottom, top + textHeight);
    }

    // The turned box: BW = |Wc| + |Hs|, BH = |Ws| + |Hc|, clamped to the
    // client size, then the start point of the quadrant.
    void rotatedStartPoint_data() {
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("vertical");
        QTest::newRow("90") << 90 << int(taLeftJustify) << int(TVerticalAlignment::vaTop);
        QTest::newRow("45") << 45 << int(taLeftJustify) << int(TVerticalAlignment::vaTop);
        QTest::newRow("180 centred") << 180 << int(taCenter) << int(TVerticalAlignment::vaCenter);
        QTest::newRow("200 right bottom")
            << 200 << int(taRightJustify) << int(TVerticalAlignment::vaBottom);
        QTest::newRow("270") << 270 << int(taLeftJustify) << int(TVerticalAlignment::vaTop);
        QTest::newRow("300 centred") << 300 << int(taCenter) << int(TVerticalAlignment::vaTop);
    }
    void rotatedStartPoint() {
        QFETCH(int, angle);
        QFETCH(int, alignment);
        QFETCH(int, vertical);
        RecordingLabel label;
        label.SetFont(font());
        label.SetCaption("Orvalia");
        label.SetAngle(angle);
        label.SetBounds(0, 0, 150, 120);
        label.SetAlignment(TAlignment(alignment));
        label.SetVerticalAlignment(TVerticalAlignment(vertical));
        label.grab();
        QCOMPARE(label.passes.size(), 1);

        const int w = metrics().horizontalAdvance("Orvalia");
        const int h = metrics().height();
        const double radians = angle * 3.14159265358979323846 / 180;
        // Each product is truncated toward zero by int(), as the label is expected to do; at 90
        // degrees w times cos(pi/2) is a tiny positive value that truncates to 0.
        const int wc = int(w * std::cos(radians)), ws = int(w * std::sin(radians));
        const int hc = int(h * std::cos(radians)), hs = int(h * std::sin(radians));
        // The turned box is clamped to the 150 by 120 client before alignment places it.
        const int bw = std::min(std::abs(wc) + std::abs(hs), 150);
        const int bh = std::min(std::abs(ws) + std::abs(hc), 120);
        int x = alignment == taCenter ? (150 - bw) / 2 : alignment == taRightJustify ? 150 - bw : 0;
        int y = TVerticalAlignment(vertical) == TVerticalAlignment::vaCenter   ? (120 - bh) / 2
                : TVerticalAlignment(vertical) == TVerticalAlignment::vaBottom ? 120 - bh
                                                                               : 0;
        // The start point moves per quadrant; for example at 90, wc is 0, ws is w, hs is h, so bw
        // is h, bh is min(w, 120), and the left-top start (0,0) becomes (0, bh), the box's
        // bottom-left corner.
        if (angle < 90)
            y += ws;
        else if (angle < 180)
            x -= wc, y += bh;
        else if (angle < 270)
            x += bw, y -= hc;
        else
            x -= hs;
        QCOMPARE(QPoint(label.passes[0].rect.Left, label.passes[0].rect.Top), QPoint(x, y));
    }

    // At 90 degrees the caption reads upwards from the bottom-left corner of
    // a box H wide and W high.
    void rotated90Box() {
        labeltest::PaletteGuard palette;
        TProLabel label;
        label.SetFont(font());
        label.SetColor(clBtnFace);
        label.SetCaption("Orvalia");
        label.SetAngle(90);
        // The client is taller than the caption's advance, so the box is not clamped and holds the
        // whole turned text.
        label.SetBounds(0, 0, 150, 200);
        const int w = metrics().horizontalAdvance("Orvalia");
        const int h = metrics().height();
        const QImage image = labeltest::grab(&label);
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != labeltest::face)
                    ink |= QRect(x, y, 1, 1);
        // All ink lies inside the h-wide, w-high box at the top-left; the remaining bounds are
        // loose because glyphs do not fill their advance or line height.
        QVERIFY(QRect(0, 0, h, w).contains(ink));
        QVERIFY(ink.height() > w * 3 / 4);
        QVERIFY(ink.width() < h);
        QVERIFY(ink.width() > h / 2);
    }

    void rotated90BoxIsClamped() {
        RecordingLabel label;
        label.SetFont(font());
        label.SetCaption("Orvalia, versione 1.0");
        label.SetAngle(90);
        // The caption's advance exceeds 40, so bh is clamped to 40 and the start at the box's
        // bottom-left has Top 40.
        label.SetBounds(0, 0, 150, 40);
        label.grab();
        QCOMPARE(label.passes[0].rect.Top, 40);
    }

    void ampersandShownWhenTurned_data() {
        QTest::addColumn<int>("angle");
        QTest::addColumn<bool>("ink");
        // Upright, a lone ampersand is taken as a prefix and nothing is drawn; turned by 90 or 180
        // it is drawn as a visible character.
        QTest::newRow("upright hides a lone prefix") << 0 << false;
        QTest::newRow("turned shows it") << 90 << true;
        QTest::newRow("turned by 180 shows it") << 180 << true;
    }
    void ampersandShownWhenTurned() {
        QFETCH(int, angle);
        QFETCH(bool, ink);
        labeltest::PaletteGuard palette;
        TProLabel label;
        label.SetFont(font());
        label.SetColor(clBtnFace);
        label.SetCaption("&");
        label.SetAngle(angle);
        label.SetBounds(0, 0, 60, 60);
        const QImage image = labeltest::grab(&label);
        bool found = false;
        for (int y = 0; y < image.height() && !found; ++y)
            for (int x = 0; x < image.width() && !found; ++x)
                found = image.pixel(x, y) != labeltest::face;
        QCOMPARE(found, ink);
    }

    void fontIsNeverTurned() {
        TProLabel label;
        label.SetFont(font());
        label.SetCaption("Orvalia");
        label.SetAngle(45);
        const TFont before = label.Font();
        label.grab();
        // Painting at 45 degrees must leave the Font property equal to what it was, so the turning
        // is not written into the label's font.
        QCOMPARE(label.Font(), before);
    }

    void mouseEnterAndLeaveAreReported() {
        TProLabel label;
        int enters = 0, leaves = 0;
        label.OnMouseEnter = [&](QObject* sender) {
            // The enter handler receives the label itself as sender; one Enter and one Leave must
            // each fire their handler exactly once.
            QCOMPARE(sender, &label);
            ++enters;
        };
        label.OnMouseLeave = [&](QObject*) { ++leaves; };
        // Local, scene and global positions are all (1,1), which keeps the event inside the label.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(&label, &enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&label, &leave);
        QCOMPARE(enters, 1);
        QCOMPARE(leaves, 1);
    }
};

ORVALIA_REGISTER_TEST(TestProLabel)
#include "tst_prolabel.moc"
