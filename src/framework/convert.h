#pragma once

#include <QString>

// Strict conversion of text to a signed 32-bit integer: an optional sign and
// decimal digits, nothing else but blanks around them, and a value in range.
// StrToInt raises EConvertError naming the text; TryStrToInt reports failure
// and leaves Value alone.
int StrToInt(const QString& S);
bool TryStrToInt(const QString& S, int& Value);
