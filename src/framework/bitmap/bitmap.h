#pragma once

#include "framework/bitmap/bmpcodec.h"
#include "framework/core/exceptions.h"
#include "framework/paint/color.h"

#include <QImage>
#include <QString>

class QBuffer;
class QIODevice;

// The framework's bitmap: a picture that keeps the bit depth and colour table
// it was read with, so that writing it back gives the same kind of BMP image.
// 1-bit images are held as QImage::Format_Mono, 4- and 8-bit ones as
// Format_Indexed8 (with their colour table), 16-bit ones as Format_RGB555 or
// Format_RGB16, 24-bit ones as Format_BGR888 and 32-bit ones as Format_RGB32
// (Format_ARGB32 when they carry alpha). An empty bitmap has no image.
//
// The colour that is left out where the bitmap is drawn transparent is
// fixed once one is set (TransparentMode tmFixed); otherwise (tmAuto) it is
// the colour of the bottom-left pixel, white for a 1-bit bitmap.
//
// A bitmap read from a buffer keeps an uncompressed picture's pixels where
// they are until the picture is first asked for (Image, BitCount, the
// transparent colour under tmAuto, writing it), and decodes them then; size
// and emptiness are known before. Decoding changes the bitmap: like any
// other change, it must not happen while another thread reads the same
// bitmap.
enum TTransparentMode { tmAuto, tmFixed };

class TBitmap {
public:
    TBitmap() = default;
    explicit TBitmap(const QImage& image) { SetImage(image); }

    bool Empty() const { return m_image.isNull() && !m_pending; }
    int Width() const { return m_pending ? m_pending->width() : m_image.width(); }
    int Height() const { return m_pending ? m_pending->height() : m_image.height(); }
    // Bits per pixel the BMP writer uses: 1, 4, 8, 16, 24 or 32; 0 when empty.
    int BitCount() const;

    const QImage& Image() const;
    // Takes the picture as it is. FourBit asks for a palette image with at most
    // 16 colours to be written with 4 bits per pixel.
    void SetImage(const QImage& image, bool fourBit = false);
    void Clear();

    // The fixed colour under tmFixed; under tmAuto the bottom-left pixel's
    // colour (plain RGB), clWhite for a 1-bit bitmap, clDefault when empty.
    TColor TransparentColor() const;
    // Fixes the colour (tmFixed); clDefault goes back to tmAuto.
    void SetTransparentColor(TColor color);
    TTransparentMode TransparentMode() const { return m_transparentMode; }
    // tmAuto forgets the fixed colour.
    void SetTransparentMode(TTransparentMode mode);

    // Picture and transparent colour.
    void Assign(const TBitmap& Source);

    // One BMP file image, consuming exactly the extent its headers give it,
    // whatever bfOffBits says (a compressed image takes the rest of the
    // stream). The bitmap is unchanged when it fails.
    void LoadFromStream(QIODevice& Stream);
    // The same from a stream in a buffer, with the same extent and errors;
    // an uncompressed picture's pixels are decoded when first asked for,
    // from the buffer's bytes, which the bitmap shares until then.
    void LoadFromBuffer(QBuffer& Stream);
    // Writes nothing for an empty bitmap.
    void SaveToStream(QIODevice& Stream) const;
    // A BMP file of its own: also takes the files whose writers got bfOffBits,
    // biSizeImage or an OS/2 colour table wrong, as other readers do.
    void LoadFromFile(const QString& FileName);
    void SaveToFile(const QString& FileName) const;

private:
    void decodePending() const;

    mutable QImage m_image;
    mutable bool m_fourBit = false;
    mutable std::optional<bmp::Pending> m_pending;
    TTransparentMode m_transparentMode = tmAuto;
    TColor m_transparentColor = clDefault;
};
