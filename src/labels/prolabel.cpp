#include "labels/prolabel.h"

#include "labels/labelsaccessible.h"

#include <QAccessible>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int steps[][2] = {{0, 0},   {0, -1}, {0, 1},  {-1, 0}, {1, 0},
                            {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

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
    InstallLabelsAccessibility();
}

void TProCustomLabel::SetAngle(int angle) {
    int normalized = angle % 360;
    if (normalized < 0)
        normalized += 360;
    if (normalized == m_angle)
        return;
    m_angle = normalized;
    const long double radians = normalized * std::numbers::pi_v<long double> / 180;
    m_cosine = static_cast<double>(std::cos(radians));
    m_sine = static_cast<double>(std::sin(radians));
    if (m_angle > 0 && AutoSize())
        SetAutoSize(false);
    update();
}

void TProCustomLabel::SetOffsetX(int offset) {
    if (offset == m_offsetX)
        return;
    m_offsetX = offset;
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
    if (style == ssCustom)
        return;
    m_applyingPreset = true;
    const Preset& preset = presets[style];
    SetHighlightDirection(preset.highlightDirection);
    SetHighlightDepth(preset.highlightDepth);
    SetHighlightColor(clBtnHighlight);
    SetShadowDirection(preset.shadowDirection);
    SetShadowDepth(preset.shadowDepth);
    SetShadowSize(preset.shadowSize);
    SetShadowColor(clBtnShadow);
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
        TRect target = rect;
        DrawText(painter, Caption(), target, flags);
        return;
    }
    painter.save();
    painter.translate(rect.Left, rect.Top);
    painter.rotate(-m_angle);
    painter.drawText(QPoint(0, painter.fontMetrics().ascent()), Caption());
    painter.restore();
}

void TProCustomLabel::Paint(QPainter& painter) {
    unsigned flags = DrawTextAlignment(Alignment()) | DT_EXPANDTABS;
    if (WordWrap())
        flags |= DT_WORDBREAK;
    if (!ShowAccelChar())
        flags |= DT_NOPREFIX;

    TRect r{0, 0, Width(), Height()};
    const TRect client = r;
    painter.setFont(Font().ToQFont());
    if (!Transparent())
        painter.fillRect(client.ToQRect(), ToQColor(Color()));

    if (m_angle != 0) {
        const QFontMetrics metrics = painter.fontMetrics();
        const int w = metrics.horizontalAdvance(Caption());
        const int h = metrics.height();
        const int wc = static_cast<int>(w * m_cosine);
        const int ws = static_cast<int>(w * m_sine);
        const int hc = static_cast<int>(h * m_cosine);
        const int hs = static_cast<int>(h * m_sine);
        int boxWidth, boxHeight;
        if (m_angle < 90) {
            boxWidth = wc + hs;
            boxHeight = ws + hc;
        } else if (m_angle < 180) {
            boxWidth = hs - wc;
            boxHeight = ws - hc;
        } else if (m_angle < 270) {
            boxWidth = -wc - hs;
            boxHeight = -ws - hc;
        } else {
            boxWidth = wc - hs;
            boxHeight = hc - ws;
        }
        boxWidth = std::min(boxWidth, client.Right);
        boxHeight = std::min(boxHeight, client.Bottom);
        r = {client.Left, client.Top, boxWidth, boxHeight};
        if (Alignment() == taCenter)
            r.Offset((client.Right - boxWidth) / 2, 0);
        else if (Alignment() == taRightJustify)
            r.Offset(client.Right - boxWidth, 0);
        if (m_verticalAlignment == TVerticalAlignment::vaCenter)
            r.Offset(0, (client.Bottom - boxHeight) / 2);
        else if (m_verticalAlignment == TVerticalAlignment::vaBottom)
            r.Offset(0, client.Bottom - boxHeight);
        if (m_angle < 90)
            r.Offset(0, ws);
        else if (m_angle < 180)
            r.Offset(-wc, boxHeight);
        else if (m_angle < 270)
            r.Offset(boxWidth, -hc);
        else
            r.Offset(-hs, 0);
    } else if (m_verticalAlignment != TVerticalAlignment::vaTop) {
        TRect measured = r;
        const int textHeight = DrawText(painter, Caption(), measured, flags | DT_CALCRECT);
        const int free = r.Bottom - (r.Top + textHeight);
        r.Bottom = r.Top + textHeight;
        r.Offset(0, m_verticalAlignment == TVerticalAlignment::vaCenter ? free / 2 : free);
    }
    r.Offset(m_offsetX, m_offsetY);

    if (Enabled()) {
        if (m_shadowStyle != ssNone) {
            const TRect saved = r;
            step(r, m_shadowDirection, m_shadowDepth);
            painter.setPen(ToQColor(m_shadowColor));
            for (int i = 0; i < m_shadowSize; ++i) {
                DrawCaptionPass(painter, r, flags);
                step(r, m_shadowDirection, 1);
            }
            r = saved;
            step(r, m_highlightDirection, m_highlightDepth);
            painter.setPen(ToQColor(m_highlightColor));
            DrawCaptionPass(painter, r, flags);
            r = saved;
        }
        painter.setPen(ToQColor(Font().Color()));
        DrawCaptionPass(painter, r, flags);
    } else {
        r.Offset(1, 1);
        painter.setPen(ToQColor(clBtnHighlight));
        DrawCaptionPass(painter, r, flags);
        r.Offset(-1, -1);
        painter.setPen(ToQColor(clBtnShadow));
        DrawCaptionPass(painter, r, flags);
    }
}
