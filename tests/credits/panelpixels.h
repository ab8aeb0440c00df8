#pragma once

// Reading the credits panel's pictures: where the ink is, whether one frame
// is another moved, and which device pixels of a window Qt gives an area.

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <optional>
#include <utility>

inline bool isInk(QRgb pixel) {
    return qGray(pixel) < 160;
}

// The first and last rows (or columns) holding ink, or nothing for a blank
// picture.
inline std::optional<std::pair<int, int>> inkSpan(const QImage& image,
                                                  Qt::Orientation orientation) {
    std::optional<std::pair<int, int>> span;
    const int lines = orientation == Qt::Vertical ? image.height() : image.width();
    const int across = orientation == Qt::Vertical ? image.width() : image.height();
    for (int a = 0; a < lines; ++a) {
        for (int b = 0; b < across; ++b) {
            const QRgb pixel = orientation == Qt::Vertical ? image.pixel(b, a) : image.pixel(a, b);
            if (isInk(pixel)) {
                if (!span)
                    span = std::make_pair(a, a);
                span->second = a;
                break;
            }
        }
    }
    return span;
}

// Whether `later` is `earlier` moved by (dx, dy) where both pictures overlap.
inline bool isShifted(const QImage& earlier, const QImage& later, int dx, int dy) {
    for (int y = 0; y < later.height(); ++y) {
        for (int x = 0; x < later.width(); ++x) {
            const int sx = x - dx;
            const int sy = y - dy;
            if (sx < 0 || sy < 0 || sx >= earlier.width() || sy >= earlier.height())
                continue;
            if (isInk(later.pixel(x, y)) != isInk(earlier.pixel(sx, sy)))
                return false;
        }
    }
    return true;
}

// The pixels of `image` with `area` taken from `patch`, pixel for pixel.
inline QImage patched(QImage image, const QImage& patch, const QRect& area) {
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x)
            image.setPixel(area.x() + x, area.y() + y, patch.pixel(x, y));
    }
    return image;
}

// The device pixels that Qt's own painting covers when it fills `area` of
// `widget` in its window: the window painted at its device pixel ratio, with
// only that area in black.
inline QRect devicePixelsOf(const QWidget& widget, const QRect& area) {
    const QWidget* const window = widget.window();
    const qreal ratio = window->devicePixelRatioF();
    QImage probe((QSizeF(window->size()) * ratio).toSize() + QSize(2, 2), QImage::Format_RGB32);
    probe.setDevicePixelRatio(ratio);
    probe.fill(Qt::white);
    QPainter painter(&probe);
    painter.fillRect(QRect(widget.mapTo(window, area.topLeft()), area.size()), Qt::black);
    painter.end();
    const auto rows = inkSpan(probe, Qt::Vertical);
    const auto columns = inkSpan(probe, Qt::Horizontal);
    if (!rows || !columns)
        return QRect();
    return QRect(QPoint(columns->first, rows->first), QPoint(columns->second, rows->second));
}
