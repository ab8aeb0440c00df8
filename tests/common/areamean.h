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

// Whether a pixel could come from any smoothing of the picture's pixels that
// the new pixel (dx, dy) overlaps: each channel between their least and
// greatest, give or take `slack`. Qt's smooth scaling and area means pass;
// a picture drawn in the wrong place, or a pixel left unpainted, does not.
inline bool withinOverlapped(const QImage& picture, double stepX, double stepY, int dx, int dy,
                             QRgb pixel, int slack) {
    int low[3] = {255, 255, 255};
    int high[3] = {0, 0, 0};
    for (int y = int(dy * stepY); y < std::ceil((dy + 1) * stepY) && y < picture.height(); ++y)
        for (int x = int(dx * stepX); x < std::ceil((dx + 1) * stepX) && x < picture.width(); ++x) {
            const QRgb source = picture.pixel(x, y);
            const int channels[3] = {qRed(source), qGreen(source), qBlue(source)};
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min(low[c], channels[c]);
                high[c] = std::max(high[c], channels[c]);
            }
        }
    const int shown[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    for (int c = 0; c < 3; ++c)
        if (shown[c] < low[c] - slack || shown[c] > high[c] + slack)
            return false;
    return true;
}
