#pragma once

#include <QString>

// The folder the program keeps its data under: the Windows directory on
// Windows; elsewhere the user's data folder ($XDG_DATA_HOME when it is an
// absolute path, else ~/.local/share). May be empty when it cannot be found.
QString WindowsDirectory();

// The path separator of the platform's file names.
QChar PathDelimiter();

// Makes the faces of a font file usable by name in this process. A missing,
// unreadable or broken font is passed over in silence, as the program relies
// on nothing but the face name; a name that stands for something other than
// a regular file (a named pipe, a device) raises "Cannot open file %s".
void AddFontResource(const QString& fileName);
// Removes the font most recently added from that file, if any.
void RemoveFontResource(const QString& fileName);
// Tells every top-level window, synchronously, that the fonts changed.
void BroadcastFontChange();
