#pragma once

#include "framework/paint/alignment.h"
#include "framework/paint/rect.h"

#include <QRect>
#include <QString>

class QFont;
class QFontMetrics;
class QPainter;

// Format flags of DrawText. Horizontal alignment is one of the first three.
inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_VCENTER = 0x4;     // with DT_SINGLELINE only
inline constexpr unsigned DT_BOTTOM = 0x8;      // with DT_SINGLELINE only
inline constexpr unsigned DT_WORDBREAK = 0x10;  // break lines between words to fit the width
inline constexpr unsigned DT_SINGLELINE = 0x20; // line breaks in the text are not honoured
inline constexpr unsigned DT_EXPANDTABS = 0x40; // tab stops every 8 average character widths
inline constexpr unsigned DT_NOCLIP = 0x100;    // draw outside the rectangle too
inline constexpr unsigned DT_CALCRECT = 0x400;  // measure only: the rectangle gets the extent
inline constexpr unsigned DT_NOPREFIX = 0x800;  // "&" is an ordinary character

// The text reads right to left.
inline constexpr unsigned DT_RTLREADING = 0x20000;

// The DrawText flag of a horizontal alignment, for every control that has one.
constexpr unsigned DrawTextAlignment(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return DT_RIGHT;
    case taCenter:
        return DT_CENTER;
    case taLeftJustify:
        break;
    }
    return DT_LEFT;
}

// Draws text into a rectangle, in the painter's font, with the painter's pen
// colour, without a background; or, with DT_CALCRECT, only measures it.
//
// Lines end at "\n" (a "\r" before it is dropped) unless DT_SINGLELINE is
// given. DT_WORDBREAK breaks a line at the last blank or tab that lets it fit
// the rectangle's width; the blanks at the break are not drawn, and a word
// wider than the rectangle stays whole on a line of its own. Each line is
// QFontMetrics::height() pixels high and aligned on its own. Unless
// DT_NOPREFIX is given, "&" marks the next character, which is underlined, and
// "&&" stands for one "&"; a lone "&" at the end shows nothing. Unless
// DT_NOCLIP is given the drawing is clipped to the rectangle. Each line reads
// left to right, or with DT_RTLREADING right to left (which orders the runs
// of a line mixing scripts, and puts neutral characters such as a closing
// full stop at the reading end); where it lies is the alignment's business
// alone. The painter's own layout direction is not used.
//
// With DT_CALCRECT nothing is drawn; the rectangle keeps its left and top and
// gets the right and bottom of the text: left plus the widest line, top plus
// the number of lines times the line height. Text that shows no character
// at all measures zero lines, so callers that want one line of height for
// an empty caption measure a blank instead.
//
// Returns the height of the text; with DT_VCENTER or DT_BOTTOM (single
// line), the offset from the top of the rectangle to the bottom of the text.
int DrawText(QPainter& painter, const QString& text, TRect& rect, unsigned format);

// The same measurement without a painter, in the given font on the screen.
// Without DT_CALCRECT among the flags the rectangle is left alone and only
// the height is returned.
int DrawText(const QFont& font, const QString& text, TRect& rect, unsigned format);

// The characters DrawText shows for the text when "&" marks accelerators:
// each marker dropped, "&&" read as one "&", a lone "&" at the end dropped.
QString TextWithoutPrefixes(const QString& text);

// Bounding a text to what an area can show, so that laying out a text of any
// length costs no more than laying out one that fills the area a few times.
//
// The number of characters of a text that can matter to what DrawText shows
// in an area of this size in this font: enough for twice the lines the area
// holds, each as wide as the area, were every character a quarter as wide as
// the font's average (narrow letters and blanks are about half); never fewer
// than 4096. With word breaks the lines of the kept text are those of the
// whole text, but for its last, so the area shows the same. Characters
// without width (combining marks, zero-width spaces) and long runs of blanks
// at a break take no room, so a text made mostly of them may have visible
// characters past the limit; so may a text without word breaks after one line
// that is itself past it.
qsizetype TextLimitForArea(const QFontMetrics& metrics, const QSize& area);

// The text cut to at most limit UTF-16 units, one fewer where the cut would
// separate a surrogate pair; the text itself (sharing its data) when it is
// no longer than that.
QString TruncateText(const QString& text, qsizetype limit);

// The part of the text that can matter to what DrawText shows in the area.
QString TextForArea(const QString& text, const QFontMetrics& metrics, const QSize& area);
