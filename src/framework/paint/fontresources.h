#pragma once

#include <QString>

// Makes the faces of a font file usable by name in this process. A font that
// is missing or unusable is passed over in silence and at once, as the
// program relies on nothing but the face name: an unreadable or broken file,
// and a name that stands for something other than a regular file (a folder,
// a named pipe, a device), which is never opened.
void AddFontResource(const QString& fileName);
// Removes the font most recently added from that file, if any.
void RemoveFontResource(const QString& fileName);
// Tells every top-level window, synchronously, that the fonts changed.
void BroadcastFontChange();
// Loads the system's font configuration on the calling thread, so that the
// first font asked for does not wait for it: run beside the application's
// start, it takes the largest part of the font database's start off the
// main thread. Where Qt finds fonts without fontconfig, does nothing.
void LoadFontConfiguration();
