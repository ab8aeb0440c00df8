#include "credits/creditsroll.h"

#include "framework/paint/color.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cstring>

namespace {

constexpr int MaxRowChars = 255;
// Above this a strip costs more memory than composing each frame costs time.
constexpr qint64 MaxStripBytes = 8 * 1024 * 1024;

// A painter on a picture of device pixels, drawing in panel coordinates.
// While the painter works the picture is taken at one pixel a pixel and the
// painter is given the whole transform in device pixels, the same numbers
// the window's painting uses: a transform built from logical steps would
// come out a rounding error off, and edges that fall on half a pixel would
// round the other way.
class PicturePainter : public QPainter {
public:
    PicturePainter(QImage& picture, const QTransform& toPicture, qreal ratio)
        : m_picture(picture), m_ratio(ratio) {
        m_picture.setDevicePixelRatio(1.0);
        begin(&m_picture);
        setWorldTransform(toPicture);
    }
    ~PicturePainter() {
        end();
        m_picture.setDevicePixelRatio(m_ratio);
    }
    PicturePainter(const PicturePainter&) = delete;
    PicturePainter& operator=(const PicturePainter&) = delete;

private:
    QImage& m_picture;
    qreal m_ratio;
};

} // namespace

bool CreditsRoll::IsBlank(const QString& line) {
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() <= 32; });
}

int CreditsRoll::FirstNonBlank(const QStringList& lines) {
    for (int i = 0; i < lines.size(); ++i) {
        if (!IsBlank(lines[i]))
            return i;
    }
    return static_cast<int>(lines.size());
}

int CreditsRoll::LastNonBlank(const QStringList& lines) {
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
        if (!IsBlank(lines[i]))
            return i;
    }
    return -1;
}

std::uint8_t CreditsRoll::LinePitchOf(const QFont& font, TBevelCut textStyle) {
    const QFontMetrics metrics(font);
    int pitch = (metrics.height() + std::max(0, metrics.leading())) % 256;
    if (textStyle != bvNone)
        pitch = (pitch + 1) % 256;
    return static_cast<std::uint8_t>(pitch);
}

CreditsRoll::CreditsRoll(Setup setup) : m_setup(std::move(setup)) {
    Setup& s = m_setup;
    const QFontMetrics metrics(s.font);
    if (s.direction == sdHorizontal) {
        int widest = 0;
        for (qsizetype i = s.firstLine; i < s.lines.size(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(s.lines[i]));
        m_scrollLimit = widest + s.textArea.width();
    } else {
        const auto rows = static_cast<int>(s.lines.size()) - s.firstLine;
        m_scrollLimit = rows * s.linePitch + s.textArea.height();
    }
    // Frames may be drawn on another thread than the one that gave the
    // font, which goes on using its own.
    QFont own;
    own.fromString(s.font.toString());
    s.font = own;
    if (s.textArea.isEmpty()) {
        s.deviceArea = QRect();
        return;
    }
    // Where the panel's top-left corner falls among the pictures' pixels.
    const QPointF corner = QPointF(s.panelInWindow) * s.ratio - QPointF(s.deviceArea.topLeft());
    m_toPicture = QTransform(s.ratio, 0, 0, s.ratio, corner.x(), corner.y());
    m_origin = -corner / s.ratio;
    prepareRows();
    if (stripFits())
        drawStrip();
}

int CreditsRoll::deviceShift(int offset) const {
    return qRound(offset * m_setup.ratio);
}

void CreditsRoll::prepareRows() {
    // Laid out once, so a frame only draws: rows keep their text and shape
    // from one step to the next. Prepared at the pictures' scale; where a row
    // goes does not matter.
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(m_setup.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const QTransform scale = QTransform::fromScale(m_setup.ratio, m_setup.ratio);
    const auto count = static_cast<int>(m_setup.lines.size());
    m_rows.clear();
    for (int i = m_setup.firstLine; i <= count; ++i) {
        QStaticText row(i == count ? QStringLiteral(" ") : m_setup.lines[i].left(MaxRowChars));
        row.setTextFormat(Qt::PlainText);
        row.setTextOption(option);
        row.prepare(scale, m_setup.font);
        m_rows.push_back(row);
    }
}

bool CreditsRoll::stripFits() const {
    const Setup& s = m_setup;
    if (!s.plainBackground || s.lines.isEmpty())
        return false;
    // Copies shifted out of a row reach frames that composing would leave
    // without that row.
    if (s.direction != sdVertical || s.textStyle == bvLowered || s.textStyle == bvRaised)
        return false;
    const qint64 rows = deviceShift(m_scrollLimit) + DeviceSize().height();
    if (rows * DeviceSize().width() * 4 > MaxStripBytes)
        return false;
    // So does ink that leaves its row.
    const QFontMetrics metrics(s.font);
    const int ascent = metrics.ascent();
    for (int i = s.firstLine; i < s.lines.size(); ++i) {
        const QRect ink = metrics.boundingRect(s.lines[i].left(MaxRowChars));
        if (ink.isEmpty())
            continue;
        if (ascent + ink.top() < 0 || ascent + ink.bottom() >= s.linePitch)
            return false;
    }
    return true;
}

void CreditsRoll::drawStrip() {
    // Every row on the background, with a picture's height of background
    // above the first and below the last: offset p shows the strip's device
    // rows from p's shift down, a picture's height of them.
    const QSize device = DeviceSize();
    QImage strip(device.width(), deviceShift(m_scrollLimit) + device.height(),
                 QImage::Format_RGB32);
    strip.fill(m_setup.background);
    {
        PicturePainter painter(strip, m_toPicture, m_setup.ratio);
        painter.translate(m_setup.textArea.topLeft());
        const int w = m_setup.textArea.width();
        const int h = m_setup.textArea.height();
        paintRows(painter, 0, h, w, m_scrollLimit + h);
    }
    m_strip = std::move(strip);
}

int CreditsRoll::StripRow(int offset) const {
    const int shift = deviceShift(offset);
    if (m_strip.isNull() || offset < 0 || shift + DeviceSize().height() > m_strip.height())
        return -1;
    return shift;
}

void CreditsRoll::Render(int offset, QImage& picture, const Background& background) const {
    const Setup& s = m_setup;
    const QSize device = DeviceSize();
    if (device.isEmpty())
        return;
    if (picture.size() != device || picture.format() != QImage::Format_RGB32)
        picture = QImage(device, QImage::Format_RGB32);
    picture.setDevicePixelRatio(s.ratio);
    if (s.lines.isEmpty())
        return;

    const int row = StripRow(offset);
    if (row >= 0) {
        std::memcpy(picture.bits(), m_strip.constScanLine(row),
                    static_cast<std::size_t>(picture.sizeInBytes()));
        return;
    }

    PicturePainter painter(picture, m_toPicture, s.ratio);
    painter.save();
    painter.setBrush(s.background);
    painter.setPen(Qt::NoPen);
    background(painter, s.innerArea);
    painter.restore();

    const int w = s.textArea.width();
    const int h = s.textArea.height();
    int left = 0;
    int top = 0;
    int right = w;
    // The text moves by whole device pixels: what it lags behind or leads
    // its logical offset, in device pixels; nothing at a whole-number ratio.
    const qreal slip = offset * s.ratio - deviceShift(offset);
    QPointF slipped;
    if (s.direction == sdVertical) {
        top = h - offset;
        slipped.setY(slip);
    } else if (!s.rightToLeft) {
        left = w - offset;
        right = left + (m_scrollLimit - w);
        slipped.setX(slip);
    } else {
        right = offset;
        left = right - (m_scrollLimit - w);
        slipped.setX(-slip);
    }
    painter.setWorldTransform(QTransform::fromTranslate(s.textArea.left(), s.textArea.top()) *
                              m_toPicture * QTransform::fromTranslate(slipped.x(), slipped.y()));
    paintRows(painter, left, top, right, h);
}

TAlignment CreditsRoll::drawnAlignment() const {
    if (!m_setup.rightToLeftAlignment || m_setup.alignment == taCenter)
        return m_setup.alignment;
    return m_setup.alignment == taLeftJustify ? taRightJustify : taLeftJustify;
}

int CreditsRoll::textFlags() const {
    // Absolute: the painter reads right to left for right-to-left rows, and
    // Qt would mirror a plain left or right with it.
    int flags = Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextDontClip | Qt::AlignTop |
                Qt::AlignAbsolute;
    switch (drawnAlignment()) {
    case taLeftJustify:
        return flags | Qt::AlignLeft;
    case taRightJustify:
        return flags | Qt::AlignRight;
    case taCenter:
        break;
    }
    return flags | Qt::AlignHCenter;
}

void CreditsRoll::drawRow(QPainter& painter, const QStaticText& row, const QRect& r) const {
    // Tabs need the text engine's tab stops; every other row is drawn as
    // prepared.
    if (row.text().contains(u'\t')) {
        painter.drawText(r, textFlags(), row.text());
        return;
    }
    const double width = row.size().width();
    double x = r.left();
    if (drawnAlignment() == taCenter)
        x += (r.width() - width) / 2;
    else if (drawnAlignment() == taRightJustify)
        x += r.width() - width;
    painter.drawStaticText(QPointF(x, r.top()), row);
}

void CreditsRoll::paintRows(QPainter& painter, int left, int top, int right, int height) const {
    const Setup& s = m_setup;
    painter.setBackgroundMode(Qt::TransparentMode);
    // Right-to-left rows read right to left.
    painter.setLayoutDirection(s.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    painter.setFont(s.font);
    const QColor highlight = ToQColor(clBtnHighlight);
    const auto count = static_cast<int>(s.lines.size());
    for (int i = s.firstLine; i <= count && top < height; ++i, top += s.linePitch) {
        const int bottom = top + s.linePitch;
        if (bottom <= 0)
            continue;
        const QRect row(left, top, right - left, bottom - top);
        const QStaticText& prepared = m_rows[static_cast<std::size_t>(i - s.firstLine)];
        if (s.textStyle == bvLowered || s.textStyle == bvRaised) {
            const int shift = s.textStyle == bvLowered ? 1 : -1;
            painter.setPen(highlight);
            drawRow(painter, prepared, row.translated(shift, shift));
        }
        painter.setPen(s.textColor);
        drawRow(painter, prepared, row);
    }
}
