#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QRegion>

// A window outline kept as region data, in the layout of the Windows RGNDATA
// structure (all fields little-endian 32-bit):
//   header (32 bytes): dwSize = 32, iType = 1 (RDH_RECTANGLES), nCount,
//                      nRgnSize = 16 * nCount, rcBound (left, top, right, bottom)
//   then nCount rectangles (left, top, right, bottom; right and bottom exclusive)
// The skin keeps its outline as a QRegion; these bytes are made from a region
// when a caller asks for them, and a region made from bytes again.
class TRgnData {
public:
    static constexpr int HeaderSize = 32;
    static constexpr int RectangleSize = 16;
    static constexpr quint32 RdhRectangles = 1;

    int Size() const { return int(m_data.size()); }
    // Null while Size is 0.
    char* Data() { return m_data.isEmpty() ? nullptr : m_data.data(); }
    const char* Data() const { return m_data.isEmpty() ? nullptr : m_data.constData(); }

    // Reallocates to NewSize bytes, keeping the first bytes; 0 frees the
    // buffer. The same size does nothing.
    void SetSize(int NewSize);

    // The region the data describes. Data that isn't a valid rectangle list
    // (wrong header, count beyond the buffer) gives an empty region, as does
    // Size 0.
    QRegion CreateRegion() const;

    // Replaces the data with the rectangles of Region, in the order the
    // region holds them; an empty region leaves no data (Size 0).
    void SetRegion(const QRegion& Region);

private:
    QByteArray m_data;
};

// The region covered by the rectangles: taken over in one step when they
// are already in bands (sorted by top, then by left, each band's rectangles
// of equal height, neither overlapping nor touching side by side), united
// one by one otherwise.
QRegion RegionOfRectangles(const QList<QRect>& Rectangles);
