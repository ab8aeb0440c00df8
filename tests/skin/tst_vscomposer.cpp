/*
 * Checks how a composer tells registered change links about changes to its graphics. Links are
 * called in registration order with the composer as sender, and one update bracket yields one
 * round. A link registered twice is told twice. The tests cover links and composers freed in
 * either order, handlers that register or unregister during a round, and a link shared by two
 * composers. They also check graphics assigned through the property. CountingComposer reads the
 * number of connections on the change signal, so the tests can see a freed or unregistered link
 * disappear.
 */
#include "common/testregistry.h"
#include "skin/vscomposer.h"

#include <QTest>
#include <memory>

namespace {

// Add is given a stack graphic that dies on return, so the collection keeps its own copy; each add
// raises one change round.
void addGraphic(TVsComposer& composer, const QString& name) {
    TVsGraphic graphic;
    graphic.SetName(name);
    composer.Graphics()->Add(&graphic);
}

// A composer that tells how many connections its change signal has, links
// included.
struct CountingComposer : TVsComposer {
    // Uses QObject::receivers on changed(); the tests expect one connection per registered link
    // and none once it is unregistered or freed.
    int connections() const { return receivers(SIGNAL(changed())); }
};

// An observer's link that records the senders it was called with.
struct Watcher {
    QList<QObject*> calls;
    // Held by pointer so a test can free the link with reset() and check that the composer drops
    // it.
    std::unique_ptr<TVsChangeLink> link = std::make_unique<TVsChangeLink>();
    Watcher() {
        link->OnChange = [this](QObject* sender) { calls.append(sender); };
    }
};

} // namespace

class TestVsComposer : public QObject {
    Q_OBJECT
private slots:
    void changesReachEveryLinkInOrder() {
        TVsComposer composer;
        QList<int> order;
        TVsChangeLink first;
        TVsChangeLink second;
        QList<QObject*> senders;
        first.OnChange = [&](QObject* s) {
            order.append(1);
            senders.append(s);
        };
        second.OnChange = [&](QObject* s) {
            order.append(2);
            senders.append(s);
        };
        composer.RegisterChanges(&first);
        composer.RegisterChanges(&second);
        // Registering records the composer as the link's Sender.
        QCOMPARE(first.Sender(), &composer);

        // One add raises one round: first, then second, each with the composer as sender.
        addGraphic(composer, "bible.bmp");
        QCOMPARE(order, (QList<int>{1, 2}));
        QCOMPARE(senders, (QList<QObject*>{&composer, &composer}));

        // Two adds inside one bracket give a single round at EndUpdate, so the order list grows
        // only by 1, 2.
        composer.Graphics()->BeginUpdate();
        addGraphic(composer, "aut.bmp");
        addGraphic(composer, "chiudi.bmp");
        composer.Graphics()->EndUpdate();
        QCOMPARE(order, (QList<int>{1, 2, 1, 2}));
        composer.UnregisterChanges(&first);
        composer.UnregisterChanges(&second);
    }

    void linkRegisteredTwiceIsToldTwice() {
        CountingComposer composer;
        Watcher w;
        composer.RegisterChanges(w.link.get());
        composer.RegisterChanges(w.link.get());
        composer.NotifyChanges();
        QCOMPARE(w.calls.size(), 2);

        composer.UnregisterChanges(w.link.get());
        // Unregistering clears Sender even though one registration remains, and that registration
        // still delivers the third call.
        QCOMPARE(w.link->Sender(), nullptr);
        composer.NotifyChanges();
        QCOMPARE(w.calls.size(), 3);

        // Freed while still listed once: the composer must not keep it.
        w.link.reset();
        QCOMPARE(composer.connections(), 0);
        // Notifying afterwards must not reach the freed link.
        composer.NotifyChanges();
    }

    void unregisteringAnUnknownLinkDoesNothing() {
        TVsComposer composer;
        CountingComposer other;
        Watcher w;
        other.RegisterChanges(w.link.get());
        // Unregistering from a composer the link was never registered with, or unregistering null,
        // leaves its Sender and its connection on the other composer untouched.
        composer.UnregisterChanges(w.link.get());
        composer.UnregisterChanges(nullptr);
        QCOMPARE(w.link->Sender(), &other);
        QCOMPARE(other.connections(), 1);
        other.UnregisterChanges(w.link.get());
    }

    void freeingTheLinkUnregistersIt() {
        CountingComposer composer;
        Watcher kept;
        {
            Watcher gone;
            composer.RegisterChanges(gone.link.get());
            composer.RegisterChanges(kept.link.get());
        }
        // Only the surviving link is still connected; the other was dropped when its Watcher went
        // out of scope.
        QCOMPARE(composer.connections(), 1);
        addGraphic(composer, "a");
        QCOMPARE(kept.calls.size(), 1);
    }

    void composerFreedBeforeItsLink() {
        Watcher w;
        int changes = 0;
        {
            TVsComposer composer;
            addGraphic(composer, "a");
            composer.RegisterChanges(w.link.get());
            // Destroying the composer, even with graphics in it, calls no handler and clears the
            // link's Sender.
            w.link->OnChange = [&](QObject*) { ++changes; };
        }
        QCOMPARE(changes, 0);
        QCOMPARE(w.link->Sender(), nullptr);
        w.link.reset();
    }

    void handlerMayUnregisterDuringTheRound() {
        CountingComposer composer;
        Watcher a;
        Watcher b;
        // During the round, a unregisters itself and b; b comes later in the order, so it is
        // skipped, and no connection remains.
        a.link->OnChange = [&](QObject*) {
            composer.UnregisterChanges(a.link.get());
            composer.UnregisterChanges(b.link.get());
        };
        composer.RegisterChanges(a.link.get());
        composer.RegisterChanges(b.link.get());
        composer.NotifyChanges();
        QCOMPARE(composer.connections(), 0);
        QVERIFY(b.calls.isEmpty());
    }

    // A link registered by a handler is told from the next round on.
    void handlerMayRegisterDuringTheRound() {
        TVsComposer composer;
        Watcher a;
        Watcher late;
        a.link->OnChange = [&](QObject*) {
            // Sender is null only before the first registration, so late is added once; it misses
            // the round in progress and is told from the next one.
            if (!late.link->Sender())
                composer.RegisterChanges(late.link.get());
        };
        composer.RegisterChanges(a.link.get());
        composer.NotifyChanges();
        QVERIFY(late.calls.isEmpty());
        composer.NotifyChanges();
        QCOMPARE(late.calls.size(), 1);
    }

    // Freeing one of two composers a link is registered with leaves it
    // without Sender, still told by the other one.
    void linkWithTwoComposers() {
        Watcher w;
        TVsComposer kept;
        {
            TVsComposer gone;
            kept.RegisterChanges(w.link.get());
            gone.RegisterChanges(w.link.get());
            // Sender names the composer registered with last.
            QCOMPARE(w.link->Sender(), &gone);
        }
        QCOMPARE(w.link->Sender(), nullptr);
        // The surviving composer still reaches the link once; after it unregisters, further rounds
        // do not.
        kept.NotifyChanges();
        QCOMPARE(w.calls.size(), 1);
        kept.UnregisterChanges(w.link.get());
        kept.NotifyChanges();
        QCOMPARE(w.calls.size(), 1);
    }

    void graphicsPropertyCopies() {
        TVsComposer composer;
        Watcher w;
        composer.RegisterChanges(w.link.get());
        TVsGraphics source;
        TVsGraphic graphic;
        graphic.SetName("x");
        source.Add(&graphic);
        // SetGraphics copies the source's items into the composer's own collection and raises one
        // round.
        composer.SetGraphics(&source);
        QCOMPARE(composer.Graphics()->Count(), 1);
        QVERIFY(composer.Graphics() != &source);
        QCOMPARE(w.calls.size(), 1);
        // Assigning the collection to itself keeps its single item.
        composer.SetGraphics(composer.Graphics());
        QCOMPARE(composer.Graphics()->Count(), 1);
        composer.UnregisterChanges(w.link.get());
    }

    void ownerFreesTheComposer() {
        Watcher w;
        auto owner = std::make_unique<QObject>();
        // Parented to owner, which deletes it on reset; the composer's teardown clears the link's
        // Sender.
        auto* composer = new TVsComposer(owner.get());
        composer->RegisterChanges(w.link.get());
        owner.reset();
        QCOMPARE(w.link->Sender(), nullptr);
    }
};

// Registers the test class with the shared test runner.
ORVALIA_REGISTER_TEST(TestVsComposer)
#include "tst_vscomposer.moc"
