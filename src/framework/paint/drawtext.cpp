#include "framework/paint/drawtext.h"

#include "framework/paint/font.h"

#include <QFontMetrics>
#include <QList>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Prepared {
    QString text;
    QList<int> marks; // positions of the characters that an "&" marked
};

Prepared stripPrefixes(const QString& text, bool prefixes) {
    Prepared out;
    if (!prefixes) {
        out.text = text;
        return out;
    }
    out.text.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            out.text += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            break;
        ++i;
        if (text[i] != u'&')
            out.marks.append(int(out.text.size()));
        out.text += text[i];
    }
    return out;
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

struct Line {
    qsizetype start;
    qsizetype end;
    int width = -1; // when breaking measured it already
};

class Layout {
public:
    Layout(const QFontMetrics& metrics, const QString& text, unsigned format)
        : m_fm(metrics), m_text(text), m_expandTabs(format & DT_EXPANDTABS) {}

    // Width of text[from, to) drawn from a tab origin at the line's start.
    int width(qsizetype from, qsizetype to) const {
        if (!m_expandTabs)
            return m_fm.horizontalAdvance(m_text.mid(from, to - from));
        int x = 0;
        qsizetype segment = from;
        for (qsizetype i = from; i < to; ++i) {
            if (m_text[i] != u'\t')
                continue;
            x += m_fm.horizontalAdvance(m_text.mid(segment, i - segment));
            x = (x / tabWidth() + 1) * tabWidth();
            segment = i + 1;
        }
        return x + m_fm.horizontalAdvance(m_text.mid(segment, to - segment));
    }

    int width(const Line& line) const {
        return line.width >= 0 ? line.width : width(line.start, line.end);
    }

    void draw(QPainter& painter, qsizetype from, qsizetype to, int x, int baseline) const {
        if (!m_expandTabs) {
            painter.drawText(QPoint(x, baseline), m_text.mid(from, to - from));
            return;
        }
        qsizetype segment = from;
        for (qsizetype i = from; i <= to; ++i) {
            if (i < to && m_text[i] != u'\t')
                continue;
            if (i > segment)
                painter.drawText(QPoint(x + width(from, segment), baseline),
                                 m_text.mid(segment, i - segment));
            segment = i + 1;
        }
    }

private:
    // Eight average characters, measured only for a text that has a tab:
    // the font's average is costly to ask for.
    int tabWidth() const {
        if (m_tabWidth == 0)
            m_tabWidth = std::max(1, 8 * m_fm.averageCharWidth());
        return m_tabWidth;
    }

    const QFontMetrics& m_fm;
    const QString& m_text;
    bool m_expandTabs;
    mutable int m_tabWidth = 0;
};

QList<Line> breakLines(const Layout& layout, const QString& text, unsigned format, int maxWidth) {
    QList<Line> lines;
    if (text.isEmpty())
        return lines;
    QList<Line> paragraphs;
    if (format & DT_SINGLELINE) {
        paragraphs.append({0, text.size()});
    } else {
        qsizetype start = 0;
        for (;;) {
            const qsizetype newline = text.indexOf(u'\n', start);
            qsizetype end = newline < 0 ? text.size() : newline;
            if (end > start && text[end - 1] == u'\r')
                --end;
            paragraphs.append({start, end});
            if (newline < 0)
                break;
            start = newline + 1;
        }
    }
    if (!(format & DT_WORDBREAK))
        return paragraphs;

    for (const Line& paragraph : paragraphs) {
        qsizetype start = paragraph.start;
        for (;;) {
            qsizetype end = start;
            int width = -1;
            for (;;) {
                qsizetype next = end;
                while (next < paragraph.end && isBlank(text[next]))
                    ++next;
                while (next < paragraph.end && !isBlank(text[next]))
                    ++next;
                if (next == end)
                    break;
                if (end != start) {
                    const int wider = layout.width(start, next);
                    if (wider > maxWidth)
                        break;
                    width = wider;
                }
                end = next;
            }
            lines.append({start, end, width});
            start = end;
            while (start < paragraph.end && isBlank(text[start]))
                ++start;
            if (start >= paragraph.end)
                break;
        }
    }
    return lines;
}

// The last text broken into lines on this thread. A label measures its text
// to see whether it fits and then draws it, in the same face and width:
// the drawing takes the lines the measuring found. The face is told by its
// description and by what its metrics answer, and a font installed or
// removed since forgets the lines, since the same name may then stand for
// another face.
struct BreakKey {
    QString face;
    QString text;
    unsigned format = 0;
    int width = 0;
    int height = 0;
    int ascent = 0;
    int sample = 0;
    quint64 fonts = 0;

    bool operator==(const BreakKey&) const = default;
};

constexpr unsigned kBreakingFormat = DT_WORDBREAK | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX;

QList<Line> linesOf(const QFont& face, const QFontMetrics& fm, const Layout& layout,
                    const QString& text, unsigned format, int width) {
    thread_local BreakKey lastKey;
    thread_local QList<Line> lastLines;
    BreakKey key{face.key(),
                 text,
                 format & kBreakingFormat,
                 width,
                 fm.height(),
                 fm.ascent(),
                 fm.horizontalAdvance(QStringLiteral("Mw il")),
                 FontDatabaseGeneration()};
    if (!(key == lastKey)) {
        lastLines = breakLines(layout, text, format, width);
        lastKey = std::move(key);
    }
    return lastLines;
}

int layoutText(const QFont& face, const QFontMetrics& fm, QPainter* painter, const QString& source,
               TRect& rect, unsigned format) {
    const Prepared prepared = stripPrefixes(source, !(format & DT_NOPREFIX));
    const Layout layout(fm, prepared.text, format);
    const QList<Line> lines = linesOf(face, fm, layout, prepared.text, format, rect.Width());
    const int lineHeight = fm.height();
    const int textHeight = int(lines.size()) * lineHeight;

    int top = rect.Top;
    int result = textHeight;
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) {
        const int free = rect.Height() - textHeight;
        top += (format & DT_BOTTOM) ? free : free / 2;
        result = top - rect.Top + textHeight;
    }

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, layout.width(line));
        rect.Right = rect.Left + widest;
        rect.Bottom = rect.Top + textHeight;
        return result;
    }
    if (!painter)
        return result;

    painter->save();
    painter->setLayoutDirection((format & DT_RTLREADING) ? Qt::RightToLeft : Qt::LeftToRight);
    if (!(format & DT_NOCLIP))
        painter->setClipRect(rect.ToQRect(), Qt::IntersectClip);
    const QColor color = painter->pen().color();
    const int underlineHeight = std::max(1, fm.lineWidth());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const int w = layout.width(line);
        int x = rect.Left;
        if (format & DT_CENTER)
            x += (rect.Width() - w) / 2;
        else if (format & DT_RIGHT)
            x = rect.Right - w;
        const int y = top + int(i) * lineHeight;
        layout.draw(*painter, line.start, line.end, x, y + fm.ascent());
        for (const int mark : prepared.marks) {
            if (mark < line.start || mark >= line.end)
                continue;
            const int markX = x + layout.width(line.start, mark);
            const int markWidth = layout.width(line.start, mark + 1) - (markX - x);
            painter->fillRect(
                QRect(markX, y + fm.ascent() + fm.underlinePos(), markWidth, underlineHeight),
                color);
        }
    }
    painter->restore();
    return result;
}

} // namespace

int DrawText(QPainter& painter, const QString& text, TRect& rect, unsigned format) {
    return layoutText(painter.font(), painter.fontMetrics(), &painter, text, rect, format);
}

int DrawText(const QFont& font, const QString& text, TRect& rect, unsigned format) {
    TRect target = rect;
    const int height =
        layoutText(font, QFontMetrics(font), nullptr, text, target, format | DT_CALCRECT);
    if (format & DT_CALCRECT)
        rect = target;
    return height;
}

QString TextWithoutPrefixes(const QString& text) {
    return stripPrefixes(text, true).text;
}

namespace {

// Small areas get this many characters whatever the estimate says: laying
// them out costs next to nothing, and a wrong guess would cost text.
constexpr qsizetype kMinTextLimit = 4096;
// How many times over the kept text fills the area at the narrowest width
// assumed, which is itself about half the narrowest usual letter.
constexpr double kTextLimitMargin = 2.0;

} // namespace

qsizetype TextLimitForArea(const QFontMetrics& metrics, const QSize& area) {
    const double narrowest = std::max(1.0, metrics.averageCharWidth() / 4.0);
    const double perLine = std::floor(std::max(0, area.width()) / narrowest) + 1.0;
    // One line more for the one the bottom edge cuts through, and one for
    // the kept text's last, which may break differently from the whole's.
    const double lines = std::max(0, area.height()) / std::max(1, metrics.height()) + 2;
    const double limit = kTextLimitMargin * perLine * lines;
    if (limit >= double(std::numeric_limits<qsizetype>::max() / 2))
        return std::numeric_limits<qsizetype>::max() / 2;
    return std::max(kMinTextLimit, qsizetype(limit));
}

QString TruncateText(const QString& text, qsizetype limit) {
    if (text.size() <= limit)
        return text;
    qsizetype end = std::max<qsizetype>(0, limit);
    if (end > 0 && text[end - 1].isHighSurrogate() && text[end].isLowSurrogate())
        --end;
    return text.left(end);
}

QString TextForArea(const QString& text, const QFontMetrics& metrics, const QSize& area) {
    // No limit is below the floor: a text within it is kept without asking
    // the font anything.
    if (text.size() <= kMinTextLimit)
        return text;
    return TruncateText(text, TextLimitForArea(metrics, area));
}
