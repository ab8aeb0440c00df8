// Feeds arbitrary bytes to the composer stream reader. Whatever it accepts
// must write and read back to the same graphics, and its pictures must give
// an outline; whatever it refuses must be refused with a framework error.
#include "framework/exceptions.h"
#include "skin/maskregion.h"
#include "skin/rgndata.h"
#include "skin/vsgraphics.h"

#include <QBuffer>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&input);
    buffer.open(QIODevice::ReadOnly);
    TVsGraphics graphics;
    try {
        graphics.LoadFromStream(buffer);
    } catch (const Exception&) {
    }

    QBuffer written;
    written.open(QIODevice::WriteOnly);
    graphics.SaveToStream(written);
    QByteArray bytes = written.data();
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
        TRgnData outline;
        BuildMaskRegion(0, 0, a->Bitmap(), clRed, outline);
        if (outline.Size() > 0 && outline.CreateRegion().isEmpty()) {
            __builtin_trap();
        }
    }
    return 0;
}
