#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// Fitting a text into an area by drawing it smaller, for captions whose
// length nobody controls (a verse of the whole Bible, say) on a surface of
// fixed size.
//
// The text is measured the way DrawText lays it out (DT_CALCRECT with the
// caller's format, word breaks included): it fits when its extent is no
// taller and no wider than the area. Only whole lines count, so what is
// drawn from a fitted text never shows a line cut through by the area's
// bottom edge.

// Ends the last line of a text cut short.
inline constexpr char16_t kEllipsis = u'\u2026';

struct TFittedText {
    // The font to draw in: the one given, untouched, when the text fits at
    // its own size, so a text that fits looks exactly as it always did.
    QFont Font;
    // The text to draw: the whole text, or its start ending in kEllipsis;
    // empty when the area cannot hold one line even at the floor.
    QString Text;
    bool Shrunk = false;
    bool Ellipsized = false;
};

// The text in the largest pixel size, from the font's own down to
// floorPixelSize, at which it fits the area; a font already at or below the
// floor is not made smaller. Past the floor the text is cut after the last
// word that still fits with kEllipsis after it, at the floor's size. Sizes
// are searched by halving, so a fit costs a handful of layouts; callers that
// paint often keep the result.
TFittedText FitTextToArea(const QFont& font, const QString& text, const QSize& area,
                          unsigned format, int floorPixelSize);

// The font's size in pixels, whether it was given in pixels or in points.
int PixelSizeOf(const QFont& font);
