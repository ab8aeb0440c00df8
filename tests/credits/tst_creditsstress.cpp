#include "common/testregistry.h"
#include "credits/secretpanel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// A short pause of random length, sometimes spent dispatching events so that
// finished frames and hand-overs reach the main thread.
void shortPause(QRandomGenerator& random) {
    const auto micros = random.bounded(0, 1500);
    if (random.bounded(2) == 0)
        std::this_thread::sleep_for(std::chrono::microseconds(micros));
    else
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

} // namespace

// Races between the main thread and the timer's worker. Run under the thread
// and address sanitizers; every wait is bounded, so a hang shows as a timeout.
class TestCreditsStress : public QObject {
    Q_OBJECT
private slots:
    void activateAndDeactivateRepeatedly() {
        QRandomGenerator random(4242);
        TSecretPanel panel;
        panel.resize(120, 40);
        auto* child = new QLabel(QStringLiteral("x"), &panel);
        QStringList lines{"Orvalia", "Riga 2", "Riga 3"};
        panel.SetLines(lines);
        panel.SetInterval(1);
        std::atomic_int stops = 0;
        panel.OnStopPlay = [&stops](QObject*) { ++stops; };
        panel.show();
        for (int i = 0; i < 1000; ++i) {
            panel.SetCycled(random.bounded(4) != 0);
            panel.SetActive(true);
            shortPause(random);
            switch (random.bounded(6)) {
            case 0:
                lines.append(QStringLiteral("Riga %1").arg(i));
                panel.SetLines(lines);
                break;
            case 1:
                panel.SetScrollDirection(panel.ScrollDirection() == sdVertical ? sdHorizontal
                                                                               : sdVertical);
                break;
            case 2:
                panel.SetInterval(random.bounded(2) == 0 ? 0 : 1);
                break;
            case 3:
                panel.SetAlignment(static_cast<TAlignment>(random.bounded(3)));
                break;
            default:
                break;
            }
            shortPause(random);
            panel.SetInterval(1);
            panel.SetActive(false);
            QVERIFY(!child->isHidden());
        }
        QVERIFY(stops >= 1000);
    }

    void destroyActivePanels() {
        QRandomGenerator random(77);
        for (int i = 0; i < 200; ++i) {
            auto panel = std::make_unique<TSecretPanel>();
            panel->resize(60, 30);
            panel->SetLines({"A"});
            panel->SetInterval(1);
            panel->SetCycled(random.bounded(2) == 0);
            panel->SetActive(true);
            shortPause(random);
        }
    }

    void destroyTimersMidSleep() {
        auto ticks = std::make_shared<std::atomic_int>(0);
        for (int i = 0; i < 1000; ++i) {
            auto* timer = new TRxTimer;
            timer->SetSyncEvent(false);
            timer->SetInterval(60000);
            timer->SetOnTimer([ticks](QObject*) { ++*ticks; });
            while (!timer->WorkerThread()->Sleeping())
                std::this_thread::yield();
            delete timer;
        }
        QCOMPARE(ticks->load(), 0);
    }

    void destroyTimersWhileTicking() {
        QRandomGenerator random(99);
        auto ticks = std::make_shared<std::atomic_int>(0);
        for (int i = 0; i < 300; ++i) {
            auto* timer = new TRxTimer;
            timer->SetSyncEvent(random.bounded(2) == 0);
            timer->SetInterval(1);
            timer->SetOnTimer([ticks](QObject*) { ++*ticks; });
            // Every tenth timer is seen to tick before it goes, so that the
            // run destroys ticking timers however slow the machine is; the
            // others go after a random pause, ticking or not.
            if (i % 10 == 0) {
                const int before = ticks->load();
                QVERIFY2(QTest::qWaitFor([&] { return ticks->load() > before; }, 30000),
                         "a timer of 1 ms never ticked");
            } else {
                shortPause(random);
            }
            delete timer;
        }
    }
};

ORVALIA_REGISTER_TEST(TestCreditsStress)
#include "tst_creditsstress.moc"
