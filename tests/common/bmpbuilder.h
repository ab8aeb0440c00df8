#pragma once

#include "framework/bitmap/bitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QRgb>
#include <QtEndian>
#include <cstdlib>

// Builds BMP file images byte by byte, independently of the codec under test,
// so that the tests can state exactly what a file holds.
namespace bmpbuilder {

inline void le16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

inline void le32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

inline QByteArray le32(quint32 v) {
    QByteArray out;
    le32(out, v);
    return out;
}

struct Bmp {
    QByteArray signature = "BM";
    int headerSize = 40; // 12 for the core header
    qint32 width = 1;
    qint32 height = 1;
    quint16 bitCount = 24;
    quint32 compression = 0;
    quint32 sizeImage = 0;
    quint32 clrUsed = 0;
    QList<QRgb> palette;  // the colour table exactly as stored
    QList<quint32> masks; // after a 40-byte header, inside a larger one
    QByteArray pixels;    // exactly as stored
    qint64 offBits = -1;  // -1: right behind the colour table
    QByteArray gap;       // bytes between colour table and pixels

    QByteArray build() const {
        QByteArray info;
        le32(info, quint32(headerSize));
        if (headerSize == 12) {
            le16(info, quint16(width));
            le16(info, quint16(height));
            le16(info, 1);
            le16(info, bitCount);
        } else {
            le32(info, quint32(width));
            le32(info, quint32(height));
            le16(info, 1);
            le16(info, bitCount);
            le32(info, compression);
            le32(info, sizeImage);
            le32(info, 2834);
            le32(info, 2834);
            le32(info, clrUsed);
            le32(info, 0);
            if (headerSize > 40) {
                for (const quint32 m : masks) {
                    le32(info, m);
                }
            }
            info.resize(std::max<qsizetype>(info.size(), headerSize), '\0');
            info.resize(headerSize);
            if (headerSize == 40) {
                for (const quint32 m : masks) {
                    le32(info, m);
                }
            }
        }
        for (const QRgb c : palette) {
            info.append(char(qBlue(c)));
            info.append(char(qGreen(c)));
            info.append(char(qRed(c)));
            if (headerSize != 12) {
                info.append('\0');
            }
        }
        QByteArray file = signature.left(2);
        const qint64 size = 14 + info.size() + gap.size() + pixels.size();
        le32(file, quint32(size));
        le32(file, 0);
        le32(file, quint32(offBits >= 0 ? offBits : 14 + info.size() + gap.size()));
        return file + info + gap + pixels;
    }
};

// The length of the BMP image at the start of bytes by the composer stream's
// rule: file header, info header, colour table (biClrUsed entries, or 2^bpp
// up to 8 bits), the three masks of BI_BITFIELDS at 16 or 32 bits, and the
// pixel rows (biSizeImage, or the padded rows when that is 0). bfOffBits and
// bfSize play no part in it.
inline qint64 extentByRule(const QByteArray& bytes) {
    auto u16 = [&](int at) { return qint64(qFromLittleEndian<quint16>(bytes.constData() + at)); };
    auto u32 = [&](int at) { return qint64(qFromLittleEndian<quint32>(bytes.constData() + at)); };
    const qint64 headerSize = u32(14);
    const bool core = headerSize == 12;
    const qint64 width = core ? u16(18) : qFromLittleEndian<qint32>(bytes.constData() + 18);
    const qint64 height =
        core ? u16(20) : std::abs(qint64(qFromLittleEndian<qint32>(bytes.constData() + 22)));
    const qint64 bits = core ? u16(24) : u16(28);
    const qint64 compression = core ? 0 : u32(30);
    const qint64 sizeImage = core ? 0 : u32(34);
    const qint64 clrUsed = core ? 0 : u32(46);
    const qint64 entries = clrUsed != 0 ? clrUsed : bits <= 8 ? qint64(1) << bits : 0;
    const qint64 masks = compression == 3 && (bits == 16 || bits == 32) ? 12 : 0;
    const qint64 rows = sizeImage != 0 ? sizeImage : (width * bits + 31) / 32 * 4 * height;
    return 14 + headerSize + entries * (core ? 3 : 4) + masks + rows;
}

// A device that can only be read front to back and doesn't know its size, as
// a pipe or socket would be.
class SequentialDevice : public QIODevice {
public:
    explicit SequentialDevice(QByteArray data) : m_data(std::move(data)) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return m_data.size() - m_at + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::min<qint64>(maxSize, m_data.size() - m_at);
        std::memcpy(data, m_data.constData() + m_at, n);
        m_at += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_at = 0;
};

// The bytes TBitmap writes for a bitmap, or for a picture it is given (held
// at 4 bits a pixel with fourBit).
inline QByteArray saved(const TBitmap& bitmap) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bitmap.SaveToStream(buffer);
    return buffer.data();
}

inline QByteArray written(const QImage& image, bool fourBit = false) {
    TBitmap bitmap;
    bitmap.SetImage(image, fourBit);
    return saved(bitmap);
}

} // namespace bmpbuilder
