// Feeds arbitrary bytes to the composer stream reader. Whatever it accepts
// must write and read back to the same graphics, and the outline of each of
// its pictures must read back from its region data; whatever it refuses must
// be refused with a framework error. The same bytes are also read as a BMP
// file of its own, with the leniency files get; what that accepts must write
// and read back the same.
#include "framework/bmpcodec.h"
#include "framework/exceptions.h"
#include "skin/maskregion.h"
#include "skin/rgndata.h"
#include "skin/vsgraphics.h"

#include <QBuffer>
#include <cstdint>

namespace {

// What the object writes to a stream, ready to be read back from.
template <class T> QByteArray savedBytes(const T& object) {
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    object.SaveToStream(written);
    return written.data();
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
    try {
        graphics.LoadFromStream(buffer);
    } catch (const Exception&) {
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
