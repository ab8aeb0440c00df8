#include "framework/colorkey.h"

QImage KeyOutColor(const QImage& picture, QRgb key) {
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    key |= 0xFF000000u;
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
        }
    }
    return keyed;
}
