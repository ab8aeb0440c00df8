#pragma once

#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TRxTimer;

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// The classic platform priority level of each value (-15 idle ... 15
// time-critical).
int PlatformPriority(TThreadPriority priority);

// The worker of a threaded TRxTimer. It sleeps SleepInterval milliseconds,
// then delivers one tick, over and over, while it is neither paused nor
// terminated.
//
// Pausing sets a flag that the worker tests, under the same lock, before and
// after every sleep: a handler that is running is never frozen half-way (it
// may hold a lock the main thread needs), and once Pause has returned no new
// tick begins. A paused sleep keeps its deadline, so a resumed worker finishes
// it as measured from when it began. Sleeps wait on a condition variable, so
// termination wakes the worker at once.
//
// The object is shared between the timer and the worker thread and lives
// until both have let go of it. The timer's destructor calls Shutdown, after
// which the worker no longer touches the timer.
class TTimerThread : public QObject, public std::enable_shared_from_this<TTimerThread> {
    Q_OBJECT
public:
    // Creates the worker paused.
    static std::shared_ptr<TTimerThread> Create(TRxTimer* owner);
    ~TTimerThread() override;

    TRxTimer* OwnerTimer() const;

    std::uint32_t SleepInterval() const;
    void SetSleepInterval(std::uint32_t value);
    void SetPriority(TThreadPriority value);

    bool Suspended() const;
    void Pause();
    void Resume();
    bool Terminated() const;

    // True while the worker waits out a sleep (paused or not).
    bool Sleeping() const;
    bool IsWorker() const;

    // The timer's RunInMainThread: runs the call on the main thread and waits
    // for it. On the main thread it runs at once; from another thread than
    // the worker it runs directly while the worker is paused or terminated.
    // The hand-over goes through the main thread's event loop and is
    // synchronised with this object's own lock, so it can be cancelled: a
    // hand-over whose timer is destroyed before the main thread picks it up
    // does not run, and one from the worker then unwinds the handler with
    // EAbort. An exception the call raises is carried back and rethrown.
    void RunInMainThread(const std::function<void()>& call);

    // Called once by the timer's destructor, on the main thread: waits for a
    // handler running on the worker to return, then tells the worker to
    // terminate, forgets the timer and joins the worker. Only when the
    // destruction comes from inside a call handed over by the worker is the
    // worker left to end on its own, without the timer.
    void Shutdown();

    // The exception that ReportException is reporting; worker only.
    std::exception_ptr PendingException;

private:
    enum class Phase { Idle, Sleeping, Owner, MainWait, Finished };

    struct HandOver {
        const std::function<void()>* call = nullptr;
        std::exception_ptr error;
        bool running = false;
        bool done = false;
    };

    TTimerThread() = default;
    Q_INVOKABLE void runHandOver();
    void Execute();
    bool ShouldStopLocked() const;
    void ReportException();
    void applyPriorityLocked();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    TRxTimer* m_owner = nullptr;
    std::uint32_t m_sleepInterval = 1000;
    bool m_paused = true;
    bool m_terminated = false;
    Phase m_phase = Phase::Idle;
    TThreadPriority m_priority = tpNormal;
    TThreadPriority m_appliedPriority = tpNormal;
    HandOver* m_handOver = nullptr;
    std::thread::id m_workerId;
    std::thread m_thread;
};
