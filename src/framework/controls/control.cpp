#include "framework/controls/control.h"

#include "framework/controls/formdrag.h"
#include "framework/controls/hints.h"
#include "framework/core/application.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>

TShiftState ShiftStateOf(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons, bool doubleClick) {
    TShiftState shift;
    shift.setFlag(ssShift, keys & Qt::ShiftModifier);
    shift.setFlag(ssAlt, keys & Qt::AltModifier);
    shift.setFlag(ssCtrl, keys & Qt::ControlModifier);
    shift.setFlag(ssLeft, buttons & Qt::LeftButton);
    shift.setFlag(ssRight, buttons & Qt::RightButton);
    shift.setFlag(ssMiddle, buttons & Qt::MiddleButton);
    shift.setFlag(ssDouble, doubleClick);
    return shift;
}

namespace {

TShiftState shiftOf(const QMouseEvent& event, bool doubleClick = false) {
    return ShiftStateOf(event.modifiers(), event.buttons(), doubleClick);
}

} // namespace

TControl::TControl(QWidget* parent) : QWidget(parent) {
    // Moves are reported whether or not a button is held.
    setMouseTracking(true);
}

TControl::~TControl() = default;

void TControl::SetCursor(TCursor cursor) {
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    setCursor(TScreenCursors::Cursor(cursor));
}

bool TControl::ShowHint() const {
    if (!m_parentShowHint)
        return m_showHint;
    const auto* parent = qobject_cast<const TControl*>(parentWidget());
    return parent && parent->ShowHint();
}

QString TControl::HintText() const {
    for (const QWidget* at = this; at; at = at->parentWidget()) {
        const auto* control = qobject_cast<const TControl*>(at);
        if (!control)
            break;
        if (!control->m_hint.isEmpty())
            return control->m_hint;
    }
    return {};
}

void TControl::SetShowHint(bool showHint) {
    m_showHint = showHint;
    m_parentShowHint = false;
}

void TControl::SetAlign(TAlign align) {
    if (align == m_align)
        return;
    m_align = align;
    AlignControls(parentWidget(), this);
}

void TControl::SetAnchors(TAnchors anchors) {
    m_anchors = anchors;
    if (anchors != (TAnchors(akLeft) | akTop))
        WatchControlPlacement(parentWidget());
}

void TControl::SetConstraints(const TSizeConstraints& constraints) {
    if (constraints == m_constraints)
        return;
    m_constraints = constraints;
    const auto limit = [](int value) { return value > 0 ? value : QWIDGETSIZE_MAX; };
    setMinimumSize(std::max(0, constraints.MinWidth), std::max(0, constraints.MinHeight));
    setMaximumSize(limit(constraints.MaxWidth), limit(constraints.MaxHeight));
    if (m_align != alNone)
        AlignControls(parentWidget());
}

void TControl::MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(Qt::MouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseEnter() {}
void TControl::MouseLeave() {}

bool TControl::DoContextPopup(QPoint mousePos, QPoint globalPos) {
    bool handled = false;
    if (OnContextPopup)
        OnContextPopup(this, mousePos, handled);
    if (handled)
        return true;
    if (m_popupMenu) {
        m_popupMenu->popup(globalPos);
        return true;
    }
    return false;
}

void TControl::BeginFormDrag() {
    if (Dragging())
        return;
    CancelClick();
    m_dragging = true;
    StartFormDrag(this, m_pressGlobal);
}

bool TControl::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip:
        // A control that shows no hints shows none of its parents' either.
        if (ShowHint())
            ::ShowHint(this, *static_cast<QHelpEvent*>(event), HintText());
        else
            ::ShowHint(this, *static_cast<QHelpEvent*>(event), QString());
        return true;
    case QEvent::ParentChange:
        if (m_align != alNone)
            AlignControls(parentWidget());
        else if (m_anchors != (TAnchors(akLeft) | akTop))
            WatchControlPlacement(parentWidget());
        break;
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (m_align != alNone)
            AlignControls(parentWidget());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TControl::enterEvent(QEnterEvent*) {
    MouseEnter();
}

void TControl::leaveEvent(QEvent*) {
    MouseLeave();
}

void TControl::pressed(QMouseEvent* event, bool doubleClick) {
    if (event->button() == Qt::LeftButton) {
        // A press after a move that kept its release starts afresh. The
        // second press of a double click makes no click of its own.
        m_dragging = false;
        m_clicked = !doubleClick;
        m_pressGlobal = event->globalPosition();
        m_leftDown = true;
        if (m_dragMode == dmAutomatic)
            BeginDrag(false);
    }
    const QPoint at = event->position().toPoint();
    Application::Guarded(this, [&] {
        if (doubleClick && event->button() == Qt::LeftButton)
            DblClick();
        MouseDown(event->button(), shiftOf(*event, doubleClick), at.x(), at.y());
    });
}

void TControl::mousePressEvent(QMouseEvent* event) {
    pressed(event, false);
}

void TControl::mouseDoubleClickEvent(QMouseEvent* event) {
    pressed(event, true);
}

void TControl::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        m_leftDown = false;
    // While the button of a press that moves the window is held, its moves
    // are the window's; the move may end without the release reaching the
    // control.
    if (m_dragging && event->buttons() & Qt::LeftButton)
        return;
    m_dragging = false;
    const QPoint at = event->position().toPoint();
    Application::Guarded(this, [&] { MouseMove(shiftOf(*event), at.x(), at.y()); });
}

void TControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_leftDown = false;
    if (m_dragging) {
        if (event->button() == Qt::LeftButton)
            m_dragging = false;
        return;
    }
    const QPoint at = event->position().toPoint();
    const bool click = event->button() == Qt::LeftButton && m_clicked && rect().contains(at);
    if (event->button() == Qt::LeftButton)
        m_clicked = false;
    Application::Guarded(this, [&] {
        if (click)
            Click();
        MouseUp(event->button(), shiftOf(*event), at.x(), at.y());
    });
}

void TControl::contextMenuEvent(QContextMenuEvent* event) {
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    const QPoint mousePos = byMouse ? event->pos() : QPoint(-1, -1);
    const QPoint globalPos = byMouse ? event->globalPos() : mapToGlobal(rect().center());
    bool answered = false;
    Application::Guarded(this, [&] { answered = DoContextPopup(mousePos, globalPos); });
    event->setAccepted(answered);
}
