#pragma once

#include "framework/core/events.h"

#include <QString>
#include <functional>

// The application object's services for the rest of the program: its title,
// the standard report of an escaped error, termination, and the blocking
// hand-over of a call from a worker thread to the main thread.
class Application {
public:
    // The application's title: it names the main window and captions the
    // message boxes. The title the program set, or else the framework's
    // default, TitleFromPath of the running executable.
    static QString Title();
    // Sets the title; an empty one brings the default back. Main thread only,
    // before the windows that show it are made.
    static void SetTitle(const QString& title);
    // The executable's file name without its folder, cut at its first full
    // stop, every letter after the first in lower case.
    static QString TitleFromPath(const QString& executablePath);

    // The text a message box shows for an error message: a full stop is added
    // when the last character sorts after the full stop.
    static QString MessageText(const QString& message);

    // Reports an error that escaped a handler: EAbort is dropped silently;
    // otherwise OnException gets it when set, else ShowException.
    static void HandleException(QObject* sender, const std::exception& error);

    // The stop-icon message box with an OK button, captioned with Title():
    // the error's message in the interface's language (see Exception), and
    // under it, where the error carries one, its advice. Safe to call from
    // any thread: the box is shown on the main thread.
    static void ShowException(const std::exception& error);

    // Runs a handler, reporting whatever it throws through HandleException.
    static void Guarded(QObject* sender, const std::function<void()>& handler);

    // Ends the message loop once control returns to it. Windows are not
    // closed, so no close handler runs.
    static void Terminate();
    // Whether the application is terminating: Terminate was called, or the
    // main loop was asked to end otherwise (the quit Qt sends once the last
    // window has closed, QCoreApplication::quit or exit). Once true, it stays
    // true.
    static bool Terminated();

    // Runs the call on the main thread and waits for it; called on the main
    // thread it runs at once. An exception it raises is carried back and
    // rethrown in the caller's thread. A thread that installed a
    // CancellableHandOver waits only as long as it is not called off (see
    // MainThreadCall).
    static void RunInMainThread(const std::function<void()>& call);
    static bool IsMainThread();

    static TExceptionEvent OnException;
};
