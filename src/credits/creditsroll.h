#pragma once

#include "framework/paint/alignment.h"
#include "framework/paint/bevel.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QStaticText>
#include <QStringList>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

enum TScrollDirection { sdVertical, sdHorizontal };

// The run of credit lines of a scrolling panel, laid out once, and the frame
// at any offset of the run drawn into a picture. A plain value: no widget, no
// lock, no thread of its own. Whoever shares one between threads guards it.
//
// Pictures hold device pixels: the text area's pixels in the window at the
// given ratio. The text moves by one logical pixel a step, by whole device
// pixels, so rows keep their shape on a fractional ratio.
//
// A vertical run over the plain background colour, whose rows keep their ink
// inside themselves, is drawn once into a strip: the frame at an offset is
// then a band of the strip's rows (StripRow), pixel for pixel what composing
// it would give, and can be copied instead of drawn.
class CreditsRoll {
public:
    struct Setup {
        QStringList lines;
        QFont font;
        QColor textColor;
        QColor background;
        TAlignment alignment = taCenter;
        TBevelCut textStyle = bvNone;
        TScrollDirection direction = sdVertical;
        // The rows read right to left (and a sideways run enters at the
        // left); the alignment is mirrored.
        bool rightToLeft = false;
        bool rightToLeftAlignment = false;
        int firstLine = 0;
        std::uint8_t linePitch = 1;
        // In the panel's coordinates.
        QRect textArea;
        QRect innerArea;
        // Device pixels a logical one, the text area's device pixels in the
        // window, and the panel's top-left corner in the window's logical
        // coordinates.
        qreal ratio = 1.0;
        QRect deviceArea;
        QPoint panelInWindow;
        // Whether the background under the text is the plain colour alone,
        // the same at every offset: only then may a strip be drawn.
        bool plainBackground = true;
    };
    // Paints the background of `rect` (panel coordinates) with the painter's
    // brush set to the background colour.
    using Background = std::function<void(QPainter& painter, const QRect& rect)>;

    CreditsRoll() = default;
    explicit CreditsRoll(Setup setup);

    static bool IsBlank(const QString& line);
    static int FirstNonBlank(const QStringList& lines);
    static int LastNonBlank(const QStringList& lines);
    // The font's cell height plus its external leading, and a pixel more for
    // a 3-D text style, modulo 256.
    static std::uint8_t LinePitchOf(const QFont& font, TBevelCut textStyle);

    const Setup& Layout() const { return m_setup; }
    // The offset at which the run ends.
    int ScrollLimit() const { return m_scrollLimit; }
    // The size of a frame in device pixels; empty when nothing is drawn.
    QSize DeviceSize() const { return m_setup.deviceArea.size(); }
    // Where a frame's first device pixel lies, in panel coordinates.
    QPointF Origin() const { return m_origin; }

    // The whole run drawn once, or null.
    const QImage& Strip() const { return m_strip; }
    // Frees the strip; frames are composed from then on.
    void DropStrip() { m_strip = QImage(); }
    // The strip's first device row of the frame at `offset`, or -1 when that
    // frame is not a band of the strip.
    int StripRow(int offset) const;

    // Draws the frame at `offset` into `picture`, which is sized to the frame
    // and given its ratio when it is not already.
    void Render(int offset, QImage& picture, const Background& background) const;

private:
    bool stripFits() const;
    void drawStrip();
    void prepareRows();
    // Draws the rows from FirstLine on, the first with its top at `top`, down
    // to `height`; rows that end above 0 are left out.
    void paintRows(QPainter& painter, int left, int top, int right, int height) const;
    void drawRow(QPainter& painter, const QStaticText& row, const QRect& r) const;
    // Single line, tabs expanded, no clipping, no prefix, and the alignment.
    int textFlags() const;
    // The alignment as drawn: left and right swapped when mirrored.
    TAlignment drawnAlignment() const;
    int deviceShift(int offset) const;

    Setup m_setup;
    int m_scrollLimit = 0;
    // Takes panel coordinates to device pixels of a picture, in the numbers
    // the window's own painting uses, so that edges round alike in both.
    QTransform m_toPicture;
    QPointF m_origin;
    std::vector<QStaticText> m_rows;
    QImage m_strip;
};
