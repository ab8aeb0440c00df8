/*
 * Paints a label's caption turned, shifted and decorated, drawing every copy through
 * DrawCaptionPass. The setters store a value and repaint. SetAngle and the offset setters also
 * switch auto-size off once the angle or an offset becomes positive. Changing any single effect
 * turns the style into ssCustom, unless SetShadowStyle is applying a preset row through those same
 * setters with m_applyingPreset set. Paint places the caption, moves it by the offsets, then draws
 * the shadow, the highlight and the caption in that order.
 */
#include "labels/prolabel.h"

#include "labels/labelsaccessible.h"

#include <QAccessible>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Indexed by TDirection: one unit move (x, y) per direction, y growing downward, with drNone not
// moving.
constexpr int steps[][2] = {{0, 0},   {0, -1}, {0, 1},  {-1, 0}, {1, 0},
                            {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// Moves count units, e.g. drDownRight with count 2 moves by (2, 2).
void step(TRect& rect, TDirection direction, int count) {
    rect.Offset(steps[direction][0] * count, steps[direction][1] * count);
}

struct Preset {
    TDirection highlightDirection;
    int highlightDepth;
    TDirection shadowDirection;
    TShadowDepth shadowDepth;
    TShadowSize shadowSize;
    bool faceColoredFont;
};

// Indexed by TShadowStyle; ssCustom's row is never applied.
constexpr Preset presets[] = {
    {drNone, 0, drNone, 0, 0, false},        {drNone, 0, drNone, 0, 0, false},
    {drUpLeft, 1, drNone, 0, 0, false},      {drUpLeft, 1, drDownRight, 1, 1, true},
    {drUpLeft, 1, drDownRight, 1, 1, false}, {drUpLeft, 1, drDownRight, 1, 4, false},
    {drDownRight, 1, drNone, 0, 0, false},   {drDownRight, 1, drUpLeft, 1, 1, true},
    {drDownRight, 1, drUpLeft, 1, 1, false}, {drNone, 0, drDownRight, 2, 1, false},
    {drNone, 0, drDownRight, 1, 4, false},
};

} // namespace

TProCustomLabel::TProCustomLabel(QWidget* parent) : TCustomLabel(parent) {
    // Every label calls this; the function's own static means only the first call installs the
    // factory.
    InstallLabelsAccessibility();
}

void TProCustomLabel::SetAngle(int angle) {
    // The % operator keeps the sign of its left operand, so -90 stays -90 and becomes 270 below;
    // 725 becomes 5. The check follows normalising, so setting 360 on a label at 0 changes
    // nothing.
    int normalized = angle % 360;
    if (normalized < 0)
        normalized += 360;
    if (normalized == m_angle)
        return;
    m_angle = normalized;
    // Cached once here for turnedCaption, which multiplies by them at each paint.
    const long double radians = normalized * std::numbers::pi_v<long double> / 180;
    m_cosine = static_cast<double>(std::cos(radians));
    m_sine = static_cast<double>(std::sin(radians));
    // Auto-size is only turned off: setting the angle back to 0 leaves it off.
    if (m_angle > 0 && AutoSize())
        SetAutoSize(false);
    update();
}

void TProCustomLabel::SetOffsetX(int offset) {
    if (offset == m_offsetX)
        return;
    m_offsetX = offset;
    // Only a positive offset switches auto-size off; a negative one leaves it as it is.
    if (offset >= 1 && AutoSize())
        SetAutoSize(false);
    update();
}

void TProCustomLabel::SetOffsetY(int offset) {
    if (offset == m_offsetY)
        return;
    m_offsetY = offset;
    if (offset >= 1 && AutoSize())
        SetAutoSize(false);
    update();
}

void TProCustomLabel::effectChanged() {
    // A hand-made effect no longer matches any preset, so the style reports ssCustom.
    if (!m_applyingPreset)
        m_shadowStyle = ssCustom;
    update();
}

void TProCustomLabel::SetHighlightDirection(TDirection direction) {
    if (direction == m_highlightDirection)
        return;
    m_highlightDirection = direction;
    effectChanged();
}

void TProCustomLabel::SetHighlightDepth(int depth) {
    if (depth == m_highlightDepth)
        return;
    m_highlightDepth = depth;
    effectChanged();
}

void TProCustomLabel::SetHighlightColor(TColor color) {
    if (color == m_highlightColor)
        return;
    m_highlightColor = color;
    effectChanged();
}

void TProCustomLabel::SetShadowDirection(TDirection direction) {
    if (direction == m_shadowDirection)
        return;
    m_shadowDirection = direction;
    effectChanged();
}

void TProCustomLabel::SetShadowDepth(TShadowDepth depth) {
    if (depth == m_shadowDepth)
        return;
    m_shadowDepth = depth;
    effectChanged();
}

void TProCustomLabel::SetShadowSize(TShadowSize size) {
    if (size == m_shadowSize)
        return;
    m_shadowSize = size;
    effectChanged();
}

void TProCustomLabel::SetShadowColor(TColor color) {
    if (color == m_shadowColor)
        return;
    m_shadowColor = color;
    effectChanged();
}

void TProCustomLabel::SetShadowStyle(TShadowStyle style) {
    if (style == m_shadowStyle)
        return;
    m_shadowStyle = style;
    // ssCustom keeps whatever effects are set; its presets row is never read.
    if (style == ssCustom)
        return;
    m_applyingPreset = true;
    // The 11 rows follow the 11 enumerators in order. Setters that find their value unchanged skip
    // repainting.
    const Preset& preset = presets[style];
    SetHighlightDirection(preset.highlightDirection);
    SetHighlightDepth(preset.highlightDepth);
    SetHighlightColor(clBtnHighlight);
    SetShadowDirection(preset.shadowDirection);
    SetShadowDepth(preset.shadowDepth);
    SetShadowSize(preset.shadowSize);
    SetShadowColor(clBtnShadow);
    // E.g. ssRaisedColor: a highlight one step up-left, one shadow copy one step down-right, and
    // the font coloured clBtnFace. Other presets leave the font colour alone.
    if (preset.faceColoredFont) {
        TFont font = Font();
        font.SetColor(clBtnFace);
        SetFont(font);
    }
    m_applyingPreset = false;
}

void TProCustomLabel::SetVerticalAlignment(TVerticalAlignment alignment) {
    if (alignment == m_verticalAlignment)
        return;
    m_verticalAlignment = alignment;
    update();
}

void TProCustomLabel::HandleMouseEnter() {
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TProCustomLabel::HandleMouseLeave() {
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TProCustomLabel::TextChanged() {
    TCustomLabel::TextChanged();
    // Assistive technology reads the caption as the label's name.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    // Sent after the base has stored the new text, so the name read back is already the new one.
    QAccessible::updateAccessibility(&event);
}

void TProCustomLabel::MouseEnter() {
    TCustomLabel::MouseEnter();
    HandleMouseEnter();
}

void TProCustomLabel::MouseLeave() {
    TCustomLabel::MouseLeave();
    HandleMouseLeave();
}

void TProCustomLabel::DrawCaptionPass(QPainter& painter, const TRect& rect, unsigned flags) {
    if (m_angle == 0) {
        // Copied because DrawText takes the rectangle by reference.
        TRect target = rect;
        DrawText(painter, Caption(), target, flags);
        return;
    }
    painter.save();
    // Qt turns clockwise on screen, so the negative angle turns the text counter-clockwise.
    // Drawing the baseline at the ascent puts the string's top-left corner at the rectangle's
    // top-left; the flags are not used here.
    painter.translate(rect.Left, rect.Top);
    painter.rotate(-m_angle);
    painter.drawText(QPoint(0, painter.fontMetrics().ascent()), Caption());
    painter.restore();
}

TCaptionFormat TProCustomLabel::captionFormat() const {
    TCaptionFormat format;
    format.Alignment = Alignment();
    format.Layout = Layout();
    format.WordWrap = WordWrap();
    format.ShowAccelChar = ShowAccelChar();
    format.Enabled = Enabled();
    format.BiDiMode = BiDiMode();
    // Painted left to right whatever the reading order, which decides only
    // the edge auto-size keeps.
    format.BiDiDrawing = false;
    format.Bounds = cbTextExtent;
    return format;
}

TRect TProCustomLabel::turnedCaptionRect(const QFontMetrics& metrics, const TRect& client) const {
    const Turned turned = turnedCaption(metrics);
    // The client starts at 0,0, as Paint makes it, so its Right and Bottom are its width and
    // height. Centring a box 40 wide in a client 100 wide moves it by 30.
    const int boxWidth = std::min(turned.boxWidth, client.Right);
    const int boxHeight = std::min(turned.boxHeight, client.Bottom);
    TRect r{client.Left, client.Top, boxWidth, boxHeight};
    if (Alignment() == taCenter)
        r.Offset((client.Right - boxWidth) / 2, 0);
    else if (Alignment() == taRightJustify)
        r.Offset(client.Right - boxWidth, 0);
    if (m_verticalAlignment == TVerticalAlignment::vaCenter)
        r.Offset(0, (client.Bottom - boxHeight) / 2);
    else if (m_verticalAlignment == TVerticalAlignment::vaBottom)
        r.Offset(0, client.Bottom - boxHeight);
    const QPoint start = turnedStart(turned, boxWidth, boxHeight);
    r.Offset(start.x(), start.y());
    return r;
}

TProCustomLabel::Turned TProCustomLabel::turnedCaption(const QFontMetrics& metrics) const {
    // E.g. at 30° with w 100 and h 20: wc 86, ws 50, hc 17, hs 10, giving a box 96 by 67. At 180°:
    // wc -100, hc -20, giving a box 100 by 20.
    const int w = metrics.horizontalAdvance(Caption());
    const int h = metrics.height();
    Turned t{static_cast<int>(w * m_cosine),
             static_cast<int>(w * m_sine),
             static_cast<int>(h * m_cosine),
             static_cast<int>(h * m_sine),
             0,
             0};
    // Each quadrant subtracts the negative projections, so the box sizes stay positive.
    if (m_angle < 90) {
        t.boxWidth = t.wc + t.hs;
        t.boxHeight = t.ws + t.hc;
    } else if (m_angle < 180) {
        t.boxWidth = t.hs - t.wc;
        t.boxHeight = t.ws - t.hc;
    } else if (m_angle < 270) {
        t.boxWidth = -t.wc - t.hs;
        t.boxHeight = -t.ws - t.hc;
    } else {
        t.boxWidth = t.wc - t.hs;
        t.boxHeight = t.hc - t.ws;
    }
    return t;
}

QPoint TProCustomLabel::turnedStart(const Turned& turned, int boxWidth, int boxHeight) const {
    // At 30° the start is (0, 50), so the string rises 50 to its right end. At 180° it is (100,
    // 20), the box's bottom-right corner.
    if (m_angle < 90)
        return {0, turned.ws};
    if (m_angle < 180)
        return {-turned.wc, boxHeight};
    if (m_angle < 270)
        return {boxWidth, -turned.hc};
    return {-turned.hs, 0};
}

void TProCustomLabel::drawShadow(QPainter& painter, const TRect& rect, unsigned flags) {
    TRect r = rect;
    // The first copy sits depth steps away and each further copy one step beyond it. Depth 1 and
    // size 4 down-right give copies at (1,1) to (4,4); size 0 draws none.
    step(r, m_shadowDirection, m_shadowDepth);
    // DrawCaptionPass draws in the pen's colour.
    painter.setPen(ToQColor(m_shadowColor));
    for (int i = 0; i < m_shadowSize; ++i) {
        DrawCaptionPass(painter, r, flags);
        step(r, m_shadowDirection, 1);
    }
}

void TProCustomLabel::drawHighlight(QPainter& painter, const TRect& rect, unsigned flags) {
    TRect r = rect;
    step(r, m_highlightDirection, m_highlightDepth);
    painter.setPen(ToQColor(m_highlightColor));
    DrawCaptionPass(painter, r, flags);
}

void TProCustomLabel::Paint(QPainter& painter) {
    const TCaptionFormat format = captionFormat();
    const unsigned flags = CaptionFlags(format);
    const TRect client{0, 0, Width(), Height()};
    // Set before measuring, so fontMetrics and PlaceCaption use the label's font.
    painter.setFont(Font().ToQFont());
    if (!Transparent())
        painter.fillRect(client.ToQRect(), ToQColor(Color()));

    TRect r;
    if (m_angle != 0) {
        r = turnedCaptionRect(painter.fontMetrics(), client);
    } else {
        const QString caption = Caption();
        r = PlaceCaption(client, format, [&](TRect& extent, unsigned measureFlags) {
            DrawText(painter, caption, extent, measureFlags);
        });
    }
    // Shifted before the effects, so the offsets move every copy together.
    r.Offset(m_offsetX, m_offsetY);

    // The effects lie under the text, and only an enabled caption has them.
    if (format.Enabled && m_shadowStyle != ssNone) {
        drawShadow(painter, r, flags);
        drawHighlight(painter, r, flags);
    }
    // Drawn last, so the caption lies over its shadow and highlight.
    DrawCaption(painter, r, flags, format, Font().Color(),
                [&](TRect& at, unsigned passFlags) { DrawCaptionPass(painter, at, passFlags); });
}
