#include "framework/application.h"

#include "framework/exceptions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <exception>

TExceptionEvent Application::OnException;

namespace {
std::atomic_bool g_terminated = false;

QString messageOf(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Message();
    return QString::fromUtf8(error.what());
}
} // namespace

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
    return TitleFromPath(QCoreApplication::applicationFilePath());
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
    const QString text = MessageText(messageOf(error));
    RunInMainThread([&text] {
        QMessageBox box(QMessageBox::Critical, Title(), text, QMessageBox::Ok);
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

void Application::RunInMainThread(const std::function<void()>& call) {
    if (IsMainThread()) {
        call();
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
