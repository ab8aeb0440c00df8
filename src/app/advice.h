#pragma once

#include <QCoreApplication>
#include <QString>
#include <exception>

struct TDataFiles;

// What the reader can do about an error, in the interface's language: the
// advice the message box shows under the error's own text (see
// Exception::SetAdvice). The error says what went wrong with which file;
// only the program knows what that file is for, and so what to do.
class TAdvice {
    Q_DECLARE_TR_FUNCTIONS(TAdvice)

public:
    // For an error of the data files while the verse is dealt; empty when
    // the error concerns none of them.
    static QString ForDataFiles(const std::exception& error, const TDataFiles& files);
    // For an autostart entry that could not be written or removed.
    static QString ForAutostart(const std::exception& error);
};
