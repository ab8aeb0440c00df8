/*
 * Ties change links to shared components through Qt connections. Each registration keeps its
 * changed and destroyed connections, so UnregisterChanges can undo exactly one, and a freed
 * component clears the link's Sender.
 */
#include "skin/vssharedcomponent.h"

#include <algorithm>

namespace {

// Connections that Qt dropped when their component went away leave nothing
// to undo; a later component may even live at the same address.
template <class Registrations> void forgetDropped(Registrations& registrations) {
    // A connection that Qt has already broken converts to false, so entries whose changed
    // connection was dropped are removed here.
    std::erase_if(registrations, [](const auto& entry) { return !entry.changed; });
}

} // namespace

void TVsChangeLink::Change() {
    if (OnChange) {
        OnChange(m_sender);
    }
}

void TVsSharedComponent::RegisterChanges(TVsChangeLink* Link) {
    forgetDropped(Link->m_registrations);
    Link->m_sender = this;
    Link->m_registrations.push_back(
        {this, connect(this, &TVsSharedComponent::changed, Link, &TVsChangeLink::Change),
         connect(this, &QObject::destroyed, Link, [Link] { Link->m_sender = nullptr; })});
}

void TVsSharedComponent::UnregisterChanges(TVsChangeLink* Link) {
    if (!Link) {
        return;
    }
    auto& registrations = Link->m_registrations;
    forgetDropped(registrations);
    const auto entry = std::find_if(registrations.begin(), registrations.end(),
                                    [this](const auto& e) { return e.component == this; });
    if (entry == registrations.end()) {
        return;
    }
    // Both connections go, so the link hears neither later changes nor this component's
    // destruction.
    disconnect(entry->changed);
    disconnect(entry->gone);
    registrations.erase(entry);
    Link->m_sender = nullptr;
}
