#pragma once

// Shared by the start-up benchmark's programs: each is started by the driver
// with ORVALIA_BENCH_T0 set to the driver's CLOCK_MONOTONIC reading in
// nanoseconds just before it started the program, prints how long after that
// its window had been painted for the first time, and ends.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace firstpaint {

inline long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// Watches the paint events of a window and its controls. Painting and
// putting the picture on the screen happen in one go, so the first turn of
// the event loop after the window's first paint event finds the picture
// shown: the time is taken there, and the program ends.
class Watch : public QObject {
public:
    explicit Watch(QWidget* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            m_painted = true;
            QTimer::singleShot(0, m_window, [] {
                const char* start = std::getenv("ORVALIA_BENCH_T0");
                const long long t0 = start ? std::atoll(start) : 0;
                std::printf("first paint %lld\n", monotonicNs() - t0);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_painted = false;
};

inline void QuitAfterFirstPaint(QWidget* window) {
    QCoreApplication::instance()->installEventFilter(new Watch(window));
}

} // namespace firstpaint
