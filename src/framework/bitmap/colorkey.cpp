#include "framework/bitmap/colorkey.h"

#include <QPainter>

QImage KeyOutColor(const QImage& picture, QRgb key) {
    key |= 0xFF000000u;
    if (picture.format() == QImage::Format_Indexed8 && !picture.colorTable().isEmpty()) {
        // A palette picture: the key is made transparent in the palette, and
        // the conversion carries it to every pixel that uses it.
        QList<QRgb> table = picture.colorTable();
        for (QRgb& colour : table) {
            if ((colour | 0xFF000000u) == key)
                colour = 0;
        }
        QImage keyed = picture;
        keyed.setColorTable(table);
        return keyed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
        }
    }
    return keyed;
}

void BlitTransparent(QPainter& canvas, QPoint at, const QImage& picture, TColor transparent) {
    if (picture.isNull())
        return;
    canvas.drawImage(at, KeyOutColor(picture, ToQColor(ColorToRGB(transparent)).rgb()));
}
