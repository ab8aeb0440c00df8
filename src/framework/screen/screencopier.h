#pragma once

#include <QRect>
#include <memory>

class QImage;
class QWidget;

// A picture kept by the display server, copied onto a widget's window from
// any thread without going through the main thread's paint cycle.
//
// Where the window system keeps pictures of its own (X11) a copy is a single
// request: the pixels travel once, at Upload. Elsewhere, or for a window whose
// pixels are not 32-bit true colour, ForWidget gives nothing and the caller
// paints the Qt way.
//
// Everything the copier is given and copies is in device pixels: on a window
// shown at a device pixel ratio other than 1 the picture must have been drawn
// at that ratio, and it lands on DeviceArea.
class ScreenCopier {
public:
    // The device pixels of the widget's window that `area`, in the widget's
    // coordinates, covers: each edge scaled by the window's device pixel
    // ratio and rounded to the nearest pixel, as Qt rounds the rectangles it
    // fills and repaints. A picture of this size put there meets what Qt
    // paints around it with neither a gap nor an overlap, at any ratio.
    // Main thread.
    static QRect DeviceArea(const QWidget* widget, const QRect& area);

    // Main thread. `area` is in the widget's coordinates. The widget's window
    // is written to directly, over whatever lies there: whether a child or a
    // brother of the widget covers the area is the caller's to watch.
    static std::unique_ptr<ScreenCopier> ForWidget(QWidget* widget, const QRect& area);
    ~ScreenCopier();

    ScreenCopier(const ScreenCopier&) = delete;
    ScreenCopier& operator=(const ScreenCopier&) = delete;

    // Sends the picture (32 bits a pixel) to the display server, in place of
    // the last one. False when the server cannot keep it, or when the picture
    // was not drawn at the window's device pixel ratio.
    bool Upload(const QImage& picture);
    // Copies `source`, a rectangle of the uploaded picture in its pixels, to
    // the top-left of the area, cut to the area's size. Any thread; the
    // caller keeps the copier alive.
    void Copy(const QRect& source) const;

    // The area in the window's device pixels.
    QRect Target() const { return m_target; }

private:
    struct Native;
    explicit ScreenCopier(std::unique_ptr<Native> native, const QRect& target);

    std::unique_ptr<Native> m_native;
    QRect m_target;
};
