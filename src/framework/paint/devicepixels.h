#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

class QPainter;

// Pictures made for a screen's own pixels. Where the device pixel ratio is
// no whole number (1.25, 1.5, 1.75), Qt would stretch a picture once more
// when drawing it and land its edges between pixels; a picture scaled
// smoothly to the device pixels it covers, and drawn one to one onto them,
// stays crisp and lines up with its neighbours, because every edge falls on
// the device pixel its logical place rounds to.

// The device pixel ratio of what the painter really paints on: the window's
// backing store, or the picture a widget is rendered into, which may differ
// from the ratio of the widget the painter was opened on.
qreal DeviceRatio(const QPainter& painter);

// Whether pictures of `density` pixels per logical pixel land one to one, or
// enlarged whole, on a device of `ratio` (2 on 2, 1 on 1, 2 or 3, 2 on 4).
bool IsWholeMultiple(qreal ratio, int density);

// The device pixels a rectangle of the painter's logical coordinates covers:
// each edge rounded to the nearest device pixel, so that rectangles that
// share an edge share it on the device too.
QRect DeviceRect(const QPainter& painter, const QRectF& logical);

// The picture scaled to `size` by area: each new pixel the mean of the
// picture's pixels it covers, in part or whole, whether the picture grows or
// shrinks, so that detail stays even and edges keep their place. (Qt's
// smooth scaling blends neighbours when it enlarges, which softens small
// pictures.) Premultiplied pictures blend their colours by coverage.
QImage ScaleByArea(const QImage& picture, QSize size);

// Draws a picture one to one onto the device's pixels, its top-left pixel at
// the device pixel where `origin` (logical) rounds to, whatever the
// painter's scale; the picture's own device pixel ratio is not looked at.
void DrawDevicePixels(QPainter& painter, QPointF origin, const QImage& picture);
