#include "framework/font.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

constexpr int pixelsPerInch = 96;
constexpr int pointsPerInch = 72;

} // namespace

int TFont::Size() const {
    return static_cast<int>(std::lround(-m_height * double(pointsPerInch) / pixelsPerInch));
}

void TFont::SetSize(int points) {
    m_height = -static_cast<int>(std::lround(points * double(pixelsPerInch) / pointsPerInch));
}

QFont TFont::ToQFont() const {
    QFont font(m_name);
    font.setBold(m_style.testFlag(fsBold));
    font.setItalic(m_style.testFlag(fsItalic));
    font.setUnderline(m_style.testFlag(fsUnderline));
    font.setStrikeOut(m_style.testFlag(fsStrikeOut));
    if (m_pitch == fpFixed)
        font.setFixedPitch(true);
    if (m_height < 0) {
        font.setPixelSize(-m_height);
    } else if (m_height > 0) {
        // A cell height: scale the em so that ascent plus descent comes out
        // at the requested number of pixels.
        font.setPixelSize(m_height);
        const double cell = QFontMetricsF(font).height();
        if (cell > 0)
            font.setPixelSize(std::max(1, int(std::lround(m_height * m_height / cell))));
    }
    return font;
}
