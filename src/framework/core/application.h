#pragma once

#include "framework/core/events.h"

#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// A worker thread's standing with the main thread, so that whoever ends the
// worker never has to wait for the main thread to do so. Once Cancel has run,
// a RunInMainThread of that worker that the main thread has not begun gives
// up with EAbort, and every later one gives up at once.
//
// Thread rules: the worker installs it for itself (Application::
// SetHandOverCancel); Cancel may come from any thread. Its one lock is held
// only for its own fields, never while a handed-over call runs.
class HandOverCancel {
public:
    // Returns true when the main thread is running a call of the worker's at
    // this moment: the worker then still waits for that call to return.
    bool Cancel();
    bool Cancelled() const;

private:
    friend class Application;
    struct Request;

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_cancelled = false;
    std::shared_ptr<Request> m_current;
};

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
    // rethrown in the caller's thread. A thread with a HandOverCancel waits
    // only as long as it is not cancelled (see there).
    static void RunInMainThread(const std::function<void()>& call);
    // Installs `cancel` for the calling thread's hand-overs; null removes it.
    static void SetHandOverCancel(std::shared_ptr<HandOverCancel> cancel);
    static bool IsMainThread();

    static TExceptionEvent OnException;
};
