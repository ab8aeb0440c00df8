#pragma once

#include "framework/paint/color.h"

#include <QImage>
#include <QPoint>

class QPainter;

// The picture with every pixel of the key colour made fully transparent: the
// transparent colour of a bitmap, for drawing with QPainter.
QImage KeyOutColor(const QImage& picture, QRgb key);

// Draws the picture at its own size with every pixel of the given colour left
// out, in one step: keyed by KeyOutColor, system colours resolved.
void BlitTransparent(QPainter& canvas, QPoint at, const QImage& picture, TColor transparent);
