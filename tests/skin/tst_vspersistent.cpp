/*
 * Tests TVsUpdateGuard on a TVsPersistent. While a guard is open, UpdateCount is positive and
 * Changed() does not call OnChange. When the outermost guard ends, OnChange is called once with
 * the target as sender and the count returns to 0, even if the guarded code or the handler throws.
 * A failure in the guarded code is the one that reaches the caller.
 */
#include "common/testregistry.h"
#include "skin/vspersistent.h"

#include <QTest>
#include <stdexcept>

namespace {

// Its own type lets the catch take only the failures this test throws.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace

class TestVsPersistent : public QObject {
    Q_OBJECT
private slots:
    // Whatever the code inside the update does, the update is closed and
    // reported once; the caller sees the first failure.
    void guardClosesAndReportsOnce_data() {
        QTest::addColumn<bool>("bodyThrows");
        QTest::addColumn<bool>("reportThrows");
        QTest::addColumn<QString>("failure");
        QTest::newRow("body returns") << false << false << QString();
        QTest::newRow("report fails") << false << true << QStringLiteral("report");
        QTest::newRow("body fails") << true << false << QStringLiteral("body");
        QTest::newRow("both fail: the body's failure") << true << true << QStringLiteral("body");
    }
    // The guard lives inside the try, so its destructor, which closes the update and reports, runs
    // before the catch. caught stays empty when nothing throws.
    void guardClosesAndReportsOnce() {
        QFETCH(bool, bodyThrows);
        QFETCH(bool, reportThrows);
        QFETCH(QString, failure);
        TVsPersistent target;
        int reports = 0;
        target.OnChange = [&](QObject* sender) {
            QCOMPARE(sender, &target);
            ++reports;
            if (reportThrows)
                throw Failure("report");
        };
        QString caught;
        try {
            const TVsUpdateGuard update(target);
            target.Changed();
            QCOMPARE(reports, 0);
            QCOMPARE(target.UpdateCount(), 1);
            if (bodyThrows)
                throw Failure("body");
        } catch (const Failure& e) {
            caught = QString::fromLatin1(e.what());
        }
        QCOMPARE(caught, failure);
        QCOMPARE(reports, 1);
        QCOMPARE(target.UpdateCount(), 0);
    }

    // The inner guard's end leaves the outer one open, so the count stays 1 and nothing is
    // reported until the outer guard ends.
    void nestedGuardsReportOnceAtTheOuterEnd() {
        TVsPersistent target;
        int reports = 0;
        target.OnChange = [&](QObject*) { ++reports; };
        {
            const TVsUpdateGuard outer(target);
            { const TVsUpdateGuard inner(target); }
            QCOMPARE(reports, 0);
            QCOMPARE(target.UpdateCount(), 1);
        }
        QCOMPARE(reports, 1);
        QCOMPARE(target.UpdateCount(), 0);
    }
};

ORVALIA_REGISTER_TEST(TestVsPersistent)
#include "tst_vspersistent.moc"
