#pragma once

#include <QString>

// The program's data files, named once at start-up and kept for the run.
struct TDataFiles {
    QString Folder;  // the data folder, ending in a path separator
    QString Library; // the verse library
    QString Deck;    // the verse deck
    QString Font;    // the verse font

    // The data folder under the given system folder: a separator is added
    // unless the folder already ends in one, then "ovrel" and a separator.
    // An empty system folder is unknown, not the root of the file system:
    // raises EHomeFolderUnknown.
    static TDataFiles Under(const QString& systemFolder);
};

extern TDataFiles DataFiles;
