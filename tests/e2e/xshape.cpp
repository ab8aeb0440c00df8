// Compares what the X server holds of a window with the pictures it is made
// from, at the window's device pixel ratio RATIO (device pixels per logical
// pixel):
//
//   xshape WINDOW RATIO [--skin FILE,DENSITY] [--skip X,Y,W,H]...
//          [--piece X,Y,FILE,DENSITY]...
//
// --skin: the skin picture the window's outline is cut from, with DENSITY
// pixels per logical pixel (1 for the plain picture, 2 for its twin). Every
// pixel not in the mask colour is inside, except runs that start in the last
// column. Where RATIO is a whole multiple of DENSITY the window's shape must
// match pixel for pixel; elsewhere the picture is scaled by area to the
// window's device size, and a device pixel the outline covers by more than
// three quarters must be inside the shape, one it covers by less than a
// quarter outside. Inside the shape, well away from its edge and from the
// --skip rectangles (logical pixels, where controls draw over the skin),
// each pixel on screen must be a blend of the picture's pixels it overlaps
// there (each colour channel between theirs, give or take a little), as any
// smooth scaling gives and a misplaced or unpainted picture does not.
//
// --piece: a picture a control shows at logical X,Y of the window, one to
// one or scaled over the device pixels its place rounds to; inside that
// place the screen must show it, by the same rule.
//
// Prints the number of pixels that differ; exits 0 when none do. With
// XSHAPE_DEBUG set to a folder, the screen, the shape and the pixels found off
// the skin are saved there as pictures.
#include "common/areamean.h"

#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QStringList>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr QRgb kMask = qRgb(255, 0, 0);

// The picture's inside: 255 where the window must be, 0 elsewhere.
QImage insideOf(const QImage& picture) {
    QImage inside(picture.size(), QImage::Format_Grayscale8);
    inside.fill(0);
    for (int y = 0; y < picture.height(); ++y) {
        int x = 0;
        while (x < picture.width()) {
            if ((picture.pixel(x, y) | 0xFF000000) == kMask) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < picture.width() && (picture.pixel(x, y) | 0xFF000000) != kMask)
                ++x;
            if (start == picture.width() - 1)
                continue;
            for (int ix = start; ix < x; ++ix)
                inside.scanLine(y)[ix] = 255;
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

// What the screen shows where the window is.
QImage screenOf(Display* display, Window window, QSize size) {
    Window child = 0;
    int x = 0;
    int y = 0;
    const Window root = DefaultRootWindow(display);
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    XImage* image = XGetImage(display, root, x, y, unsigned(size.width()), unsigned(size.height()),
                              AllPlanes, ZPixmap);
    QImage shown(size, QImage::Format_RGB32);
    if (!image)
        return shown;
    for (int sy = 0; sy < size.height(); ++sy)
        for (int sx = 0; sx < size.width(); ++sx)
            shown.setPixel(sx, sy, QRgb(XGetPixel(image, sx, sy)) | 0xFF000000);
    XDestroyImage(image);
    return shown;
}

} // namespace

namespace {

// A picture that a control draws one to one, or scaled by area, over its
// place: logical position in the window, the picture and its density.
struct Piece {
    QPointF at;
    QImage picture;
    int density = 1;
};

// Pixels of the screen inside a piece's place, a device pixel away from its
// edges, that stray from the area mean of its picture.
long pieceOff(const QImage& shown, const Piece& piece, double ratio) {
    const QSizeF logical = QSizeF(piece.picture.size()) / piece.density;
    const QRect place(QPoint(qRound(piece.at.x() * ratio), qRound(piece.at.y() * ratio)),
                      QPoint(qRound((piece.at.x() + logical.width()) * ratio) - 1,
                             qRound((piece.at.y() + logical.height()) * ratio) - 1));
    const double stepX = double(piece.picture.width()) / place.width();
    const double stepY = double(piece.picture.height()) / place.height();
    long off = 0;
    for (int y = 1; y < place.height() - 1; ++y)
        for (int x = 1; x < place.width() - 1; ++x) {
            const QPoint at = place.topLeft() + QPoint(x, y);
            if (!shown.rect().contains(at) ||
                !withinOverlapped(piece.picture, stepX, stepY, x, y, shown.pixel(at), 8))
                ++off;
        }
    return off;
}

QImage readPicture(const QString& file) {
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: xshape WINDOW RATIO [--skin FILE,DENSITY] [--skip X,Y,W,H]... "
                             "[--piece X,Y,FILE,DENSITY]...\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const double ratio = std::atof(argv[2]);
    QImage picture;
    int density = 1;
    QRegion skipped;
    QList<Piece> pieces;
    for (int i = 3; i + 1 < argc; i += 2) {
        const QByteArray option = argv[i];
        const QStringList values = QString::fromLocal8Bit(argv[i + 1]).split(u',');
        if (option == "--skin" && values.size() == 2) {
            picture = readPicture(values[0]);
            density = values[1].toInt();
        } else if (option == "--skip" && values.size() == 4) {
            const QRectF logical(values[0].toDouble(), values[1].toDouble(), values[2].toDouble(),
                                 values[3].toDouble());
            skipped += QRect(QPoint(int(std::floor(logical.left() * ratio)),
                                    int(std::floor(logical.top() * ratio))),
                             QPoint(int(std::ceil(logical.right() * ratio)),
                                    int(std::ceil(logical.bottom() * ratio))));
        } else if (option == "--piece" && values.size() == 4) {
            pieces.append({QPointF(values[0].toDouble(), values[1].toDouble()),
                           readPicture(values[2]), values[3].toInt()});
        } else {
            std::fprintf(stderr, "xshape: cannot read %s %s\n", argv[i], argv[i + 1]);
            return 2;
        }
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display || ratio <= 0 || density < 1 ||
        std::any_of(pieces.cbegin(), pieces.cend(), [](const Piece& piece) {
            return piece.picture.isNull() || piece.density < 1;
        })) {
        std::fprintf(stderr, "xshape: no display, a picture missing or no scale\n");
        return 2;
    }

    long piecesOff = 0;
    if (picture.isNull()) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        const QImage shown = screenOf(display, window, QSize(attributes.width, attributes.height));
        for (const Piece& piece : pieces)
            piecesOff += pieceOff(shown, piece, ratio);
        std::printf("pixels off the pictures: %ld\n", piecesOff);
        XCloseDisplay(display);
        return piecesOff == 0 ? 0 : 1;
    }

    const QImage inside = insideOf(picture);
    const QSize logical = picture.size() / density;
    const QSize device(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
    const double times = ratio / density;
    const bool whole = std::abs(times - std::round(times)) < 1e-9;
    // Picture pixels per device pixel: the window's device size is its
    // logical size times the ratio, rounded, and the picture fills it.
    const double stepX = double(picture.width()) / device.width();
    const double stepY = double(picture.height()) / device.height();

    long outside = 0;
    const QImage bounding = shapeOf(display, window, ShapeBounding, device, outside);
    QImage input = shapeOf(display, window, ShapeInput, device, outside);
    const QImage shown = screenOf(display, window, device);
    const auto counted = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < inside.width() && py < inside.height() &&
               inside.constScanLine(py)[px] != 0;
    };
    // The picture with its outside made the mask colour, as the area mean
    // leaves it out.
    QImage cut = picture;
    for (int y = 0; y < cut.height(); ++y)
        for (int x = 0; x < cut.width(); ++x)
            if (!counted(x, y))
                cut.setPixel(x, y, kMask);

    QImage offMap(device, QImage::Format_RGB32);
    offMap.fill(Qt::white);
    long boundingOff = outside;
    long inputOff = 0;
    long colourOff = 0;
    for (int y = 0; y < device.height(); ++y) {
        for (int x = 0; x < device.width(); ++x) {
            // The pointer reaches a window only where both shapes let it.
            const bool inBounding = bounding.constScanLine(y)[x] != 0;
            const bool inInput = inBounding && input.constScanLine(y)[x] != 0;
            const AreaMean mean = areaMean(
                cut, stepX, stepY, x, y, [](QRgb pixel) { return (pixel | 0xFF000000) != kMask; });
            bool must = false;
            bool mustNot = false;
            if (whole) {
                must = counted(int(x * stepX), int(y * stepY));
                mustNot = !must;
            } else {
                must = mean.covered > 0.75;
                mustNot = mean.covered < 0.25;
            }
            boundingOff += (must && !inBounding) || (mustNot && inBounding);
            inputOff += (must && !inInput) || (mustNot && inInput);

            if (!inBounding || skipped.contains(QPoint(x, y)))
                continue;
            bool deep = true;
            for (int py = int(y * stepY) - 1; deep && py <= int(std::ceil((y + 1) * stepY)); ++py)
                for (int px = int(x * stepX) - 1; deep && px <= int(std::ceil((x + 1) * stepX));
                     ++px)
                    deep = counted(px, py);
            if (deep && !withinOverlapped(cut, stepX, stepY, x, y, shown.pixel(x, y), 8)) {
                ++colourOff;
                offMap.setPixel(x, y, qRgb(255, 0, 0));
            }
        }
    }
    for (const Piece& piece : pieces)
        piecesOff += pieceOff(shown, piece, ratio);
    if (qEnvironmentVariableIsSet("XSHAPE_DEBUG")) {
        shown.save(qEnvironmentVariable("XSHAPE_DEBUG") + QStringLiteral("/shown.png"));
        bounding.save(qEnvironmentVariable("XSHAPE_DEBUG") + QStringLiteral("/bounding.png"));
        offMap.save(qEnvironmentVariable("XSHAPE_DEBUG") + QStringLiteral("/off.png"));
    }
    std::printf("pixels off the outline: shape %ld, input %ld; pixels off the picture: %ld; "
                "pixels off the pieces: %ld\n",
                boundingOff, inputOff, colourOff, piecesOff);
    XCloseDisplay(display);
    return boundingOff == 0 && inputOff == 0 && colourOff == 0 && piecesOff == 0 ? 0 : 1;
}
