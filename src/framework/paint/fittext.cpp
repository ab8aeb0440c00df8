#include "framework/paint/fittext.h"

#include "framework/paint/drawtext.h"

#include <QFontInfo>
#include <QList>
#include <algorithm>

namespace {

bool fits(const QFont& font, const QString& text, const QSize& area, unsigned format) {
    TRect r{0, 0, area.width(), area.height()};
    DrawText(font, text, r, format | DT_CALCRECT);
    return r.Height() <= area.height() && r.Width() <= area.width();
}

QFont atPixelSize(const QFont& font, int pixels) {
    QFont sized = font;
    sized.setPixelSize(pixels);
    return sized;
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// The text's first `end` units with an ellipsis after them. Blanks and the
// punctuation that would sit oddly before the ellipsis are dropped, and so
// is an "&" left alone at the end, which would otherwise underline the
// ellipsis instead of showing.
QString cutWithEllipsis(const QString& text, qsizetype end, unsigned format) {
    if (end > 0 && end < text.size() && text[end - 1].isHighSurrogate())
        --end;
    QString cut = text.left(end);
    while (!cut.isEmpty() &&
           (isBlank(cut.back()) || cut.back() == u',' || cut.back() == u';' || cut.back() == u':'))
        cut.chop(1);
    if (!(format & DT_NOPREFIX)) {
        qsizetype ampersands = 0;
        while (ampersands < cut.size() && cut[cut.size() - 1 - ampersands] == u'&')
            ++ampersands;
        if (ampersands % 2)
            cut.chop(1);
    }
    return cut + QChar(kEllipsis);
}

// The last of the ascending candidates for which fitsAt holds, or -1 when
// none does; fitsAt is taken to hold up to some point and fail after it.
template <class Fits> qsizetype lastFitting(const QList<qsizetype>& candidates, Fits fitsAt) {
    qsizetype lo = 0;
    qsizetype hi = candidates.size() - 1;
    qsizetype found = -1;
    while (lo <= hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (fitsAt(candidates[mid])) {
            found = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return found;
}

QString ellipsized(const QFont& font, const QString& text, const QSize& area, unsigned format) {
    const auto fitsWithCut = [&](qsizetype end) {
        return fits(font, cutWithEllipsis(text, end, format), area, format);
    };
    // Cut after whole words where one fits; else inside the first word.
    QList<qsizetype> wordEnds;
    for (qsizetype i = 1; i <= text.size(); ++i)
        if (!isBlank(text[i - 1]) && (i == text.size() || isBlank(text[i])))
            wordEnds.append(i);
    const qsizetype word = lastFitting(wordEnds, fitsWithCut);
    if (word >= 0)
        return cutWithEllipsis(text, wordEnds[word], format);
    QList<qsizetype> characters;
    for (qsizetype i = 1; i < (wordEnds.isEmpty() ? 0 : wordEnds.first()); ++i)
        characters.append(i);
    const qsizetype character = lastFitting(characters, fitsWithCut);
    if (character >= 0)
        return cutWithEllipsis(text, characters[character], format);
    const QString alone{QChar(kEllipsis)};
    return fits(font, alone, area, format) ? alone : QString();
}

} // namespace

int PixelSizeOf(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

TFittedText FitTextToArea(const QFont& font, const QString& text, const QSize& area,
                          unsigned format, int floorPixelSize) {
    TFittedText fitted{font, text};
    if (fits(font, text, area, format))
        return fitted;

    const int own = PixelSizeOf(font);
    const int floor = std::max(1, std::min(own, floorPixelSize));
    int lo = floor;
    int hi = own - 1;
    int best = 0;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(atPixelSize(font, mid), text, area, format)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (best > 0) {
        fitted.Font = atPixelSize(font, best);
        fitted.Shrunk = true;
        return fitted;
    }
    if (floor != own) {
        fitted.Font = atPixelSize(font, floor);
        fitted.Shrunk = true;
    }
    fitted.Text = ellipsized(fitted.Font, text, area, format);
    fitted.Ellipsized = true;
    return fitted;
}
