#include "framework/core/application.h"

#include "framework/core/exceptions.h"
#include "framework/core/mainthreadcall.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <atomic>

TExceptionEvent Application::OnException;

namespace {
std::atomic_bool g_terminated = false;
QString g_title;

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
    return MainThreadCall::IsMainThread();
}

void Application::RunInMainThread(const std::function<void()>& call) {
    MainThreadCall::Run(call);
}
