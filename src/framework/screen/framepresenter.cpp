/*
 * Puts a worker's frames on a widget in one of two ways. In the hand-over, a frame is copied into
 * a one-frame slot and a queued call shows it on the main thread. In the server-side copy, bands
 * of an uploaded strip go straight onto the window, and every other frame falls back to an inner
 * hand-over. Each presenter keeps its area and origin under its own lock. m_full links Present to
 * showFrame, so at most one queued call waits at a time. The copy path is used only while the
 * coverage checks find nothing over the area; these run from event filters on the widget, its
 * children and its siblings.
 */
#include "framework/screen/framepresenter.h"

#include "framework/core/application.h"
#include "framework/screen/screencopier.h"

#include <QChildEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPainter>
#include <QWidget>
#include <cstring>

std::unique_ptr<FramePresenter> FramePresenter::ForWidget(QWidget* widget) {
    // Only the platform name picks the copy presenter here; whether a copy can really be made is
    // settled on each Start by ScreenCopier::ForWidget, and if it cannot, every frame goes by the
    // hand-over.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return std::make_unique<ScreenCopyPresenter>(widget);
    return std::make_unique<HandOverPresenter>(widget);
}

HandOverPresenter::HandOverPresenter(QWidget* widget) : m_widget(widget) {}

HandOverPresenter::~HandOverPresenter() = default;

// Clearing m_full makes a showFrame already queued return at once, so a frame composed for the old
// area never appears in the new one.
void HandOverPresenter::Start(const QRect& area, QPointF origin, const QImage&) {
    std::lock_guard lock(m_lock);
    m_area = area;
    m_origin = origin;
    m_full = false;
}

void HandOverPresenter::Stop() {
    {
        std::lock_guard lock(m_lock);
        m_slot = QImage();
        m_full = false;
    }
    // These fields are main thread only, so they are cleared outside the lock.
    m_shown = QImage();
    m_shownArea = QRect();
}

bool HandOverPresenter::Busy() const {
    std::lock_guard lock(m_lock);
    return m_full;
}

bool HandOverPresenter::PresentStrip(int) {
    return false;
}

void HandOverPresenter::Present(const QImage& frame) {
    // On the main thread the frame is shown at once. The copy gives m_shown pixels of its own,
    // apart from the caller's image, and update only schedules the paint.
    if (Application::IsMainThread()) {
        QRect area;
        QPointF origin;
        {
            std::lock_guard lock(m_lock);
            area = m_area;
            origin = m_origin;
        }
        Show(frame.copy(), area, origin);
        m_widget->update(area);
        return;
    }
    bool post = false;
    {
        // post is true only for the frame that finds the slot empty. A frame given while a call is
        // already queued overwrites the slot and is shown by that same call.
        std::lock_guard lock(m_lock);
        // The slot's pixels are reused from frame to frame.
        if (m_slot.size() != frame.size() || m_slot.format() != frame.format())
            m_slot = QImage(frame.size(), frame.format());
        m_slot.setDevicePixelRatio(frame.devicePixelRatio());
        // With size and format equal, both images have the same row length, so frame.sizeInBytes()
        // fills m_slot exactly.
        if (!frame.isNull())
            std::memcpy(m_slot.bits(), frame.constBits(),
                        static_cast<std::size_t>(frame.sizeInBytes()));
        m_slotArea = m_area;
        m_slotOrigin = m_origin;
        post = !m_full;
        m_full = true;
    }
    if (post)
        postFrame();
}

void HandOverPresenter::postFrame() {
    // Queued, showFrame runs in the event loop of the thread this object lives in; calling it by
    // name needs it to be Q_INVOKABLE.
    QMetaObject::invokeMethod(this, "showFrame", Qt::QueuedConnection);
}

void HandOverPresenter::showFrame() {
    QRect area;
    {
        std::lock_guard lock(m_lock);
        if (!m_full)
            return;
        // The shown frame's pixels become the next slot.
        std::swap(m_shown, m_slot);
        m_shownArea = m_slotArea;
        m_shownOrigin = m_slotOrigin;
        area = m_shownArea;
    }
    // repaint paints at once, and Paint reads m_shown, so the lock must not be held here. m_full
    // is cleared only afterwards, so Busy stays true until the frame is really on screen.
    m_widget->repaint(area);
    std::lock_guard lock(m_lock);
    m_full = false;
}

void HandOverPresenter::Show(QImage frame, const QRect& area, QPointF origin) {
    m_shown = std::move(frame);
    m_shownArea = area;
    m_shownOrigin = origin;
}

bool HandOverPresenter::CopiesToScreen() const {
    return false;
}

QRect HandOverPresenter::ShownArea() const {
    return m_shown.isNull() ? QRect() : m_shownArea;
}

void HandOverPresenter::Paint(QPainter& painter) const {
    // Its first pixel's corner lies on a device pixel's, and it carries the
    // window's ratio: Qt puts it on the device pixels pixel for pixel.
    if (!m_shown.isNull())
        painter.drawImage(m_shownOrigin, m_shown);
}

// The inner hand-over draws on the same widget; it is what carries composed frames and refused
// strip frames.
ScreenCopyPresenter::ScreenCopyPresenter(QWidget* widget) : m_widget(widget), m_handOver(widget) {}

ScreenCopyPresenter::~ScreenCopyPresenter() {
    // The filters come off first, so no event reaches a presenter that is being destroyed.
    unwatchAll();
}

void ScreenCopyPresenter::Start(const QRect& area, QPointF origin, const QImage& strip) {
    bool fromStrip = false;
    QImage band;
    QRect lastArea;
    QPointF lastOrigin;
    {
        // The copier is dropped under the lock, so a PresentStrip on the worker stops copying the
        // old strip from this moment on.
        std::lock_guard lock(m_lock);
        fromStrip = m_lastFromStrip;
        if (fromStrip)
            band = stripBandLocked();
        lastArea = m_area;
        lastOrigin = m_origin;
        m_area = area;
        m_origin = origin;
        m_lastFromStrip = false;
        m_copier.reset();
    }
    // The last frame keeps its pixels when the strip goes.
    if (fromStrip)
        m_handOver.Show(std::move(band), lastArea, lastOrigin);
    m_handOver.Start(area, origin, strip);
    m_strip = strip;
    std::unique_ptr<ScreenCopier> copier;
    // The copier talks to the display server, so it is built and uploaded outside the lock. A
    // failed upload leaves no copier, and PresentStrip then refuses.
    if (!strip.isNull() && m_widget->isVisible()) {
        copier = ScreenCopier::ForWidget(m_widget, area);
        if (copier && !copier->Upload(strip))
            copier.reset();
    }
    {
        std::lock_guard lock(m_lock);
        m_copier = std::move(copier);
    }
    // Filters go on once between Stop and the next Start: on the widget, which catches its
    // children, and on its parent, which catches its siblings.
    if (!m_watching) {
        m_watching = true;
        watch(m_widget);
        if (QWidget* parent = m_widget->parentWidget())
            watch(parent);
    }
    // This sets m_covered for the new area before any frame comes.
    checkCoverage();
}

void ScreenCopyPresenter::Stop() {
    {
        // The copier goes before anything else, so no copy reaches the window after Stop returns.
        std::lock_guard lock(m_lock);
        m_copier.reset();
        m_lastFromStrip = false;
    }
    m_strip = QImage();
    unwatchAll();
    m_handOver.Stop();
}

bool ScreenCopyPresenter::Busy() const {
    return m_handOver.Busy();
}

bool ScreenCopyPresenter::PresentStrip(int row) {
    std::lock_guard lock(m_lock);
    // Example: with a target of 800 by 300 device pixels and row 120, rows 120 to 419 of the strip
    // are copied onto the area.
    if (!m_copier || m_covered)
        return false;
    // Copied under the lock: once a child is found over the area, no copy
    // started before can land after Qt has painted the child.
    m_copier->Copy(QRect(QPoint(0, row), m_copier->Target().size()));
    m_lastFromStrip = true;
    m_lastRow = row;
    return true;
}

void ScreenCopyPresenter::Present(const QImage& frame) {
    {
        std::lock_guard lock(m_lock);
        // From now on Paint and ShownArea follow the hand-over's frame, not the strip.
        m_lastFromStrip = false;
    }
    m_handOver.Present(frame);
}

bool ScreenCopyPresenter::CopiesToScreen() const {
    std::lock_guard lock(m_lock);
    return m_copier && !m_covered;
}

QRect ScreenCopyPresenter::ShownArea() const {
    {
        std::lock_guard lock(m_lock);
        // A strip frame always fills the current area whole.
        if (m_lastFromStrip)
            return m_area;
    }
    return m_handOver.ShownArea();
}

void ScreenCopyPresenter::Paint(QPainter& painter) const {
    QImage band;
    QPointF origin;
    {
        std::lock_guard lock(m_lock);
        // The band is built under the lock and drawn after it is released, following the rule that
        // no lock is held while painting.
        if (m_lastFromStrip) {
            band = stripBandLocked();
            origin = m_origin;
        }
    }
    if (band.isNull())
        m_handOver.Paint(painter);
    else
        painter.drawImage(origin, band);
}

QImage ScreenCopyPresenter::stripBandLocked() const {
    // Called with m_lock held, on the main thread, which alone touches m_strip. The band's size is
    // the copier's target in device pixels.
    if (m_strip.isNull() || !m_copier)
        return QImage();
    const QSize size = m_copier->Target().size();
    // A window onto the strip's rows, copied so that the band outlives the
    // lock (a later Start may replace the strip).
    QImage band(m_strip.constScanLine(m_lastRow), size.width(), size.height(),
                m_strip.bytesPerLine(), m_strip.format());
    band.setDevicePixelRatio(m_strip.devicePixelRatio());
    return band.copy();
}

void ScreenCopyPresenter::watch(QObject* object) {
    // Each filtered object is kept as a QPointer, so unwatchAll skips any that have been destroyed
    // since.
    object->installEventFilter(this);
    m_watched.append(object);
    // The widget's children, or its brothers.
    for (QObject* child : object->children()) {
        if (child != nullptr && child->isWidgetType() && child != m_widget) {
            child->installEventFilter(this);
            m_watched.append(child);
        }
    }
}

void ScreenCopyPresenter::unwatchAll() {
    m_watching = false;
    for (const QPointer<QObject>& object : std::as_const(m_watched)) {
        if (object)
            object->removeEventFilter(this);
    }
    m_watched.clear();
}

bool ScreenCopyPresenter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject* const child = static_cast<QChildEvent*>(event)->child();
        // Only a new child of the widget or of its parent is watched, so its own show, move and
        // resize events trigger checks too. Deeper descendants are not watched.
        if (child->isWidgetType() && child != m_widget &&
            (watched == m_widget || watched == m_widget->parentWidget())) {
            child->installEventFilter(this);
            m_watched.append(child);
        }
        checkCoverage();
        break;
    }
    case QEvent::ChildRemoved:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
        checkCoverage();
        break;
    default:
        break;
    }
    // Returning false lets every event go on as usual; the filter only observes.
    return false;
}

bool ScreenCopyPresenter::coveredLocked() const {
    // Worked out from the widgets themselves, not from Qt's visible region:
    // Qt brings that up to date only after it has told a child it is shown
    // or hidden, which is when this runs.
    if (!m_widget->isVisible())
        return true;
    for (const QObject* object : m_widget->children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (child != nullptr && !child->isHidden() && child->geometry().intersects(m_area))
            return true;
    }
    // Brothers stacked above the widget; then every ancestor must hold the
    // area whole.
    QRect area = m_area.translated(m_widget->pos());
    const QWidget* const parent = m_widget->parentWidget();
    if (parent != nullptr) {
        const QObjectList& brothers = parent->children();
        for (qsizetype i = brothers.indexOf(m_widget) + 1; i < brothers.size(); ++i) {
            const auto* brother = qobject_cast<const QWidget*>(brothers[i]);
            if (brother != nullptr && !brother->isHidden() && !brother->isWindow() &&
                brother->geometry().intersects(area))
                return true;
        }
    }
    // Example: an area of 100 by 50 at (0,0) in a widget at (10,20) becomes (10,20,100,50) in the
    // parent. A parent 80 wide clips it, so it counts as covered. The climb stops at the window.
    for (const QWidget* w = parent; w != nullptr; w = w->parentWidget()) {
        if (!w->rect().contains(area))
            return true;
        if (w->isWindow())
            break;
        area.translate(w->pos());
    }
    return false;
}

void ScreenCopyPresenter::checkCoverage() {
    bool uncovered = false;
    QRect area;
    {
        std::lock_guard lock(m_lock);
        const bool covered = coveredLocked();
        uncovered = m_covered && !covered;
        // m_covered is written under the lock, so a PresentStrip already waiting sees the new
        // value before its next copy.
        m_covered = covered;
        area = m_area;
    }
    // Qt's picture of the area may be older than the frames copied before;
    // from now on the copies are the picture again.
    if (uncovered)
        m_widget->update(area);
}
