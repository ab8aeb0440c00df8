#include "common/testregistry.h"

#include <QProcess>
#include <QTest>

// In an executable of its own, which starts programs and no thread: under the
// thread sanitizer, Qt starts a program with the semantics of vfork, and the
// sanitizer's bookkeeping for the child then runs in the parent's memory,
// after which the parent may start no thread of its own.
class TestTimerLoopEnd : public QObject {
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
};

ORVALIA_REGISTER_TEST(TestTimerLoopEnd)
#include "tst_timerloopend.moc"
