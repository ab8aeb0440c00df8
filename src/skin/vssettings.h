#pragma once

#include "framework/paint/color.h"
#include "framework/paint/drawtext.h"
#include "framework/paint/font.h"

#include <QString>

class TVsIni;

// The text forms in which the skin controls keep their settings:
//   rectangle  "left,top,width,height"
//   colour     "red,green,blue" of the plain colour; empty for clNone
//   font       "face,size,styles,pitch,charset", size in points, styles a
//              subset of the letters "BIUS", pitch and charset whole numbers

// Takes the text of S before the first Delimiter off S (with the delimiter);
// without a delimiter takes all of S.
QString NextToken(QString& S, QChar Delimiter);

QString RectToString(const TRect& R);
// Raises EConvertError for a missing or non-numeric number, or for a width
// or height that takes the rectangle beyond the integer range.
TRect StringToRect(QString S);

// System colours are written as their current plain colour.
QString ColorToString(TColor Color);
// Each number keeps only its low eight bits, so 256 reads as 0 and -1 as 255.
// Raises EConvertError for a missing or non-numeric number.
TColor StringToColor(QString S);

QString StyleToString(TFontStyles Style);
// Every letter B, I, U, S found anywhere in S, in either case, adds its style.
TFontStyles StringToStyle(const QString& S);

QString FontToString(const TFont& Font);
// Applies the fields present in S to Font: face, size, styles, pitch,
// charset. Pitch and charset take any whole number; a size, pitch or charset
// that isn't one (or a size too large for a height in pixels) leaves that
// part alone; further fields are ignored; the colour is never touched.
void StringToFont(QString S, TFont& Font);

TRect ReadRect(const TVsIni& Store, const QString& Section, const QString& Ident,
               const TRect& Default);
void WriteRect(TVsIni& Store, const QString& Section, const QString& Ident, const TRect& Value);
TColor ReadColor(const TVsIni& Store, const QString& Section, const QString& Ident, TColor Default);
void WriteColor(TVsIni& Store, const QString& Section, const QString& Ident, TColor Value);
// Reads into Font, which also gives the value when the key is absent.
TFont& ReadFont(const TVsIni& Store, const QString& Section, const QString& Ident, TFont& Font);
void WriteFont(TVsIni& Store, const QString& Section, const QString& Ident, const TFont& Font);

// A value equal to its default is not written; a key already stored is then
// left as it is.
void WriteStringIfChanged(TVsIni& Store, const QString& Section, const QString& Ident,
                          const QString& Value, const QString& Default);
void WriteBoolIfChanged(TVsIni& Store, const QString& Section, const QString& Ident, bool Value,
                        bool Default);
