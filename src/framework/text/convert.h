#pragma once

#include <QString>

// Strict conversion of text to a signed 32-bit integer: an optional sign and
// decimal digits, nothing else but blanks around them, and a value in range.
// StrToInt raises EConvertError naming the text; TryStrToInt reports failure
// and leaves Value alone.
int StrToInt(const QString& S);
bool TryStrToInt(const QString& S, int& Value);

// Whether two texts are the same but for case, as the user's language
// compares them (its collation, where "é" and "É" are one letter). Texts of
// printable ASCII alone, such as picture and file names, are compared
// directly: the collation would give the same answer, and loading it costs
// the program's start about a megabyte and a half of collation tables.
bool AnsiSameText(const QString& S1, const QString& S2);
