#pragma once

#include <QString>

class QHelpEvent;
class QWidget;

// The framework's hint timing: a hint shows when the pointer has rested on a
// control for HintPause and goes away after HintHidePause.
inline constexpr int HintPause = 500;
inline constexpr int HintHidePause = 2500;

// Gives the application the hint timing above. Called once at start.
void ApplyHintTiming();

// Shows a control's hint for a tool-tip request, for HintHidePause. Returns
// whether there was a hint to show.
bool ShowHint(QWidget* control, const QHelpEvent& request, const QString& hint);
