#include "framework/image.h"

#include "framework/frameworkaccessible.h"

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
    if (m_stretch)
        painter.drawImage(rect(), m_picture.Image());
    else
        painter.drawImage(QPoint(0, 0), m_picture.Image());
}
