#pragma once

#include "skin/vsgraphics.h"
#include "skin/vssharedcomponent.h"

#include <memory>

// The non-visual component that holds the skin pictures. Skin controls don't
// own pictures: they name one and look it up in Graphics(). Every change of
// the collection is passed on to the registered change links, with the
// composer as sender.
class TVsComposer : public TVsSharedComponent {
    Q_OBJECT
public:
    explicit TVsComposer(QObject* AOwner = nullptr);
    // Frees the collection without a notification, then leaves every link
    // still registered with no Sender.
    ~TVsComposer() override;

    TVsGraphics* Graphics() const { return m_graphics.get(); }
    // Copies Value into the composer's own collection.
    void SetGraphics(const TVsGraphics* Value);

private:
    std::unique_ptr<TVsGraphics> m_graphics;
};
