// Writes the fuzz harness's seed corpus: valid composer streams, one for each
// kind of bitmap the reader takes, plus the empty and degenerate forms; and
// BMP files of their own with the writers' mistakes that files are forgiven.
#include "common/bmpbuilder.h"
#include "skin/vsgraphics.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

QByteArray streamOf(const QList<QPair<QByteArray, QByteArray>>& entries) {
    QByteArray out = bmpbuilder::le32(VsGraphicsMagic) + bmpbuilder::le32(quint32(entries.size()));
    for (const auto& [name, image] : entries) {
        out += bmpbuilder::le32(quint32(name.size())) + name;
        out += image.isEmpty() ? QByteArray(1, '\1') : QByteArray(1, '\0') + image;
    }
    return out;
}

using bmpbuilder::written;

QImage pattern(QImage::Format format, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, (x + y) % 3 == 0 ? qRgb(255, 0, 0) : qRgb(x * 40, y * 60, 90));
        }
    }
    return image.convertToFormat(format);
}

QImage palette(int colours, int w, int h) {
    QImage image(w, h, QImage::Format_Indexed8);
    QList<QRgb> table{qRgb(255, 0, 0)};
    for (int i = 1; i < colours; ++i) {
        table.append(qRgb(i * 15, 255 - i * 15, 40));
    }
    image.setColorTable(table);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, uint((x * 3 + y) % colours));
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <folder>\n");
        return 1;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(dir.path());

    bmpbuilder::Bmp rle8;
    rle8.width = 4;
    rle8.height = 2;
    rle8.bitCount = 8;
    rle8.compression = 1;
    rle8.clrUsed = 3;
    rle8.palette = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    rle8.pixels =
        QByteArray::fromHex("03010000000302000100000200010102") + QByteArray::fromHex("0001");
    bmpbuilder::Bmp rle4 = rle8;
    rle4.bitCount = 4;
    rle4.compression = 2;
    rle4.pixels = QByteArray::fromHex("0412000000032100000000020101020001");
    bmpbuilder::Bmp core;
    core.headerSize = 12;
    core.width = 3;
    core.height = 2;
    core.bitCount = 1;
    core.palette = {qRgb(255, 0, 0), qRgb(255, 255, 255)};
    core.pixels = QByteArray::fromHex("a000000040000000");
    bmpbuilder::Bmp v5;
    v5.headerSize = 124;
    v5.width = 2;
    v5.height = -2;
    v5.bitCount = 32;
    v5.compression = 3;
    v5.masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
    v5.pixels = QByteArray::fromHex("ff0000ff00ff00800000ff40ffffff00");
    bmpbuilder::Bmp bitfields16;
    bitfields16.width = 3;
    bitfields16.height = 1;
    bitfields16.bitCount = 16;
    bitfields16.compression = 3;
    bitfields16.masks = {0x0F00, 0x00F0, 0x000F};
    bitfields16.pixels = QByteArray::fromHex("000ff0000f000000");

    bmpbuilder::Bmp alpha56;
    alpha56.headerSize = 56;
    alpha56.width = 2;
    alpha56.height = 2;
    alpha56.bitCount = 32;
    alpha56.compression = 3;
    alpha56.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    alpha56.pixels = QByteArray::fromHex("0000ff8000ff0040ff000000ffffffff");
    bmpbuilder::Bmp os2Short;
    os2Short.headerSize = 12;
    os2Short.width = 3;
    os2Short.height = 2;
    os2Short.bitCount = 8;
    os2Short.palette = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(9, 9, 9)};
    os2Short.pixels = QByteArray::fromHex("0001020003020100");
    bmpbuilder::Bmp offBits0 = os2Short;
    offBits0.headerSize = 40;
    offBits0.clrUsed = 4;
    offBits0.offBits = 0;
    bmpbuilder::Bmp unpadded;
    unpadded.width = 3;
    unpadded.height = 2;
    unpadded.sizeImage = 18;
    unpadded.pixels = QByteArray::fromHex("0000ff00ff00ff000000000000ffffff00ff000000000000");

    const QList<QPair<const char*, QByteArray>> seeds{
        {"count0", streamOf({})},
        {"empty-flag", streamOf({{"none", {}}, {"", {}}})},
        {"8bit-palette", streamOf({{"bible.bmp", written(palette(207, 13, 7))}})},
        {"4bit", streamOf({{"four", written(palette(16, 7, 3), true)}})},
        {"1bit", streamOf({{"mono", written(pattern(QImage::Format_Mono, 11, 3))}})},
        {"16bit-555", streamOf({{"x555", written(pattern(QImage::Format_RGB555, 5, 3))}})},
        {"16bit-565", streamOf({{"x565", written(pattern(QImage::Format_RGB16, 5, 3))}})},
        {"24bit", streamOf({{"aut.bmp", written(pattern(QImage::Format_BGR888, 9, 4))}})},
        {"32bit", streamOf({{"rgb32", written(pattern(QImage::Format_RGB32, 6, 2))}})},
        {"32bit-alpha", streamOf({{"argb", written(pattern(QImage::Format_ARGB32, 6, 2))}})},
        {"32bit-alpha-56", streamOf({{"old", alpha56.build()}, {"x", written(palette(3, 2, 2))}})},
        {"file-alpha", written(pattern(QImage::Format_ARGB32, 5, 3))},
        {"file-os2-short-palette", os2Short.build()},
        {"file-offbits-0", offBits0.build()},
        {"file-sizeimage-unpadded", unpadded.build()},
        {"core-header", streamOf({{"core", core.build()}})},
        {"v5-header", streamOf({{"v5", v5.build()}})},
        {"16bit-bitfields", streamOf({{"444", bitfields16.build()}})},
        {"rle8", streamOf({{"a", written(palette(4, 3, 2))}, {"rle8", rle8.build()}})},
        {"rle4", streamOf({{"rle4", rle4.build()}})},
        {"three", streamOf({{"bible.bmp", written(palette(207, 20, 12))},
                            {"aut.bmp", written(pattern(QImage::Format_BGR888, 8, 3))},
                            {"chiudi.bmp", written(pattern(QImage::Format_BGR888, 6, 3))}})},
    };
    for (const auto& [name, bytes] : seeds) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
    }
    return 0;
}
