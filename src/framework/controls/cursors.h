#pragma once

#include <QCursor>

// A screen cursor number: the standard shapes are zero or negative, programs
// register their own under positive numbers.
using TCursor = int;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

// The program's table of screen cursors. The standard numbers are always
// there; a number nobody registered gives the default arrow.
class TScreenCursors {
public:
    // Registers, or replaces, the cursor under a number.
    static void Register(TCursor id, const QCursor& cursor);
    static bool Contains(TCursor id);
    static QCursor Cursor(TCursor id);
};
