#pragma once

#include <QRegion>

class QWidget;

// The outline of a top-level window in device pixels.
//
// QWidget::setMask takes logical pixels and the platform multiplies them by
// the device pixel ratio, so at a ratio of 2 every step of the outline is two
// device pixels wide. Where the window system takes an outline of its own
// pixels, this gives it one at that finer grid: on X11 (Qt's xcb platform)
// the window's bounding shape is replaced by DevicePixels. Call it after
// setMask, and again whenever Qt may have applied the widget's mask anew
// (when the native window is created, that is at the first show).
//
// Returns false, and changes nothing, where that isn't possible: another
// platform, a window without a native window yet, or a build without the
// X11 shape library. The window then keeps the mask Qt gave it.
bool SetDeviceShape(QWidget* Window, const QRegion& DevicePixels);

// Whether the window system cuts a window's pixels to its outline itself: on
// X11 with the shape extension nothing of a window outside its shape is
// shown or composed, so a skinned window needs no transparent surface there
// (an opaque one is mapped faster). Elsewhere, as on Wayland, where the
// outline only limits input, the pixels outside it must be transparent.
bool OutlineCutsPixels();
