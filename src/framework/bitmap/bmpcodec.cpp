#include "framework/bitmap/bmpcodec.h"

#include "framework/core/exceptions.h"
#include "framework/io/bytestream.h"

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace bmp {
namespace {

constexpr quint32 kBiRgb = 0;
constexpr quint32 kBiRle8 = 1;
constexpr quint32 kBiRle4 = 2;
constexpr quint32 kBiBitfields = 3;

constexpr int kFileHeaderSize = 14;
constexpr int kCoreHeaderSize = 12;
constexpr int kInfoHeaderSize = 40;
constexpr int kV4HeaderSize = 108;
constexpr int kMaskBytes = 12;
constexpr quint32 kLcsSrgb = 0x73524742; // 'sRGB'

// A run-length image may expand, but not without bound. The densest code,
// a run, gives 255 pixels for 2 bytes; the escapes that skip pixels may
// give more, so a small picture is taken whatever its data, and a larger
// one only while it needs no more than this many pixels per byte.
constexpr qint64 kMaxRlePixelsPerByte = 128;
constexpr qint64 kRlePixelsAlwaysAllowed = qint64(1) << 20;

[[noreturn]] void invalid(TErrorText why) {
    throw EInvalidGraphic(
        TErrorText(QT_TRANSLATE_NOOP("Errors", "Invalid bitmap: %1"), {std::move(why)}));
}

quint16 le16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}
quint32 le32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}
qint32 les32(const char* p) {
    return qFromLittleEndian<qint32>(p);
}

struct Header {
    qint64 width = 0;
    qint64 height = 0; // absolute
    bool topDown = false;
    bool core = false;
    int headerSize = 0;
    int bitCount = 0;
    quint32 compression = kBiRgb;
    quint32 sizeImage = 0;
    qint32 xPelsPerMeter = 0;
    qint32 yPelsPerMeter = 0;
    quint32 clrUsed = 0;
    quint32 masks[4] = {0, 0, 0, 0}; // red, green, blue, alpha
};

bool validBitCount(int bits, bool core) {
    switch (bits) {
    case 1:
    case 4:
    case 8:
    case 24:
        return true;
    case 16:
    case 32:
        return !core;
    default:
        return false;
    }
}

Header readInfoHeader(QIODevice& device) {
    Header h;
    const QByteArray sizeField = ReadBytes(device, 4);
    const quint32 headerSize = le32(sizeField.constData());
    if (headerSize != kCoreHeaderSize &&
        (headerSize < kInfoHeaderSize || headerSize > std::numeric_limits<qint32>::max())) {
        invalid({QT_TRANSLATE_NOOP("Errors", "unsupported info header size %1"),
                 {QString::number(headerSize)}});
    }
    h.headerSize = static_cast<int>(headerSize);
    const QByteArray rest = ReadBytes(device, headerSize - 4);
    const char* p = rest.constData();
    if (headerSize == kCoreHeaderSize) {
        h.core = true;
        h.width = le16(p);
        h.height = le16(p + 2);
        h.bitCount = le16(p + 6);
    } else {
        const qint32 width = les32(p);
        const qint32 height = les32(p + 4);
        if (height == std::numeric_limits<qint32>::min()) {
            invalid({QT_TRANSLATE_NOOP("Errors", "height %1"), {QString::number(height)}});
        }
        h.width = width;
        h.topDown = height < 0;
        h.height = h.topDown ? -qint64(height) : qint64(height);
        h.bitCount = le16(p + 10);
        h.compression = le32(p + 12);
        h.sizeImage = le32(p + 16);
        h.xPelsPerMeter = les32(p + 20);
        h.yPelsPerMeter = les32(p + 24);
        h.clrUsed = le32(p + 28);
        // Version 2 and later headers carry the masks inside themselves.
        if (headerSize >= 52) {
            h.masks[0] = le32(p + 36);
            h.masks[1] = le32(p + 40);
            h.masks[2] = le32(p + 44);
        }
        if (headerSize >= 56) {
            h.masks[3] = le32(p + 48);
        }
    }
    if (h.width <= 0 || h.height <= 0) {
        invalid({QT_TRANSLATE_NOOP("Errors", "size %1 × %2"),
                 {QString::number(h.width), QString::number(h.topDown ? -h.height : h.height)}});
    }
    if (!validBitCount(h.bitCount, h.core)) {
        invalid({QT_TRANSLATE_NOOP("Errors", "%1 bits per pixel"), {QString::number(h.bitCount)}});
    }
    switch (h.compression) {
    case kBiRgb:
        break;
    case kBiRle8:
    case kBiRle4:
        if (h.bitCount != (h.compression == kBiRle8 ? 8 : 4)) {
            invalid(
                {QT_TRANSLATE_NOOP("Errors", "run-length compression %1 with %2 bits per pixel"),
                 {QString::number(h.compression), QString::number(h.bitCount)}});
        }
        if (h.topDown) {
            invalid({QT_TRANSLATE_NOOP("Errors", "a compressed image can't be top-down")});
        }
        break;
    case kBiBitfields:
        if (h.bitCount != 16 && h.bitCount != 32) {
            invalid({QT_TRANSLATE_NOOP("Errors", "bit fields with %1 bits per pixel"),
                     {QString::number(h.bitCount)}});
        }
        break;
    default:
        invalid({QT_TRANSLATE_NOOP("Errors", "unsupported compression %1"),
                 {QString::number(h.compression)}});
    }
    return h;
}

int colourEntrySize(const Header& h) {
    return h.core ? 3 : 4;
}

qint64 colourTableEntries(const Header& h) {
    if (h.clrUsed == 0 && h.bitCount <= 8) {
        return qint64(1) << h.bitCount;
    }
    return h.clrUsed;
}

QList<QRgb> readColourTable(QIODevice& device, const Header& h, qint64 entries, qint64& consumed) {
    const int entrySize = colourEntrySize(h);
    const qint64 kept = h.bitCount <= 8 ? std::min(entries, qint64(1) << h.bitCount) : 0;
    const QByteArray table = ReadBytes(device, kept * entrySize);
    SkipBytes(device, (entries - kept) * entrySize);
    consumed += entries * entrySize;
    QList<QRgb> colours;
    colours.reserve(kept);
    for (qint64 i = 0; i < kept; ++i) {
        const auto* e = reinterpret_cast<const uchar*>(table.constData() + i * entrySize);
        colours.append(qRgb(e[2], e[1], e[0]));
    }
    return colours;
}

QImage allocate(const Header& h, QImage::Format format) {
    QImage image(int(h.width), int(h.height), format);
    if (image.isNull()) {
        invalid({QT_TRANSLATE_NOOP("Errors", "%1 × %2 pixels is too large"),
                 {QString::number(h.width), QString::number(h.height)}});
    }
    if (h.xPelsPerMeter > 0) {
        image.setDotsPerMeterX(h.xPelsPerMeter);
    }
    if (h.yPelsPerMeter > 0) {
        image.setDotsPerMeterY(h.yPelsPerMeter);
    }
    return image;
}

// Pixel indices beyond the colour table get black entries, so that every
// pixel of the image has a colour.
void completePalette(QImage& image, QList<QRgb> colours) {
    if (image.format() == QImage::Format_Mono) {
        while (colours.size() < 2) {
            colours.append(qRgb(0, 0, 0));
        }
    } else if (colours.size() < 256) {
        int highest = -1;
        for (int y = 0; y < image.height() && highest < 255; ++y) {
            const uchar* row = image.constScanLine(y);
            highest = std::max<int>(highest, *std::max_element(row, row + image.width()));
        }
        while (colours.size() <= highest) {
            colours.append(qRgb(0, 0, 0));
        }
    }
    image.setColorTable(colours);
}

struct Channel {
    quint32 mask = 0;
    int shift = 0;
    quint64 max = 0;

    explicit Channel(quint32 m) : mask(m) {
        if (m != 0) {
            shift = std::countr_zero(m);
            max = (quint64(1) << std::bit_width(m >> shift)) - 1;
        }
    }
    int operator()(quint32 value, int absent) const {
        if (mask == 0) {
            return absent;
        }
        const quint64 v = (value & mask) >> shift;
        return int((v * 255 + max / 2) / max);
    }
};

QImage decodeUncompressed(const Header& h, const QByteArray& pixels, qint64 stride) {
    const int width = int(h.width);
    const int height = int(h.height);
    auto fileRow = [&](int imageRow) {
        const qint64 fileIndex = h.topDown ? imageRow : height - 1 - imageRow;
        return pixels.constData() + fileIndex * stride;
    };

    quint32 masks[4] = {h.masks[0], h.masks[1], h.masks[2], h.masks[3]};
    if (h.compression == kBiRgb) {
        masks[3] = 0;
        if (h.bitCount == 16) {
            masks[0] = 0x7C00;
            masks[1] = 0x03E0;
            masks[2] = 0x001F;
        } else if (h.bitCount == 32) {
            masks[0] = 0x00FF0000;
            masks[1] = 0x0000FF00;
            masks[2] = 0x000000FF;
        }
    }

    switch (h.bitCount) {
    case 1: {
        QImage image = allocate(h, QImage::Format_Mono);
        const int fullBytes = width / 8;
        const int restBits = width % 8;
        for (int y = 0; y < height; ++y) {
            uchar* out = image.scanLine(y);
            std::memset(out, 0, image.bytesPerLine());
            std::memcpy(out, fileRow(y), fullBytes + (restBits ? 1 : 0));
            if (restBits) {
                out[fullBytes] &= uchar(0xFF00 >> restBits);
            }
        }
        return image;
    }
    case 4: {
        QImage image = allocate(h, QImage::Format_Indexed8);
        for (int y = 0; y < height; ++y) {
            const auto* in = reinterpret_cast<const uchar*>(fileRow(y));
            uchar* out = image.scanLine(y);
            for (int x = 0; x < width; ++x) {
                out[x] = (x & 1) ? (in[x / 2] & 0x0F) : (in[x / 2] >> 4);
            }
        }
        return image;
    }
    case 8: {
        QImage image = allocate(h, QImage::Format_Indexed8);
        for (int y = 0; y < height; ++y) {
            std::memcpy(image.scanLine(y), fileRow(y), width);
        }
        return image;
    }
    case 24: {
        QImage image = allocate(h, QImage::Format_BGR888);
        for (int y = 0; y < height; ++y) {
            std::memcpy(image.scanLine(y), fileRow(y), qsizetype(width) * 3);
        }
        return image;
    }
    default:
        break;
    }

    const int bytesPerPixel = h.bitCount / 8;
    auto pixelAt = [&](const char* row, int x) -> quint32 {
        return bytesPerPixel == 2 ? le16(row + 2 * x) : le32(row + 4 * x);
    };
    const bool is555 = masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F;
    const bool is565 = masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F;
    if (h.bitCount == 16 && masks[3] == 0 && (is555 || is565)) {
        QImage image = allocate(h, is555 ? QImage::Format_RGB555 : QImage::Format_RGB16);
        for (int y = 0; y < height; ++y) {
            const char* in = fileRow(y);
            auto* out = reinterpret_cast<quint16*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                out[x] = quint16(pixelAt(in, x) & (is555 ? 0x7FFF : 0xFFFF));
            }
        }
        return image;
    }
    const bool isXrgb = masks[0] == 0x00FF0000 && masks[1] == 0x0000FF00 && masks[2] == 0x000000FF;
    if (h.bitCount == 32 && isXrgb && (masks[3] == 0 || masks[3] == 0xFF000000)) {
        const bool alpha = masks[3] != 0;
        QImage image = allocate(h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            const char* in = fileRow(y);
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                out[x] = alpha ? pixelAt(in, x) : (pixelAt(in, x) | 0xFF000000u);
            }
        }
        return image;
    }

    // Any other layout of the fields is spread to 8 bits per channel.
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
    QImage image = allocate(h, masks[3] ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const char* in = fileRow(y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint32 v = pixelAt(in, x);
            out[x] = qRgba(red(v, 0), green(v, 0), blue(v, 0), alpha(v, 255));
        }
    }
    return image;
}

QImage decodeRunLength(const Header& h, const QByteArray& data) {
    const qint64 allowed =
        std::max(kRlePixelsAlwaysAllowed, qint64(data.size()) * kMaxRlePixelsPerByte);
    if (h.width * h.height > allowed) {
        invalid({QT_TRANSLATE_NOOP("Errors",
                                   "%1 × %2 pixels can't come from %3 bytes of compressed data "
                                   "(at most %4 pixels)"),
                 {QString::number(h.width), QString::number(h.height), QString::number(data.size()),
                  QString::number(allowed)}});
    }
    QImage image = allocate(h, QImage::Format_Indexed8);
    image.fill(0);
    const bool rle8 = h.compression == kBiRle8;
    const auto* d = reinterpret_cast<const uchar*>(data.constData());
    const qint64 n = data.size();
    qint64 x = 0;
    qint64 y = 0; // counted from the bottom row
    auto put = [&](uchar value) {
        if (x < h.width) {
            image.scanLine(int(h.height - 1 - y))[x] = value;
        }
        ++x;
    };
    qint64 p = 0;
    while (p < n && y < h.height) {
        if (p + 2 > n) {
            throw EReadError();
        }
        const uchar count = d[p];
        const uchar value = d[p + 1];
        p += 2;
        if (count > 0) {
            for (int k = 0; k < count && x < h.width; ++k) {
                put(rle8 ? value : ((k & 1) ? (value & 0x0F) : (value >> 4)));
            }
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (p + 2 > n) {
                throw EReadError();
            }
            x += d[p];
            y += d[p + 1];
            p += 2;
        } else {
            const qint64 bytes = rle8 ? value : (value + 1) / 2;
            if (p + bytes > n) {
                throw EReadError();
            }
            for (int k = 0; k < value && x < h.width; ++k) {
                put(rle8 ? d[p + k] : ((k & 1) ? (d[p + k / 2] & 0x0F) : (d[p + k / 2] >> 4)));
            }
            p = std::min(n, p + bytes + (bytes & 1));
        }
    }
    return image;
}

} // namespace

namespace {

// Everything of an image up to its pixel rows, and where those rows end.
struct Head {
    Header h; // with the masks of a bit-field image
    QList<QRgb> colours;
    qint64 stride = 0; // bytes per row of an uncompressed image
    qint64 stored = 0; // bytes of its rows in the device
};

bool runLength(const Header& h) {
    return h.compression == kBiRle8 || h.compression == kBiRle4;
}

// Reads the headers, the masks and the colour table, and leaves the device
// at the first byte of the pixels.
Head readHead(QIODevice& device, Source source) {
    const bool file = source == Source::File;
    const QByteArray fileHeader = ReadBytes(device, kFileHeaderSize);
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M') {
        invalid({QT_TRANSLATE_NOOP("Errors", "the image does not start with \"BM\"")});
    }
    quint32 offBits = le32(fileHeader.constData() + 10);
    const Header h = readInfoHeader(device);
    qint64 consumed = kFileHeaderSize + h.headerSize;

    // Inside a stream the three masks of a bit-field image follow the
    // header whatever its size: headers of 52 bytes or more hold them as
    // well, and those inside count. A file of its own reaches its pixels by
    // bfOffBits, past whatever stands behind a larger header.
    Head head;
    head.h = h;
    if (h.compression == kBiBitfields && (h.headerSize < 52 || !file)) {
        const QByteArray masks = ReadBytes(device, kMaskBytes);
        if (h.headerSize < 52) {
            head.h.masks[0] = le32(masks.constData());
            head.h.masks[1] = le32(masks.constData() + 4);
            head.h.masks[2] = le32(masks.constData() + 8);
        }
        consumed += kMaskBytes;
    }

    qint64 entries = colourTableEntries(h);
    if (file) {
        const qint64 tableEnd = consumed + entries * colourEntrySize(h);
        if (offBits == 0) {
            // Some writers leave bfOffBits unset; the pixels then follow the table.
            offBits = quint32(std::min<qint64>(tableEnd, std::numeric_limits<quint32>::max()));
        } else if (offBits >= consumed && offBits < tableEnd) {
            // A table shorter than its header implies (OS/2 files with fewer
            // than 2^bpp entries) ends where the pixels begin.
            entries = (offBits - consumed) / colourEntrySize(h);
        }
    }
    head.colours = readColourTable(device, h, entries, consumed);

    // Files that leave a gap before their pixels say so in bfOffBits; an
    // offset pointing back into the headers can't be right. In a stream
    // the pixels follow the colour table, whatever bfOffBits says.
    if (file) {
        if (offBits < consumed) {
            invalid({QT_TRANSLATE_NOOP("Errors",
                                       "pixel data offset %1 lies inside the headers (%2 bytes)"),
                     {QString::number(offBits), QString::number(consumed)}});
        }
        SkipBytes(device, offBits - consumed);
    }

    if (!runLength(h)) {
        head.stride = ((h.width * h.bitCount + 31) / 32) * 4;
        if (h.height > std::numeric_limits<qint64>::max() / 2 / head.stride) {
            invalid({QT_TRANSLATE_NOOP("Errors", "%1 × %2 pixels is too large"),
                     {QString::number(h.width), QString::number(h.height)}});
        }
        const qint64 needed = head.stride * h.height;
        // Inside a stream biSizeImage decides where the next data begins; a
        // file of its own ends with its pixels, so a biSizeImage that writers
        // got wrong (rows without padding, the whole file's size) is ignored.
        head.stored = h.sizeImage != 0 && !file ? qint64(h.sizeImage) : needed;
        if (head.stored < needed) {
            invalid({QT_TRANSLATE_NOOP("Errors", "%1 bytes of pixel data for %2 rows of %3 bytes"),
                     {QString::number(head.stored), QString::number(h.height),
                      QString::number(head.stride)}});
        }
    }
    return head;
}

Decoded finish(const Head& head, QImage image) {
    if (head.h.bitCount <= 8) {
        completePalette(image, head.colours);
    }
    return {image, head.h.bitCount == 16 && image.depth() == 32 ? 32 : head.h.bitCount};
}

// Rows left in place up to this size; a larger image is decoded at once, so
// that one too large for memory fails where it is read, as it always has.
constexpr qint64 kMaxPendingBytes = qint64(64) << 20;

} // namespace

Decoded read(QIODevice& device, Source source) {
    const Head head = readHead(device, source);
    if (runLength(head.h)) {
        return finish(head, decodeRunLength(head.h, device.readAll()));
    }
    return finish(head, decodeUncompressed(head.h, ReadBytes(device, head.stored), head.stride));
}

struct Pending::Rows {
    Head head;
    QByteArray bytes; // the buffer's, shared
    qint64 offset = 0;
};

int Pending::width() const {
    return int(m_rows->head.h.width);
}

int Pending::height() const {
    return int(m_rows->head.h.height);
}

int Pending::storedBitCount() const {
    return m_rows->head.h.bitCount;
}

Decoded Pending::decode() const {
    const QByteArray pixels =
        QByteArray::fromRawData(m_rows->bytes.constData() + m_rows->offset, m_rows->head.stored);
    return finish(m_rows->head, decodeUncompressed(m_rows->head.h, pixels, m_rows->head.stride));
}

std::optional<Pending> readPending(QBuffer& buffer) {
    const qint64 start = buffer.pos();
    Head head = readHead(buffer, Source::Stream);
    if (runLength(head.h) || head.stored > kMaxPendingBytes) {
        buffer.seek(start);
        return std::nullopt;
    }
    // The rows must all be there, as for an image decoded at once.
    if (buffer.size() - buffer.pos() < head.stored) {
        throw EReadError();
    }
    Pending pending;
    pending.m_rows = std::make_shared<const Pending::Rows>(
        Pending::Rows{std::move(head), buffer.buffer(), buffer.pos()});
    buffer.seek(buffer.pos() + pending.m_rows->head.stored);
    return pending;
}

int bitCountFor(const QImage& image, bool fourBit) {
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
        return fourBit && image.colorCount() <= 16 ? 4 : 8;
    case QImage::Format_RGB555:
    case QImage::Format_RGB16:
        return 16;
    case QImage::Format_BGR888:
    case QImage::Format_RGB888:
        return 24;
    default:
        return 32;
    }
}

namespace {

void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

QList<QRgb> paletteFor(const QImage& image, int bitCount) {
    QList<QRgb> colours = image.colorTable().mid(0, 1 << bitCount);
    if (colours.isEmpty()) {
        // Without a table the pixel values are grey levels; an explicit table
        // keeps biClrUsed from claiming a full one that isn't there.
        const int levels = 1 << bitCount;
        for (int i = 0; i < levels; ++i) {
            const int v = i * 255 / (levels - 1);
            colours.append(qRgb(v, v, v));
        }
    }
    return colours;
}

// The image in the pixel format its rows are written from.
QImage convertedForWriting(const QImage& source, int bitCount, bool alpha) {
    switch (bitCount) {
    case 1:
        return source.convertToFormat(QImage::Format_Mono);
    case 24:
        return source.convertToFormat(QImage::Format_BGR888);
    case 32:
        return source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    default:
        return source;
    }
}

// Everything the headers say about an image to be written.
struct WriteLayout {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    bool alpha = false;
    bool rgb565 = false;
    bool bitfields = false;
    int headerSize = 0;
    QList<QRgb> colours;
    qint64 stride = 0;
    qint64 pixelBytes = 0;
    qint64 offBits = 0;
    qint64 fileSize = 0;
};

WriteLayout writeLayout(const QImage& image, int bitCount, bool alpha) {
    WriteLayout l;
    l.width = image.width();
    l.height = image.height();
    l.bitCount = bitCount;
    l.alpha = alpha;
    l.rgb565 = image.format() == QImage::Format_RGB16;
    l.headerSize = alpha ? kV4HeaderSize : kInfoHeaderSize;
    l.bitfields = l.rgb565 || alpha;
    if (bitCount <= 8)
        l.colours = paletteFor(image, bitCount);
    l.stride = ((qint64(l.width) * bitCount + 31) / 32) * 4;
    l.pixelBytes = l.stride * l.height;
    l.offBits =
        kFileHeaderSize + l.headerSize + (l.bitfields ? kMaskBytes : 0) + l.colours.size() * 4;
    l.fileSize = l.offBits + l.pixelBytes;
    if (l.fileSize > std::numeric_limits<quint32>::max()) {
        throw EInvalidGraphic(TErrorText(
            QT_TRANSLATE_NOOP("Errors", "A %1 × %2 bitmap is too large for the BMP format"),
            {QString::number(l.width), QString::number(l.height)}));
    }
    return l;
}

void putFileHeader(QByteArray& head, const WriteLayout& l) {
    head.append("BM", 2);
    put32(head, quint32(l.fileSize));
    put32(head, 0);
    put32(head, quint32(l.offBits));
}

void putInfoHeader(QByteArray& head, const WriteLayout& l, const QImage& image) {
    put32(head, quint32(l.headerSize));
    put32(head, quint32(l.width));
    put32(head, quint32(l.height));
    put16(head, 1);
    put16(head, quint16(l.bitCount));
    put32(head, l.bitfields ? kBiBitfields : kBiRgb);
    put32(head, quint32(l.pixelBytes));
    put32(head, quint32(image.dotsPerMeterX()));
    put32(head, quint32(image.dotsPerMeterY()));
    put32(head, quint32(l.colours.size()));
    put32(head, 0);
}

// Alpha needs a header with an alpha mask. Other readers take the version 4
// header (masks inside, sRGB, no end points or gamma), not the shorter ones
// in between; the three masks follow it as well, as they follow the 40-byte
// header, so that the image's extent (header, masks, rows) is the same
// whichever header a reader of the stream expects.
void putMasks(QByteArray& head, const WriteLayout& l) {
    const quint32 masks[3] = {l.rgb565 ? 0xF800u : 0x00FF0000u, l.rgb565 ? 0x07E0u : 0x0000FF00u,
                              l.rgb565 ? 0x001Fu : 0x000000FFu};
    if (l.alpha) {
        for (const quint32 mask : masks) {
            put32(head, mask);
        }
        put32(head, 0xFF000000u);
        put32(head, kLcsSrgb);
        head.append(QByteArray(kV4HeaderSize - kInfoHeaderSize - 5 * 4, '\0'));
    }
    if (l.bitfields) {
        for (const quint32 mask : masks) {
            put32(head, mask);
        }
    }
}

void putColourTable(QByteArray& head, const WriteLayout& l) {
    for (const QRgb c : l.colours) {
        const char entry[4] = {char(qBlue(c)), char(qGreen(c)), char(qRed(c)), 0};
        head.append(entry, 4);
    }
}

// One scan line of the image as the file stores it, into a row of stride
// bytes (its padding left as the row holds it, but for 4 bits).
void packRow(uchar* out, const uchar* in, const WriteLayout& l) {
    const int width = l.width;
    switch (l.bitCount) {
    case 1:
        std::memcpy(out, in, (width + 7) / 8);
        break;
    case 4:
        std::memset(out, 0, l.stride);
        for (int x = 0; x < width; ++x) {
            out[x / 2] |= (x & 1) ? (in[x] & 0x0F) : uchar(in[x] << 4);
        }
        break;
    case 8:
        std::memcpy(out, in, width);
        break;
    case 16: {
        const auto* px = reinterpret_cast<const quint16*>(in);
        for (int x = 0; x < width; ++x) {
            qToLittleEndian(px[x], out + 2 * x);
        }
        break;
    }
    case 24:
        std::memcpy(out, in, qsizetype(width) * 3);
        break;
    default: {
        const auto* px = reinterpret_cast<const QRgb*>(in);
        for (int x = 0; x < width; ++x) {
            qToLittleEndian(l.alpha ? px[x] : (px[x] & 0x00FFFFFFu), out + 4 * x);
        }
        break;
    }
    }
}

void writeRows(QIODevice& device, const QImage& image, const WriteLayout& l) {
    QByteArray row(l.stride, '\0');
    auto* out = reinterpret_cast<uchar*>(row.data());
    for (int y = l.height - 1; y >= 0; --y) {
        packRow(out, image.constScanLine(y), l);
        WriteExactly(device, QByteArrayView(row.constData(), l.stride));
    }
}

} // namespace

void write(QIODevice& device, const QImage& source, int bitCount) {
    if (source.isNull()) {
        return;
    }
    const bool alpha = bitCount == 32 && source.hasAlphaChannel();
    const QImage image = convertedForWriting(source, bitCount, alpha);
    const WriteLayout layout = writeLayout(image, bitCount, alpha);
    QByteArray head;
    putFileHeader(head, layout);
    putInfoHeader(head, layout, image);
    putMasks(head, layout);
    putColourTable(head, layout);
    WriteExactly(device, head);
    writeRows(device, image, layout);
}

} // namespace bmp
