#pragma once

#include <QPoint>
#include <QRect>
#include <memory>

class QImage;
class QWidget;

// A picture kept by the display server, copied onto a widget's window from
// any thread without going through the main thread's paint cycle.
//
// Where the window system keeps pictures of its own (X11) a copy is a single
// request: the pixels travel once, at Upload. Elsewhere, for a window shown
// scaled, or for a window whose pixels are not 32-bit true colour, ForWidget
// gives nothing and the caller paints the Qt way.
class ScreenCopier {
public:
    // Main thread. `area` is in the widget's coordinates and must be in view:
    // the widget's window is written to directly, over whatever lies there.
    static std::unique_ptr<ScreenCopier> ForWidget(QWidget* widget, const QRect& area);
    ~ScreenCopier();

    ScreenCopier(const ScreenCopier&) = delete;
    ScreenCopier& operator=(const ScreenCopier&) = delete;

    // Sends the picture (32 bits a pixel) to the display server, in place of
    // the last one. False when the server cannot keep it.
    bool Upload(const QImage& picture);
    // Copies `source`, a rectangle of the uploaded picture, to the top-left
    // of the widget's area. Any thread; the caller keeps the copier alive.
    void Copy(const QRect& source) const;

    // Where the area's top-left corner lies in the window.
    QPoint Target() const { return m_target; }

private:
    struct Native;
    explicit ScreenCopier(std::unique_ptr<Native> native, QPoint target);

    std::unique_ptr<Native> m_native;
    QPoint m_target;
};
