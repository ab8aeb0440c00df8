#pragma once

#include <QByteArray>
#include <QString>

// Text from the data files and from stored layouts is single-byte text in the
// Windows-1252 code page. It stays bytes until it reaches the screen, where
// these two turn it into Qt text and back.
QString AnsiToString(QByteArrayView bytes);

// Characters that Windows-1252 cannot hold become '?'.
QByteArray StringToAnsi(QStringView text);
