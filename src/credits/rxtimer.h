#pragma once

#include "credits/timerthread.h"
#include "framework/core/events.h"

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class TTimerWindow;

// A timer component that raises OnTimer every Interval milliseconds, either
// from its own worker thread (Threaded) or from a Qt timer on the main thread.
// On the worker the handler runs there (SyncEvent false) or is handed to the
// main thread, which the worker waits for (SyncEvent true).
//
// Properties are set and the timer is destroyed on the main thread. The
// worker knows only the tick it was given (workerTick). Destroying the timer
// waits for a handler running on the worker to return, but never for the
// main thread: a handler waiting in a hand-over to the main thread, this
// timer's RunInMainThread or Application's, is called off with EAbort. So
// once the destructor has returned no handler runs, except when the timer is
// destroyed from inside a call its own worker handed over; that handler must
// not touch the timer after the call returns.
//
// Locks: m_handlerLock guards OnTimer alone; the flags the worker reads are
// atomics.
class TRxTimer : public QObject {
    Q_OBJECT
public:
    explicit TRxTimer(QObject* owner = nullptr);
    ~TRxTimer() override;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    std::uint32_t Interval() const { return m_interval; }
    void SetInterval(std::uint32_t value);
    bool SyncEvent() const { return m_syncEvent; }
    void SetSyncEvent(bool value) { m_syncEvent = value; }
    bool Threaded() const { return m_threaded; }
    void SetThreaded(bool value);
    TThreadPriority ThreadPriority() const { return m_threadPriority; }
    void SetThreadPriority(TThreadPriority value);
    TNotifyEvent OnTimer() const;
    void SetOnTimer(TNotifyEvent value);

    // The hidden object that receives the main-thread timer; only in
    // window-timer mode.
    QObject* MessageWindow() const;
    TTimerThread* WorkerThread() const { return m_thread.get(); }

    void RunInMainThread(const std::function<void()>& method);

    // Marks the timer as being destroyed: no further OnTimer is raised. An
    // owner calls it before tearing down what the handler uses.
    void Destroying() { m_destroying = true; }

    // Raises OnTimer when the timer is enabled, not being destroyed and has a
    // handler.
    virtual void DeliverTick();

protected:
    void ApplySettings();

private:
    friend class TTimerWindow;
    // The worker's tick, on the worker.
    void workerTick();
    void windowTick();

    std::atomic_bool m_enabled = true;
    std::atomic<std::uint32_t> m_interval = 1000;
    mutable std::mutex m_handlerLock;
    TNotifyEvent m_onTimer;
    TTimerWindow* m_messageWindow = nullptr;
    std::atomic_bool m_syncEvent = true;
    bool m_threaded = true;
    TThreadPriority m_threadPriority = tpNormal;
    std::atomic_bool m_destroying = false;
    std::shared_ptr<TTimerThread> m_thread;
};
