/*
 * Tests how TRxTimer delivers ticks: when ticking starts and stops with interval and handler,
 * which thread each engine calls the handler on, and how switching engines, toggling Enabled,
 * changing the interval and changing the priority behave while it runs. Other cases destroy the
 * timer in mid-sleep, from inside a hand-over, or while its handler waits for the main thread, and
 * check that no tick or call arrives afterwards. Handlers record into a Ticks or State object held
 * apart from the timer, often through shared_ptr, so it can be read once the timer is gone. A
 * Watchdog aborts the run when a call that must return hangs.
 */
#include "common/testregistry.h"
#include "credits/rxtimer.h"
#include "framework/core/application.h"
#include "framework/core/exceptions.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Ticks seen by a handler, kept apart from the timer so that it outlives it.
struct Ticks {
    // One handler call: when it ran, and whether on the main thread, which is how the tests tell
    // the engines apart.
    struct Tick {
        Clock::time_point at;
        bool onMainThread;
    };
    // The worker adds while the main thread reads, so every access locks; mutable lets the const
    // readers lock too.
    mutable std::mutex lock;
    std::vector<Tick> all;

    void add() {
        // Time and thread are taken before locking, so waiting for the lock does not shift the
        // recorded time.
        const Tick tick{Clock::now(), Application::IsMainThread()};
        std::lock_guard guard(lock);
        all.push_back(tick);
    }
    int count() const {
        std::lock_guard guard(lock);
        return static_cast<int>(all.size());
    }
    Tick at(int index) const {
        std::lock_guard guard(lock);
        // Returns a copy, because another thread may grow the vector once the lock is released; an
        // index past the end throws std::out_of_range.
        return all.at(static_cast<std::size_t>(index));
    }
    TNotifyEvent handler() {
        // Captures this, so the Ticks must outlive every tick the timer can still deliver; tests
        // that delete the timer early hold their Ticks through shared_ptr instead.
        return [this](QObject*) { add(); };
    }
};

// Ends the whole run if the scope it guards has not been left after a
// generous time: for a call that must return at all, whose failure is to
// hang.
class Watchdog {
public:
    explicit Watchdog(const char* what)
        : m_thread([this, what] {
              std::unique_lock lock(m_lock);
              // The predicate form ignores spurious wake-ups; after 60 seconds without m_left the
              // whole process aborts, since a hung call cannot be unwound into a single failed
              // test.
              if (!m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_left; })) {
                  std::fprintf(stderr, "FAIL: %s never returned\n", what);
                  std::abort();
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(m_lock);
            // Set under the lock before notifying, so the watchdog thread cannot test the flag and
            // then miss the wake-up.
            m_left = true;
        }
        m_changed.notify_all();
        // The destructor waits here for the watchdog thread, which returns as soon as it sees
        // m_left.
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_left = false;
    // Declared last so the mutex, condition and flag are built before the thread started in the
    // constructor uses them.
    std::thread m_thread;
};

// Polls, processing events, for up to 5 seconds until the worker reports it is in its sleep; false
// if it never gets there.
bool waitForSleep(TRxTimer& timer) {
    return QTest::qWaitFor([&] { return timer.WorkerThread()->Sleeping(); }, 5000);
}

} // namespace

class TestRxTimer : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function, so a handler set by one test, which captures that test's
    // locals by reference, is never called after they are gone.
    void cleanup() { Application::OnException = nullptr; }

    void noTicksWithoutIntervalOrHandler_data() {
        QTest::addColumn<bool>("threaded");
        QTest::addColumn<bool>("handler");
        QTest::addColumn<std::uint32_t>("interval");
        QTest::newRow("threaded, interval 0") << true << true << 0u;
        QTest::newRow("threaded, no handler") << true << false << 10u;
        QTest::newRow("window, interval 0") << false << true << 0u;
        QTest::newRow("window, no handler") << false << false << 10u;
    }
    void noTicksWithoutIntervalOrHandler() {
        QFETCH(bool, threaded);
        QFETCH(bool, handler);
        QFETCH(std::uint32_t, interval);
        Ticks ticks;
        TRxTimer timer;
        timer.SetThreaded(threaded);
        timer.SetInterval(interval);
        if (handler)
            timer.SetOnTimer(ticks.handler());
        // 150 ms spans many 10 ms intervals, so a stray tick would show; the message window must
        // exist only for the window engine.
        QTest::qWait(150);
        QCOMPARE(ticks.count(), 0);
        QVERIFY(timer.WorkerThread()->Suspended());
        QCOMPARE(timer.MessageWindow() != nullptr, !threaded);
    }

    void firstHandlerStartsTickingAndReplacingItChangesNothingElse() {
        Ticks first;
        Ticks second;
        TRxTimer timer;
        timer.SetInterval(10);
        // An interval alone leaves the worker suspended; the first handler starts it, and clearing
        // the handler suspends it again.
        QVERIFY(timer.WorkerThread()->Suspended());
        timer.SetOnTimer(first.handler());
        QVERIFY(!timer.WorkerThread()->Suspended());
        QTRY_VERIFY(first.count() >= 2);
        timer.SetOnTimer(second.handler());
        QVERIFY(!timer.WorkerThread()->Suspended());
        QTRY_VERIFY(second.count() >= 2);
        timer.SetOnTimer(nullptr);
        QVERIFY(timer.WorkerThread()->Suspended());
    }

    void enginesDeliverOnTheirThreads_data() {
        QTest::addColumn<bool>("threaded");
        QTest::addColumn<bool>("syncEvent");
        QTest::addColumn<bool>("onMainThread");
        QTest::newRow("worker, handler on worker") << true << false << false;
        QTest::newRow("worker, handed to main thread") << true << true << true;
        QTest::newRow("window timer") << false << true << true;
    }
    void enginesDeliverOnTheirThreads() {
        QFETCH(bool, threaded);
        QFETCH(bool, syncEvent);
        QFETCH(bool, onMainThread);
        Ticks ticks;
        TRxTimer timer;
        timer.SetThreaded(threaded);
        timer.SetSyncEvent(syncEvent);
        timer.SetInterval(5);
        timer.SetOnTimer(ticks.handler());
        QTRY_VERIFY(ticks.count() >= 3);
        // Disabling first stops new ticks arriving while the loop checks the recorded ones.
        timer.SetEnabled(false);
        for (int i = 0; i < ticks.count(); ++i)
            QCOMPARE(ticks.at(i).onMainThread, onMainThread);
    }

    void switchingEnginesWhileTicking() {
        Ticks ticks;
        TRxTimer timer;
        timer.SetSyncEvent(false);
        timer.SetInterval(5);
        timer.SetOnTimer(ticks.handler());
        QTRY_VERIFY(ticks.count() >= 2);

        // Switching to the window engine suspends the worker and creates the message window before
        // SetThreaded returns.
        timer.SetThreaded(false);
        QVERIFY(timer.WorkerThread()->Suspended());
        QVERIFY(timer.MessageWindow() != nullptr);
        // A tick the worker had already begun may still land; from then on
        // ticks come from the main thread.
        QTest::qWait(20);
        const int beforeWindow = ticks.count();
        QTRY_VERIFY(ticks.count() >= beforeWindow + 2);
        for (int i = beforeWindow; i < ticks.count(); ++i)
            QVERIFY(ticks.at(i).onMainThread);

        // A priority set while the window engine runs is kept but does not wake the worker.
        timer.SetThreadPriority(tpLower);
        QCOMPARE(timer.ThreadPriority(), tpLower);
        QVERIFY(timer.WorkerThread()->Suspended());

        // Back on the worker engine the message window is gone and ticking resumes; the latest
        // tick must come from off the main thread.
        timer.SetThreaded(true);
        QVERIFY(timer.MessageWindow() == nullptr);
        QVERIFY(!timer.WorkerThread()->Suspended());
        const int beforeWorker = ticks.count();
        QTRY_VERIFY(ticks.count() >= beforeWorker + 2);
        QVERIFY(!ticks.at(ticks.count() - 1).onMainThread);
    }

    // The interrupted sleep keeps its deadline: re-enabling neither ticks at
    // once nor starts a new full interval.
    void enabledOffAndOnWithinOneIntervalGivesNoExtraTick() {
        constexpr auto interval = milliseconds(800);
        Ticks ticks;
        TRxTimer timer;
        timer.SetSyncEvent(false);
        timer.SetInterval(static_cast<std::uint32_t>(interval.count()));
        timer.SetOnTimer(ticks.handler());
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() == 1, 5000);
        QVERIFY(waitForSleep(timer));
        QTest::qWait(400);
        // With the first tick at t0 the toggle falls near t0 + 400; the second tick must come at
        // t0 + 800 or later and before about t0 + 1200, where a fresh full interval from the
        // toggle would put it.
        const auto toggled = Clock::now();
        timer.SetEnabled(false);
        timer.SetEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 2, 5000);
        QVERIFY(ticks.at(1).at - ticks.at(0).at >= interval);
        QVERIFY(ticks.at(1).at < toggled + interval);
    }

    void newIntervalTakesEffectFromTheNextSleep() {
        constexpr auto oldInterval = milliseconds(600);
        constexpr auto newInterval = milliseconds(20);
        Ticks ticks;
        TRxTimer timer;
        timer.SetSyncEvent(false);
        timer.SetInterval(static_cast<std::uint32_t>(oldInterval.count()));
        timer.SetOnTimer(ticks.handler());
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() == 1, 5000);
        QVERIFY(waitForSleep(timer));
        // Changed in mid-sleep: the sleep under way keeps 600 ms, so ticks 0 to 1 are at least 600
        // apart, while ticks 1 to 2 take from 20 up to under 600.
        timer.SetInterval(static_cast<std::uint32_t>(newInterval.count()));
        // SleepInterval reports the new value at once, though the current sleep still runs on the
        // old one.
        QCOMPARE(timer.WorkerThread()->SleepInterval(), 20u);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 5000);
        QVERIFY(ticks.at(1).at - ticks.at(0).at >= oldInterval);
        QVERIFY(ticks.at(2).at - ticks.at(1).at >= newInterval);
        QVERIFY(ticks.at(2).at - ticks.at(1).at < oldInterval);
    }

    void destroyingMidSleepDeliversNothingAfterwards() {
        auto ticks = std::make_shared<Ticks>();
        auto* timer = new TRxTimer;
        timer->SetSyncEvent(false);
        timer->SetInterval(200);
        timer->SetOnTimer([ticks](QObject*) { ticks->add(); });
        QTRY_VERIFY(ticks->count() == 1);
        QVERIFY(waitForSleep(*timer));
        delete timer;
        const int atDestruction = ticks->count();
        // Two intervals of 200 ms, long enough for a tick that survived the delete to land.
        QTest::qWait(400);
        QCOMPARE(ticks->count(), atDestruction);
    }

    // The hand-over's call destroys the timer while the worker waits for it:
    // the worker must end without touching the timer again.
    void destroyingFromAHandOverEndsTheWorker() {
        auto ticks = std::make_shared<Ticks>();
        auto* timer = new TRxTimer;
        timer->SetSyncEvent(false);
        timer->SetInterval(5);
        bool destroyed = false;
        // The handler records once, hands a delete of its own timer to the main thread, then would
        // record again; a count of 1 shows the handler did not carry on past the hand-over that
        // destroyed the timer.
        timer->SetOnTimer([&destroyed, ticks, timer](QObject*) {
            ticks->add();
            timer->RunInMainThread([&destroyed, timer] {
                destroyed = true;
                delete timer;
            });
            ticks->add();
        });
        QTRY_VERIFY(destroyed);
        // Ten intervals of 5 ms for any stray tick to land.
        QTest::qWait(50);
        QCOMPARE(ticks->count(), 1);
    }

    // The handler waits in a hand-over to the main thread, which instead
    // destroys the timer: the destruction calls the hand-over off, so it
    // returns, the handler unwinds with EAbort, and the call never runs.
    void destroyingWhileTheHandlerWaitsForTheMainThread_data() {
        QTest::addColumn<bool>("timersOwn");
        QTest::newRow("the application's hand-over") << false;
        QTest::newRow("the timer's own hand-over") << true;
    }
    void destroyingWhileTheHandlerWaitsForTheMainThread() {
        QFETCH(bool, timersOwn);
        struct State {
            std::atomic_bool waiting = false;
            std::atomic_bool aborted = false;
            std::atomic_bool ran = false;
        };
        auto state = std::make_shared<State>();
        auto* timer = new TRxTimer;
        timer->SetSyncEvent(false);
        timer->SetInterval(5);
        // timersOwn picks between the timer's RunInMainThread and the application's; both must be
        // called off by the destruction.
        timer->SetOnTimer([state, timer, timersOwn](QObject*) {
            const auto call = [state] { state->ran = true; };
            state->waiting = true;
            try {
                if (timersOwn)
                    timer->RunInMainThread(call);
                else
                    Application::RunInMainThread(call);
            } catch (const EAbort&) {
                state->aborted = true;
            }
        });
        {
            // If the delete waits for a worker that waits in turn for the main thread, neither
            // moves and the watchdog aborts the run.
            Watchdog watchdog("destroying a timer whose handler waits for the main thread");
            // The main thread dispatches nothing from here on.
            while (!state->waiting)
                std::this_thread::yield();
            // Gives the handler time to pass from setting waiting into its wait inside the
            // hand-over.
            std::this_thread::sleep_for(milliseconds(50));
            delete timer;
        }
        QVERIFY(state->aborted);
        // Runs any hand-over still queued; ran staying false shows the call was dropped, not
        // merely delayed.
        QCoreApplication::processEvents();
        QVERIFY(!state->ran);
    }

#if defined(__linux__)
    // Each priority is a nice level counted from the process's own, the
    // level tpNormal stands for, and kept within 19 .. -20, so the test runs
    // alike at normal priority and under `nice -n 10`. Lowering the worker
    // always works; raising it above where it stands, the process's own
    // level included, needs CAP_SYS_NICE (or a nice limit that allows it),
    // and without that the worker stays where it was. Either way, what the
    // worker records as its priority is what the system reports for it.
    void appliedPriorityIsWhatTheSystemReports_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("then");
        QTest::newRow("lowest, then normal") << int(tpLowest) << int(tpNormal);
        QTest::newRow("idle, then highest") << int(tpIdle) << int(tpHighest);
        QTest::newRow("normal, then lower") << int(tpNormal) << int(tpLower);
        QTest::newRow("highest, then normal") << int(tpHighest) << int(tpNormal);
    }
    void appliedPriorityIsWhatTheSystemReports() {
        QFETCH(int, first);
        QFETCH(int, then);
        // getpriority can return -1 as a real level, so only errno tells a failure apart.
        errno = 0;
        const int own = ::getpriority(PRIO_PROCESS, 0);
        QCOMPARE(errno, 0);
        // Indexed by the TThreadPriority value; at an own level of 10, index 0 gives clamp(29) =
        // 19 and index 6 gives clamp(-10) = -10.
        static constexpr int offsetOf[] = {19, 10, 5, 0, -5, -10, -20};
        const auto niceOf = [own](int priority) {
            return std::clamp(own + offsetOf[priority], -20, 19);
        };
        // The level a worker standing at `from` reaches when asked for `to`.
        const auto reached = [](int nice, int from, int to) {
            // Either the request took effect, or it was a raise to a lower nice number that was
            // refused and the worker stayed at from: from 0, asking for -5 accepts -5 or 0, asking
            // for 5 accepts only 5.
            return nice == to || (nice == from && to < from);
        };
        struct Seen {
            std::mutex lock;
            int ticks = 0;
            int nice = 0;
        };
        auto seen = std::make_shared<Seen>();
        const auto ticks = [&seen] {
            std::lock_guard guard(seen->lock);
            return seen->ticks;
        };
        const auto niceSeen = [&seen] {
            std::lock_guard guard(seen->lock);
            return seen->nice;
        };
        TRxTimer timer;
        timer.SetSyncEvent(false);
        timer.SetInterval(5);
        timer.SetThreadPriority(TThreadPriority(first));
        timer.SetOnTimer([seen](QObject*) {
            errno = 0;
            // On Linux getpriority with a thread id reads that one thread's level; a failed read
            // records 100, outside -20 .. 19, so reached never accepts it.
            const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
            std::lock_guard guard(seen->lock);
            ++seen->ticks;
            seen->nice = errno == 0 ? nice : 100;
        });
        QTRY_VERIFY(ticks() >= 2);
        const int firstNice = niceSeen();
        QVERIFY2(reached(firstNice, own, niceOf(first)), qPrintable(QString::number(firstNice)));
        // Whether or not a raise was refused, the recorded priority must map to the level the
        // thread really has.
        QCOMPARE(niceOf(timer.WorkerThread()->AppliedPriority()), firstNice);

        timer.SetThreadPriority(TThreadPriority(then));
        const int atChange = ticks();
        // A tick that was under way may still report the old level.
        QTRY_VERIFY(ticks() >= atChange + 2);
        const int nice = niceSeen();
        QVERIFY2(reached(nice, firstNice, niceOf(then)), qPrintable(QString::number(nice)));
        QCOMPARE(niceOf(timer.WorkerThread()->AppliedPriority()), nice);
        QCOMPARE(timer.ThreadPriority(), TThreadPriority(then));
    }
#endif

    void runInMainThreadRunsThereAndCarriesErrorsBack() {
        TRxTimer timer;
        bool ran = false;
        // Called on the main thread, the call runs before RunInMainThread returns.
        timer.RunInMainThread([&ran] { ran = true; });
        QVERIFY(ran);

        std::mutex lock;
        bool onMain = false;
        QString carried;
        timer.SetSyncEvent(false);
        timer.SetInterval(5);
        timer.SetOnTimer([&](QObject*) {
            bool mainThread = false;
            try {
                // The exception is thrown on the main thread and must reach this catch on the
                // worker with its message intact.
                timer.RunInMainThread([&mainThread] {
                    mainThread = Application::IsMainThread();
                    throw EConvertError(QStringLiteral("no"));
                });
            } catch (const EConvertError& error) {
                std::lock_guard guard(lock);
                carried = error.Message();
                onMain = mainThread;
            }
        });
        QTRY_VERIFY([&] {
            std::lock_guard guard(lock);
            return !carried.isEmpty();
        }());
        // Ticking stops before the lock is held, so the handler cannot contend for it while the
        // results are checked.
        timer.SetEnabled(false);
        std::lock_guard guard(lock);
        QVERIFY(onMain);
        QCOMPARE(carried, QStringLiteral("no"));
    }

    void handlerErrorsAreReportedAndTickingGoesOn_data() {
        QTest::addColumn<bool>("threaded");
        QTest::addColumn<bool>("syncEvent");
        QTest::addColumn<bool>("silent");
        QTest::newRow("worker, EAbort") << true << false << true;
        QTest::newRow("worker, error") << true << false << false;
        QTest::newRow("handed over, EAbort") << true << true << true;
        QTest::newRow("handed over, error") << true << true << false;
        QTest::newRow("window, EAbort") << false << true << true;
        QTest::newRow("window, error") << false << true << false;
    }
    void handlerErrorsAreReportedAndTickingGoesOn() {
        QFETCH(bool, threaded);
        QFETCH(bool, syncEvent);
        QFETCH(bool, silent);
        std::mutex lock;
        std::vector<QObject*> senders;
        QStringList messages;
        // Collects each reported error and its sender; the locals it captures are safe only
        // because cleanup clears the hook afterwards.
        Application::OnException = [&](QObject* sender, const std::exception& error) {
            std::lock_guard guard(lock);
            senders.push_back(sender);
            messages.append(QString::fromUtf8(error.what()));
        };
        Ticks ticks;
        TRxTimer timer;
        timer.SetThreaded(threaded);
        timer.SetSyncEvent(syncEvent);
        timer.SetInterval(5);
        timer.SetOnTimer([&ticks, silent](QObject*) {
            ticks.add();
            if (silent)
                throw EAbort();
            throw EConvertError(QStringLiteral("bad tick"));
        });
        QTRY_VERIFY(ticks.count() >= 3);
        timer.SetEnabled(false);
        // Lets a report already under way arrive before the lock is taken.
        QTest::qWait(20);
        std::lock_guard guard(lock);
        if (silent) {
            QVERIFY(messages.isEmpty());
            return;
        }
        QVERIFY(messages.size() >= 2);
        QCOMPARE(messages.first(), QStringLiteral("bad tick"));
        // Both rows on the worker engine, handed over or not, expect the worker thread as sender;
        // the window engine expects the timer itself.
        QObject* const expected =
            threaded ? static_cast<QObject*>(timer.WorkerThread()) : static_cast<QObject*>(&timer);
        QCOMPARE(senders.front(), expected);
    }
};

// Adds the class to the registry the shared main reads, under the name TestRxTimer.
ORVALIA_REGISTER_TEST(TestRxTimer)
#include "tst_rxtimer.moc"
