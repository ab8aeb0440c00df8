#include "framework/bitmap/bitmap.h"

#include "framework/bitmap/bmpcodec.h"
#include "framework/io/filestream.h"

#include <QBuffer>

namespace {

// Four bits are kept only for a palette image that fits in them.
bool keepsFourBits(const QImage& image, bool fourBit) {
    return fourBit && image.format() == QImage::Format_Indexed8 && image.colorCount() <= 16;
}

} // namespace

int TBitmap::BitCount() const {
    if (Empty())
        return 0;
    // Decoded first: decoding settles the four bits.
    const QImage& image = Image();
    return bmp::bitCountFor(image, m_fourBit);
}

const QImage& TBitmap::Image() const {
    decodePending();
    return m_image;
}

void TBitmap::decodePending() const {
    if (!m_pending)
        return;
    const bmp::Decoded decoded = m_pending->decode();
    m_pending.reset();
    m_image = decoded.image;
    m_fourBit = keepsFourBits(m_image, decoded.bitCount == 4);
}

void TBitmap::SetImage(const QImage& image, bool fourBit) {
    m_pending.reset();
    m_image = image;
    m_fourBit = keepsFourBits(image, fourBit);
}

void TBitmap::Clear() {
    SetImage(QImage());
}

void TBitmap::Assign(const TBitmap& Source) {
    m_pending = Source.m_pending;
    m_image = Source.m_image;
    m_fourBit = Source.m_fourBit;
    m_transparentMode = Source.m_transparentMode;
    m_transparentColor = Source.m_transparentColor;
}

TColor TBitmap::TransparentColor() const {
    if (m_transparentMode == tmFixed)
        return m_transparentColor;
    if (Empty())
        return clDefault;
    const QImage& image = Image();
    if (image.depth() == 1)
        return clWhite;
    return FromQColor(image.pixelColor(0, image.height() - 1)) & 0xFFFFFF;
}

void TBitmap::SetTransparentColor(TColor color) {
    m_transparentColor = color;
    m_transparentMode = color == clDefault ? tmAuto : tmFixed;
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
    m_transparentMode = mode;
    if (mode == tmAuto)
        m_transparentColor = clDefault;
}

void TBitmap::LoadFromStream(QIODevice& Stream) {
    bmp::Decoded decoded = bmp::read(Stream, bmp::Source::Stream);
    SetImage(decoded.image, decoded.bitCount == 4);
}

void TBitmap::LoadFromBuffer(QBuffer& Stream) {
    std::optional<bmp::Pending> pending = bmp::readPending(Stream);
    if (!pending) {
        LoadFromStream(Stream);
        return;
    }
    m_image = QImage();
    m_fourBit = false;
    m_pending = std::move(pending);
}

void TBitmap::SaveToStream(QIODevice& Stream) const {
    bmp::write(Stream, Image(), BitCount());
}

void TBitmap::LoadFromFile(const QString& FileName) {
    ReadFileStream(FileName, [this](QIODevice& stream) {
        bmp::Decoded decoded = bmp::read(stream, bmp::Source::File);
        SetImage(decoded.image, decoded.bitCount == 4);
    });
}

void TBitmap::SaveToFile(const QString& FileName) const {
    WriteFileStream(FileName, [this](QIODevice& stream) { SaveToStream(stream); });
}
