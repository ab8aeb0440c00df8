#pragma once

#include "framework/controls/customlabel.h"
#include "framework/core/events.h"
#include "framework/paint/caption.h"

#include <cstdint>

enum TDirection {
    drNone,
    drUp,
    drDown,
    drLeft,
    drRight,
    drUpLeft,
    drUpRight,
    drDownLeft,
    drDownRight
};

// Scoped: the skin label's horizontal alignment has a vaCenter of its own.
enum class TVerticalAlignment { vaTop, vaCenter, vaBottom };

enum TShadowStyle {
    ssNone,
    ssCustom,
    ssRaised,
    ssRaisedColor,
    ssRaisedShadow,
    ssRaisedThickShadow,
    ssRecessed,
    ssRecessedColor,
    ssRecessedShadow,
    ssShadow,
    ssThickShadow
};

using TShadowDepth = std::uint16_t; // 0..1280
using TShadowSize = std::uint16_t;  // 0..1280

// A label that draws its caption turned by any whole number of degrees,
// shifted by an offset, and decorated with a highlight copy and a shadow of
// stacked copies. Its painting replaces the base label's; the rest of the base
// label (auto-size, accelerator, transparency, word wrap) is kept. So
// BiDiMode decides only which edge auto-size keeps: the caption is painted
// left to right, aligned as Alignment says.
class TProCustomLabel : public TCustomLabel {
    Q_OBJECT
public:
    explicit TProCustomLabel(QWidget* parent = nullptr);

    // Counter-clockwise on screen, always kept in 0..359.
    int Angle() const { return m_angle; }
    void SetAngle(int angle);
    int OffsetX() const { return m_offsetX; }
    void SetOffsetX(int offset);
    int OffsetY() const { return m_offsetY; }
    void SetOffsetY(int offset);
    TDirection HighlightDirection() const { return m_highlightDirection; }
    void SetHighlightDirection(TDirection direction);
    int HighlightDepth() const { return m_highlightDepth; }
    void SetHighlightDepth(int depth);
    TColor HighlightColor() const { return m_highlightColor; }
    void SetHighlightColor(TColor color);
    TShadowStyle ShadowStyle() const { return m_shadowStyle; }
    void SetShadowStyle(TShadowStyle style);
    TDirection ShadowDirection() const { return m_shadowDirection; }
    void SetShadowDirection(TDirection direction);
    TShadowDepth ShadowDepth() const { return m_shadowDepth; }
    void SetShadowDepth(TShadowDepth depth);
    TShadowSize ShadowSize() const { return m_shadowSize; }
    void SetShadowSize(TShadowSize size);
    TColor ShadowColor() const { return m_shadowColor; }
    void SetShadowColor(TColor color);
    TVerticalAlignment VerticalAlignment() const { return m_verticalAlignment; }
    void SetVerticalAlignment(TVerticalAlignment alignment);
    // Another name for VerticalAlignment; the base label's own layout is unused.
    TTextLayout Layout() const { return TTextLayout(m_verticalAlignment); }
    void SetLayout(TTextLayout layout) { SetVerticalAlignment(TVerticalAlignment(layout)); }

    double AngleCosine() const { return m_cosine; }
    double AngleSine() const { return m_sine; }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    virtual void HandleMouseEnter();
    virtual void HandleMouseLeave();
    // Draws the caption once at the rectangle in the painter's pen colour:
    // turned and on one line, "&" shown, when the angle is not 0; otherwise
    // with DrawText and the flags.
    virtual void DrawCaptionPass(QPainter& painter, const TRect& rect, unsigned flags);

    void Paint(QPainter& painter) override;
    void TextChanged() override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    // A turned caption: its width and height projected on both axes (each
    // truncated toward zero), and the box it takes.
    struct Turned {
        int wc, ws, hc, hs;
        int boxWidth, boxHeight;
    };

    TCaptionFormat captionFormat() const;
    // Where a turned caption is drawn from: its box, fitted into the client
    // area and aligned there, moved to the point where the unturned string's
    // top-left corner lies once the string is turned about it.
    TRect turnedCaptionRect(const QFontMetrics& metrics, const TRect& client) const;
    Turned turnedCaption(const QFontMetrics& metrics) const;
    QPoint turnedStart(const Turned& turned, int boxWidth, int boxHeight) const;
    // The stacked shadow copies, nearest first, and the highlight copy.
    void drawShadow(QPainter& painter, const TRect& rect, unsigned flags);
    void drawHighlight(QPainter& painter, const TRect& rect, unsigned flags);
    void effectChanged();

    int m_angle = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    TDirection m_highlightDirection = drNone;
    int m_highlightDepth = 0;
    TColor m_highlightColor = clBtnHighlight;
    TShadowStyle m_shadowStyle = ssNone;
    TDirection m_shadowDirection = drNone;
    TShadowDepth m_shadowDepth = 0;
    TShadowSize m_shadowSize = 0;
    TColor m_shadowColor = clBtnShadow;
    TVerticalAlignment m_verticalAlignment = TVerticalAlignment::vaTop;
    double m_cosine = 0.0;
    double m_sine = 0.0;
    bool m_applyingPreset = false;
};

class TProLabel : public TProCustomLabel {
    Q_OBJECT
public:
    using TProCustomLabel::TProCustomLabel;
};
