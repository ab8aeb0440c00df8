#pragma once

#include <QImage>

class QIODevice;

// The Windows BMP file format, read and written with exact extents so that a
// BMP image can sit inside a larger stream and the next data begins right
// behind it.
namespace bmp {

struct Decoded {
    QImage image;
    int bitCount = 0; // bits per pixel the file stored: 1, 4, 8, 16, 24 or 32
};

// Reads one BMP file image: the 14-byte file header, the info header (the
// 12-byte core header or an info header of 40 bytes or more), the colour
// table, the three masks a 40-byte header with BI_BITFIELDS carries, and the
// pixel rows (biSizeImage bytes, or the padded rows when that is 0). A
// compressed (RLE) image takes the whole rest of the device. Raises
// EInvalidGraphic for headers that describe no image we can hold and
// EReadError when the device ends early; never allocates more than the bytes
// the device has actually delivered justify.
Decoded read(QIODevice& device);

// Writes the image as a bottom-up BMP with a 40-byte info header (56 bytes
// when the image has an alpha channel) at the given bit count, which must be
// the one bitCountFor() reports. bfSize is the image's whole length.
void write(QIODevice& device, const QImage& image, int bitCount);

// The bit count the writer uses for an image. Palette images with at most 16
// colours are written with 4 bits when fourBit is set; the pixel formats a
// BMP can't hold directly are written with 32 bits.
int bitCountFor(const QImage& image, bool fourBit);

} // namespace bmp
