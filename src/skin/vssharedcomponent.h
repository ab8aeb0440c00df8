#pragma once

#include "framework/core/events.h"
#include "skin/vscomponent.h"

#include <QMetaObject>
#include <vector>

class TVsChangeLink;

// A component other objects can watch: every NotifyChanges emits changed().
// Observers that are QObjects connect to the signal themselves, with
// themselves as the connection's context, so that Qt drops the connection
// when either side goes away.
class TVsSharedComponent : public TVsComponent {
    Q_OBJECT
public:
    explicit TVsSharedComponent(QObject* AOwner = nullptr) : TVsComponent(AOwner) {}

    // Registration of a change link, for observers that watch through one:
    // sets Link's Sender to this component and connects the link once more
    // (a link registered twice is told twice).
    void RegisterChanges(TVsChangeLink* Link);
    // Sets Link's Sender to none and drops the earliest of its registrations
    // with this component; does nothing for a link that isn't registered here.
    void UnregisterChanges(TVsChangeLink* Link);
    // Emits changed(). Receivers connected by a receiver during the round
    // are told from the next round on; one disconnected during the round is
    // not told any more.
    void NotifyChanges() { emit changed(); }

signals:
    void changed();
};

// One observer's registration with a shared component, for observers that
// are not QObjects themselves. The observer owns its link: it sets OnChange,
// registers the link with the component it watches, and frees the link when
// it no longer watches. The link then calls OnChange with the component as
// sender on every NotifyChanges.
//
// Either side may go first: Qt drops the connections of whichever goes, and
// freeing a component leaves every link still registered with it with no
// Sender.
class TVsChangeLink : public QObject {
    Q_OBJECT
public:
    TVsChangeLink() = default;

    // The component the link was last registered with; none after it was
    // unregistered or the component was freed.
    TVsSharedComponent* Sender() const { return m_sender; }

    // Calls OnChange(Sender) when OnChange is set.
    virtual void Change();

    TNotifyEvent OnChange;

private:
    friend class TVsSharedComponent;

    struct Registration {
        const TVsSharedComponent* component;
        QMetaObject::Connection changed;
        QMetaObject::Connection gone;
    };

    TVsSharedComponent* m_sender = nullptr;
    // In the order they were made.
    std::vector<Registration> m_registrations;
};
