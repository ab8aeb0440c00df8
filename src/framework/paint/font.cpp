#include "framework/paint/font.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMutex>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

namespace {

constexpr int pixelsPerInch = 96;
constexpr int pointsPerInch = 72;

// Windows' bitmap dialog face, named by every form and control that keeps the
// default font, exists only on Windows. Elsewhere a scalable sans serif takes
// its place at the same pixel height, narrowed to its average character width
// (5 pixels at 8 points against DejaVu Sans's 6) so that lines laid out for it
// still fit where they were meant to.
struct StandIn {
    QString family;
    int stretch;
};

// Whether the system has the dialog face, asked of the font database once
// and again only after the database changes (a font installed or removed):
// every control with the default font asks, and the database answers by
// going through all its families. Controls may be drawn on worker threads.
class DialogFaceCache {
public:
    bool Has(const QString& name) {
        const QMutexLocker lock(&m_mutex);
        const quint64 generation = FontDatabaseGeneration();
        if (!m_known || m_generation != generation) {
            m_has = QFontDatabase::hasFamily(name);
            m_known = true;
            m_generation = generation;
        }
        return m_has;
    }

private:
    QMutex m_mutex;
    bool m_known = false;
    bool m_has = false;
    quint64 m_generation = 0;
};

std::atomic<quint64> fontGeneration{0};

std::optional<StandIn> standInFor(const QString& name) {
    static DialogFaceCache dialogFace;
    if (name.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) != 0 ||
        dialogFace.Has(name))
        return std::nullopt;
    return StandIn{QStringLiteral("DejaVu Sans"), 85};
}

} // namespace

quint64 FontDatabaseGeneration() {
    static std::atomic<bool> watching{false};
    if (!watching.load() && qGuiApp && QThread::currentThread() == qGuiApp->thread()) {
        watching = true;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                         [] { ++fontGeneration; });
        // A later application object is another program run.
        QObject::connect(qGuiApp, &QObject::destroyed, [] {
            watching = false;
            ++fontGeneration;
        });
    }
    return fontGeneration.load();
}

int TFont::Size() const {
    return static_cast<int>(std::lround(-m_height * double(pointsPerInch) / pixelsPerInch));
}

void TFont::SetSize(int points) {
    m_height = -static_cast<int>(std::lround(points * double(pixelsPerInch) / pointsPerInch));
}

TFont TFont::FromQFont(const QFont& qfont) {
    TFont font;
    font.SetName(qfont.family());
    if (qfont.pixelSize() > 0)
        font.SetHeight(-qfont.pixelSize());
    else
        font.SetHeight(-static_cast<int>(std::lround(qfont.pointSizeF() * 96.0 / 72.0)));
    TFontStyles style;
    if (qfont.bold())
        style |= fsBold;
    if (qfont.italic())
        style |= fsItalic;
    if (qfont.underline())
        style |= fsUnderline;
    if (qfont.strikeOut())
        style |= fsStrikeOut;
    font.SetStyle(style);
    font.SetPitch(qfont.fixedPitch() ? fpFixed : fpDefault);
    return font;
}

QFont TFont::ToQFont() const {
    QFont font(m_name);
    if (const auto standIn = standInFor(m_name)) {
        font.setFamily(standIn->family);
        font.setStretch(standIn->stretch);
    }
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
