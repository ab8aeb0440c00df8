#pragma once

#include <QString>

// The folder the program keeps its data under: the Windows directory on
// Windows; elsewhere the user's data folder ($XDG_DATA_HOME when it is an
// absolute path, else .local/share in $HOME). Empty when it cannot be found:
// on Windows when the call fails, elsewhere when neither variable holds an
// absolute path.
QString WindowsDirectory();

// The path separator of the platform's file names.
QChar PathDelimiter();
