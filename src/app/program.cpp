#include "app/program.h"

#include "app/commandline.h"
#include "app/fm.h"
#include "app/language.h"
#include "app/startdeal.h"
#include "app/version.h"
#include "framework/controls/hints.h"
#include "framework/core/application.h"
#include "framework/paint/fontresources.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <csignal>
#include <cstdio>
#include <future>
#include <memory>

namespace {

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The interface speaks the language of the reader's locale.
void speakTheLocalesLanguage() {
    SetInterfaceLanguage(ChooseInterfaceLanguage(QProcessEnvironment::systemEnvironment()));
}

} // namespace

int RunProgram(int argc, char* argv[], const std::function<void(QWidget*)>& beforeShow) {
    // Answered before the application object exists: it would connect to a
    // display, which a question on a terminal must not need. The core
    // application, which needs none, carries the translations.
    const QStringList arguments = argumentsOf(argc, argv);
    if (CommandLineAnswer(arguments)) {
        const QCoreApplication core(argc, argv);
        speakTheLocalesLanguage();
        const QByteArray text = CommandLineAnswer(arguments)->toLocal8Bit();
        const auto size = static_cast<std::size_t>(text.size());
        const bool written = std::fwrite(text.constData(), 1, size, stdout) == size;
        return written && std::fflush(stdout) == 0 ? 0 : 1;
    }
#ifdef SIGXFSZ
    // A file-size limit must turn into a write error the deck can report,
    // not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The verse is dealt beside the application's start, and written once
    // the display is open.
    TStartDeal startDeal;
    const std::future<void> fonts = std::async(std::launch::async, LoadFontConfiguration);
    QApplication application(argc, argv);
    startDeal.Proceed();
    speakTheLocalesLanguage();
    ApplyHintTiming();
    // The program's name, as its desktop entry and its menu entry give it,
    // rather than the executable's lower-case file name: for the main
    // window's title (task bars, screen readers) and the message boxes. The
    // application's name, from which Qt takes the window class, stays the
    // executable's.
    Application::SetTitle(ProgramName());

    // The main window is all the first paint needs. The about box, and with
    // it the link's cursors and the credits' worker thread, is made when it
    // is first asked for, and the main window ends it with itself.
    const std::unique_ptr<Tfm> mainForm(fm = new Tfm);
    if (beforeShow)
        beforeShow(fm);
    fm->show();
    return QApplication::exec();
}
