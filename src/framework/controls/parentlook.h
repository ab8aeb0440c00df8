#pragma once

#include "framework/paint/color.h"
#include "framework/paint/font.h"

#include <QEvent>

class QWidget;

// What a control takes from the widget it lies on while its ParentColor or
// ParentFont is on, and how a control tells the controls lying on it that
// what they take has changed.
//
// The colour of a panel or a graphic control is its Color; any other widget
// (a form) counts as clBtnFace, the face the framework's forms show.
TColor ParentColorOf(const QWidget* parent);
// The font of a graphic control is its Font; any other widget's is its Qt
// font, in clWindowText.
TFont ParentFontOf(const QWidget* parent);

// Qt passes a font set on a widget on to the widgets on it by itself, but
// not a control's Color, a graphic control's Font or a panel's Ctl3D: for
// those this event goes to each widget lying directly on the control.
QEvent::Type ParentLookChangeEvent();
void NotifyParentLookChanged(QWidget* parent);
