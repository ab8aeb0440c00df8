#pragma once

#include "framework/controls/controlalign.h"
#include "framework/controls/controldrag.h"
#include "framework/controls/cursors.h"
#include "framework/core/events.h"
#include "framework/paint/bidimode.h"

#include <QFlags>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QWidget>

// What was held when a mouse event came: the keys, the buttons (a press
// counts its own button, a release no longer does), and whether the press is
// the second of a double click.
enum TShiftFlag {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
Q_DECLARE_FLAGS(TShiftState, TShiftFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)

TShiftState ShiftStateOf(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons,
                         bool doubleClick = false);

// Mouse events: the button (for presses and releases), the shift state and
// the pointer's position in the control's own coordinates.
using TMouseEvent =
    std::function<void(QObject* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, int X, int Y)>;
// Asked before a context menu opens. MousePos is in the control's
// coordinates, or (-1, -1) when the keyboard asked for the menu; a handler
// that sets Handled keeps the control's PopupMenu closed.
using TContextPopupEvent = std::function<void(QObject* Sender, QPoint MousePos, bool& Handled)>;

// The framework's control: a widget with the component model's cursor, hint,
// context menu, alignment in its parent and mouse events.
//
// Mouse events follow the component model: a press raises OnMouseDown, a
// release OnMouseUp, and a left press and release inside the control
// OnClick between them. The second press of a double click raises OnDblClick
// and then OnMouseDown with ssDouble; its release raises OnMouseUp only, so a
// double click gives one OnClick and one OnDblClick. OnMouseMove comes for
// every move over the control, and for every move while a button pressed on
// it is held.
class TControl : public QWidget {
    Q_OBJECT
public:
    explicit TControl(QWidget* parent = nullptr);
    ~TControl() override;

    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor cursor);

    // The hint shows after the pointer has rested on the control while
    // ShowHint is in force. With ParentShowHint the control takes its
    // parent's ShowHint (False under a parent that is no control); setting
    // ShowHint clears ParentShowHint.
    const QString& Hint() const { return m_hint; }
    void SetHint(const QString& hint) { m_hint = hint; }
    bool ShowHint() const;
    void SetShowHint(bool showHint);
    bool ParentShowHint() const { return m_parentShowHint; }
    void SetParentShowHint(bool parentShowHint) { m_parentShowHint = parentShowHint; }
    // The text the hint shows: Hint, or while it is empty the nearest
    // parent control's.
    QString HintText() const;

    // The menu a right click (or the keyboard's menu key) opens over the
    // control, unless OnContextPopup handles the request. Not owned. Without
    // one an unhandled request goes on to the parent.
    QMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu* menu) { m_popupMenu = menu; }

    // Placement in the parent (see controlalign.h). Constraints bound the
    // size however it is set.
    TAlign Align() const { return m_align; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return m_anchors; }
    void SetAnchors(TAnchors anchors);
    const TSizeConstraints& Constraints() const { return m_constraints; }
    void SetConstraints(const TSizeConstraints& constraints);

    // Drag and drop between controls (see controldrag.h). With dmAutomatic a
    // left press picks the control up once the pointer has gone the
    // platform's drag distance, and a shorter press stays a click; with
    // dmManual only BeginDrag does. DragKind dkDock makes the drag a dock
    // drag; a control with DockSite takes controls docked onto it.
    TDragMode DragMode() const { return m_dragMode; }
    void SetDragMode(TDragMode mode) { m_dragMode = mode; }
    TDragKind DragKind() const { return m_dragKind; }
    void SetDragKind(TDragKind kind) { m_dragKind = kind; }
    TCursor DragCursor() const { return m_dragCursor; }
    void SetDragCursor(TCursor cursor) { m_dragCursor = cursor; }
    bool DockSite() const { return m_dockSite; }
    void SetDockSite(bool dockSite) { m_dockSite = dockSite; }
    // Picks the control up where its left press was, or where the pointer is
    // when no press is under way: at once, or once the pointer has gone
    // `threshold` pixels (the platform's drag distance when negative).
    void BeginDrag(bool immediate, int threshold = -1);
    // Ends the control's drag, dropping it where the pointer is or not.
    void EndDrag(bool drop);
    // From the pick-up (BeginDrag, or a left press with dmAutomatic) until the
    // drag ends, or its wait for the threshold does.
    bool Dragging() const;

    TStartDragEvent OnStartDrag;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;
    TNotifyEvent OnStartDock;
    TEndDragEvent OnEndDock;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TContextPopupEvent OnContextPopup;

protected:
    // The steps of the mouse events, each raising its event; a subclass
    // calls the base where the event is to be raised.
    virtual void MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(Qt::MouseButton button, TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();
    // The pointer came over the control, or left it. While a mouse button is
    // held on the control the leave report waits for the release.
    virtual void MouseEnter();
    virtual void MouseLeave();
    // Raises OnContextPopup, then opens PopupMenu at the global position
    // unless handled; returns whether the request was answered here.
    virtual bool DoContextPopup(QPoint mousePos, QPoint globalPos);

    // The steps of a drag, each raising its event (see controldrag.h).
    // DragOver starts Accept true when OnDragOver is set, false otherwise.
    virtual void DoStartDrag(QObject*& dragObject);
    virtual void DragOver(QObject* source, int x, int y, TDragState state, bool& accept);
    virtual void DragDrop(QObject* source, int x, int y);
    virtual void DoEndDrag(QObject* target, int x, int y);
    virtual void DoStartDock();
    virtual void DoEndDock(QObject* target, int x, int y);

    // Forgets the press under way, so that its release raises no click.
    void CancelClick() { m_clicked = false; }
    // Moves the window with the mouse once the pointer has gone the drag
    // distance with the button held (see formdrag.h); called from MouseDown
    // for a left press, where it stands aside for a drag of the control that
    // is waiting or under way. While the button is held its moves raise no
    // OnMouseMove, and its release, when the window system hands it back at
    // all, raises neither OnMouseUp nor OnClick, whether or not the window
    // moved: the press belongs to the move.
    void BeginFormDrag();

    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class ControlDrag;

    void pressed(QMouseEvent* event, bool doubleClick);

    TCursor m_cursor = crDefault;
    QString m_hint;
    bool m_showHint = false;
    bool m_parentShowHint = true;
    QPointer<QMenu> m_popupMenu;
    TAlign m_align = alNone;
    TAnchors m_anchors = TAnchors(akLeft) | akTop;
    TSizeConstraints m_constraints;
    bool m_clicked = false;
    bool m_dragging = false;
    // Where the press under way was, on the screen.
    QPointF m_pressGlobal;
    // A left press on the control is under way.
    bool m_leftDown = false;
    TDragMode m_dragMode = dmManual;
    TDragKind m_dragKind = dkDrag;
    TCursor m_dragCursor = crDrag;
    bool m_dockSite = false;

    // ---- Reading order (bidimode.h; carried out in controlbidi.cpp) ----
    // With ParentBiDiMode the control reads as the widget it lies on does:
    // a control's BiDiMode, any other widget's Qt layout direction (the
    // application's for a window), now and whenever that changes; setting
    // BiDiMode turns it off. The control's Qt layout direction is kept to
    // right to left wherever the mode reads right to left, so that widgets
    // of Qt's own lying on it follow; setting that direction directly is
    // taken as setting BiDiMode to bdLeftToRight or bdRightToLeft.
public:
    TBiDiMode BiDiMode() const;
    void SetBiDiMode(TBiDiMode mode);
    bool ParentBiDiMode() const { return m_parentBiDiMode; }
    void SetParentBiDiMode(bool parentBiDiMode);
    bool UseRightToLeftReading() const { return ReadsRightToLeft(BiDiMode()); }
    bool UseRightToLeftAlignment() const { return AlignsRightToLeft(BiDiMode()); }
    unsigned DrawTextBiDiModeFlags(unsigned flags) const {
        return ::DrawTextBiDiModeFlags(flags, BiDiMode());
    }

protected:
    // The mode in force may have changed; repaints unless overridden.
    virtual void BiDiModeChanged();
    void changeEvent(QEvent* event) override;

private:
    void setQtDirection();
    void layoutDirectionChanged();
    void followParentBiDiMode();
    void biDiModeChanged();

    TBiDiMode m_biDiMode = bdLeftToRight;
    bool m_parentBiDiMode = true;
    bool m_settingDirection = false;
};
