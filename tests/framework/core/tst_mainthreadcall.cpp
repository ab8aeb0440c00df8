#include "common/testregistry.h"
#include "framework/core/exceptions.h"
#include "framework/core/mainthreadcall.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

// How a worker hands its call over: straight through the hand-over, or
// through MainThreadCall with the hand-over installed for its thread.
enum class Route { Direct, Installed };

void handOver(Route route, const std::shared_ptr<CancellableHandOver>& cancellable,
              const std::function<void()>& call) {
    if (route == Route::Direct) {
        cancellable->Run(call);
        return;
    }
    MainThreadCall::SetThreadHandOver(cancellable);
    try {
        MainThreadCall::Run(call);
    } catch (...) {
        MainThreadCall::SetThreadHandOver(nullptr);
        throw;
    }
    MainThreadCall::SetThreadHandOver(nullptr);
}

// A worker's call and what its hand-over came to. It outlives the worker,
// so that a call run when it should not have been is seen to run.
struct Outcome {
    std::function<void()> call;
    std::atomic_bool entered = false;
    std::atomic_bool ran = false;
    std::atomic_bool finished = false;
    QString error;
};

// Starts a worker that hands `body` over once, then records how it ended.
std::thread startWorker(Route route, std::shared_ptr<CancellableHandOver> cancellable,
                        Outcome& outcome, std::function<void()> body) {
    outcome.call = [&outcome, body] {
        outcome.ran = true;
        body();
    };
    return std::thread([route, cancellable, &outcome] {
        outcome.entered = true;
        try {
            handOver(route, cancellable, outcome.call);
        } catch (const Exception& error) {
            outcome.error = error.Message();
        }
        outcome.finished = true;
    });
}

// Waits for the worker without dispatching the main thread's events, so
// that a worker still waiting for the main thread never ends; after a
// generous time lets it go and returns false.
bool endsWithoutTheMainThread(std::thread& worker, const Outcome& outcome) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!outcome.finished && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const bool ended = outcome.finished;
    while (!outcome.finished)
        QCoreApplication::processEvents();
    worker.join();
    return ended;
}

void addRoutes() {
    QTest::addColumn<Route>("route");
}

} // namespace

Q_DECLARE_METATYPE(Route)

class TestMainThreadCall : public QObject {
    Q_OBJECT
private slots:
    void runsOnTheMainThreadAndCarriesErrorsBack_data() {
        addRoutes();
        QTest::addColumn<bool>("throws");
        QTest::newRow("direct, returns") << Route::Direct << false;
        QTest::newRow("direct, throws") << Route::Direct << true;
        QTest::newRow("installed, returns") << Route::Installed << false;
        QTest::newRow("installed, throws") << Route::Installed << true;
    }
    void runsOnTheMainThreadAndCarriesErrorsBack() {
        QFETCH(Route, route);
        QFETCH(bool, throws);
        auto cancellable = std::make_shared<CancellableHandOver>();
        QThread* const mainThread = QThread::currentThread();
        std::atomic<QThread*> ranOn = nullptr;
        Outcome outcome;
        std::thread worker = startWorker(route, cancellable, outcome, [&ranOn, throws] {
            ranOn = QThread::currentThread();
            if (throws)
                throw EReadError();
        });
        QTRY_VERIFY_WITH_TIMEOUT(outcome.finished, 5000);
        worker.join();
        QCOMPARE(ranOn.load(), mainThread);
        QCOMPARE(outcome.error, throws ? QStringLiteral("Stream read error") : QString());

        bool direct = false;
        cancellable->Run([&direct] { direct = true; });
        QVERIFY(direct);
        QVERIFY(!cancellable->Cancel());
    }

    // Calling off releases a worker whose call the main thread has not
    // begun, whether it is already waiting or comes later: it gives up with
    // EAbort, and its call never runs.
    void calledOffBeforeTheMainThreadBeginsIt_data() {
        addRoutes();
        QTest::addColumn<bool>("waiting");
        QTest::newRow("direct, already called off") << Route::Direct << false;
        QTest::newRow("direct, called off while waiting") << Route::Direct << true;
        QTest::newRow("installed, already called off") << Route::Installed << false;
        QTest::newRow("installed, called off while waiting") << Route::Installed << true;
    }
    void calledOffBeforeTheMainThreadBeginsIt() {
        QFETCH(Route, route);
        QFETCH(bool, waiting);
        auto cancellable = std::make_shared<CancellableHandOver>();
        if (!waiting)
            QVERIFY(!cancellable->Cancel());
        Outcome outcome;
        std::thread worker = startWorker(route, cancellable, outcome, [] {});
        if (waiting) {
            while (!outcome.entered)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            QVERIFY(!cancellable->Cancel());
        }
        QVERIFY(endsWithoutTheMainThread(worker, outcome));
        QCOMPARE(outcome.error, QStringLiteral("Operation aborted"));
        QCoreApplication::processEvents();
        QVERIFY(!outcome.ran);
    }

    // Calling off while the main thread runs the call (here the call itself
    // does it): the worker waits for the call, which ends as it would have;
    // only later hand-overs give up.
    void aCallUnderWayIsWaitedFor_data() {
        addRoutes();
        QTest::addColumn<bool>("throws");
        QTest::newRow("direct, returns") << Route::Direct << false;
        QTest::newRow("direct, throws") << Route::Direct << true;
        QTest::newRow("installed, returns") << Route::Installed << false;
        QTest::newRow("installed, throws") << Route::Installed << true;
    }
    void aCallUnderWayIsWaitedFor() {
        QFETCH(Route, route);
        QFETCH(bool, throws);
        auto cancellable = std::make_shared<CancellableHandOver>();
        bool running = false;
        Outcome outcome;
        std::thread worker =
            startWorker(route, cancellable, outcome, [&running, cancellable, throws] {
                running = cancellable->Cancel();
                if (throws)
                    throw EReadError();
            });
        QTRY_VERIFY_WITH_TIMEOUT(outcome.finished, 5000);
        worker.join();
        QVERIFY(running);
        QCOMPARE(outcome.error, throws ? QStringLiteral("Stream read error") : QString());

        Outcome later;
        std::thread again = startWorker(route, cancellable, later, [] {});
        QVERIFY(endsWithoutTheMainThread(again, later));
        QCOMPARE(later.error, QStringLiteral("Operation aborted"));
        QCoreApplication::processEvents();
        QVERIFY(!later.ran);
    }
};

ORVALIA_REGISTER_TEST(TestMainThreadCall)
#include "tst_mainthreadcall.moc"
