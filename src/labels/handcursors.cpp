/*
 * Registers the five hand cursors once, each a PNG from the ":/cursors/" resources paired with its
 * hot spot.
 */
#include "labels/handcursors.h"

#include <QCursor>
#include <QPixmap>

namespace {

struct CursorResource {
    TCursor id;
    const char* name;
    int hotX;
    int hotY;
};

// Hot spots are pixel positions in each picture, e.g. PRO_HANDPOINT clicks at (6, 0).
constexpr CursorResource cursorResources[] = {
    {crProHandPoint, "PRO_HANDPOINT", 6, 0}, {crProSmallHandPoint, "PRO_SMALLHANDPOINT", 13, 9},
    {crProGrabHand, "PRO_GRABHAND", 4, 2},   {crProGrabHandArrow, "PRO_GRABHANDARROW", 0, 0},
    {crProDragHand, "PRO_DRAGHAND", 0, 0},
};

} // namespace

void RegisterCursors() {
    static bool registered = false;
    if (registered)
        return;
    // Set before loading, so every later call returns at once.
    registered = true;
    for (const CursorResource& resource : cursorResources) {
        const QPixmap picture(QStringLiteral(":/cursors/%1.png").arg(QLatin1String(resource.name)));
        TScreenCursors::Register(resource.id, QCursor(picture, resource.hotX, resource.hotY));
    }
}
