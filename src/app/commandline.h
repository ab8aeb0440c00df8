#pragma once

#include <QStringList>
#include <optional>

// The two options the program answers without starting: --help and --version.
// They are read before Qt's application object is made, so answering them
// needs no display, opens no window and deals no verse. The first of them
// among the arguments decides; every other argument is left to Qt (its own
// options, like -platform, still work) and is otherwise ignored.
//
// The text to print on standard output for these arguments (without the
// program's own name), or nothing when the program should start as usual.
std::optional<QString> CommandLineAnswer(const QStringList& arguments);
