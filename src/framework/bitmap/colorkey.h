#pragma once

#include <QImage>

// The picture with every pixel of the key colour made fully transparent: the
// transparent colour of a bitmap, for drawing with QPainter.
QImage KeyOutColor(const QImage& picture, QRgb key);
