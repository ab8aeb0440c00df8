/*
 * Lets a free-running timer tick at least twice, marks the application as terminating, and checks
 * that the tick count then stays fixed while the timer itself still reports being enabled.
 */
#include "common/testregistry.h"
#include "credits/rxtimer.h"
#include "framework/core/application.h"

#include <QTest>
#include <atomic>

class TestTimerTerminate : public QObject {
    Q_OBJECT
private slots:
    void noTickOnceTheApplicationIsTerminating() {
        std::atomic_int ticks = 0;
        TRxTimer timer;
        timer.SetSyncEvent(false);
        timer.SetInterval(5);
        timer.SetOnTimer([&ticks](QObject*) { ++ticks; });
        QTRY_VERIFY(ticks >= 2);
        Application::Terminate();
        QVERIFY(timer.Enabled());
        // A tick already under way at termination may still land in these 30 ms, so the count is
        // taken only after them.
        QTest::qWait(30);
        const int atTermination = ticks;
        QTest::qWait(150);
        QCOMPARE(ticks.load(), atTermination);
    }
};

ORVALIA_REGISTER_TEST(TestTimerTerminate)
#include "tst_timerterminate.moc"
