#pragma once

#include <QString>

// A file that comes with the program, by its name among the installed data
// (share/orvalia: "VRDAT.VLN", "selection.txt", "bible/riveduta1927.vln"):
// beside the installed program, or, for a program run from its build tree,
// in the source tree's data folder. Empty when it is in neither.
QString ProgramDataFile(const QString& Name);
