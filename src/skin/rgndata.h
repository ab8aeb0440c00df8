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
// Building the data once lets the outline be applied again without another
// scan of the picture.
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

    // Replaces the data with the given rectangles, which must be sorted in
    // bands: by top, then by left, each band's rectangles of equal height,
    // neither overlapping nor touching side by side.
    void SetRectangles(const QList<QRect>& rectangles);

private:
    QByteArray m_data;
};
