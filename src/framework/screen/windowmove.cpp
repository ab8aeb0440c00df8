/*
 * On X11, asks the X server where the pointer is and whether the left button is down, then moves
 * the window by the pointer's travel since the press, straight through the server. On other
 * platforms, or when the server cannot be asked, it changes nothing and answers true.
 */
#include "framework/screen/windowmove.h"

#include <QGuiApplication>
#include <QWindow>

#if defined(ORVALIA_HAVE_XCB) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#endif

bool ReadyForSystemMove(QWindow* window, QPointF delta) {
#if defined(ORVALIA_HAVE_XCB) && QT_CONFIG(xcb)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // A platform other than xcb, or no connection, answers true, so the caller goes on with Qt's
    // own move.
    if (x11 == nullptr || QGuiApplication::platformName() != QLatin1String("xcb") ||
        x11->connection() == nullptr)
        return true;
    xcb_connection_t* const c = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    // xcb allocates the reply with malloc, so it is released through std::free when this goes out
    // of scope.
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> pointer(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, id), nullptr), &std::free);
    // With no reply, or with the pointer on another screen, the window is not moved and the button
    // is taken as held.
    if (!pointer || !pointer->same_screen)
        return true;
    // Button already released: the window stays where it is and no move should start.
    if (!(pointer->mask & XCB_BUTTON_MASK_1))
        return false;
    // The pointer's place on the screen less its place in the window is the
    // window's origin, in the server's own pixels.
    const QPoint by = (delta * window->devicePixelRatio()).toPoint();
    // Example: pointer at (500,300) on the root and (20,10) in the window, delta (3,-2) at ratio
    // 2, gives a step of (6,-4) and a new origin of (486,286).
    const std::uint32_t origin[] = {
        static_cast<std::uint32_t>(pointer->root_x - pointer->win_x + by.x()),
        static_cast<std::uint32_t>(pointer->root_y - pointer->win_y + by.y())};
    xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, origin);
    // Sent at once, so the move reaches the server before Qt's own move request.
    xcb_flush(c);
#else
    Q_UNUSED(window);
    Q_UNUSED(delta);
#endif
    return true;
}
