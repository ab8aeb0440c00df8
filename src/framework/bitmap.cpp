#include "framework/bitmap.h"

#include "framework/bmpcodec.h"
#include "framework/filestream.h"

int TBitmap::BitCount() const {
    return Empty() ? 0 : bmp::bitCountFor(m_image, m_fourBit);
}

void TBitmap::SetImage(const QImage& image, bool fourBit) {
    m_image = image;
    m_fourBit = fourBit && image.format() == QImage::Format_Indexed8 && image.colorCount() <= 16;
}

void TBitmap::Clear() {
    SetImage(QImage());
}

void TBitmap::Assign(const TBitmap& Source) {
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
    if (m_image.depth() == 1)
        return clWhite;
    return FromQColor(m_image.pixelColor(0, m_image.height() - 1)) & 0xFFFFFF;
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

void TBitmap::SaveToStream(QIODevice& Stream) const {
    bmp::write(Stream, m_image, BitCount());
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
