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
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self = shared_from_this(), request] { self->runRequest(*request); }, Qt::QueuedConnection);
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [&] { return request->done || (m_cancelled && !request->started); });
    if (!request->done)
        throw EAbort();
    if (request->error)
        std::rethrow_exception(request->error);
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
        request.error = error;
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
    std::exception_ptr error;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { error = runCatching(call); },
        Qt::BlockingQueuedConnection);
    if (error)
        std::rethrow_exception(error);
}

void MainThreadCall::SetThreadHandOver(std::shared_ptr<CancellableHandOver> handOver) {
    t_handOver = std::move(handOver);
}
