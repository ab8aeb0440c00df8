#include "framework/screen/windowshape.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(ORVALIA_HAVE_XSHAPE) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <vector>
// Xlib's headers define macros (None, Bool, Status ...) that clash with Qt's
// names, so they come last.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#endif

#if defined(ORVALIA_HAVE_XSHAPE) && QT_CONFIG(xcb)
namespace {

// The X display, when the program runs on one that has the shape extension.
Display* shapingDisplay() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    int eventBase = 0;
    int errorBase = 0;
    return display && XShapeQueryExtension(display, &eventBase, &errorBase) ? display : nullptr;
}

} // namespace
#endif

bool OutlineCutsPixels() {
#if defined(ORVALIA_HAVE_XSHAPE) && QT_CONFIG(xcb)
    return shapingDisplay() != nullptr;
#else
    return false;
#endif
}

bool SetDeviceShape(QWidget* Window, const QRegion& DevicePixels) {
#if defined(ORVALIA_HAVE_XSHAPE) && QT_CONFIG(xcb)
    if (!Window || !Window->isWindow() || Window->internalWinId() == 0)
        return false;
    Display* display = shapingDisplay();
    if (!display)
        return false;
    std::vector<XRectangle> rects;
    rects.reserve(size_t(DevicePixels.rectCount()));
    for (const QRect& r : DevicePixels)
        rects.push_back({short(r.x()), short(r.y()), ushort(r.width()), ushort(r.height())});
    // QRegion hands its rectangles out in bands, top to bottom, left to right.
    XShapeCombineRectangles(display, Window->internalWinId(), ShapeBounding, 0, 0, rects.data(),
                            int(rects.size()), ShapeSet, YXBanded);
    XFlush(display);
    return true;
#else
    Q_UNUSED(Window);
    Q_UNUSED(DevicePixels);
    return false;
#endif
}
