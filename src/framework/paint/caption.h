#pragma once

#include "framework/paint/alignment.h"
#include "framework/paint/bidimode.h"
#include "framework/paint/color.h"
#include "framework/paint/rect.h"

#include <QString>
#include <functional>

class QPainter;

// A label's caption: the rules by which every label here measures it, places
// it at the top, centre or bottom, draws it (embossed when disabled) and
// reads it right to left. The labels differ in a few points, which they pass
// in TCaptionFormat; the drawing of one copy of the text stays each label's
// own (a shadow, a turned font, a fitted size), handed in as a pass.
//
// Main thread only, like the labels; nothing here keeps state.

// What bounds a caption that is placed at the centre or the bottom.
enum TCaptionBounds {
    // The text area as it is, moved down (or up) as a whole: where the text
    // is taller than the label, its bottom edge cuts the text.
    cbTextArea,
    // The text's measured extent across the label's whole width, moved so
    // that its bottom meets the label's bottom (or its middle the middle).
    cbTextExtent,
};

struct TCaptionFormat {
    TAlignment Alignment = taLeftJustify;
    TTextLayout Layout = tlTop;
    bool WordWrap = false;
    // Off: "&" is an ordinary character (DT_NOPREFIX).
    bool ShowAccelChar = true;
    bool Enabled = true;

    // Right-to-left reading always decides which edge auto-size keeps; it
    // mirrors the alignment and reverses the reading of the drawn text only
    // where the label says so.
    TBiDiMode BiDiMode = bdLeftToRight;
    bool BiDiDrawing = true;

    TCaptionBounds Bounds = cbTextArea;
    // Pixels the text area keeps clear on the left and on the right.
    int Inset = 0;
    // Whether a disabled caption is drawn embossed; if not, it is drawn
    // through its pass like an enabled one.
    bool EmbossDisabled = true;
};

// Draws (or, with DT_CALCRECT, measures) one copy of the caption in the
// rectangle with the flags, in the painter's pen colour. A measuring pass
// leaves the extent in the rectangle.
using TCaptionPass = std::function<void(TRect& rect, unsigned flags)>;

// The DrawText flags of the caption: DT_EXPANDTABS, the alignment,
// DT_WORDBREAK and DT_NOPREFIX as the format says, then the reading order
// where it reaches the drawing.
unsigned CaptionFlags(const TCaptionFormat& format);

// The flags auto-size measures with: DT_CALCRECT, DT_EXPANDTABS, DT_WORDBREAK
// and DT_NOPREFIX as the format says; no alignment, which does not change
// the extent.
unsigned CaptionFitFlags(const TCaptionFormat& format);

// The text a caption is measured as: an empty caption, or one that is only
// an accelerator mark, gets a blank, so that it measures one line high.
QString CaptionToMeasure(const QString& caption, bool showAccelChar);

// The label's text area: the client rectangle less the format's inset.
TRect CaptionArea(const TRect& client, const TCaptionFormat& format);

// Where the caption is drawn: the text area at the top; otherwise measured
// through the pass (CaptionFlags and DT_CALCRECT) and bounded as the format
// says, then moved down by the room below it, or by half of it (toward
// zero) when centred. Text taller than the label moves up.
TRect PlaceCaption(const TRect& client, const TCaptionFormat& format, const TCaptionPass& measure);

// Draws the caption at the rectangle through the pass with the flags: in the
// colour, or, disabled and embossed, in the button highlight colour one pixel
// right and down and then in the button shadow colour in place. The
// rectangle is what the last pass left in it, at the place it was given.
void DrawCaption(QPainter& painter, TRect& rect, unsigned flags, const TCaptionFormat& format,
                 TColor color, const TCaptionPass& pass);

// The size auto-size gives a label: the caption measured through the pass
// with CaptionFitFlags in the text area, widened again by the inset. Right
// and bottom are the new width and height.
TRect FitCaption(const TRect& client, const TCaptionFormat& format, const TCaptionPass& measure);

// The left edge of a label fitted to a new width: the same, or, when its
// alignment as the reading order mirrors it is right-justified, moved so
// that the right edge stays.
int FittedLeft(const TCaptionFormat& format, int left, int width, int fittedWidth);
