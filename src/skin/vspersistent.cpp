#include "skin/vspersistent.h"

#include <exception>

void TVsPersistent::EndUpdate() {
    if (m_updateCount > 0) {
        --m_updateCount;
    }
    Changed();
}

void TVsPersistent::Changed() {
    if (m_updateCount == 0 && OnChange) {
        OnChange(this);
    }
}

TVsUpdateGuard::TVsUpdateGuard(TVsPersistent& Target)
    : m_target(Target), m_exceptionsWhenOpened(std::uncaught_exceptions()) {
    m_target.BeginUpdate();
}

TVsUpdateGuard::~TVsUpdateGuard() noexcept(false) {
    if (std::uncaught_exceptions() == m_exceptionsWhenOpened) {
        m_target.EndUpdate();
        return;
    }
    try {
        m_target.EndUpdate();
    } catch (...) {
        // A second exception cannot leave a destructor while the first one
        // unwinds; the first one is the failure the caller has to see.
    }
}
