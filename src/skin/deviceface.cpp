#include "skin/deviceface.h"

#include "framework/paint/devicepixels.h"

#include <QPainter>
#include <vector>

namespace {

struct Run {
    int left;
    int right; // exclusive
    bool operator==(const Run&) const = default;
};

// Collects a picture's rows of inside pixels, one row after the other, into
// the banded rectangles a region is made of; equal rows next to each other
// share one band.
class Bands {
public:
    void addRow(int y, std::vector<Run>& row) {
        if (!row.empty() && row == m_last) {
            for (qsizetype i = m_bandStart; i < m_rects.size(); ++i)
                m_rects[i].setBottom(y);
        } else {
            m_bandStart = m_rects.size();
            for (const Run& run : row)
                m_rects.append(QRect(run.left, y, run.right - run.left, 1));
            m_last = row;
        }
        row.clear();
    }
    QRegion region() const {
        QRegion region;
        region.setRects(m_rects.constData(), int(m_rects.size()));
        return region;
    }

private:
    QList<QRect> m_rects;
    std::vector<Run> m_last;
    qsizetype m_bandStart = 0;
};

} // namespace

TDeviceFace ScaleFaceToDevice(const QImage& Picture, const QRegion& Outline, bool Cut,
                              QSize DeviceSize) {
    TDeviceFace result;
    if (Picture.isNull() || DeviceSize.isEmpty())
        return result;

    // The outline as the picture's alpha: premultiplied, so that smoothing
    // blends the colours of inside pixels only, and the scaled alpha tells
    // how much of each device pixel the outline covers.
    QImage cut(Picture.size(), QImage::Format_ARGB32_Premultiplied);
    cut.fill(Qt::transparent);
    {
        QPainter painter(&cut);
        painter.setClipRegion(Outline);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, Picture);
    }
    QImage face = ScaleByArea(cut, DeviceSize).convertToFormat(QImage::Format_ARGB32_Premultiplied);

    Bands bands;
    std::vector<Run> row;
    for (int y = 0; y < face.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(face.scanLine(y));
        int x = 0;
        while (x < face.width()) {
            while (x < face.width() && qAlpha(line[x]) < 128)
                line[x++] = 0;
            const int start = x;
            while (x < face.width() && qAlpha(line[x]) >= 128) {
                line[x] = qUnpremultiply(line[x]) | 0xFF000000u;
                ++x;
            }
            if (x > start)
                row.push_back({start, x});
        }
        bands.addRow(y, row);
    }
    result.Outline = bands.region();
    // A mask value that keys out no colour leaves the whole picture
    // showing, as it does unscaled; the outline still limits the window.
    result.Face =
        Cut ? face : ScaleByArea(Picture.convertToFormat(QImage::Format_RGB32), DeviceSize);
    return result;
}
