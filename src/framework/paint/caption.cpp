/*
 * Turns a TCaptionFormat into DrawText flags and rectangles, and runs the label's own measuring or
 * drawing pass over them. PlaceCaption and FitCaption both start from CaptionArea, measure through
 * the pass, then shift or widen the result. DrawCaption runs the pass once, or twice when
 * embossing. All text drawing stays in the pass.
 */
#include "framework/paint/caption.h"

#include "framework/paint/drawtext.h"

#include <QPainter>

namespace {

unsigned textFlags(const TCaptionFormat& format) {
    unsigned flags = DT_EXPANDTABS;
    if (format.WordWrap)
        flags |= DT_WORDBREAK;
    if (!format.ShowAccelChar)
        flags |= DT_NOPREFIX;
    return flags;
}

// Room is the space below the measured text. With a client bottom of 100 and an extent bottom of
// 60, the bottom layout shifts by 40 and the centre layout by 20. Negative room moves the text up,
// and the division rounds toward zero, so −5 gives −2.
int roomShift(TTextLayout layout, int room) {
    return layout == tlBottom ? room : room / 2;
}

} // namespace

unsigned CaptionFlags(const TCaptionFormat& format) {
    const unsigned flags = textFlags(format) | DrawTextAlignment(format.Alignment);
    return format.BiDiDrawing ? DrawTextBiDiModeFlags(flags, format.BiDiMode) : flags;
}

unsigned CaptionFitFlags(const TCaptionFormat& format) {
    return textFlags(format) | DT_CALCRECT;
}

QString CaptionToMeasure(const QString& caption, bool showAccelChar) {
    if (caption.isEmpty() || (showAccelChar && caption == QStringLiteral("&")))
        return caption + u' ';
    return caption;
}

TRect CaptionArea(const TRect& client, const TCaptionFormat& format) {
    return {client.Left + format.Inset, client.Top, client.Right - format.Inset, client.Bottom};
}

TRect PlaceCaption(const TRect& client, const TCaptionFormat& format, const TCaptionPass& measure) {
    TRect placed = CaptionArea(client, format);
    if (format.Layout == tlTop)
        return placed;
    TRect extent = placed;
    // The full drawing flags are used, so the measured wrap matches what DrawCaption will draw.
    measure(extent, CaptionFlags(format) | DT_CALCRECT);
    if (format.Bounds == cbTextExtent)
        placed = {client.Left, extent.Top, client.Right, extent.Bottom};
    placed.Offset(0, roomShift(format.Layout, client.Bottom - extent.Bottom));
    return placed;
}

void DrawCaption(QPainter& painter, TRect& rect, unsigned flags, const TCaptionFormat& format,
                 TColor color, const TCaptionPass& pass) {
    if (format.Enabled || !format.EmbossDisabled) {
        painter.setPen(ToQColor(color));
        pass(rect, flags);
        return;
    }
    // The highlight copy is drawn first, so the shadow copy over it leaves only a one-pixel
    // highlight rim at the right and bottom.
    rect.Offset(1, 1);
    painter.setPen(ToQColor(clBtnHighlight));
    pass(rect, flags);
    rect.Offset(-1, -1);
    painter.setPen(ToQColor(clBtnShadow));
    pass(rect, flags);
}

TRect FitCaption(const TRect& client, const TCaptionFormat& format, const TCaptionPass& measure) {
    TRect fitted = CaptionArea(client, format);
    measure(fitted, CaptionFitFlags(format));
    // The pass measured inside the inset area, so the inset is added back on both sides.
    fitted.Left -= format.Inset;
    fitted.Right += format.Inset;
    return fitted;
}

int FittedLeft(const TCaptionFormat& format, int left, int width, int fittedWidth) {
    // The check comes after mirroring, so a left-justified caption under bdRightToLeft also keeps
    // its right edge. For example, left 10, width 100 and fitted width 60 give 50.
    if (BiDiAlignment(format.Alignment, format.BiDiMode) == taRightJustify)
        return left + width - fittedWidth;
    return left;
}
