#pragma once

#include <QPointF>
#include <functional>

class QWidget;
class QWindow;

// Moves the window that holds the control with the mouse, as if its caption
// had been grabbed. Called from a left-button press on the control, given
// where the press was on the screen.
//
// The move begins only once the pointer has gone the platform's drag
// distance (QApplication::startDragDistance) with the left button still
// held; a release before that leaves the window where it is. A window
// system's move asked for at the press would otherwise take the pointer from
// a quick click (a touchpad tap) and, having missed its release, go on
// following the pointer with no button held. Once begun, the window keeps
// the place under the pointer where the press grabbed it: through the
// window system's own move where it offers one, else by following the pointer
// until the button is released.
//
// The control's own mouse events are only watched here: which of them it
// publishes while the button is held is the control's affair.
void StartFormDrag(QWidget* control, QPointF pressGlobal);

// How the window system's own move is asked for: QWindow::startSystemMove(),
// which answers whether the window system took the move on. Tests replace it
// to see when a move is asked for; an empty function restores the window's
// own.
using TSystemMoveCall = std::function<bool(QWindow* window)>;
void SetSystemMoveCall(TSystemMoveCall call);
