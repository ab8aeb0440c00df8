#pragma once

#include "skin/vsgraphics.h"
#include "skin/vssharedcomponent.h"

#include <memory>

// The non-visual component that holds the skin pictures. Skin controls don't
// own pictures: they name one and look it up in Graphics(). Every change of
// the collection is passed on as changed().
class TVsComposer : public TVsSharedComponent {
    Q_OBJECT
public:
    // The collection is freed with the composer without a notification.
    explicit TVsComposer(QObject* AOwner = nullptr);

    TVsGraphics* Graphics() const { return m_graphics.get(); }
    // Copies Value into the composer's own collection.
    void SetGraphics(const TVsGraphics* Value);

private:
    std::unique_ptr<TVsGraphics> m_graphics;
};
