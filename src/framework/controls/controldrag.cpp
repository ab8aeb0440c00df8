/*
 * Runs one drag of a control at a time, held in a process-wide QPointer. Begin creates a
 * ControlDrag that filters every event of the application and waits until the pointer has gone the
 * threshold from the origin. It then starts the drag, asks the controls under the pointer through
 * DragOver (a dock drag takes the nearest dock site instead) and shows an override cursor for the
 * answer. A left release drops; Escape, a right press, End or a handler's exception cancels.
 * release removes the filter, restores the cursor and schedules deletion, and the leave, drop,
 * dock and end events come only after it. Exceptions a handler throws while the drag holds the
 * mouse are kept and reported once the drag has let go.
 */
#include "framework/controls/controldrag.h"

#include "framework/controls/control.h"
#include "framework/core/application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// The widget under a point of the screen, looked for in the source's own
// window first: where the window system keeps windows' places to itself
// (Wayland), points on the screen compare reliably only within one window.
QWidget* widgetUnder(QPointF at, const QWidget* source) {
    // A point inside the source window's rectangle, and inside its mask if it has one, is resolved
    // with childAt there; any other point goes to the application-wide widgetAt lookup.
    QWidget* window = source->window();
    const QPoint inWindow = window->mapFromGlobal(at).toPoint();
    if (window->isVisible() && window->rect().contains(inWindow) &&
        (window->mask().isEmpty() || window->mask().contains(inWindow))) {
        QWidget* child = window->childAt(inWindow);
        return child ? child : window;
    }
    return QApplication::widgetAt(at.toPoint());
}

} // namespace

ControlDrag::ControlDrag(TControl* source, QPointF origin, int threshold, bool fromPress)
    : m_source(source), m_origin(origin), m_pointer(origin), m_threshold(threshold),
      m_fromPress(fromPress) {
    // A source that goes away takes its drag with it, without events.
    connect(source, &QObject::destroyed, this, &ControlDrag::release);
    // Filtering on qApp sees the events of every object, so the drag follows the mouse and the
    // keys wherever they are sent.
    qApp->installEventFilter(this);
}

ControlDrag::~ControlDrag() {
    if (m_cursorShown)
        QGuiApplication::restoreOverrideCursor();
}

// A QPointer, so a drag already deleted after its release reads as none.
QPointer<ControlDrag>& ControlDrag::current() {
    static QPointer<ControlDrag> drag;
    return drag;
}

void ControlDrag::Begin(TControl* source, QPointF origin, bool immediate, int threshold,
                        bool fromPress) {
    // A drag under way keeps its place and the new Begin is ignored. One still waiting for its
    // threshold is dropped without events in favour of the new one.
    if (ControlDrag* under = current()) {
        if (under->m_started)
            return;
        under->release();
    }
    auto* drag = new ControlDrag(source, origin, threshold, fromPress);
    current() = drag;
    // immediate skips the wait and starts the drag at the origin.
    if (immediate)
        drag->start(origin);
}

void ControlDrag::End(TControl* source, bool drop) {
    ControlDrag* drag = current();
    // Only the source's own drag is ended, and it finishes at the last pointer position seen.
    if (drag && drag->m_source == source)
        drag->finish(drop, drag->m_pointer);
}

bool ControlDrag::Dragging(const TControl* source) {
    const ControlDrag* drag = current();
    return drag && drag->m_source == source;
}

bool ControlDrag::eventFilter(QObject* watched, QEvent* event) {
    // Each event is taken at the first widget it reaches, not again at the
    // window that hands it on, nor at parents it propagates to.
    if (m_done || !watched->isWidgetType())
        return false;
    return m_started ? draggingEvent(event) : waitingEvent(event);
}

bool ControlDrag::waitingEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (m_fromPress && !(move->buttons() & Qt::LeftButton)) {
            // The press's release went elsewhere.
            release();
            return false;
        }
        // The distance is the Manhattan length. With a threshold of 10, a move 6 right and 4 down
        // (10) starts the drag, while 6 right and 3 down (9) keeps waiting.
        if ((move->globalPosition() - m_origin).manhattanLength() < m_threshold)
            return false;
        start(move->globalPosition());
        // The move that starts the drag is eaten, so the widget under it sees no move for it.
        event->accept();
        return true;
    }
    case QEvent::MouseButtonRelease:
        // A left release before the threshold ends the wait but still goes through, so the press
        // stays a click.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            release();
        return false;
    default:
        return false;
    }
}

bool ControlDrag::draggingEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        moveTo(static_cast<QMouseEvent*>(event)->globalPosition());
        // A target's handler that threw during this move cancels the drag.
        if (m_error)
            finish(false, m_pointer);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A right press cancels the drag and is eaten.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            finish(false, m_pointer);
        break;
    case QEvent::MouseButtonRelease: {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() != Qt::LeftButton)
            break;
        // Read before finish, which releases the drag. A drag that grew from the source's own
        // press passes the release on, so the source sees its press end; otherwise the release is
        // eaten.
        const bool pressOfTheSource = m_fromPress;
        finish(true, release->globalPosition());
        if (pressOfTheSource)
            return false;
        break;
    }
    case QEvent::KeyPress:
        // Other keys go through untouched.
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        finish(false, m_pointer);
        break;
    default:
        return false;
    }
    // Events handled here are consumed.
    event->accept();
    return true;
}

void ControlDrag::start(QPointF at) {
    m_started = true;
    // The kind is read at the start, so a DragKind change during the wait still counts.
    m_dock = m_source->DragKind() == dkDock;
    // m_grab is where the press lay inside the source, kept so that a dock puts the same point
    // under the pointer.
    m_grab = m_source->mapFromGlobal(m_origin).toPoint();
    // A press that became a drag raises no OnClick.
    m_source->CancelClick();
    QObject* dragObject = nullptr;
    const bool started = call(m_source, [&] {
        if (m_dock)
            m_source->DoStartDock();
        else
            m_source->DoStartDrag(dragObject);
    });
    // If the start handler threw or destroyed the source, the drag ends with no leave, drop or end
    // events, and the error is shown.
    if (!started || !m_source) {
        release();
        reportError();
        return;
    }
    // Without a drag object from the handler, the source itself is what targets are shown.
    m_dragObject = dragObject ? dragObject : m_source.data();
    moveTo(at);
    if (m_error)
        finish(false, m_pointer);
}

void ControlDrag::moveTo(QPointF at) {
    m_pointer = at;
    TControl* target = targetAt(at);
    // Going from one target to another raises dsDragLeave on the old one and then dsDragEnter on
    // the new one. Staying over one target raises dsDragMove. Over no control nothing is asked,
    // and the cursor shows no-drop.
    if (target != m_target) {
        if (m_target)
            askTarget(dsDragLeave);
        // A leave handler that ended the drag stops the rest of the move.
        if (m_done)
            return;
        m_target = target;
        m_accepted = target && askTarget(dsDragEnter);
    } else if (target) {
        m_accepted = askTarget(dsDragMove);
    }
    if (!m_done)
        showCursor(m_accepted);
}

TControl* ControlDrag::targetAt(QPointF at) const {
    // Walks from the widget under the point up to its window, skipping widgets that are not
    // TControls and disabled controls.
    for (QWidget* widget = widgetUnder(at, m_source); widget;
         widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        auto* control = qobject_cast<TControl*>(widget);
        if (!control || !control->isEnabled())
            continue;
        if (!m_dock)
            return control;
        // A dock drag takes the first dock site that is neither the source nor inside it, so a
        // control never docks into itself.
        if (control->DockSite() && control != m_source && !m_source->isAncestorOf(control))
            return control;
    }
    return nullptr;
}

bool ControlDrag::askTarget(TDragState state) {
    TControl* target = m_target;
    if (!target)
        return false;
    // A dock site takes whatever is docked onto it.
    if (m_dock)
        return true;
    // The position handed to DragOver is in the target's own coordinates.
    const QPoint at = target->mapFromGlobal(m_pointer).toPoint();
    bool accept = false;
    call(target, [&] { target->DragOver(m_dragObject, at.x(), at.y(), state, accept); });
    return accept;
}

void ControlDrag::finish(bool drop, QPointF at) {
    if (m_done)
        return;
    // An End before the drag has started only ends the wait and raises nothing.
    if (!m_started) {
        release();
        return;
    }
    // A drop at a new point asks the targets there first, and an error there turns the drop into a
    // cancel.
    if (drop && at != m_pointer) {
        moveTo(at);
        drop = !m_error;
    }
    // Released first: the handlers below may start the next drag, and
    // whatever they show gets the mouse.
    release();
    if (m_dock)
        dockOnTarget(drop);
    else
        dropOnTarget(drop);
    reportError();
}

void ControlDrag::dropOnTarget(bool drop) {
    // A drop counts only if the last target asked accepted it.
    const bool dropped = drop && m_accepted;
    // The target always gets dsDragLeave, whether it is dropped on or not.
    if (m_target)
        askTarget(dsDragLeave);
    // A QPointer, so a target that its leave handler destroyed is not dropped on.
    QPointer<TControl> target;
    if (dropped)
        target = m_target;
    QPoint at;
    if (target) {
        at = target->mapFromGlobal(m_pointer).toPoint();
        call(target, [&] { target->DragDrop(m_dragObject, at.x(), at.y()); });
    }
    // A source destroyed by a handler gets no end event.
    if (!m_source)
        return;
    if (!target)
        at = m_source->mapFromGlobal(m_pointer).toPoint();
    call(m_source, [&] { m_source->DoEndDrag(target, at.x(), at.y()); });
}

void ControlDrag::dockOnTarget(bool drop) {
    if (!m_source)
        return;
    // A dock drag over a site always counts as accepted, so a drop over a site docks there.
    TControl* site = drop && m_accepted ? m_target.data() : nullptr;
    QPoint at;
    if (site) {
        at = site->mapFromGlobal(m_pointer).toPoint();
        m_source->setParent(site);
        // The source becomes the site's child and is placed so that the point it was grabbed at
        // lies under the pointer.
        m_source->move(at - m_grab);
        m_source->show();
    } else {
        at = m_source->mapFromGlobal(m_pointer).toPoint();
    }
    call(m_source, [&] { m_source->DoEndDock(site, at.x(), at.y()); });
}

bool ControlDrag::call(QObject* sender, const std::function<void()>& handler) {
    // Once the drag has let go of the mouse the handler's error can be shown
    // at once; before, the drag keeps it and is cancelled.
    if (m_done) {
        bool done = false;
        Application::Guarded(sender, [&] {
            handler();
            done = true;
        });
        return done;
    }
    try {
        handler();
        return true;
    } catch (const std::exception&) {
        // Only std::exception throws are caught, and only the first error is kept with its sender;
        // later ones are dropped.
        if (!m_error) {
            m_error = std::current_exception();
            m_errorSender = sender;
        }
        return false;
    }
}

void ControlDrag::reportError() {
    if (!m_error)
        return;
    try {
        // exchange clears the stored error first, so it is reported once.
        std::rethrow_exception(std::exchange(m_error, nullptr));
    } catch (const std::exception& error) {
        Application::HandleException(m_errorSender, error);
    }
}

void ControlDrag::showCursor(bool accepted) {
    // The source's DragCursor is shown while the target accepts; otherwise, or once the source is
    // gone, crNoDrop is shown.
    const QCursor cursor =
        TScreenCursors::Cursor(accepted && m_source ? m_source->DragCursor() : crNoDrop);
    // The first call pushes one override cursor and later calls replace it, so release and the
    // destructor pop exactly one.
    if (m_cursorShown) {
        QGuiApplication::changeOverrideCursor(cursor);
    } else {
        QGuiApplication::setOverrideCursor(cursor);
        m_cursorShown = true;
    }
}

void ControlDrag::release() {
    if (m_cursorShown) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorShown = false;
    }
    qApp->removeEventFilter(this);
    if (current() == this)
        current() = nullptr;
    // m_done makes the filter and any later finish do nothing. Deletion waits for the event loop,
    // since release often runs from inside the drag's own handlers.
    m_done = true;
    deleteLater();
}

void TControl::BeginDrag(bool immediate, int threshold) {
    if (threshold < 0)
        threshold = QApplication::startDragDistance();
    // While a left press is under way, the drag starts where that press was and counts as the
    // press's, so its release goes on to the control.
    const QPointF origin = m_leftDown ? m_pressGlobal : QPointF(QCursor::pos());
    ControlDrag::Begin(this, origin, immediate, threshold, m_leftDown);
}

void TControl::EndDrag(bool drop) {
    ControlDrag::End(this, drop);
}

bool TControl::Dragging() const {
    return ControlDrag::Dragging(this);
}

void TControl::DoStartDrag(QObject*& dragObject) {
    if (OnStartDrag)
        OnStartDrag(this, dragObject);
}

void TControl::DragOver(QObject* source, int x, int y, TDragState state, bool& accept) {
    // Accept starts true only when an OnDragOver handler exists to change it.
    accept = bool(OnDragOver);
    if (OnDragOver)
        OnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(QObject* source, int x, int y) {
    if (OnDragDrop)
        OnDragDrop(this, source, x, y);
}

void TControl::DoEndDrag(QObject* target, int x, int y) {
    if (OnEndDrag)
        OnEndDrag(this, target, x, y);
}

void TControl::DoStartDock() {
    if (OnStartDock)
        OnStartDock(this);
}

void TControl::DoEndDock(QObject* target, int x, int y) {
    if (OnEndDock)
        OnEndDock(this, target, x, y);
}
