#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>

// A skin picture on a screen whose device pixel ratio is no whole multiple
// of the picture's density (a 2x picture at 1.25, 1.5 or 1.75): the picture
// and its outline scaled together to the device size, so that the window
// shows a pixel of the picture exactly where its outline lets one through.
struct TDeviceFace {
    // The picture scaled smoothly to the device size: opaque inside the
    // outline, fully transparent outside it.
    QImage Face;
    // The outline in device pixels: each device pixel that the scaled
    // outline covers at least half of.
    QRegion Outline;
};

// Scales Picture to DeviceSize, and Outline (in the picture's pixels) the
// same way. With Cut the outline shapes the face too; without it the face is
// the whole picture, opaque, as a mask value that keys out no colour leaves
// it.
TDeviceFace ScaleFaceToDevice(const QImage& Picture, const QRegion& Outline, bool Cut,
                              QSize DeviceSize);
