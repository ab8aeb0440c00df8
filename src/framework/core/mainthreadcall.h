#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// The blocking hand-over of a call from another thread to the main thread,
// in one place for the whole program: Application::RunInMainThread and the
// timer worker's own hand-over both come here.
//
// A worker that someone else ends holds a CancellableHandOver, so that
// whoever ends it never has to wait for the main thread to do so: the one
// who ends the worker calls it off, and a worker waiting in it for a call
// the main thread has not begun is released with EAbort.

// One worker's hand-overs to the main thread, which can be called off as a
// whole. Once Cancel has run, a hand-over that the main thread has not begun
// gives up with EAbort and never runs, and every later one gives up at
// once; one that the main thread has begun is waited for and ends as it
// would have.
//
// Thread rules: Run from any thread, Cancel from any thread. Its one lock is
// held only for its own fields, never while a handed-over call runs. Held
// by shared_ptr: a call posted to the main thread keeps it alive.
class CancellableHandOver : public std::enable_shared_from_this<CancellableHandOver> {
public:
    // Runs the call on the main thread and waits for it; called on the main
    // thread it runs at once. An exception the call raises is carried back
    // and rethrown in the caller's thread.
    void Run(const std::function<void()>& call);
    // Calls off every hand-over not begun, now and later. Returns true when
    // the main thread is running one of its calls at this moment: its caller
    // then still waits for that call to return.
    bool Cancel();

private:
    struct Request;
    // Posts `run` to the main thread's event queue and does nothing else:
    // the one place a hand-over enters Qt's posted-event list, whose lock
    // the thread sanitizer cannot see (named in its suppressions).
    [[gnu::noinline]] static void post(std::function<void()> run);
    void runRequest(Request& request);

    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_cancelled = false;
    int m_running = 0;
};

// The hand-over for any thread: a thread that installed a
// CancellableHandOver hands its calls over through it, any other waits
// until the main thread has run the call.
class MainThreadCall {
public:
    static bool IsMainThread();
    // Runs the call on the main thread and waits for it; called on the main
    // thread it runs at once. An exception it raises is carried back and
    // rethrown in the caller's thread.
    static void Run(const std::function<void()>& call);
    // Installs `handOver` for the calling thread's hand-overs; null removes
    // it.
    static void SetThreadHandOver(std::shared_ptr<CancellableHandOver> handOver);
};
