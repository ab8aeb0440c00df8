#pragma once

#include <QImage>
#include <memory>
#include <optional>

class QBuffer;
class QIODevice;

// The Windows BMP file format, read and written with exact extents so that a
// BMP image can sit inside a larger stream and the next data begins right
// behind it.
namespace bmp {

struct Decoded {
    QImage image;
    int bitCount = 0; // bits per pixel the file stored: 1, 4, 8, 16, 24 or 32
};

// Where an image is read from: a stream, in which the next data begins right
// behind the image's extent, or a file of its own, in which nothing follows
// the pixels and the mistakes common writers make can be forgiven.
enum class Source { Stream, File };

// Reads one BMP file image: the 14-byte file header, the info header (the
// 12-byte core header or an info header of 40 bytes or more), the three
// masks of BI_BITFIELDS, the colour table, and the pixel rows (biSizeImage
// bytes, or the padded rows when that is 0). From a Stream the image's
// extent follows from those headers alone: the masks stand behind a header
// of any size, and the rows right behind the colour table, whatever
// bfOffBits says. A compressed (RLE) image takes the whole rest of the
// device. Raises EInvalidGraphic for headers that describe no image we can
// hold and EReadError when the device ends early; never allocates more than
// the bytes the device has actually delivered justify (a run-length image:
// 2^20 pixels, or 128 pixels per byte of its data when that is more). A File
// reaches its rows by bfOffBits (past a gap, or past a larger header without
// the masks behind it) and also takes a bfOffBits of 0 (pixels right behind
// the colour table), a bfOffBits that ends the colour table early (OS/2
// files with a short table) and any biSizeImage (the rows' size is computed
// from width, height and bit count).
Decoded read(QIODevice& device, Source source);

// An uncompressed image read from a buffer as far as its headers: its rows
// stay in the buffer's bytes, which it shares (bytes a buffer wraps without
// owning them, such as a compiled-in resource's, stay where they are), and
// are decoded only when asked for. Everything that could make the image
// unreadable has been checked when it was read, so decoding gives the
// image read() would have given.
class Pending {
public:
    int width() const;
    int height() const;
    // Bits per pixel as stored: 1, 4, 8, 16, 24 or 32.
    int storedBitCount() const;
    Decoded decode() const;

private:
    struct Rows;
    std::shared_ptr<const Rows> m_rows;
    friend std::optional<Pending> readPending(QBuffer& buffer);
};

// Reads one image from a stream in a buffer as read() does, with the same
// extent and the same errors, but leaves its rows in the buffer. None, with
// the buffer where it was, for the images that are decoded at once: those
// compressed, and those whose rows pass 64 MiB (one too large for memory
// then fails where it is read).
std::optional<Pending> readPending(QBuffer& buffer);

// Writes the image as a bottom-up BMP with a 40-byte info header (108 bytes,
// version 4, when the image has an alpha channel) at the given bit count,
// which must be the one bitCountFor() reports. bfSize is the image's whole
// length: 14 + header + colour table + 12 bytes of masks with BI_BITFIELDS
// (16 bits 5-6-5, 32 bits with alpha) + rows, and bfOffBits all but the rows.
void write(QIODevice& device, const QImage& image, int bitCount);

// The bit count the writer uses for an image. Palette images with at most 16
// colours are written with 4 bits when fourBit is set; the pixel formats a
// BMP can't hold directly are written with 32 bits.
int bitCountFor(const QImage& image, bool fourBit);

} // namespace bmp
