#pragma once

#include "framework/events.h"
#include "skin/vscomponent.h"

#include <vector>

class TVsSharedComponent;

// One observer's registration with a shared component. The observer owns its
// link: it sets OnChange, registers the link with the component it watches
// (RegisterChanges), and frees the link when it no longer watches. The link
// then calls OnChange with the component as sender on every NotifyChanges.
//
// Either side may go first: freeing the link unregisters it; freeing the
// component leaves every link still registered with no Sender, and such a
// link can be freed later without touching the component.
class TVsChangeLink {
public:
    TVsChangeLink() = default;
    virtual ~TVsChangeLink();

    TVsChangeLink(const TVsChangeLink&) = delete;
    TVsChangeLink& operator=(const TVsChangeLink&) = delete;

    // The component the link was last registered with; none after it was
    // unregistered or the component was freed.
    TVsSharedComponent* Sender() const { return m_sender; }

    // Calls OnChange(Sender) when OnChange is set.
    virtual void Change();

    TNotifyEvent OnChange;

private:
    friend class TVsSharedComponent;

    TVsSharedComponent* m_sender = nullptr;
    // One entry per place the link holds in a component's list, so that a
    // link registered twice, or with two components, never stays behind in a
    // list after it is freed.
    std::vector<TVsSharedComponent*> m_registrations;
};

// A component other objects can watch through change links. The links are
// not owned: they belong to their observers.
class TVsSharedComponent : public TVsComponent {
    Q_OBJECT
public:
    explicit TVsSharedComponent(QObject* AOwner = nullptr) : TVsComponent(AOwner) {}
    // Unregisters every link still registered, last first.
    ~TVsSharedComponent() override;

    // Sets Link's Sender to this component and appends it to the links; a
    // link already present is appended again (and notified twice).
    void RegisterChanges(TVsChangeLink* Link);
    // Sets Link's Sender to none and removes its first occurrence; does
    // nothing for a link that isn't registered here (also one this component
    // already released while being destroyed). An observer that learns of the
    // component's end afterwards (destroyed signal) must not call it: the
    // link's Sender() is already none, which is what to check.
    void UnregisterChanges(TVsChangeLink* Link);
    // Calls Change on every link in registration order. Links registered by a
    // handler during the round wait for the next one.
    void NotifyChanges();

    const std::vector<TVsChangeLink*>& Links() const { return m_links; }

private:
    friend class TVsChangeLink;
    void removeEveryOccurrence(TVsChangeLink* link);

    std::vector<TVsChangeLink*> m_links;
};
