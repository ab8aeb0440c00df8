#pragma once

#include "framework/paint/color.h"

#include <QRect>

class QPainter;

// How a bevel looks: none, sunk into the face, raised from it, or an empty
// band of its width.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// Draws a frame `width` pixels wide just inside `rect`, top and left edges in
// `topColor`, bottom and right edges in `bottomColor`, and shrinks `rect` by
// the width on every side.
void Frame3D(QPainter& painter, QRect& rect, TColor topColor, TColor bottomColor, int width);
