#pragma once

#include <QColor>
#include <cstdint>

// A colour as the components store it: red in the low byte, green in the
// second, blue in the third. Negative values name system colours, resolved
// through the application's palette when drawn.
using TColor = std::int32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

// System colours: the high byte 0xFF, the low byte the system colour index.
inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;

constexpr TColor RGBColor(int red, int green, int blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

// The plain colour a value stands for now: system colours are looked up in
// the application's palette; plain colours come back as they are.
TColor ColorToRGB(TColor color);

// A Qt colour for drawing; clNone gives a fully transparent colour.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

// Contrast as WCAG 2 measures it, for text that must stay readable whatever
// colours the desktop's theme gives the system colours.
//
// The relative luminance of a colour: its sRGB channels made linear and
// weighted 0.2126 (red), 0.7152 (green), 0.0722 (blue); 0 is black, 1 white.
double RelativeLuminance(const QColor& color);
// (lighter + 0.05) / (darker + 0.05): from 1 (no contrast) to 21 (black on
// white). Text reads well from 4.5 on.
double ContrastRatio(const QColor& first, const QColor& second);
inline constexpr double kReadableContrast = 4.5;

// A plain colour for text on the background (both resolved as drawn): the
// text colour itself when it has at least minRatio of contrast against the
// background, else the same hue and saturation, lighter on a dark background
// or darker on a light one, by the least change that reaches minRatio. Up to
// a ratio of 4.58 one is always found; beyond, it may end at white or black.
TColor ReadableColor(TColor color, TColor background, double minRatio = kReadableContrast);
