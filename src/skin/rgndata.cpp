#include "skin/rgndata.h"

#include "framework/core/exceptions.h"

#include <QtEndian>
#include <limits>

namespace {

qint32 field(const char* p, int index) {
    return qFromLittleEndian<qint32>(p + 4 * index);
}

void putField(char* p, int index, qint32 value) {
    qToLittleEndian(value, p + 4 * index);
}

// Left, top, right, bottom, the last two exclusive.
void putRect(char* p, const QRect& rect) {
    putField(p, 0, rect.left());
    putField(p, 1, rect.top());
    putField(p, 2, rect.right() + 1);
    putField(p, 3, rect.bottom() + 1);
}

// QRegion::setRects takes rectangles only in the banded form; anything else
// has to be united piece by piece.
bool isBanded(const QList<QRect>& rects) {
    for (qsizetype i = 1; i < rects.size(); ++i) {
        const QRect& a = rects[i - 1];
        const QRect& b = rects[i];
        if (a.top() == b.top()) {
            if (a.bottom() != b.bottom() || b.left() <= a.right() + 1) {
                return false;
            }
        } else if (b.top() <= a.bottom()) {
            return false;
        }
    }
    return true;
}

} // namespace

void TRgnData::SetSize(int NewSize) {
    if (NewSize == Size()) {
        return;
    }
    if (NewSize <= 0) {
        m_data = QByteArray();
    } else {
        m_data.resize(NewSize);
    }
}

QRegion TRgnData::CreateRegion() const {
    if (Size() < HeaderSize) {
        return {};
    }
    const char* p = m_data.constData();
    const qint64 count = quint32(field(p, 2));
    if (field(p, 0) != HeaderSize || quint32(field(p, 1)) != RdhRectangles ||
        count > (Size() - HeaderSize) / RectangleSize) {
        return {};
    }
    QList<QRect> rects;
    rects.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const char* r = p + HeaderSize + i * RectangleSize;
        const qint32 left = field(r, 0);
        const qint32 top = field(r, 1);
        const qint32 right = field(r, 2);
        const qint32 bottom = field(r, 3);
        if (right > left && bottom > top) {
            rects.append(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
        }
    }
    return RegionOfRectangles(rects);
}

void TRgnData::SetRegion(const QRegion& Region) {
    if (Region.isEmpty()) {
        SetSize(0);
        return;
    }
    const qint64 count = Region.rectCount();
    const qint64 bytes = HeaderSize + count * RectangleSize;
    if (bytes > std::numeric_limits<int>::max()) {
        throw EOutOfResources(
            TErrorText(QT_TRANSLATE_NOOP("Errors", "The region has too many rectangles")));
    }
    QByteArray data(bytes, '\0');
    char* p = data.data();
    putField(p, 0, HeaderSize);
    putField(p, 1, qint32(RdhRectangles));
    putField(p, 2, qint32(count));
    putField(p, 3, qint32(count * RectangleSize));
    putRect(p + 16, Region.boundingRect()); // rcBound, behind the four fields above
    char* out = p + HeaderSize;
    for (const QRect& rect : Region) {
        putRect(out, rect);
        out += RectangleSize;
    }
    m_data = std::move(data);
}

QRegion RegionOfRectangles(const QList<QRect>& Rectangles) {
    QRegion region;
    if (isBanded(Rectangles)) {
        region.setRects(Rectangles.constData(), int(Rectangles.size()));
    } else {
        for (const QRect& rect : Rectangles) {
            region += rect;
        }
    }
    return region;
}
