#include "skin/maskregion.h"

#include "framework/bitmap/bitmap.h"
#include "framework/controls/cursorguard.h"
#include "skin/rgndata.h"

#include <algorithm>
#include <bit>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

struct Span {
    int left;
    int right; // exclusive
    bool operator==(const Span&) const = default;
};

// The row's runs of inside pixels, except one that starts in the last column.
// next(x, masked) gives the first column from x on whose state differs from
// masked (width when there is none).
template <class NextChange> void rowSpans(int width, NextChange next, std::vector<Span>& spans) {
    int x = 0;
    while (x < width) {
        x = next(x, true);
        if (x >= width) {
            break;
        }
        const int start = x;
        x = next(x, false);
        if (start < width - 1) {
            spans.push_back({start, x});
        }
    }
}

// Gathers the runs row by row into the banded rectangle list a region is made
// of: a row with the same runs as the row right above it makes that band one
// pixel taller instead of adding rectangles.
class BandCollector {
public:
    std::vector<Span> row;
    QList<QRect> rects;

    void endRow(int y) {
        if (row.empty()) {
            m_bandBottom = -1;
        } else if (m_bandBottom == y && row == m_band) {
            for (qsizetype i = m_bandStart; i < rects.size(); ++i) {
                rects[i].setBottom(y);
            }
            m_bandBottom = y + 1;
        } else {
            m_bandStart = rects.size();
            for (const Span& s : row) {
                rects.append(QRect(s.left, y, s.right - s.left, 1));
            }
            m_bandBottom = y + 1;
            std::swap(m_band, row);
        }
        row.clear();
    }

private:
    std::vector<Span> m_band;
    qsizetype m_bandStart = 0;
    int m_bandBottom = -1;
};

template <class RowTest> QList<QRect> collect(const QImage& image, RowTest test) {
    BandCollector bands;
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        auto next = [&](int x, bool masked) {
            while (x < width && test(line, x) == masked) {
                ++x;
            }
            return x;
        };
        rowSpans(width, next, bands.row);
        bands.endRow(y);
    }
    return std::move(bands.rects);
}

// 32-bit rows are compared four pixels at a time where the processor has
// vector compares (SSE2 on every x86-64).
QList<QRect> collect32(const QImage& image, QRgb key) {
    BandCollector bands;
    const int width = image.width();
#if defined(__SSE2__)
    const __m128i keys = _mm_set1_epi32(int(key));
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
#endif
    for (int y = 0; y < image.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto next = [&](int x, bool masked) {
#if defined(__SSE2__)
            const int flip = masked ? 0xF : 0;
            for (; x + 4 <= width; x += 4) {
                const __m128i pixels =
                    _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x)), rgb);
                const int equal = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(pixels, keys)));
                if (const int differ = equal ^ flip) {
                    return x + std::countr_zero(unsigned(differ));
                }
            }
#endif
            while (x < width && ((p[x] & 0x00FFFFFFu) == key) == masked) {
                ++x;
            }
            return x;
        };
        rowSpans(width, next, bands.row);
        bands.endRow(y);
    }
    return std::move(bands.rects);
}

QList<QRect> insideRects(const QImage& image, TColor maskColor) {
    if (image.isNull()) {
        return {};
    }
    if (!IsPlainColor(maskColor)) {
        return collect(image, [](const uchar*, int) { return false; });
    }
    const uchar r = uchar(maskColor);
    const uchar g = uchar(maskColor >> 8);
    const uchar b = uchar(maskColor >> 16);
    const QRgb key = qRgb(r, g, b) & 0x00FFFFFFu;

    switch (image.format()) {
    case QImage::Format_Indexed8: {
        // Indices beyond the colour table read as black.
        bool isMask[256];
        std::fill(std::begin(isMask), std::end(isMask), key == 0);
        for (int i = 0; i < std::min(image.colorCount(), 256); ++i) {
            isMask[i] = (image.color(i) & 0x00FFFFFFu) == key;
        }
        return collect(image, [&](const uchar* line, int x) { return isMask[line[x]]; });
    }
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: {
        const bool msbFirst = image.format() == QImage::Format_Mono;
        bool isMask[2] = {key == 0, key == 0};
        for (int i = 0; i < std::min(image.colorCount(), 2); ++i) {
            isMask[i] = (image.color(i) & 0x00FFFFFFu) == key;
        }
        return collect(image, [&](const uchar* line, int x) {
            const int shift = msbFirst ? 7 - (x & 7) : (x & 7);
            return isMask[(line[x >> 3] >> shift) & 1];
        });
    }
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        return collect32(image, key);
    case QImage::Format_BGR888:
        return collect(image, [=](const uchar* line, int x) {
            const uchar* p = line + 3 * x;
            return p[0] == b && p[1] == g && p[2] == r;
        });
    case QImage::Format_RGB888:
        return collect(image, [=](const uchar* line, int x) {
            const uchar* p = line + 3 * x;
            return p[0] == r && p[1] == g && p[2] == b;
        });
    default:
        return insideRects(image.convertToFormat(QImage::Format_ARGB32), maskColor);
    }
}

// Offsets that would push the outline out of the coordinate range are held at
// its edge rather than wrapped around.
int shifted(int value, int offset) {
    constexpr qint64 limit = qint64(1) << 30;
    return int(std::clamp<qint64>(qint64(value) + offset, -limit, limit));
}

} // namespace

QRegion MaskRegion(int XOffset, int YOffset, const TBitmap& Bitmap, TColor MaskColor) {
    const CursorGuard hourglass(Qt::WaitCursor);
    QList<QRect> rects = insideRects(Bitmap.Image(), MaskColor);
    if (XOffset != 0 || YOffset != 0) {
        for (QRect& rect : rects) {
            rect.setCoords(shifted(rect.left(), XOffset), shifted(rect.top(), YOffset),
                           shifted(rect.right(), XOffset), shifted(rect.bottom(), YOffset));
        }
    }
    return RegionOfRectangles(rects);
}

void BuildMaskRegion(int XOffset, int YOffset, const TBitmap& Bitmap, TColor MaskColor,
                     TRgnData& RgnData) {
    const QRegion inside = MaskRegion(XOffset, YOffset, Bitmap, MaskColor);
    if (!inside.isEmpty()) {
        RgnData.SetRegion(inside);
    }
}
