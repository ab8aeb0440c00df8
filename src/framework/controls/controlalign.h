#pragma once

#include <QFlags>

class QWidget;
class TControl;

// Where a control sits in its parent. An aligned control is stretched along
// one edge of the room its parent has left (alTop, alBottom: the whole width
// at its own height; alLeft, alRight: the whole height at its own width) or
// over all of it (alClient). The parent lays its aligned children out in
// that order, the tops from the highest down, the bottoms from the lowest
// up, the lefts from the leftmost, the rights from the rightmost, each taking
// its strip from what is left; hidden ones take none. The layout runs again
// whenever the parent is resized or an aligned child changes size, shows,
// hides or changes its alignment. Like Qt's layouts, a hidden parent's
// resizes reach its controls when it is shown.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// The parent's edges a control that is not aligned keeps its distance to
// when the parent is resized. Anchored to both edges of a direction it
// stretches; to neither it keeps its place relative to the parent's middle.
enum TAnchorKind { akLeft = 0x1, akTop = 0x2, akRight = 0x4, akBottom = 0x8 };
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAnchors)

// Bounds of a control's size in pixels; 0 leaves that side unbounded.
struct TSizeConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;

    bool operator==(const TSizeConstraints&) const = default;
};

// Makes the parent place its controls by their Align and Anchors from now
// on. Called when a control that uses either is put on the parent; calling
// it again does nothing.
void WatchControlPlacement(QWidget* parent);
// Lays the parent's aligned controls out now; `first`, when given, goes
// before the controls of its alignment that stand level with it.
void AlignControls(QWidget* parent, const TControl* first = nullptr);
