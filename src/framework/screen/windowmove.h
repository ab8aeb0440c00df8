#pragma once

#include <QPointF>

class QWindow;

// Readies the window for the window system's move once the pointer has gone
// `delta` from the press, and tells whether the left button is still down as
// far as the window system can say (true when it cannot).
//
// On X11 Qt asks the window manager to move from the pointer's position of
// the last event Qt saw, reckoned from where Qt believes the window to be, and
// the window manager carries the window on from wherever it has it. The grab
// point lies `delta` behind the pointer by then; moving the window up through
// Qt would not help, since Qt's request would be reckoned from the moved
// window and lose the distance again. So the window is moved up straight
// through the X server, out of Qt's sight: Qt's request then names where the
// pointer really is, the window manager finds the window where it belongs,
// and Qt learns the new place from the window manager's notification, as for
// any move it makes. The same query says whether the X server still has the
// button down: a release on its way to the program must not leave a move
// behind it with no button held.
//
// On Wayland a window cannot place itself and need not: the compositor keeps
// the place of the press's grab, and Qt's request carries the press's serial,
// which the compositor honours only while the button is held.
bool ReadyForSystemMove(QWindow* window, QPointF delta);
