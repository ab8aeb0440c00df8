#include "framework/core/application.h"

#include "framework/core/exceptions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <exception>

TExceptionEvent Application::OnException;

namespace {
std::atomic_bool g_terminated = false;
QString g_title;
thread_local std::shared_ptr<HandOverCancel> t_handOverCancel;

// The error in the interface's language: the framework's own errors
// through the error catalogue, any other as it tells itself.
QString localMessageOf(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->LocalMessage();
    return QString::fromUtf8(error.what());
}

QString adviceOf(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Advice();
    return {};
}

// Qt asks the main loop to end by itself too: with a quit event when the
// last window has closed (or a session ends), and the loop may be left by
// QCoreApplication::exit. Either way the application is terminating.
class QuitWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
            g_terminated = true;
        return false;
    }
};

void watchQuit() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new QuitWatch(app));
    QObject::connect(app, &QCoreApplication::aboutToQuit, [] { g_terminated = true; });
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchQuit)

QString Application::TitleFromPath(const QString& executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString Application::Title() {
    if (!g_title.isEmpty())
        return g_title;
    return TitleFromPath(QCoreApplication::applicationFilePath());
}

void Application::SetTitle(const QString& title) {
    g_title = title;
}

QString Application::MessageText(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void Application::HandleException(QObject* sender, const std::exception& error) {
    if (dynamic_cast<const EAbort*>(&error))
        return;
    if (OnException)
        OnException(sender, error);
    else
        ShowException(error);
}

void Application::ShowException(const std::exception& error) {
    const QString text = MessageText(localMessageOf(error));
    const QString advice = adviceOf(error);
    RunInMainThread([&text, &advice] {
        QMessageBox box(QMessageBox::Critical, Title(), text, QMessageBox::Ok);
        box.setInformativeText(advice);
        box.exec();
    });
}

void Application::Guarded(QObject* sender, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        HandleException(sender, error);
    }
}

void Application::Terminate() {
    g_terminated = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

bool Application::Terminated() {
    return g_terminated;
}

bool Application::IsMainThread() {
    const auto* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

struct HandOverCancel::Request {
    const std::function<void()>* call = nullptr;
    std::exception_ptr error;
    bool started = false;
    bool done = false;
};

bool HandOverCancel::Cancel() {
    bool running = false;
    {
        std::lock_guard lock(m_lock);
        m_cancelled = true;
        running = m_current && m_current->started && !m_current->done;
    }
    m_changed.notify_all();
    return running;
}

bool HandOverCancel::Cancelled() const {
    std::lock_guard lock(m_lock);
    return m_cancelled;
}

void Application::SetHandOverCancel(std::shared_ptr<HandOverCancel> cancel) {
    t_handOverCancel = std::move(cancel);
}

void Application::RunInMainThread(const std::function<void()>& call) {
    if (IsMainThread()) {
        call();
        return;
    }
    if (const std::shared_ptr<HandOverCancel> cancel = t_handOverCancel) {
        // The main thread runs the call only if it gets to it before a
        // cancellation, and the caller leaves only once the call can no
        // longer start or has ended: `call` lives on the caller's stack.
        auto request = std::make_shared<HandOverCancel::Request>();
        request->call = &call;
        {
            std::lock_guard lock(cancel->m_lock);
            if (cancel->m_cancelled)
                throw EAbort();
            cancel->m_current = request;
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [cancel, request] {
                {
                    std::lock_guard lock(cancel->m_lock);
                    if (cancel->m_cancelled)
                        return;
                    request->started = true;
                }
                std::exception_ptr error;
                try {
                    (*request->call)();
                } catch (...) {
                    error = std::current_exception();
                }
                {
                    std::lock_guard lock(cancel->m_lock);
                    request->error = error;
                    request->done = true;
                }
                cancel->m_changed.notify_all();
            },
            Qt::QueuedConnection);
        std::unique_lock lock(cancel->m_lock);
        cancel->m_changed.wait(
            lock, [&] { return request->done || (cancel->m_cancelled && !request->started); });
        cancel->m_current.reset();
        if (!request->done)
            throw EAbort();
        if (request->error)
            std::rethrow_exception(request->error);
        return;
    }
    std::exception_ptr error;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            try {
                call();
            } catch (...) {
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (error)
        std::rethrow_exception(error);
}
