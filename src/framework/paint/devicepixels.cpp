#include "framework/paint/devicepixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <cmath>

qreal DeviceRatio(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device =
        engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    return device ? device->devicePixelRatioF() : 1;
}

bool IsWholeMultiple(qreal ratio, int density) {
    const qreal times = ratio / density;
    return times >= 1 && qFuzzyCompare(times, std::round(times));
}

QRect DeviceRect(const QPainter& painter, const QRectF& logical) {
    const QTransform& toDevice = painter.deviceTransform();
    const QPointF topLeft = toDevice.map(logical.topLeft());
    const QPointF bottomRight = toDevice.map(logical.bottomRight());
    return QRect(QPoint(qRound(topLeft.x()), qRound(topLeft.y())),
                 QPoint(qRound(bottomRight.x()) - 1, qRound(bottomRight.y()) - 1));
}

QImage ScaleByArea(const QImage& picture, QSize size) {
    if (picture.isNull() || size.isEmpty())
        return {};
    // Enlarged whole first, pixel for pixel, to at least the new size: Qt's
    // smooth scaling takes the mean over the area of each new pixel when it
    // shrinks.
    const int wide = (size.width() + picture.width() - 1) / picture.width();
    const int high = (size.height() + picture.height() - 1) / picture.height();
    const QImage whole = wide == 1 && high == 1
                             ? picture
                             : picture.scaled(picture.width() * wide, picture.height() * high);
    if (whole.size() == size)
        return whole;
    return whole.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void DrawDevicePixels(QPainter& painter, QPointF origin, const QImage& picture) {
    const QTransform toDevice = painter.deviceTransform();
    const QPointF at = toDevice.map(origin);
    // A world transform that, followed by the painter's own way to the
    // device (its offset in the window and its scale), moves by whole
    // device pixels only.
    QTransform oneToOne = QTransform::fromTranslate(qRound(at.x()), qRound(at.y())) *
                          toDevice.inverted() * painter.worldTransform();
    painter.save();
    painter.setWorldTransform(oneToOne);
    if (picture.devicePixelRatio() == 1) {
        painter.drawImage(QPointF(0, 0), picture);
    } else {
        QImage plain = picture;
        plain.setDevicePixelRatio(1);
        painter.drawImage(QPointF(0, 0), plain);
    }
    painter.restore();
}
