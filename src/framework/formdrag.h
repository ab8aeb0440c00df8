#pragma once

#include <QPointF>

class QWidget;

// Moves the window that holds the control with the mouse, as if its caption
// had been grabbed: through the window system's own move where it offers one,
// else by following the pointer until the button is released. Called from a
// left-button press on the control, given where the press was on the screen.
void StartFormDrag(QWidget* control, QPointF pressGlobal);
