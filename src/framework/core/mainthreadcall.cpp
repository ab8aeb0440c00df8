#include "framework/core/mainthreadcall.h"

#include "framework/core/exceptions.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <exception>

namespace {
thread_local std::shared_ptr<CancellableHandOver> t_handOver;

// Runs the call, keeping what it raises for the thread that handed it over.
std::exception_ptr runCatching(const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}
} // namespace

// `call` lives on the waiting caller's stack: the main thread may only use
// it after setting `started`, which it does only while not called off, and
// the caller leaves only once the call can no longer start or has ended.
struct CancellableHandOver::Request {
    const std::function<void()>* call = nullptr;
    std::exception_ptr error;
    bool started = false;
    bool done = false;
};

void CancellableHandOver::Run(const std::function<void()>& call) {
    if (MainThreadCall::IsMainThread()) {
        call();
        return;
    }
    auto request = std::make_shared<Request>();
    request->call = &call;
    {
        std::lock_guard lock(m_lock);
        if (m_cancelled)
            throw EAbort();
    }
    post([self = shared_from_this(), request] { self->runRequest(*request); });
    std::exception_ptr error;
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [&] { return request->done || (m_cancelled && !request->started); });
        if (!request->done)
            throw EAbort();
        // Taken, not copied: the exception is then held by this thread
        // alone and ends here, never in the main thread's release of the
        // request.
        error = std::move(request->error);
    }
    if (error)
        std::rethrow_exception(std::move(error));
}

void CancellableHandOver::post(std::function<void()> run) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(run), Qt::QueuedConnection);
}

void CancellableHandOver::runRequest(Request& request) {
    {
        std::lock_guard lock(m_lock);
        if (m_cancelled)
            return;
        request.started = true;
        ++m_running;
    }
    std::exception_ptr error = runCatching(*request.call);
    {
        std::lock_guard lock(m_lock);
        request.error = std::move(error);
        request.done = true;
        --m_running;
    }
    m_changed.notify_all();
}

bool CancellableHandOver::Cancel() {
    bool running = false;
    {
        std::lock_guard lock(m_lock);
        m_cancelled = true;
        running = m_running > 0;
    }
    m_changed.notify_all();
    return running;
}

bool MainThreadCall::IsMainThread() {
    const auto* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

void MainThreadCall::Run(const std::function<void()>& call) {
    if (IsMainThread()) {
        call();
        return;
    }
    if (const std::shared_ptr<CancellableHandOver> handOver = t_handOver) {
        handOver->Run(call);
        return;
    }
    // A hand-over of its own that nobody calls off: the wait is the same.
    std::make_shared<CancellableHandOver>()->Run(call);
}

void MainThreadCall::SetThreadHandOver(std::shared_ptr<CancellableHandOver> handOver) {
    t_handOver = std::move(handOver);
}
