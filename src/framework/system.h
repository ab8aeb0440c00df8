#pragma once

#include <QString>

// The folder the program keeps its data under: the Windows directory on
// Windows; elsewhere the user's data folder ($XDG_DATA_HOME, by default
// ~/.local/share). May be empty when it cannot be found.
QString WindowsDirectory();

// The path separator of the platform's file names.
QChar PathDelimiter();

// Makes the faces of a font file usable by name in this process. Failures
// are silent, as the program relies on nothing but the face name.
void AddFontResource(const QString& fileName);
// Removes the font most recently added from that file, if any.
void RemoveFontResource(const QString& fileName);
// Tells every top-level window, synchronously, that the fonts changed.
void BroadcastFontChange();
