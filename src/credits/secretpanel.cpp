#include "credits/secretpanel.h"

#include "framework/application.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMetaObject>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace {

constexpr int MaxRowChars = 255;
// Above this a roll costs more memory than composing each frame costs time.
constexpr qint64 MaxRollBytes = 8 * 1024 * 1024;

QRect fromEdges(int left, int top, int right, int bottom) {
    if (left >= right || top >= bottom)
        return QRect(0, 0, 0, 0);
    return QRect(left, top, right - left, bottom - top);
}

bool isBlank(const QString& line) {
    for (const QChar c : line) {
        if (c.unicode() > 32)
            return false;
    }
    return true;
}

int firstNonBlank(const QStringList& lines) {
    for (int i = 0; i < lines.size(); ++i) {
        if (!isBlank(lines[i]))
            return i;
    }
    return static_cast<int>(lines.size());
}

int lastNonBlank(const QStringList& lines) {
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
        if (!isBlank(lines[i]))
            return i;
    }
    return -1;
}

} // namespace

// A painter on one of the panel's pictures, drawing in panel coordinates.
// The picture holds device pixels; while the painter works on it the picture
// is taken at one pixel a pixel and the painter is given the whole transform
// in device pixels, the same numbers the window's painting uses: a
// transform built from logical steps would come out a rounding error off,
// and edges that fall on half a pixel would round the other way.
class TSecretPanel::PicturePainter : public QPainter {
public:
    PicturePainter(QImage& picture, const FrameLayout& frame)
        : m_picture(picture), m_ratio(frame.ratio) {
        m_picture.setDevicePixelRatio(1.0);
        begin(&m_picture);
        setWorldTransform(frame.toPicture);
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

TColor GlyphTransparentColor(const QImage& glyph) {
    if (glyph.isNull())
        return clWhite;
    if (glyph.format() == QImage::Format_Mono || glyph.format() == QImage::Format_MonoLSB)
        return clWhite;
    return FromQColor(glyph.pixelColor(0, glyph.height() - 1)) & 0xFFFFFF;
}

void BlitTransparent(QPainter& canvas, QPoint at, const QImage& picture, TColor transparent) {
    if (picture.isNull())
        return;
    const QRgb key = ToQColor(ColorToRGB(transparent)).rgb() & RGB_MASK;
    QImage masked = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masked.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            if ((row[x] & RGB_MASK) == key)
                row[x] = 0;
        }
    }
    canvas.drawImage(at, masked);
}

TSecretPanel::TSecretPanel(QWidget* parent) : TCustomPanel(parent) {
    SetBevelOuter(bvLowered);
    m_timer = new TRxTimer(this);
    m_timer->SetEnabled(false);
    m_timer->SetOnTimer([this](QObject* sender) { ScrollStep(sender); });
    m_timer->SetInterval(30);
    m_timer->SetSyncEvent(false);
}

TSecretPanel::~TSecretPanel() {
    m_destroying = true;
    m_timer->Destroying();
    SetActive(false);
    // The timer goes before the fields its handler reads: its destruction
    // waits for a step that is still running on the worker.
    delete m_timer;
    m_timer = nullptr;
}

int TSecretPanel::ScrollPos() const {
    std::lock_guard lock(m_pictureLock);
    return m_scrollPos;
}

int TSecretPanel::ScrollLimit() const {
    std::lock_guard lock(m_pictureLock);
    return m_frame.scrollLimit;
}

std::uint8_t TSecretPanel::LinePitch() const {
    std::lock_guard lock(m_pictureLock);
    return m_frame.linePitch;
}

int TSecretPanel::FirstLine() const {
    std::lock_guard lock(m_pictureLock);
    return m_frame.firstLine;
}

QRect TSecretPanel::TextArea() const {
    std::lock_guard lock(m_pictureLock);
    return m_frame.textArea;
}

QRect TSecretPanel::InnerArea() const {
    std::lock_guard lock(m_pictureLock);
    return m_frame.innerArea;
}

QPoint TSecretPanel::GlyphPos() const {
    std::lock_guard lock(m_pictureLock);
    return m_frame.glyphPos;
}

bool TSecretPanel::HasOffscreenPicture() const {
    std::lock_guard lock(m_pictureLock);
    return m_hasPicture;
}

bool TSecretPanel::FramesFromRoll() const {
    std::lock_guard lock(m_pictureLock);
    return !m_roll.isNull();
}

bool TSecretPanel::FramesCopiedToScreen() const {
    std::lock_guard lock(m_pictureLock);
    return m_copier != nullptr;
}

QImage TSecretPanel::OffscreenPicture() const {
    std::lock_guard lock(m_pictureLock);
    return m_picture.copy();
}

QList<QWidget*> TSecretPanel::HiddenChildren() const {
    QList<QWidget*> children;
    for (const auto& child : m_hiddenChildren) {
        if (child)
            children.append(child.data());
    }
    return children;
}

int TSecretPanel::FrameWidth() const {
    int width = BorderWidth();
    if (BevelOuter() != bvNone)
        width += BevelWidth();
    if (BevelInner() != bvNone)
        width += BevelWidth();
    return width;
}

void TSecretPanel::SetActive(bool value) {
    if (value == m_active)
        return;
    if (value) {
        m_active = true;
        {
            std::lock_guard lock(m_pictureLock);
            m_scrollPos = 0;
        }
        RebuildPicture();
        try {
            m_timer->SetEnabled(true);
            StartPlay();
        } catch (...) {
            m_active = false;
            m_timer->SetEnabled(false);
            throw;
        }
        if (!m_destroying) {
            for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!child->isHidden())
                    m_hiddenChildren.append(child);
                child->hide();
            }
        }
        connectScreen();
        update();
        return;
    }

    m_active = false;
    {
        // Waits for a frame the worker is composing; a step that gets the
        // lock after this finds the panel inactive and draws nothing.
        std::lock_guard lock(m_pictureLock);
        m_timer->SetEnabled(false);
        m_scrollPos = 0;
        m_picture = QImage();
        m_copier.reset();
        {
            // The last frame may be a window onto the roll.
            std::lock_guard canvas(CanvasLock());
            m_presented = QImage();
        }
        m_roll = QImage();
        m_hasPicture = false;
    }
    StopPlay();
    if (!m_destroying) {
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (m_hiddenChildren.contains(child)) {
                child->show();
                child->update();
            }
        }
    }
    m_hiddenChildren.clear();
    update();
}

void TSecretPanel::SetAlignment(TAlignment value) {
    if (value == m_alignment)
        return;
    m_alignment = value;
    {
        std::lock_guard lock(m_pictureLock);
        m_frame.alignment = value;
        if (!m_roll.isNull())
            buildRoll();
    }
    if (m_active) {
        connectScreen();
        update();
    }
}

void TSecretPanel::SetLines(const QStringList& value) {
    m_lines = value;
    LinesChanged();
}

void TSecretPanel::LinesChanged() {
    if (!m_active)
        return;
    {
        std::lock_guard lock(m_pictureLock);
        m_scrollPos = 0;
    }
    rebuild();
    update();
}

void TSecretPanel::SetGlyph(const QImage& value) {
    m_glyph = value;
    GlyphChanged();
}

void TSecretPanel::GlyphChanged() {
    m_glyphMasked = QImage();
    if (!m_glyph.isNull()) {
        m_glyphMasked = QImage(m_glyph.size(), QImage::Format_ARGB32_Premultiplied);
        m_glyphMasked.fill(Qt::transparent);
        QPainter painter(&m_glyphMasked);
        BlitTransparent(painter, QPoint(0, 0), m_glyph, GlyphTransparentColor(m_glyph));
    }
    rebuildIfActive();
}

void TSecretPanel::SetGlyphLayout(TGlyphLayout value) {
    if (value == m_glyphLayout)
        return;
    m_glyphLayout = value;
    rebuildIfActive();
}

void TSecretPanel::SetScrollDirection(TScrollDirection value) {
    if (value == m_scrollDirection)
        return;
    m_scrollDirection = value;
    if (!m_active)
        return;
    {
        std::lock_guard lock(m_pictureLock);
        m_scrollPos = 0;
    }
    rebuild();
    update();
}

void TSecretPanel::SetTextStyle(TBevelCut value) {
    if (value == m_textStyle)
        return;
    m_textStyle = value;
    rebuildIfActive();
}

void TSecretPanel::SetAsyncDrawing(bool value) {
    if (value == m_asyncDrawing)
        return;
    m_asyncDrawing = value;
    m_timer->SetSyncEvent(!value);
}

void TSecretPanel::rebuildIfActive() {
    if (!m_active)
        return;
    rebuild();
    update();
}

void TSecretPanel::rebuild() {
    RebuildPicture();
    connectScreen();
}

void TSecretPanel::connectScreen() {
    std::lock_guard lock(m_pictureLock);
    m_copier.reset();
    if (!m_active || m_destroying || m_roll.isNull() || !isVisible())
        return;
    auto copier = ScreenCopier::ForWidget(this, m_frame.textArea);
    if (copier && copier->Upload(m_roll))
        m_copier = std::move(copier);
}

void TSecretPanel::ColorChanged() {
    rebuildIfActive();
}

void TSecretPanel::FontChanged() {
    rebuildIfActive();
}

void TSecretPanel::Resized() {
    rebuildIfActive();
}

void TSecretPanel::FrameChanged() {
    rebuildIfActive();
}

void TSecretPanel::changeEvent(QEvent* event) {
    TCustomPanel::changeEvent(event);
    // The font's colour and the reading direction live in the palette and
    // the layout direction here; both show in the frames.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange)
        rebuildIfActive();
}

void TSecretPanel::moveEvent(QMoveEvent* event) {
    TCustomPanel::moveEvent(event);
    // Frames copied onto the window go where the text area now lies; on a
    // fractional ratio it may also cover a different count of device pixels.
    if (m_active)
        rebuild();
}

bool TSecretPanel::event(QEvent* event) {
    const bool handled = TCustomPanel::event(event);
    // The window went to another screen, or its screen changed its ratio.
    if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    )
        rebuildForRatio();
    return handled;
}

void TSecretPanel::rebuildForRatio() {
    m_ratioCheckPending = false;
    if (!m_active || devicePixelRatioF() == m_layoutRatio)
        return;
    rebuild();
    update();
}

TSecretPanel::Areas TSecretPanel::LayoutAreas(int firstLine, std::uint8_t linePitch) const {
    const QRect client = ClientRect();
    int tl = client.left();
    int tt = client.top();
    int tr = client.left() + client.width();
    int tb = client.top() + client.height();
    const int b = FrameWidth();
    const QRect inner = fromEdges(tl + b, tt + b, tr - b, tb - b);
    const int m = b + 3;
    tl += m;
    tt += m;
    tr -= m;
    tb -= m;

    const int gw = m_glyph.isNull() ? 0 : m_glyph.width();
    const int gh = m_glyph.isNull() ? 0 : m_glyph.height();
    int x = 0;
    int y = 0;
    switch (m_glyphLayout) {
    case glGlyphLeft:
    case glGlyphRight:
        y = std::max((tt + tb - gh) / 2, tt);
        if (m_glyphLayout == glGlyphLeft) {
            x = tl;
            if (gw > 0) {
                x += 3;
                tl = x + gw + m;
            }
        } else {
            x = tr - gw;
            if (gw > 0) {
                x = std::max(x - 3, tl);
                tr = x - m;
            }
        }
        break;
    case glGlyphTop:
    case glGlyphBottom:
        x = std::max((tl + tr - gw) / 2, tl);
        if (m_glyphLayout == glGlyphTop) {
            y = tt;
            if (gh > 0) {
                y += 3;
                tt = y + gh + m + 3;
            }
        } else {
            y = tb - gh;
            if (gh > 0) {
                y = std::max(y - 3, tt);
                tb = y - (m + 3);
            }
        }
        break;
    }

    if (m_scrollDirection == sdHorizontal) {
        const int last = lastNonBlank(m_lines);
        const int free = (tb - tt) - (last + 1 - firstLine) * linePitch;
        if (free > 0) {
            tt += free / 2;
            tb -= free / 2;
        }
    }
    Areas areas;
    areas.textArea = fromEdges(tl, tt, tr, tb);
    areas.innerArea = inner;
    areas.glyphPos = QPoint(x, y);
    return areas;
}

void TSecretPanel::RebuildPicture() {
    FrameLayout frame;
    frame.lines = m_lines;
    frame.firstLine = firstNonBlank(m_lines);
    const QFont panelFont = font();
    const QFontMetrics metrics(panelFont);
    int pitch = (metrics.height() + std::max(0, metrics.leading())) % 256;
    if (m_textStyle != bvNone)
        pitch = (pitch + 1) % 256;
    frame.linePitch = static_cast<std::uint8_t>(pitch);
    m_layoutPitch = frame.linePitch;
    const Areas areas = LayoutAreas(frame.firstLine, frame.linePitch);
    frame.textArea = areas.textArea;
    frame.innerArea = areas.innerArea;
    frame.glyphPos = areas.glyphPos;
    if (m_scrollDirection == sdHorizontal) {
        int widest = 0;
        for (qsizetype i = frame.firstLine; i < m_lines.size(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(m_lines[i]));
        frame.scrollLimit = widest + frame.textArea.width();
    } else {
        const auto rows = static_cast<int>(m_lines.size()) - frame.firstLine;
        frame.scrollLimit = rows * frame.linePitch + frame.textArea.height();
    }
    // The frame draws with a font object of its own: the panel's is used by
    // the main thread at the same time.
    frame.font.fromString(panelFont.toString());
    frame.textColor = palette().color(foregroundRole());
    frame.color = Color();
    frame.alignment = m_alignment;
    frame.textStyle = m_textStyle;
    frame.direction = m_scrollDirection;
    frame.rightToLeft = isRightToLeft();
    frame.ratio = devicePixelRatioF();
    m_layoutRatio = frame.ratio;
    if (!frame.textArea.isEmpty()) {
        const QRect device = ScreenCopier::DeviceArea(this, frame.textArea);
        frame.deviceSize = device.size();
        // Where the panel's top-left corner falls among the pictures' pixels.
        const QPointF corner =
            QPointF(mapTo(window(), QPoint(0, 0))) * frame.ratio - QPointF(device.topLeft());
        frame.toPicture = QTransform(frame.ratio, 0, 0, frame.ratio, corner.x(), corner.y());
        frame.origin = -corner / frame.ratio;
    }

    std::lock_guard lock(m_pictureLock);
    m_frame = std::move(frame);
    m_rows.clear();
    m_hasPicture = true;
    if (m_picture.size() != m_frame.deviceSize || m_picture.devicePixelRatio() != m_frame.ratio) {
        m_picture = m_frame.deviceSize.isEmpty() ? QImage()
                                                 : QImage(m_frame.deviceSize, QImage::Format_RGB32);
        m_picture.setDevicePixelRatio(m_frame.ratio);
    }
    buildRoll();
}

void TSecretPanel::PaintClient(QPainter& canvas, const QRect& rect) {
    if (OnPaintClient)
        OnPaintClient(this, canvas, rect);
    else
        canvas.fillRect(rect, canvas.brush());
}

void TSecretPanel::StartPlay() {
    if (OnStartPlay)
        OnStartPlay(this);
}

void TSecretPanel::StopPlay() {
    if (OnStopPlay)
        OnStopPlay(this);
}

void TSecretPanel::StopScrolling() {
    SetActive(false);
}

void TSecretPanel::ScrollStep(QObject*) {
    std::unique_lock lock(m_pictureLock);
    if (!m_active)
        return;
    if (m_scrollPos < m_frame.scrollLimit) {
        ++m_scrollPos;
        if (m_hasPicture)
            DrawFrame();
    } else if (m_cycled) {
        m_scrollPos = 0;
        if (m_hasPicture)
            DrawFrame();
    } else {
        lock.unlock();
        m_timer->RunInMainThread([this] { StopScrolling(); });
    }
}

void TSecretPanel::DrawFrame() {
    std::lock_guard lock(m_pictureLock);
    const FrameLayout& f = m_frame;
    if (f.lines.isEmpty() || f.textArea.isEmpty() || m_picture.isNull())
        return;

    const int shift = deviceShift(m_scrollPos);
    const bool fromRoll =
        !m_roll.isNull() && m_scrollPos >= 0 && shift + f.deviceSize.height() <= m_roll.height();
    if (fromRoll) {
        // The frame for offset ScrollPos is the roll's device rows from its
        // shift down, pixel for pixel what composing it would give: the
        // picture reads them where they are.
        m_picture = QImage(m_roll.constScanLine(shift), f.deviceSize.width(), f.deviceSize.height(),
                           m_roll.bytesPerLine(), m_roll.format());
        m_picture.setDevicePixelRatio(f.ratio);
    } else {
        // Drawing into a window onto the roll gives it pixels of its own.
        PicturePainter painter(m_picture, f);
        painter.save();
        painter.setBrush(ToQColor(f.color));
        painter.setPen(Qt::NoPen);
        PaintClient(painter, f.innerArea);
        painter.restore();

        const int w = f.textArea.width();
        const int h = f.textArea.height();
        int left = 0;
        int top = 0;
        int right = w;
        // The text moves by whole device pixels: what it lags behind or
        // leads its logical offset, in device pixels; nothing at a
        // whole-number ratio.
        const qreal slip = m_scrollPos * f.ratio - shift;
        QPointF slipped;
        if (f.direction == sdVertical) {
            top = h - m_scrollPos;
            slipped.setY(slip);
        } else if (!f.rightToLeft) {
            left = w - m_scrollPos;
            right = left + (f.scrollLimit - w);
            slipped.setX(slip);
        } else {
            right = m_scrollPos;
            left = right - (f.scrollLimit - w);
            slipped.setX(-slip);
        }
        painter.setWorldTransform(QTransform::fromTranslate(f.textArea.left(), f.textArea.top()) *
                                  f.toPicture *
                                  QTransform::fromTranslate(slipped.x(), slipped.y()));
        paintRows(painter, left, top, right, h);
    }

    {
        std::lock_guard canvas(CanvasLock());
        if (fromRoll) {
            m_presented = m_picture;
        } else {
            if (m_presented.size() != m_picture.size() ||
                m_presented.format() != m_picture.format())
                m_presented = QImage(m_picture.size(), m_picture.format());
            m_presented.setDevicePixelRatio(f.ratio);
            std::memcpy(m_presented.bits(), m_picture.constBits(),
                        static_cast<std::size_t>(m_picture.sizeInBytes()));
        }
        m_presentedArea = f.textArea;
        m_presentedOrigin = f.origin;
        if (fromRoll && m_copier) {
            m_copier->Copy(QRect(QPoint(0, shift), f.deviceSize));
        } else {
            // Posted under the canvas lock, which the main thread takes to
            // read the frame: the request is complete before the main thread
            // sees it.
            presentFrame();
        }
    }
}

void TSecretPanel::paintRows(QPainter& painter, int left, int top, int right, int height) {
    const FrameLayout& f = m_frame;
    painter.setBackgroundMode(Qt::TransparentMode);
    int bottom = top + f.linePitch;

    int flags = Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextDontClip | Qt::AlignTop;
    switch (f.alignment) {
    case taLeftJustify:
        flags |= Qt::AlignLeft;
        break;
    case taRightJustify:
        flags |= Qt::AlignRight;
        break;
    case taCenter:
        flags |= Qt::AlignHCenter;
        break;
    }
    // Left and right swap under a right-to-left layout, and the text reads
    // right to left.
    painter.setLayoutDirection(f.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    painter.setFont(f.font);
    const QColor highlight = ToQColor(clBtnHighlight);

    const auto count = static_cast<int>(f.lines.size());
    if (m_rows.empty())
        prepareRows(painter);
    for (int i = f.firstLine; i <= count; ++i) {
        if (top >= height)
            break;
        if (bottom > 0) {
            const QRect row(left, top, right - left, bottom - top);
            const QStaticText& prepared = m_rows[static_cast<std::size_t>(i - f.firstLine)];
            const auto drawRow = [&](const QRect& r) {
                if (prepared.text().contains(u'\t')) {
                    painter.drawText(r, flags, prepared.text());
                    return;
                }
                const double width = prepared.size().width();
                double x = r.left();
                if (f.alignment == taCenter)
                    x += (r.width() - width) / 2;
                else if ((f.alignment == taRightJustify) != f.rightToLeft)
                    x += r.width() - width;
                painter.drawStaticText(QPointF(x, r.top()), prepared);
            };
            if (f.textStyle == bvLowered || f.textStyle == bvRaised) {
                const int shift = f.textStyle == bvLowered ? 1 : -1;
                painter.setPen(highlight);
                drawRow(row.translated(shift, shift));
            }
            painter.setPen(f.textColor);
            drawRow(row);
        }
        top += f.linePitch;
        bottom += f.linePitch;
    }
}

bool TSecretPanel::rollFits() const {
    const FrameLayout& f = m_frame;
    // A background of the panel's own, or one that stays put while the text
    // moves, cannot be drawn once under the whole text.
    if (OnPaintClient || typeid(*this) != typeid(TSecretPanel))
        return false;
    // Copies shifted out of a row reach frames that composing would leave
    // without that row.
    if (f.direction != sdVertical || f.textStyle == bvLowered || f.textStyle == bvRaised)
        return false;
    if (f.lines.isEmpty() || f.textArea.isEmpty())
        return false;
    const qint64 rows = deviceShift(f.scrollLimit) + f.deviceSize.height();
    if (rows * f.deviceSize.width() * 4 > MaxRollBytes)
        return false;
    // So does ink that leaves its row.
    const QFontMetrics metrics(f.font);
    const int ascent = metrics.ascent();
    for (int i = f.firstLine; i < f.lines.size(); ++i) {
        const QRect ink = metrics.boundingRect(f.lines[i].left(MaxRowChars));
        if (ink.isEmpty())
            continue;
        if (ascent + ink.top() < 0 || ascent + ink.bottom() >= f.linePitch)
            return false;
    }
    return true;
}

void TSecretPanel::buildRoll() {
    // Frames that are windows onto the old roll keep their pixels.
    m_copier.reset();
    m_picture = m_picture.copy();
    {
        std::lock_guard canvas(CanvasLock());
        m_presented = m_presented.copy();
    }
    m_roll = QImage();
    if (!rollFits())
        return;
    // Every row on the panel's background, with a picture's height of
    // background above the first and below the last: offset p shows the
    // roll's device rows from p's shift down, a picture's height of them.
    const QSize device = m_frame.deviceSize;
    QImage roll(device.width(), deviceShift(m_frame.scrollLimit) + device.height(),
                QImage::Format_RGB32);
    roll.fill(ToQColor(m_frame.color));
    {
        PicturePainter painter(roll, m_frame);
        painter.translate(m_frame.textArea.topLeft());
        const int w = m_frame.textArea.width();
        const int h = m_frame.textArea.height();
        paintRows(painter, 0, h, w, m_frame.scrollLimit + h);
    }
    m_roll = std::move(roll);
}

int TSecretPanel::deviceShift(int offset) const {
    return qRound(offset * m_frame.ratio);
}

void TSecretPanel::prepareRows(QPainter& painter) {
    // Laid out once per rebuild, so a frame only draws: rows keep their text
    // and shape from one step to the next.
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(m_frame.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Drawn at the painter's scale; where a row goes does not matter.
    const QTransform device = painter.deviceTransform();
    const QTransform scale(device.m11(), device.m12(), device.m21(), device.m22(), 0, 0);
    const auto count = static_cast<int>(m_frame.lines.size());
    m_rows.clear();
    for (int i = m_frame.firstLine; i <= count; ++i) {
        QStaticText row(i == count ? QStringLiteral(" ") : m_frame.lines[i].left(MaxRowChars));
        row.setTextFormat(Qt::PlainText);
        row.setTextOption(option);
        row.prepare(scale, painter.font());
        m_rows.push_back(row);
    }
}

void TSecretPanel::presentFrame() {
    if (Application::IsMainThread()) {
        update(m_frame.textArea);
        return;
    }
    // One repaint request at a time: a busy main thread shows the latest
    // frame instead of queueing every one. The call goes by name, so that
    // nothing of ours is built on the worker and read on the main thread
    // outside our own locks.
    if (!m_presentPending.exchange(true))
        postPresentedFrame();
}

void TSecretPanel::postPresentedFrame() {
    QMetaObject::invokeMethod(this, "showPresentedFrame", Qt::QueuedConnection);
}

void TSecretPanel::showPresentedFrame() {
    m_presentPending.exchange(false);
    QRect area;
    {
        std::lock_guard canvas(CanvasLock());
        area = m_presentedArea;
    }
    repaint(area);
}

void TSecretPanel::drawPresented(QPainter& painter) const {
    // Its first pixel's corner lies on a device pixel's, and it carries the
    // window's ratio: Qt puts it on the device pixels pixel for pixel.
    painter.drawImage(m_presentedOrigin, m_presented);
}

void TSecretPanel::DrawGlyph(QPainter& painter) {
    if (m_glyph.isNull())
        return;
    // Painting holds the canvas lock, so it must not take the picture lock:
    // the layout is worked out from the main thread's own copy of the pitch.
    const Areas areas = LayoutAreas(firstNonBlank(m_lines), m_layoutPitch);
    painter.drawImage(areas.glyphPos, m_glyphMasked);
}

void TSecretPanel::Paint(QPainter& painter) {
    TCustomPanel::Paint(painter);
    const QRect inner = FrameClient(nullptr);
    if (inner.isValid()) {
        painter.save();
        painter.setClipRect(inner);
        painter.setBrush(ToQColor(Color()));
        PaintClient(painter, inner);
        painter.restore();
    }
    if (!m_active)
        return;
    if (!m_presented.isNull())
        drawPresented(painter);
    DrawGlyph(painter);
}

void TSecretPanel::paintEvent(QPaintEvent* event) {
    // A ratio can change without an event to say so (a screen rescaled in
    // place, on this Qt): the rebuild follows, outside painting.
    if (m_active && !m_ratioCheckPending && devicePixelRatioF() != m_layoutRatio) {
        m_ratioCheckPending = true;
        QMetaObject::invokeMethod(this, &TSecretPanel::rebuildForRatio, Qt::QueuedConnection);
    }
    std::lock_guard canvas(CanvasLock());
    // A repaint for a new frame only: put the frame on screen and nothing else.
    if (m_active && !m_presented.isNull() && m_presentedArea.contains(event->rect())) {
        QPainter painter(this);
        drawPresented(painter);
        return;
    }
    TCustomPanel::paintEvent(event);
}
