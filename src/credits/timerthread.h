#pragma once

#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CancellableHandOver;

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// A worker thread that sleeps SleepInterval milliseconds, then calls the tick
// it was given, over and over, while it is neither paused nor terminated. It
// knows nothing of whoever gave it the tick.
//
// Thread rules. Everything but the run loop is called on the main thread
// (RunInMainThread also from the worker). One lock, m_mutex, guards every
// field; the worker never holds it while it runs the tick, while it waits for
// the main thread, or while it reports an error.
//
// Pausing sets a flag that the worker tests, under the lock, before and after
// every sleep: a tick that is running is never frozen half-way (it may hold a
// lock the main thread needs), and once Pause has returned no new tick
// begins. A paused sleep keeps its deadline, so a resumed worker finishes it
// as measured from when it began. Sleeps wait on a condition variable, so
// termination wakes the worker at once.
//
// The object is shared between its owner and the worker thread and lives
// until both have let go of it. Every hand-over to the main thread made for
// it, its own and the worker's through Application, goes through one
// CancellableHandOver. Shutdown never waits for the main thread: it calls
// that off first, so a tick blocked in a hand-over unwinds with EAbort.
class TTimerThread : public QObject, public std::enable_shared_from_this<TTimerThread> {
    Q_OBJECT
public:
    // Creates the worker paused.
    static std::shared_ptr<TTimerThread> Create(std::function<void()> tick);
    ~TTimerThread() override;

    std::uint32_t SleepInterval() const;
    void SetSleepInterval(std::uint32_t value);
    // The priority the worker takes before its next sleep. On Linux each
    // priority is a nice level counted from the process's own (tpNormal is
    // the level the process runs at, tpLowest 10 nicer, ...), within the
    // system's range, so that a program started under `nice` keeps its place.
    void SetPriority(TThreadPriority value);
    // The priority the system reports for the worker after it last set one:
    // a thread without the privilege cannot rise above the process's level,
    // nor come back once it has been lowered, so this can differ from what
    // was asked.
    TThreadPriority AppliedPriority() const;

    bool Suspended() const;
    void Pause();
    void Resume();
    bool Terminated() const;

    // True while the worker waits out a sleep (paused or not).
    bool Sleeping() const;

    // Runs the call on the main thread and waits for it. On the main thread
    // it runs at once; from another thread than the worker it runs directly
    // while the worker is paused or terminated. Otherwise it is handed over,
    // and can be called off: a hand-over whose worker is shut down before the
    // main thread picks it up does not run and gives up with EAbort. On the
    // worker, a hand-over that returns after the shutdown, even one whose
    // call ran, unwinds the tick with EAbort. An exception the call raises is
    // carried back and rethrown.
    void RunInMainThread(const std::function<void()>& call);

    // Called once by the owner when it goes, on the main thread: tells the
    // worker to terminate, calls off its hand-overs, waits for a tick that is
    // running to return and joins the worker. When the shutdown comes from
    // inside a call the worker handed over, the worker waits for that call,
    // so it is left to end on its own; its tick must not touch the owner
    // after the call returns.
    void Shutdown();

    // The exception that ReportException is reporting; worker only.
    std::exception_ptr PendingException;

private:
    enum class Phase { Idle, Sleeping, Tick, MainWait, Finished };

    TTimerThread() = default;
    void Execute();
    bool ShouldStopLocked() const;
    void ReportException();
    void applyPriorityLocked();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_tick;
    std::shared_ptr<CancellableHandOver> m_handOver;
    std::uint32_t m_sleepInterval = 1000;
    bool m_paused = true;
    bool m_terminated = false;
    Phase m_phase = Phase::Idle;
    TThreadPriority m_priority = tpNormal;
    // The last priority the worker tried to take, and what it got.
    TThreadPriority m_askedPriority = tpNormal;
    TThreadPriority m_appliedPriority = tpNormal;
    std::thread::id m_workerId;
    std::thread m_thread;
};
