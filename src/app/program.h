#pragma once

#include <functional>

class QWidget;

// The whole run of the program: the application object, the main window
// shown, the event loop. Returns the exit code. --help and --version are
// answered on standard output instead, with no application object at all. A caller that must watch
// the main window (a benchmark) is given it just before it is shown.
int RunProgram(int argc, char* argv[], const std::function<void(QWidget*)>& beforeShow = {});
