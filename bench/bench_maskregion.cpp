// The window outline from a skin picture: our row-reading builder against
// Qt's own route (colour mask -> QBitmap -> QRegion), on the program's skin
// size in 8 bits and on a full-HD 32-bit picture.
#include "framework/bitmap/bitmap.h"
#include "skin/maskregion.h"
#include "skin/rgndata.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QRegion>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

const QRgb kMask = qRgb(255, 0, 0);

// Red around a rounded shape with a notch and a hole, the inside in many
// colours: a skin has a ragged outline and busy artwork.
bool outside(int x, int y, int w, int h) {
    const double nx = (x - w / 2.0) / (w / 2.0 - 4);
    const double ny = (y - h / 2.0) / (h / 2.0 - 4);
    const bool ellipse = nx * nx * nx * nx + ny * ny * ny * ny > 1.0;
    const bool notch = y < h / 6 && x > w / 3 && x < w / 2;
    const bool hole = (x - w / 4) * (x - w / 4) + (y - h / 2) * (y - h / 2) < (h / 10) * (h / 10);
    return ellipse || notch || hole;
}

QImage skin8() {
    const int w = 425;
    const int h = 296;
    QImage image(w, h, QImage::Format_Indexed8);
    QList<QRgb> colours{kMask};
    for (int i = 1; i < 207; ++i) {
        colours.append(qRgb(i, (i * 3) & 0xFF, 255 - i));
    }
    image.setColorTable(colours);
    for (int y = 0; y < h; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            row[x] = outside(x, y, w, h) ? 0 : uchar(1 + (x * 7 + y * 13) % 206);
        }
    }
    return image;
}

QImage skin32() {
    const int w = 1920;
    const int h = 1080;
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            row[x] = outside(x, y, w, h) ? kMask : qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0x7F);
        }
    }
    return image;
}

QRegion ours(const TBitmap& bitmap) {
    TRgnData data;
    BuildMaskRegion(0, 0, bitmap, clRed, data);
    return data.CreateRegion();
}

QRegion qtRoute(const QImage& image) {
    return QRegion(QBitmap::fromImage(image.createMaskFromColor(kMask, Qt::MaskInColor)));
}

const QImage& picture(int which) {
    static const QImage small = skin8();
    static const QImage large = skin32();
    return which == 0 ? small : large;
}

void BM_Ours(benchmark::State& state) {
    const TBitmap bitmap(picture(int(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ours(bitmap));
    }
}

void BM_QtRoute(benchmark::State& state) {
    const QImage& image = picture(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(qtRoute(image));
    }
}

// range(0): 0 = 425 x 296 at 8 bits, 1 = 1920 x 1080 at 32 bits
BENCHMARK(BM_Ours)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtRoute)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    // Both routes must describe the same outline, or the race means nothing.
    for (const int which : {0, 1}) {
        if (!(ours(TBitmap(picture(which))) ^ qtRoute(picture(which))).isEmpty()) {
            std::fprintf(stderr, "the two outlines differ for picture %d\n", which);
            return EXIT_FAILURE;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
