#pragma once

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>

// One pixel of a picture scaled by area, worked out exactly: the share of the
// new pixel (dx, dy) that the picture's counted pixels cover, and their mean
// colour there. `step` is the picture's pixels per new pixel across and down;
// pixels outside the picture count as not counted.
struct AreaMean {
    double covered = 0;
    QColor colour;
};

inline AreaMean areaMean(const QImage& picture, double stepX, double stepY, int dx, int dy,
                         const std::function<bool(QRgb)>& counted = {}) {
    const double left = dx * stepX, right = (dx + 1) * stepX;
    const double top = dy * stepY, bottom = (dy + 1) * stepY;
    double area = 0, r = 0, g = 0, b = 0;
    for (int y = int(top); y < std::ceil(bottom) && y < picture.height(); ++y)
        for (int x = int(left); x < std::ceil(right) && x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (counted && !counted(pixel))
                continue;
            const double w = std::min<double>(right, x + 1) - std::max<double>(left, x);
            const double h = std::min<double>(bottom, y + 1) - std::max<double>(top, y);
            area += w * h;
            r += w * h * qRed(pixel);
            g += w * h * qGreen(pixel);
            b += w * h * qBlue(pixel);
        }
    AreaMean mean;
    mean.covered = area / (stepX * stepY);
    if (area > 0)
        mean.colour = QColor(int(r / area + 0.5), int(g / area + 0.5), int(b / area + 0.5));
    return mean;
}

// The largest difference of one colour channel between a pixel and a colour.
inline int channelDistance(QRgb pixel, const QColor& colour) {
    return std::max({std::abs(qRed(pixel) - colour.red()), std::abs(qGreen(pixel) - colour.green()),
                     std::abs(qBlue(pixel) - colour.blue())});
}
