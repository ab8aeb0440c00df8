#include "skin/vscomposer.h"

TVsComposer::TVsComposer(QObject* AOwner)
    : TVsSharedComponent(AOwner), m_graphics(std::make_unique<TVsGraphics>()) {
    m_graphics->OnChange = [this](QObject*) { NotifyChanges(); };
}

void TVsComposer::SetGraphics(const TVsGraphics* Value) {
    m_graphics->Assign(Value);
}
