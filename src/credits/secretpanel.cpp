#include "credits/secretpanel.h"

#include "framework/bitmap/colorkey.h"
#include "framework/core/application.h"
#include "framework/screen/framepresenter.h"
#include "framework/screen/screencopier.h"

#include <QEvent>
#include <QMetaObject>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPicture>
#include <algorithm>

namespace {

// The area between the edges; an empty one at the origin when they cross.
QRect areaOf(const TRect& edges) {
    if (edges.Left >= edges.Right || edges.Top >= edges.Bottom)
        return QRect(0, 0, 0, 0);
    return edges.ToQRect();
}

} // namespace

TColor GlyphTransparentColor(const TBitmap& glyph) {
    return ColorToRGB(glyph.TransparentColor()) & 0xFFFFFF;
}

TSecretPanel::TSecretPanel(QWidget* parent)
    : TCustomPanel(parent), m_presenter(FramePresenter::ForWidget(this)) {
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

bool TSecretPanel::Cycled() const {
    std::lock_guard lock(m_lock);
    return m_cycled;
}

void TSecretPanel::SetCycled(bool value) {
    std::lock_guard lock(m_lock);
    m_cycled = value;
}

int TSecretPanel::ScrollPos() const {
    std::lock_guard lock(m_lock);
    return m_scrollPos;
}

int TSecretPanel::ScrollLimit() const {
    std::lock_guard lock(m_lock);
    return m_roll.ScrollLimit();
}

std::uint8_t TSecretPanel::LinePitch() const {
    std::lock_guard lock(m_lock);
    return m_roll.Layout().linePitch;
}

int TSecretPanel::FirstLine() const {
    std::lock_guard lock(m_lock);
    return m_roll.Layout().firstLine;
}

QRect TSecretPanel::TextArea() const {
    std::lock_guard lock(m_lock);
    return m_roll.Layout().textArea;
}

QRect TSecretPanel::InnerArea() const {
    std::lock_guard lock(m_lock);
    return m_roll.Layout().innerArea;
}

QPoint TSecretPanel::GlyphPos() const {
    return m_glyphPos;
}

bool TSecretPanel::HasOffscreenPicture() const {
    std::lock_guard lock(m_lock);
    return m_hasPicture;
}

bool TSecretPanel::FramesFromRoll() const {
    std::lock_guard lock(m_lock);
    return !m_roll.Strip().isNull();
}

bool TSecretPanel::FramesCopiedToScreen() const {
    return m_presenter->CopiesToScreen();
}

QImage TSecretPanel::OffscreenPicture() const {
    std::lock_guard lock(m_lock);
    if (!m_hasPicture || m_roll.DeviceSize().isEmpty())
        return QImage();
    // A frame copied from the strip on the display server was never drawn
    // here; the strip has it.
    if (m_roll.StripRow(m_scrollPos) >= 0) {
        QImage frame;
        m_roll.Render(m_scrollPos, frame, {});
        return frame;
    }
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
    if (value)
        activate();
    else
        deactivate();
}

void TSecretPanel::activate() {
    {
        std::lock_guard lock(m_lock);
        m_active = true;
        m_scrollPos = 0;
    }
    RebuildPicture();
    try {
        m_timer->SetEnabled(true);
        StartPlay();
    } catch (...) {
        {
            std::lock_guard lock(m_lock);
            m_active = false;
            m_presenter->Stop();
        }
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
    update();
}

void TSecretPanel::deactivate() {
    {
        // Waits for a frame the worker is composing; a step that gets the
        // lock after this finds the panel inactive and draws nothing.
        std::lock_guard lock(m_lock);
        m_active = false;
        m_timer->SetEnabled(false);
        m_scrollPos = 0;
        m_picture = QImage();
        // The layout stays for the getters; the pictures go.
        m_roll.DropStrip();
        m_hasPicture = false;
        m_presenter->Stop();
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
    rebuildIfActive();
}

void TSecretPanel::SetLines(const QStringList& value) {
    m_lines = value;
    LinesChanged();
}

void TSecretPanel::LinesChanged() {
    if (!m_active)
        return;
    {
        std::lock_guard lock(m_lock);
        m_scrollPos = 0;
    }
    rebuildIfActive();
}

void TSecretPanel::SetGlyph(const TBitmap& value) {
    m_glyph.Assign(value);
    GlyphChanged();
}

void TSecretPanel::GlyphChanged() {
    // Drawn transparent once here; a paint only draws the result.
    m_glyphMasked = QImage();
    if (!m_glyph.Empty()) {
        m_glyphMasked = QImage(m_glyph.Image().size(), QImage::Format_ARGB32_Premultiplied);
        m_glyphMasked.fill(Qt::transparent);
        QPainter painter(&m_glyphMasked);
        BlitTransparent(painter, QPoint(0, 0), m_glyph.Image(), GlyphTransparentColor(m_glyph));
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
        std::lock_guard lock(m_lock);
        m_scrollPos = 0;
    }
    rebuildIfActive();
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
    RebuildPicture();
    update();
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

void TSecretPanel::BiDiModeChanged() {
    TCustomPanel::BiDiModeChanged();
    rebuildIfActive();
}

void TSecretPanel::changeEvent(QEvent* event) {
    TCustomPanel::changeEvent(event);
    // The font's colour lives in the palette here, and shows in the frames.
    if (event->type() == QEvent::PaletteChange)
        rebuildIfActive();
}

void TSecretPanel::moveEvent(QMoveEvent* event) {
    TCustomPanel::moveEvent(event);
    // Frames copied onto the window go where the text area now lies; on a
    // fractional ratio it may also cover a different count of device pixels.
    if (m_active)
        RebuildPicture();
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
    rebuildIfActive();
}

QPoint TSecretPanel::placeGlyph(TRect& text, int m) const {
    const int gw = m_glyph.Width();
    const int gh = m_glyph.Height();
    int x = 0;
    int y = 0;
    switch (m_glyphLayout) {
    case glGlyphLeft:
    case glGlyphRight:
        y = std::max((text.Top + text.Bottom - gh) / 2, text.Top);
        if (m_glyphLayout == glGlyphLeft) {
            x = text.Left;
            if (gw > 0) {
                x += 3;
                text.Left = x + gw + m;
            }
        } else {
            x = text.Right - gw;
            if (gw > 0) {
                x = std::max(x - 3, text.Left);
                text.Right = x - m;
            }
        }
        break;
    case glGlyphTop:
    case glGlyphBottom:
        x = std::max((text.Left + text.Right - gw) / 2, text.Left);
        if (m_glyphLayout == glGlyphTop) {
            y = text.Top;
            if (gh > 0) {
                y += 3;
                text.Top = y + gh + m + 3;
            }
        } else {
            y = text.Bottom - gh;
            if (gh > 0) {
                y = std::max(y - 3, text.Top);
                text.Bottom = y - (m + 3);
            }
        }
        break;
    }
    return QPoint(x, y);
}

QPoint TSecretPanel::LayoutAreas(CreditsRoll::Setup& setup) const {
    const int m = FrameWidth() + 3;
    TRect text = TRect::FromQRect(ClientRect());
    text.Left += m;
    text.Top += m;
    text.Right -= m;
    text.Bottom -= m;
    setup.innerArea = areaOf({text.Left - 3, text.Top - 3, text.Right + 3, text.Bottom + 3});
    const QPoint glyphPos = placeGlyph(text, m);
    if (m_scrollDirection == sdHorizontal) {
        const int last = CreditsRoll::LastNonBlank(m_lines);
        const int free = text.Height() - (last + 1 - setup.firstLine) * setup.linePitch;
        if (free > 0) {
            text.Top += free / 2;
            text.Bottom -= free / 2;
        }
    }
    setup.textArea = areaOf(text);
    return glyphPos;
}

bool TSecretPanel::clientIsPlain(const QRect& rect, const QColor& background) {
    if (OnPaintClient)
        return false;
    // What PaintClient paints, recorded, against the plain fill recorded the
    // same way.
    const auto record = [&](const auto& paint) {
        QPicture picture;
        QPainter painter(&picture);
        painter.setBrush(background);
        painter.setPen(Qt::NoPen);
        paint(painter);
        painter.end();
        return QByteArray(picture.data(), picture.size());
    };
    return record([&](QPainter& p) { PaintClient(p, rect); }) ==
           record([&](QPainter& p) { p.fillRect(rect, p.brush()); });
}

CreditsRoll::Setup TSecretPanel::rollSetup(QPoint& glyphPos) {
    CreditsRoll::Setup setup;
    setup.lines = m_lines;
    setup.firstLine = CreditsRoll::FirstNonBlank(m_lines);
    setup.font = font();
    setup.linePitch = CreditsRoll::LinePitchOf(setup.font, m_textStyle);
    glyphPos = LayoutAreas(setup);
    setup.textColor = palette().color(foregroundRole());
    setup.background = ToQColor(Color());
    setup.alignment = m_alignment;
    setup.textStyle = m_textStyle;
    setup.direction = m_scrollDirection;
    setup.rightToLeft = UseRightToLeftReading();
    setup.rightToLeftAlignment = UseRightToLeftAlignment();
    setup.ratio = devicePixelRatioF();
    if (!setup.textArea.isEmpty())
        setup.deviceArea = ScreenCopier::DeviceArea(this, setup.textArea);
    setup.panelInWindow = mapTo(window(), QPoint(0, 0));
    // A background of the panel's own, or one that stays put while the text
    // moves, cannot be drawn once under the whole text.
    setup.plainBackground = clientIsPlain(setup.innerArea, setup.background);
    return setup;
}

void TSecretPanel::RebuildPicture() {
    CreditsRoll::Setup setup = rollSetup(m_glyphPos);
    m_layoutRatio = setup.ratio;

    // Laid out and drawn under the lock: Qt's font engines are shared between
    // threads, and the worker may be drawing a frame with the same font.
    std::lock_guard lock(m_lock);
    m_roll = CreditsRoll(std::move(setup));
    m_hasPicture = true;
    if (m_picture.size() != m_roll.DeviceSize()) {
        m_picture = m_roll.DeviceSize().isEmpty()
                        ? QImage()
                        : QImage(m_roll.DeviceSize(), QImage::Format_RGB32);
        m_picture.setDevicePixelRatio(m_roll.Layout().ratio);
    }
    if (m_active && !m_destroying)
        m_presenter->Start(m_roll.Layout().textArea, m_roll.Origin(), m_roll.Strip());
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
    std::unique_lock lock(m_lock);
    if (!m_active)
        return;
    // The last frame is not on screen yet: this step waits for a later tick
    // (see the class comment on the order of frames).
    if (m_presenter->Busy())
        return;
    if (m_scrollPos < m_roll.ScrollLimit()) {
        ++m_scrollPos;
    } else if (m_cycled) {
        m_scrollPos = 0;
    } else {
        lock.unlock();
        m_timer->RunInMainThread([this] { StopScrolling(); });
        return;
    }
    if (m_hasPicture)
        presentLocked();
}

void TSecretPanel::presentLocked() {
    const CreditsRoll::Setup& layout = m_roll.Layout();
    if (layout.lines.isEmpty() || m_roll.DeviceSize().isEmpty())
        return;
    const int row = m_roll.StripRow(m_scrollPos);
    if (row >= 0 && m_presenter->PresentStrip(row))
        return;
    m_roll.Render(m_scrollPos, m_picture,
                  [this](QPainter& painter, const QRect& rect) { PaintClient(painter, rect); });
    m_presenter->Present(m_picture);
}

void TSecretPanel::DrawGlyph(QPainter& painter) {
    if (m_glyph.Empty())
        return;
    // Painting must not take the panel's lock: the place is the main
    // thread's own copy of the last layout's.
    painter.drawImage(m_glyphPos, m_glyphMasked);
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
    m_presenter->Paint(painter);
    DrawGlyph(painter);
}

void TSecretPanel::paintEvent(QPaintEvent* event) {
    // A ratio can change without an event to say so (a screen rescaled in
    // place, on this Qt): the rebuild follows, outside painting.
    if (m_active && !m_ratioCheckPending && devicePixelRatioF() != m_layoutRatio) {
        m_ratioCheckPending = true;
        QMetaObject::invokeMethod(this, &TSecretPanel::rebuildForRatio, Qt::QueuedConnection);
    }
    // A repaint for a new frame only: put the frame on screen and nothing else.
    const QRect shown = m_active ? m_presenter->ShownArea() : QRect();
    if (!shown.isEmpty() && shown.contains(event->rect())) {
        QPainter painter(this);
        m_presenter->Paint(painter);
        return;
    }
    TCustomPanel::paintEvent(event);
}
