#pragma once

#include <functional>
#include <stdexcept>

class QObject;

// A handler that the component calls with itself as the sender. An empty one
// is simply not called.
using TNotifyEvent = std::function<void(QObject* Sender)>;

// The application's exception event: receives errors that escape handlers.
using TExceptionEvent = std::function<void(QObject* Sender, const std::exception& E)>;
