#pragma once

#include "framework/paint/color.h"

#include <QRegion>

class TBitmap;
class TRgnData;

// Turns a picture and its mask colour into the outline of a window: every
// pixel in MaskColor lies outside, every other pixel inside. The inside is
// made of row runs shifted by (XOffset, YOffset); rows that are equal and
// adjacent share one band.
//
// A run of inside pixels that starts in the last column is left out (a run
// starting further left that reaches the right edge is kept whole), so a
// picture one pixel wide gives no outline. Only a plain RGB colour (red in the
// low byte) can match; a system colour or clNone matches no pixel. Palette
// pictures compare the palette entry's colour.
//
// The hourglass cursor is shown for the scan and the previous cursor restored
// afterwards, also when the scan fails.
QRegion MaskRegion(int XOffset, int YOffset, const TBitmap& Bitmap, TColor MaskColor);

// Whether a colour value can equal a pixel's colour: only a plain RGB colour
// (high byte 0) can; clNone, clDefault and system colour codes equal none.
// The skin keys its painted picture by this same rule, so what it draws
// see-through is always what the outline cuts away.
constexpr bool IsPlainColor(TColor Color) {
    return (static_cast<quint32>(Color) & 0xFF000000u) == 0;
}

// The same outline as region data (see TRgnData). When no run is found
// RgnData is left as it was, as it is when the scan fails.
void BuildMaskRegion(int XOffset, int YOffset, const TBitmap& Bitmap, TColor MaskColor,
                     TRgnData& RgnData);
