// The settings store comes into the harness with the settings' text forms,
// and with it the one call it makes into the application: the report of a
// save that failed as the store was torn down. The harness has no
// application and makes no store, so the report goes nowhere.
#include "framework/core/application.h"

void Application::HandleException(QObject*, const std::exception&) {}
