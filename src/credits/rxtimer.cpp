/*
 * Drives the ticks of TRxTimer from one of two sources: the worker thread made in the constructor,
 * which calls workerTick, or a TTimerWindow whose Qt timer calls windowTick on the main thread.
 * Both paths end in DeliverTick, which reads the handler under m_handlerLock. Setters that change
 * the enabled state, interval, mode or whether a handler exists call ApplySettings. ApplySettings
 * stops the source that is not in use and starts the one that is.
 */
#include "credits/rxtimer.h"

#include "framework/core/application.h"
#include "framework/core/exceptions.h"

#include <QTimerEvent>
#include <climits>

// Stands in for the hidden message window of a window timer: a main-thread
// object whose Qt timer delivers the ticks through the event loop.
class TTimerWindow : public QObject {
public:
    explicit TTimerWindow(TRxTimer* timer) : QObject(timer), m_timer(timer) {}

    bool Start(std::uint32_t interval) {
        // startTimer takes an int of milliseconds, so larger intervals are clamped, e.g.
        // 3000000000 becomes 2147483647.
        const int period = interval > INT_MAX ? INT_MAX : static_cast<int>(interval);
        m_id = startTimer(period, Qt::PreciseTimer);
        // A zero id means no timer was granted; ApplySettings turns that into EOutOfResources.
        return m_id != 0;
    }

    void Kill() {
        if (m_id != 0)
            killTimer(m_id);
        m_id = 0;
    }

protected:
    void timerEvent(QTimerEvent* event) override {
        // Events for any id other than the one Start registered are ignored.
        if (event->timerId() == m_id)
            m_timer->windowTick();
    }

private:
    TRxTimer* m_timer;
    int m_id = 0;
};

TRxTimer::TRxTimer(QObject* owner)
    : QObject(owner), m_thread(TTimerThread::Create([this] { workerTick(); })) {}

TRxTimer::~TRxTimer() {
    // The flags and the cleared handler make a tick that arrives during teardown return without a
    // call, before Shutdown waits for the worker.
    m_destroying = true;
    m_enabled = false;
    {
        std::lock_guard lock(m_handlerLock);
        m_onTimer = nullptr;
    }
    m_thread->Shutdown();
    if (m_messageWindow) {
        m_messageWindow->Kill();
        delete m_messageWindow;
        m_messageWindow = nullptr;
    }
}

void TRxTimer::SetEnabled(bool value) {
    if (value == m_enabled)
        return;
    m_enabled = value;
    ApplySettings();
}

void TRxTimer::SetInterval(std::uint32_t value) {
    if (value == m_interval)
        return;
    m_interval = value;
    ApplySettings();
}

void TRxTimer::SetThreaded(bool value) {
    if (value == m_threaded)
        return;
    m_threaded = value;
    ApplySettings();
}

void TRxTimer::SetThreadPriority(TThreadPriority value) {
    if (value == m_threadPriority)
        return;
    m_threadPriority = value;
    // Only the worker uses the priority, so window mode needs no rebuild.
    if (m_threaded)
        ApplySettings();
}

TNotifyEvent TRxTimer::OnTimer() const {
    std::lock_guard lock(m_handlerLock);
    return m_onTimer;
}

void TRxTimer::SetOnTimer(TNotifyEvent value) {
    bool hadHandler = false;
    {
        std::lock_guard lock(m_handlerLock);
        hadHandler = static_cast<bool>(m_onTimer);
        m_onTimer = std::move(value);
    }
    // Only gaining or losing a handler changes whether it ticks; swapping one handler for another
    // leaves the source running.
    if (hadHandler != static_cast<bool>(OnTimer()))
        ApplySettings();
}

QObject* TRxTimer::MessageWindow() const {
    return m_messageWindow;
}

void TRxTimer::RunInMainThread(const std::function<void()>& method) {
    m_thread->RunInMainThread(method);
}

void TRxTimer::DeliverTick() {
    if (!m_enabled || m_destroying)
        return;
    const TNotifyEvent handler = OnTimer();
    if (handler)
        handler(this);
}

void TRxTimer::workerTick() {
    if (!m_enabled)
        return;
    // With SyncEvent the worker hands the call to the main thread; otherwise the handler runs on
    // the worker.
    if (m_syncEvent)
        m_thread->RunInMainThread([this] { DeliverTick(); });
    else
        DeliverTick();
}

void TRxTimer::windowTick() {
    Application::Guarded(this, [this] { DeliverTick(); });
}

void TRxTimer::ApplySettings() {
    // An interval of 0, a disabled timer or a missing handler leaves the source configured but not
    // started.
    const bool ticking = m_interval != 0 && m_enabled && static_cast<bool>(OnTimer());
    // Threaded mode removes the window, so only the worker can tick, and resumes the worker only
    // when ticking.
    if (m_threaded) {
        if (m_messageWindow) {
            m_messageWindow->Kill();
            delete m_messageWindow;
            m_messageWindow = nullptr;
        }
        m_thread->Pause();
        m_thread->SetSleepInterval(m_interval);
        if (ticking) {
            m_thread->SetPriority(m_threadPriority);
            m_thread->Resume();
        }
        return;
    }
    // Window mode pauses the worker. The window is created once and killed before each restart.
    m_thread->Pause();
    if (!m_messageWindow)
        m_messageWindow = new TTimerWindow(this);
    else
        m_messageWindow->Kill();
    if (ticking && !m_messageWindow->Start(m_interval))
        throw EOutOfResources(
            TErrorText(QT_TRANSLATE_NOOP("Errors", "Not enough timers available")));
}
