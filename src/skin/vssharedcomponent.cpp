#include "skin/vssharedcomponent.h"

#include <algorithm>

TVsChangeLink::~TVsChangeLink() {
    if (m_sender) {
        m_sender->UnregisterChanges(this);
    }
    while (!m_registrations.empty()) {
        m_registrations.back()->removeEveryOccurrence(this);
    }
}

void TVsChangeLink::Change() {
    if (OnChange) {
        OnChange(m_sender);
    }
}

TVsSharedComponent::~TVsSharedComponent() {
    while (!m_links.empty()) {
        UnregisterChanges(m_links.back());
    }
}

void TVsSharedComponent::RegisterChanges(TVsChangeLink* Link) {
    Link->m_sender = this;
    Link->m_registrations.push_back(this);
    m_links.push_back(Link);
}

void TVsSharedComponent::UnregisterChanges(TVsChangeLink* Link) {
    if (!Link) {
        return;
    }
    auto& registrations = Link->m_registrations;
    const auto registration = std::find(registrations.begin(), registrations.end(), this);
    if (registration == registrations.end()) {
        return;
    }
    registrations.erase(registration);
    Link->m_sender = nullptr;
    m_links.erase(std::find(m_links.begin(), m_links.end(), Link));
}

void TVsSharedComponent::NotifyChanges() {
    const std::size_t count = m_links.size();
    for (std::size_t i = 0; i < count && i < m_links.size(); ++i) {
        m_links[i]->Change();
    }
}

void TVsSharedComponent::removeEveryOccurrence(TVsChangeLink* link) {
    std::erase(m_links, link);
    std::erase(link->m_registrations, this);
}
