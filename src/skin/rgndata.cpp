#include "skin/rgndata.h"

#include "framework/exceptions.h"

#include <QtEndian>
#include <algorithm>
#include <limits>

namespace {

qint32 field(const char* p, int index) {
    return qFromLittleEndian<qint32>(p + 4 * index);
}

void putField(char* p, int index, qint32 value) {
    qToLittleEndian(value, p + 4 * index);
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
    QRegion region;
    if (isBanded(rects)) {
        region.setRects(rects.constData(), int(rects.size()));
    } else {
        for (const QRect& rect : rects) {
            region += rect;
        }
    }
    return region;
}

void TRgnData::SetRectangles(const QList<QRect>& rectangles) {
    const qint64 bytes = HeaderSize + qint64(rectangles.size()) * RectangleSize;
    if (bytes > std::numeric_limits<int>::max()) {
        throw EOutOfResources(QStringLiteral("The region has too many rectangles"));
    }
    QByteArray data(bytes, '\0');
    char* p = data.data();
    QRect bounds;
    for (qsizetype i = 0; i < rectangles.size(); ++i) {
        const QRect& r = rectangles[i];
        char* out = p + HeaderSize + i * RectangleSize;
        putField(out, 0, r.left());
        putField(out, 1, r.top());
        putField(out, 2, r.right() + 1);
        putField(out, 3, r.bottom() + 1);
        bounds |= r;
    }
    putField(p, 0, HeaderSize);
    putField(p, 1, qint32(RdhRectangles));
    putField(p, 2, qint32(rectangles.size()));
    putField(p, 3, qint32(rectangles.size() * RectangleSize));
    putField(p, 4, bounds.isEmpty() ? 0 : bounds.left());
    putField(p, 5, bounds.isEmpty() ? 0 : bounds.top());
    putField(p, 6, bounds.isEmpty() ? 0 : bounds.right() + 1);
    putField(p, 7, bounds.isEmpty() ? 0 : bounds.bottom() + 1);
    m_data = std::move(data);
}
