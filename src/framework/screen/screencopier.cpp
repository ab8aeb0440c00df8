/*
 * Copies bands of a picture onto an X11 window on the display server. ForWidget checks that the
 * top-level window's pixels are laid out like a 32-bit QImage and makes a graphics context. Upload
 * puts the whole picture into a server-side pixmap, and Copy copies a rectangle of that pixmap
 * onto the target area. Native holds the pixmap and graphics context made on Qt's connection and
 * frees them with the copier. Copy does nothing until an Upload has succeeded. Without xcb
 * support, ForWidget gives no copier and the other calls do nothing.
 */
#include "framework/screen/screencopier.h"

#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QWindow>

#if defined(ORVALIA_HAVE_XCB) && QT_CONFIG(xcb)
#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// Frees an xcb reply when it goes out of scope.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb replies are allocated with malloc, so std::free releases them.
template <typename Reply> ReplyPtr<Reply> takeReply(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

// Searches every screen's allowed depths for the visual with this id at this depth; nullptr when
// none matches.
const xcb_visualtype_t* findVisual(const xcb_setup_t* setup, xcb_visualid_t id,
                                   std::uint8_t depth) {
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem;
             xcb_depth_next(&depths)) {
            if (depths.data->depth != depth)
                continue;
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
                 xcb_visualtype_next(&visuals)) {
                if (visuals.data->visual_id == id)
                    return visuals.data;
            }
        }
    }
    return nullptr;
}

// Whether the server lays out pixels of this depth exactly as a 32-bit QImage
// keeps them in memory: four bytes a pixel, blue first, no row padding
// beyond that.
bool sameLayoutAsQImage(const xcb_setup_t* setup, const xcb_visualtype_t& visual,
                        std::uint8_t depth) {
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    // Only true color with red, green and blue each in a whole byte at those masks matches how
    // QImage keeps a 32-bit pixel.
    if (visual._class != XCB_VISUAL_CLASS_TRUE_COLOR || visual.red_mask != 0xFF0000 ||
        visual.green_mask != 0xFF00 || visual.blue_mask != 0xFF)
        return false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
         xcb_format_next(&formats)) {
        // The first pixmap format of this depth decides. A 32-bit pixel with rows padded to 32
        // bits leaves nothing between rows.
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
    }
    return false;
}

} // namespace

// A zero pixmap or gc means none exists yet.
struct ScreenCopier::Native {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_gcontext_t gc = 0;
    xcb_pixmap_t pixmap = 0;
    std::uint8_t depth = 0;
    qreal ratio = 1.0;

    void freePixmap() {
        if (pixmap != 0)
            xcb_free_pixmap(connection, pixmap);
        pixmap = 0;
    }

    ~Native() {
        freePixmap();
        if (gc != 0)
            xcb_free_gc(connection, gc);
        // The free requests are flushed so they reach the server now rather than with some later
        // request.
        xcb_flush(connection);
    }
};

std::unique_ptr<ScreenCopier> ScreenCopier::ForWidget(QWidget* widget, const QRect& area) {
    // Other platforms than xcb may answer for X11 too (offscreen does, for
    // its GLX), without a connection that shows anything.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Any failure gives nullptr; the presenter then shows every frame by the hand-over.
    if (x11 == nullptr || QGuiApplication::platformName() != QLatin1String("xcb") ||
        x11->connection() == nullptr || xcb_connection_has_error(x11->connection()) != 0 ||
        widget == nullptr || area.isEmpty())
        return nullptr;
    // The copy goes to the top-level window's X window, and DeviceArea gives the target in that
    // window's device pixels.
    QWidget* const top = widget->window();
    const QWindow* const handle = top->windowHandle();
    if (handle == nullptr)
        return nullptr;
    auto native = std::make_unique<Native>();
    native->connection = x11->connection();
    native->window = static_cast<xcb_window_t>(top->winId());
    // The window's ratio is kept so that Upload can refuse a strip drawn at another ratio.
    native->ratio = handle->devicePixelRatio();
    xcb_connection_t* const c = native->connection;

    const auto geometry =
        takeReply(xcb_get_geometry_reply(c, xcb_get_geometry(c, native->window), nullptr));
    const auto attributes = takeReply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, native->window), nullptr));
    // An xcb reply is null when the request failed, for example when the window is already gone.
    if (!geometry || !attributes)
        return nullptr;
    native->depth = geometry->depth;
    const xcb_setup_t* const setup = xcb_get_setup(c);
    const xcb_visualtype_t* const visual = findVisual(setup, attributes->visual, native->depth);
    if (visual == nullptr || !sameLayoutAsQImage(setup, *visual, native->depth))
        return nullptr;

    native->gc = xcb_generate_id(c);
    // No exposure events: a copy from a picture of our own never leaves
    // anything to repaint.
    const std::uint32_t noExposures = 0;
    // The gc is created against the window, so it fits the window's depth and screen; the pixmaps
    // share that depth.
    xcb_create_gc(c, native->gc, native->window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    return std::unique_ptr<ScreenCopier>(
        new ScreenCopier(std::move(native), DeviceArea(widget, area)));
}

bool ScreenCopier::Upload(const QImage& picture) {
    Native& n = *m_native;
    // The old pixmap is freed first, so a failed upload leaves none and Copy does nothing.
    n.freePixmap();
    // Sizes stop at 0x7FFF because copy and put coordinates are signed 16-bit.
    if (picture.isNull() || picture.depth() != 32 || picture.width() > 0x7FFF ||
        picture.height() > 0x7FFF || !qFuzzyCompare(picture.devicePixelRatio(), n.ratio))
        return false;
    xcb_connection_t* const c = n.connection;
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    // The checked request waits for the server's answer, so a pixmap the server cannot make is
    // caught here and not at a later copy.
    const auto failed = takeReply(xcb_request_check(
        c, xcb_create_pixmap_checked(c, n.depth, pixmap, n.window,
                                     static_cast<std::uint16_t>(picture.width()),
                                     static_cast<std::uint16_t>(picture.height()))));
    if (failed)
        return false;
    n.pixmap = pixmap;

    // A request carries at most the server's maximum length, header included.
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width()) * 4;
    // The maximum request length counts 4-byte units; 64 bytes are kept for the header. Example:
    // 262143 units give 1048508 bytes of room, and with a width of 1000 (4000 bytes a row) 262
    // rows go in each request; there is always at least one.
    const std::size_t room = static_cast<std::size_t>(xcb_get_maximum_request_length(c)) * 4 - 64;
    const int rowsPerRequest = static_cast<int>(std::max<std::size_t>(1, room / rowBytes));
    for (int y = 0; y < picture.height(); y += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, picture.height() - y);
        // Rows that lie back to back in memory go in one request; when the QImage's rows carry
        // extra bytes, each row goes on its own.
        if (picture.bytesPerLine() == static_cast<qsizetype>(rowBytes)) {
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, n.gc,
                          static_cast<std::uint16_t>(picture.width()),
                          static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(y), 0,
                          n.depth, static_cast<std::uint32_t>(rowBytes * rows),
                          picture.constScanLine(y));
            continue;
        }
        for (int row = y; row < y + rows; ++row)
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, n.gc,
                          static_cast<std::uint16_t>(picture.width()), 1, 0,
                          static_cast<std::int16_t>(row), 0, n.depth,
                          static_cast<std::uint32_t>(rowBytes), picture.constScanLine(row));
    }
    // The puts are only queued until this flush sends them.
    xcb_flush(c);
    return true;
}

void ScreenCopier::Copy(const QRect& source) const {
    const Native& n = *m_native;
    // Nothing lands outside the area, whatever the source's size.
    const int width = std::min(source.width(), m_target.width());
    const int height = std::min(source.height(), m_target.height());
    if (n.pixmap == 0 || width <= 0 || height <= 0)
        return;
    xcb_copy_area(n.connection, n.pixmap, n.window, n.gc, static_cast<std::int16_t>(source.x()),
                  static_cast<std::int16_t>(source.y()), static_cast<std::int16_t>(m_target.x()),
                  static_cast<std::int16_t>(m_target.y()), static_cast<std::uint16_t>(width),
                  static_cast<std::uint16_t>(height));
    // The copy is flushed at once from the calling thread, without waiting for the main thread's
    // event loop.
    xcb_flush(n.connection);
}

#else

// Without xcb, ForWidget never gives a copier, so these bodies only keep the class linkable.
struct ScreenCopier::Native {};

std::unique_ptr<ScreenCopier> ScreenCopier::ForWidget(QWidget*, const QRect&) {
    return nullptr;
}

bool ScreenCopier::Upload(const QImage&) {
    return false;
}

void ScreenCopier::Copy(const QRect&) const {}

#endif

ScreenCopier::ScreenCopier(std::unique_ptr<Native> native, const QRect& target)
    : m_native(std::move(native)), m_target(target) {}

QRect ScreenCopier::DeviceArea(const QWidget* widget, const QRect& area) {
    const qreal ratio = widget->devicePixelRatioF();
    const QPoint at = widget->mapTo(widget->window(), area.topLeft());
    // Each edge is rounded on its own, not the width. Example: at ratio 1.5, x 3 and width 5, left
    // is 5 and right is round(12) = 12, so the width is 7 and not round(7.5) = 8. Areas that touch
    // thus meet on the same device pixel.
    const auto edge = [ratio](int logical) { return qRound(logical * ratio); };
    const int left = edge(at.x());
    const int top = edge(at.y());
    return QRect(left, top, edge(at.x() + area.width()) - left, edge(at.y() + area.height()) - top);
}

ScreenCopier::~ScreenCopier() = default;
