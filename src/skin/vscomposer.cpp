#include "skin/vscomposer.h"

TVsComposer::TVsComposer(QObject* AOwner)
    : TVsSharedComponent(AOwner), m_graphics(std::make_unique<TVsGraphics>()) {
    m_graphics->OnChange = [this](QObject*) { NotifyChanges(); };
}

TVsComposer::~TVsComposer() {
    m_graphics.reset();
}

void TVsComposer::SetGraphics(const TVsGraphics* Value) {
    m_graphics->Assign(Value);
}
