/*
 * Draws a bevelled frame as one-pixel rings filled through QPainter, and shrinks the caller's
 * rectangle ring by ring so that it ends as the face inside the frame.
 */
#include "framework/paint/bevel.h"

#include <QPainter>

void Frame3D(QPainter& painter, QRect& rect, TColor topColor, TColor bottomColor, int width) {
    const QColor top = ToQColor(topColor);
    const QColor bottom = ToQColor(bottomColor);
    // Bottom and right edges are filled after top and left, so they take the top-right and
    // bottom-left corner pixels. The loop stops early once the rectangle is empty.
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        const int l = rect.left();
        const int t = rect.top();
        const int r = rect.right();
        const int b = rect.bottom();
        painter.fillRect(QRect(l, t, rect.width(), 1), top);
        painter.fillRect(QRect(l, t, 1, rect.height()), top);
        painter.fillRect(QRect(l, b, rect.width(), 1), bottom);
        painter.fillRect(QRect(r, t, 1, rect.height()), bottom);
        rect.adjust(1, 1, -1, -1);
    }
    // A 3×3 rectangle with width 2 ends the loop at width −1; this leaves it zero-sized at its
    // corner instead.
    if (rect.width() <= 0 || rect.height() <= 0)
        rect = QRect(rect.topLeft(), QSize(0, 0));
}
