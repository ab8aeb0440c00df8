#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <exception>
#include <functional>

class TControl;

// Drag and drop between the controls of one program, as the component model
// has it: a control is picked up with the mouse, carried over other controls
// that each say whether they would take it, and dropped on one of them.
//
// It is not Qt's drag and drop. What travels is the source control itself
// (or the object its OnStartDrag names), which only makes sense inside the
// process; the controls must hear of every move, including enter and leave,
// with the answer deciding the cursor at once; and QDrag::exec() runs a
// nested event loop of the window system's own, which on the offscreen
// platform returns at once with nothing dropped. So the drag is the
// program's: from its start until it ends it watches the application's mouse
// and key events, and the mouse events are the drag's, not the controls'.
//
// How a drag goes:
// - It waits until the pointer has gone the threshold from where it was
//   picked up (manhattan length), unless begun at once. A left release
//   before that ends the wait, and the press stays an ordinary click.
// - Starting, it raises OnStartDrag on the source (OnStartDock for a dock
//   drag); a handler that fails cancels the drag before anything else.
// - Each move finds the enabled control under the pointer. Over a new one it
//   raises OnDragOver with dsDragLeave on the one left and dsDragEnter on the
//   one entered, over the same one dsDragMove. The handler's Accept, true on
//   entry when the control has an OnDragOver, false otherwise, decides the
//   cursor: the source's DragCursor, or crNoDrop.
// - A left release moves to the release point, then raises dsDragLeave on
//   the control under it and, when that control accepted, OnDragDrop.
//   Escape, a right press or EndDrag(false) raise the dsDragLeave and drop
//   nothing; so does a handler of OnDragOver that fails, whose error is
//   reported once the drag is over, so that no message box waits in the
//   middle of one.
// - Last, OnEndDrag on the source names the control dropped on and the drop
//   point in its coordinates, or no control and the pointer in the source's.
//
// A dock drag (DragKind dkDock) raises no drag events on other controls: it
// looks for the nearest enabled control with DockSite among those under the
// pointer (neither the source nor one inside it), shows DragCursor over one
// and crNoDrop elsewhere, and dropped there moves the source into it, the
// point it was picked up by under the pointer. OnEndDock names that control,
// or none when the drop missed a dock site or was cancelled; a control
// dropped elsewhere stays where it is (there are no floating windows).
//
// The press that picked the control up keeps its release: it reaches the
// source after the drag, as OnMouseUp without OnClick. A drag begun without
// a held button ends at the next left release over the program's windows.
// One drag at a time; a drag that is waiting gives way to a new one.
// Main thread only.

enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// Raised on the source as the drag starts. A handler may name another object
// to travel in place of the control; targets then see it as the Source.
using TStartDragEvent = std::function<void(QObject* Sender, QObject*& DragObject)>;
// Raised on a control the drag passes over; X, Y in its coordinates.
using TDragOverEvent = std::function<void(QObject* Sender, QObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
// Raised on the control a drag was dropped on and accepted by.
using TDragDropEvent = std::function<void(QObject* Sender, QObject* Source, int X, int Y)>;
// Raised on the source at the end: Target is null when nothing took it.
using TEndDragEvent = std::function<void(QObject* Sender, QObject* Target, int X, int Y)>;

// The drag under way, or waiting for its threshold. The controls reach it
// through their BeginDrag, EndDrag and Dragging.
class ControlDrag : public QObject {
public:
    // Picks the source up at `origin` (global): at once, or once the pointer
    // has gone `threshold` from there. `fromPress` tells that the source's
    // left button press is under way.
    static void Begin(TControl* source, QPointF origin, bool immediate, int threshold,
                      bool fromPress);
    // Ends the source's drag: dropped where the pointer last was, or not.
    static void End(TControl* source, bool drop);
    // The source's drag is waiting for its threshold or under way.
    static bool Dragging(const TControl* source);

    ~ControlDrag() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ControlDrag(TControl* source, QPointF origin, int threshold, bool fromPress);

    static QPointer<ControlDrag>& current();

    bool waitingEvent(QEvent* event);
    bool draggingEvent(QEvent* event);
    void start(QPointF at);
    void moveTo(QPointF at);
    TControl* targetAt(QPointF at) const;
    bool askTarget(TDragState state);
    void finish(bool drop, QPointF at);
    void dropOnTarget(bool drop);
    void dockOnTarget(bool drop);
    bool call(QObject* sender, const std::function<void()>& handler);
    void reportError();
    void showCursor(bool accepted);
    void release();

    QPointer<TControl> m_source;
    QPointer<QObject> m_dragObject;
    QPointer<TControl> m_target;
    QPointF m_origin;
    QPointF m_pointer;
    // Where the source was picked up, in its own coordinates.
    QPoint m_grab;
    std::exception_ptr m_error;
    QPointer<QObject> m_errorSender;
    int m_threshold;
    bool m_fromPress;
    bool m_dock = false;
    bool m_started = false;
    bool m_done = false;
    bool m_accepted = false;
    bool m_cursorShown = false;
};
