#include "credits/timerthread.h"

#include "framework/core/application.h"
#include "framework/core/exceptions.h"
#include "framework/core/mainthreadcall.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

#if defined(__linux__)
// How far each priority lies from the process's own nice level: tpNormal is
// the level the process was started at, so that a program started under
// `nice` keeps its place.
constexpr int NiceOffsetOf[] = {19, 10, 5, 0, -5, -10, -20};
constexpr int kNicest = 19;
constexpr int kLeastNice = -20;

// The nice level of the process (its main thread) when first asked.
int processNice() {
    static const int nice = [] {
        errno = 0;
        const int level = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::getpid()));
        return errno == 0 ? level : 0;
    }();
    return nice;
}

int niceOf(TThreadPriority priority) {
    return std::clamp(processNice() + NiceOffsetOf[priority], kLeastNice, kNicest);
}

// The priority the kernel's nice level stands for: the asked one when it
// got its level, else the one whose level lies nearest.
TThreadPriority priorityOfNice(int nice, TThreadPriority asked) {
    if (niceOf(asked) == nice)
        return asked;
    int best = tpNormal;
    for (int p = tpIdle; p <= tpTimeCritical; ++p) {
        const auto priority = static_cast<TThreadPriority>(p);
        if (std::abs(niceOf(priority) - nice) < std::abs(niceOf(TThreadPriority(best)) - nice))
            best = p;
    }
    return static_cast<TThreadPriority>(best);
}

// Linux schedules ordinary threads by their nice level alone. Lowering a
// thread always works; raising it needs a privilege the program usually
// lacks (CAP_SYS_NICE, or a nice limit that allows it), so a thread that
// lowered itself can't come back without it. Whatever happened, the level
// the kernel now holds is what counts.
TThreadPriority applyThreadPriority(TThreadPriority priority) {
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    ::setpriority(PRIO_PROCESS, tid, niceOf(priority));
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, tid);
    return errno == 0 ? priorityOfNice(nice, priority) : tpNormal;
}
#else
TThreadPriority applyThreadPriority(TThreadPriority) {
    return tpNormal;
}
#endif

} // namespace

std::shared_ptr<TTimerThread> TTimerThread::Create(std::function<void()> tick) {
    std::shared_ptr<TTimerThread> thread(new TTimerThread);
    thread->m_tick = std::move(tick);
    thread->m_handOver = std::make_shared<CancellableHandOver>();
    thread->m_thread = std::thread([self = thread] { self->Execute(); });
    return thread;
}

TTimerThread::~TTimerThread() {
    // Only reached without Shutdown when the owner never finished construction.
    if (m_thread.joinable())
        m_thread.detach();
}

std::uint32_t TTimerThread::SleepInterval() const {
    std::lock_guard lock(m_mutex);
    return m_sleepInterval;
}

void TTimerThread::SetSleepInterval(std::uint32_t value) {
    std::lock_guard lock(m_mutex);
    m_sleepInterval = value;
}

void TTimerThread::SetPriority(TThreadPriority value) {
    std::lock_guard lock(m_mutex);
    m_priority = value;
}

TThreadPriority TTimerThread::AppliedPriority() const {
    std::lock_guard lock(m_mutex);
    return m_appliedPriority;
}

bool TTimerThread::Suspended() const {
    std::lock_guard lock(m_mutex);
    return m_paused;
}

void TTimerThread::Pause() {
    std::lock_guard lock(m_mutex);
    m_paused = true;
}

void TTimerThread::Resume() {
    {
        std::lock_guard lock(m_mutex);
        m_paused = false;
    }
    m_wake.notify_all();
}

bool TTimerThread::Terminated() const {
    std::lock_guard lock(m_mutex);
    return m_terminated;
}

bool TTimerThread::Sleeping() const {
    std::lock_guard lock(m_mutex);
    return m_phase == Phase::Sleeping;
}

bool TTimerThread::ShouldStopLocked() const {
    return m_terminated || Application::Terminated();
}

void TTimerThread::applyPriorityLocked() {
    // Asked once per change: a raise the system refused stays refused.
    if (m_priority == m_askedPriority)
        return;
    m_askedPriority = m_priority;
    m_appliedPriority = applyThreadPriority(m_priority);
}

void TTimerThread::Execute() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(m_mutex);
    m_workerId = std::this_thread::get_id();
    MainThreadCall::SetThreadHandOver(m_handOver);
    for (;;) {
        m_wake.wait(lock, [this] { return !m_paused || m_terminated; });
        if (m_terminated)
            break;
        applyPriorityLocked();

        const auto deadline = Clock::now() + std::chrono::milliseconds(m_sleepInterval);
        m_phase = Phase::Sleeping;
        while (!m_terminated && (m_paused || Clock::now() < deadline)) {
            if (m_paused)
                m_wake.wait(lock);
            else
                m_wake.wait_until(lock, deadline);
        }
        m_phase = Phase::Idle;

        // A stop for any other reason than termination still goes round the
        // sleep, so the loop never spins.
        if (ShouldStopLocked())
            continue;

        m_phase = Phase::Tick;
        lock.unlock();
        std::exception_ptr error;
        try {
            m_tick();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        m_phase = Phase::Idle;
        m_wake.notify_all();

        // An error carried back from the main thread is reported like one
        // raised on the worker, and ticking goes on.
        if (error && !m_terminated) {
            PendingException = error;
            m_phase = Phase::MainWait;
            lock.unlock();
            ReportException();
            lock.lock();
            PendingException = nullptr;
            m_phase = Phase::Idle;
        }
    }
    m_phase = Phase::Finished;
    m_wake.notify_all();
    lock.unlock();
    MainThreadCall::SetThreadHandOver(nullptr);
}

void TTimerThread::ReportException() {
    try {
        std::rethrow_exception(PendingException);
    } catch (const EAbort&) {
    } catch (const Exception& error) {
        if (Application::OnException) {
            Application::OnException(this, error);
            return;
        }
        try {
            RunInMainThread([&error] { Application::ShowException(error); });
        } catch (const EAbort&) {
        }
    } catch (...) {
        // Only the framework's exceptions are reported; others are dropped so
        // that the worker keeps ticking.
    }
}

void TTimerThread::RunInMainThread(const std::function<void()>& call) {
    if (Application::IsMainThread()) {
        call();
        return;
    }
    std::unique_lock lock(m_mutex);
    const bool onWorker = std::this_thread::get_id() == m_workerId;
    if (!onWorker) {
        const bool direct = m_paused || m_terminated;
        lock.unlock();
        if (direct)
            call();
        else
            m_handOver->Run(call);
        return;
    }
    if (m_terminated)
        throw EAbort();
    const Phase phase = m_phase;
    m_phase = Phase::MainWait;
    lock.unlock();
    std::exception_ptr error;
    try {
        m_handOver->Run(call);
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    // Whoever shut the worker down meanwhile may be gone, the owner with it:
    // the tick goes no further, whatever the call did.
    if (m_terminated)
        throw EAbort();
    m_phase = phase;
    lock.unlock();
    if (error)
        std::rethrow_exception(error);
}

void TTimerThread::Shutdown() {
    {
        std::lock_guard lock(m_mutex);
        m_terminated = true;
        m_paused = false;
    }
    m_wake.notify_all();
    const bool insideHandOver = m_handOver->Cancel();
    if (!m_thread.joinable())
        return;
    // Every wait of the worker has now been called off, except for a call
    // that the main thread is running for it, which is this very shutdown.
    if (insideHandOver)
        m_thread.detach();
    else
        m_thread.join();
}
