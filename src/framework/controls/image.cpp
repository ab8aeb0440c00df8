#include "framework/controls/image.h"

#include "framework/controls/frameworkaccessible.h"
#include "framework/paint/devicepixels.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : TGraphicControl(parent) {
    InstallFrameworkAccessibility();
    resize(105, 105);
}

void TImage::SetPicture(const TBitmap& picture) {
    m_picture.Assign(picture);
    update();
}

void TImage::SetStretch(bool stretch) {
    if (stretch == m_stretch)
        return;
    m_stretch = stretch;
    update();
}

void TImage::Paint(QPainter& painter) {
    if (m_picture.Empty())
        return;
    const QImage& picture = m_picture.Image();
    if (!m_stretch) {
        painter.drawImage(QPoint(0, 0), picture);
        return;
    }
    if (IsWholeMultiple(DeviceRatio(painter), 1)) {
        painter.drawImage(rect(), picture);
        return;
    }
    // On a screen whose device pixel ratio is no whole number a stretch
    // would repeat some pixels and not others: the picture is scaled
    // smoothly to the device pixels it covers instead, once for each size.
    const QRect device = DeviceRect(painter, rect());
    if (device.isEmpty())
        return;
    if (m_scaled.size() != device.size() || m_scaledFrom != picture.cacheKey()) {
        m_scaled = ScaleByArea(picture, device.size());
        m_scaledFrom = picture.cacheKey();
    }
    DrawDevicePixels(painter, QPointF(0, 0), m_scaled);
}
