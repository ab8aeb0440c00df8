// Compares a window's shape, as the X server holds it, with the outline a
// skin picture asks for: every pixel not in the mask colour, except runs that
// start in the last column.
//
//   xshape WINDOW PICTURE.bmp [SCALE]
//
// Prints the number of pixels that differ for the window's shape and for the
// area that takes the pointer; exits 0 when both match.
#include <QGuiApplication>
#include <QImage>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QImage expectedOutline(const QImage& picture, int scale) {
    QImage inside(picture.width() * scale, picture.height() * scale, QImage::Format_Grayscale8);
    inside.fill(0);
    const QRgb mask = qRgb(255, 0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        int x = 0;
        while (x < picture.width()) {
            if ((picture.pixel(x, y) | 0xFF000000) == mask) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < picture.width() && (picture.pixel(x, y) | 0xFF000000) != mask)
                ++x;
            if (start == picture.width() - 1)
                continue;
            for (int sy = y * scale; sy < (y + 1) * scale; ++sy)
                for (int sx = start * scale; sx < x * scale; ++sx)
                    inside.scanLine(sy)[sx] = 255;
        }
    }
    return inside;
}

// The shape of one kind as a picture: 255 inside, 0 outside. Pixels of
// rectangles that reach beyond the window count in `outside`.
QImage shapeOf(Display* display, Window window, int kind, QSize size, long& outside) {
    int count = 0;
    int ordering = 0;
    XRectangle* rects = XShapeGetRectangles(display, window, kind, &count, &ordering);
    QImage shape(size, QImage::Format_Grayscale8);
    shape.fill(0);
    for (int i = 0; i < count; ++i) {
        for (int y = rects[i].y; y < rects[i].y + rects[i].height; ++y) {
            for (int x = rects[i].x; x < rects[i].x + rects[i].width; ++x) {
                if (x < 0 || y < 0 || x >= shape.width() || y >= shape.height())
                    ++outside;
                else
                    shape.scanLine(y)[x] = 255;
            }
        }
    }
    if (rects)
        XFree(rects);
    return shape;
}

long differences(const QImage& shape, const QImage& expected) {
    long differing = 0;
    for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width(); ++x)
            differing += shape.constScanLine(y)[x] != expected.constScanLine(y)[x];
    return differing;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: xshape WINDOW PICTURE.bmp [SCALE]\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const QImage picture(QString::fromLocal8Bit(argv[2]));
    const int scale = argc > 3 ? std::atoi(argv[3]) : 1;
    Display* display = XOpenDisplay(nullptr);
    if (!display || picture.isNull()) {
        std::fprintf(stderr, "xshape: no display or no picture\n");
        return 2;
    }
    const QImage expected = expectedOutline(picture, scale);
    long outside = 0;
    const QImage bounding = shapeOf(display, window, ShapeBounding, expected.size(), outside);
    QImage input = shapeOf(display, window, ShapeInput, expected.size(), outside);
    // The pointer reaches a window only where both shapes let it.
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x)
            input.scanLine(y)[x] &= bounding.constScanLine(y)[x];
    const long boundingOff = differences(bounding, expected) + outside;
    const long inputOff = differences(input, expected);
    std::printf("pixels off the outline: shape %ld, input %ld\n", boundingOff, inputOff);
    XCloseDisplay(display);
    return boundingOff == 0 && inputOff == 0 ? 0 : 1;
}
