// Feeds arbitrary bytes to the composer stream reader. Whatever it accepts
// must write and read back to the same graphics, and the outline of each of
// its pictures must read back from its region data; whatever it refuses must
// be refused with a framework error, and a buffer, whose pictures are
// decoded only when asked for, must give what any other device gives. The
// same bytes are also read as a BMP
// file of its own, with the leniency files get; what that accepts must write
// and read back the same.
#include "framework/bitmap/bmpcodec.h"
#include "framework/core/exceptions.h"
#include "skin/maskregion.h"
#include "skin/rgndata.h"
#include "skin/vsgraphics.h"

#include <QBuffer>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// What the object writes to a stream, ready to be read back from.
template <class T> QByteArray savedBytes(const T& object) {
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    object.SaveToStream(written);
    return written.data();
}

// A seekable device over bytes that is no QBuffer: pictures read from it
// are decoded at once.
class PlainDevice : public QIODevice {
public:
    explicit PlainDevice(const QByteArray& bytes) : m_bytes(bytes) { open(ReadOnly); }
    qint64 size() const override { return m_bytes.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::min(maxSize, m_bytes.size() - pos());
        std::memcpy(data, m_bytes.constData() + pos(), size_t(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
};

// How far a device reads, and what it gives.
struct Reading {
    bool failed = false;
    qint64 end = 0;
};

Reading readGraphics(QIODevice& device, TVsGraphics& graphics) {
    Reading reading;
    try {
        graphics.LoadFromStream(device);
    } catch (const Exception&) {
        reading.failed = true;
    }
    reading.end = device.pos();
    return reading;
}

void readAsFile(QByteArray& input) {
    QBuffer buffer(&input);
    buffer.open(QIODevice::ReadOnly);
    bmp::Decoded decoded;
    try {
        decoded = bmp::read(buffer, bmp::Source::File);
    } catch (const Exception&) {
        return;
    }
    TBitmap bitmap;
    bitmap.SetImage(decoded.image, decoded.bitCount == 4);
    QByteArray bytes = savedBytes(bitmap);
    QBuffer reread(&bytes);
    reread.open(QIODevice::ReadOnly);
    TBitmap back;
    back.LoadFromStream(reread);
    if (reread.pos() != bytes.size() || back.BitCount() != bitmap.BitCount() ||
        back.Image() != bitmap.Image()) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    readAsFile(input);
    QBuffer buffer(&input);
    buffer.open(QIODevice::ReadOnly);
    TVsGraphics graphics;
    const Reading fromBuffer = readGraphics(buffer, graphics);
    PlainDevice plain(input);
    TVsGraphics atOnce;
    const Reading fromDevice = readGraphics(plain, atOnce);
    if (fromBuffer.failed != fromDevice.failed || fromBuffer.end != fromDevice.end ||
        atOnce.Count() != graphics.Count()) {
        __builtin_trap();
    }
    for (int i = 0; i < graphics.Count(); ++i) {
        const TBitmap& a = graphics.Items(i)->Bitmap();
        const TBitmap& b = atOnce.Items(i)->Bitmap();
        if (a.Width() != b.Width() || a.Height() != b.Height() || a.Image() != b.Image() ||
            a.BitCount() != b.BitCount()) {
            __builtin_trap();
        }
    }

    QByteArray bytes = savedBytes(graphics);
    QBuffer reread(&bytes);
    reread.open(QIODevice::ReadOnly);
    TVsGraphics back;
    back.LoadFromStream(reread);
    if (back.Count() != graphics.Count() || reread.pos() != bytes.size()) {
        __builtin_trap();
    }
    for (int i = 0; i < graphics.Count(); ++i) {
        const TVsGraphic* a = graphics.Items(i);
        const TVsGraphic* b = back.Items(i);
        if (a->Name() != b->Name() || a->Bitmap().BitCount() != b->Bitmap().BitCount() ||
            a->Bitmap().Image() != b->Bitmap().Image()) {
            __builtin_trap();
        }
        // The outline and its region data describe the same pixels.
        const QRegion inside = MaskRegion(0, 0, a->Bitmap(), clRed);
        TRgnData outline;
        BuildMaskRegion(0, 0, a->Bitmap(), clRed, outline);
        if ((outline.Size() > 0) != !inside.isEmpty() ||
            !(outline.CreateRegion() ^ inside).isEmpty()) {
            __builtin_trap();
        }
    }
    return 0;
}
