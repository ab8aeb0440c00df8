#include "skin/vspersistent.h"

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
