#include "common/testregistry.h"
#include "credits/rxtimer.h"
#include "framework/application.h"

#include <QProcess>
#include <QTest>
#include <atomic>

class TestTimerTerminate : public QObject {
    Q_OBJECT
private slots:
    // However the main loop ends, the application is terminating from then
    // on, and a worker that ticked until then ticks no more. Each way runs
    // in a program of its own (timerend.cpp).
    void workerStopsHoweverTheLoopEnds_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Application::Terminate") << "terminate";
        QTest::newRow("the last window closed") << "last-window";
        QTest::newRow("QCoreApplication::quit") << "quit";
        QTest::newRow("QCoreApplication::exit") << "exit";
    }
    void workerStopsHoweverTheLoopEnds() {
        QFETCH(QString, way);
        QProcess program;
        program.start(QStringLiteral(TIMEREND), {way});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
        QCOMPARE(program.readAllStandardOutput(),
                 QByteArray("terminated 1\nticks after the end 0\n"));
    }

    void noTickOnceTheApplicationIsTerminating() {
        std::atomic_int ticks = 0;
        TRxTimer timer;
        timer.SetSyncEvent(false);
        timer.SetInterval(5);
        timer.SetOnTimer([&ticks](QObject*) { ++ticks; });
        QTRY_VERIFY(ticks >= 2);
        Application::Terminate();
        QVERIFY(timer.Enabled());
        QTest::qWait(30);
        const int atTermination = ticks;
        QTest::qWait(150);
        QCOMPARE(ticks.load(), atTermination);
    }
};

ORVALIA_REGISTER_TEST(TestTimerTerminate)
#include "tst_timerterminate.moc"
