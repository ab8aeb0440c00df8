// Runs the main loop with a timer ticking on its worker thread, ends the loop
// in the way named on the command line once ticking has begun, and reports
// what the application and the worker say afterwards:
//   timerend terminate|last-window|quit|exit
// prints "terminated 0|1" and "ticks after the end N", one a line. Each way
// needs a process of its own, since terminating can't be undone.
#include "credits/rxtimer.h"
#include "framework/core/application.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString way = QCoreApplication::arguments().value(1);
    if (way != u"terminate" && way != u"last-window" && way != u"quit" && way != u"exit") {
        std::fputs("usage: timerend terminate|last-window|quit|exit\n", stderr);
        return 2;
    }
    std::atomic_int ticks = 0;
    TRxTimer timer;
    timer.SetSyncEvent(false);
    timer.SetInterval(5);
    timer.SetOnTimer([&ticks](QObject*) { ++ticks; });

    QWidget window;
    window.show();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (ticks < 2)
            return;
        watch.stop();
        if (way == u"terminate")
            Application::Terminate();
        else if (way == u"last-window")
            window.close();
        else if (way == u"quit")
            QCoreApplication::quit();
        else
            QCoreApplication::exit(0);
    });
    watch.start(1);
    const int status = QApplication::exec();

    const bool terminated = Application::Terminated();
    // A tick under way when the loop ended may still count.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const int atEnd = ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    std::printf("terminated %d\nticks after the end %d\n", terminated ? 1 : 0, ticks - atEnd);
    return status;
}
