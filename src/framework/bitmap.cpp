#include "framework/bitmap.h"

#include "framework/bmpcodec.h"

#include <QFile>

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
}

void TBitmap::LoadFromStream(QIODevice& Stream) {
    bmp::Decoded decoded = bmp::read(Stream);
    SetImage(decoded.image, decoded.bitCount == 4);
}

void TBitmap::SaveToStream(QIODevice& Stream) const {
    bmp::write(Stream, m_image, BitCount());
}

void TBitmap::LoadFromFile(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFOpenError(FileName);
    }
    LoadFromStream(file);
}

void TBitmap::SaveToFile(const QString& FileName) const {
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw EFCreateError(FileName);
    }
    SaveToStream(file);
    if (!file.flush()) {
        throw EWriteError();
    }
}
