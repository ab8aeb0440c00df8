#pragma once

#include "framework/controls/cursors.h"

// Screen cursor numbers registered by RegisterCursors.
inline constexpr TCursor crProHandPoint = 15000;
inline constexpr TCursor crProSmallHandPoint = 15001;
inline constexpr TCursor crProGrabHand = 15002;
inline constexpr TCursor crProGrabHandArrow = 15003;
inline constexpr TCursor crProDragHand = 15004;

// Loads the five hand cursors from the labels' resources into the screen
// cursor table. The hyperlink label calls it when one is made; any
// other user calls it after the application object exists. Later calls change
// nothing.
void RegisterCursors();
