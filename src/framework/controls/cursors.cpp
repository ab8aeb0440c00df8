/*
 * Keeps one process-wide table of cursors by number. A lookup gives the registered cursor if there
 * is one. Otherwise a standard number maps to a Qt shape, and any other number gives the arrow.
 */
#include "framework/controls/cursors.h"

#include <QHash>

namespace {

QHash<TCursor, QCursor>& registered() {
    // A function-local static, built on first use.
    static QHash<TCursor, QCursor> table;
    return table;
}

Qt::CursorShape standardShape(TCursor id) {
    switch (id) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crUpArrow:
        return Qt::UpArrowCursor;
    case crHourGlass:
        return Qt::WaitCursor;
    case crDrag:
        return Qt::DragMoveCursor;
    // crNoDrop and crNo both show as Qt's forbidden cursor.
    case crNoDrop:
    case crNo:
        return Qt::ForbiddenCursor;
    case crAppStart:
        return Qt::BusyCursor;
    case crHelp:
        return Qt::WhatsThisCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    case crSizeAll:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

void TScreenCursors::Register(TCursor id, const QCursor& cursor) {
    registered().insert(id, cursor);
}

bool TScreenCursors::Contains(TCursor id) {
    // Zero and negative numbers count as present without registering, because standardShape
    // answers them all; positive ones count only once registered.
    return id <= 0 || registered().contains(id);
}

QCursor TScreenCursors::Cursor(TCursor id) {
    // The registered cursor is looked up first, so registering a standard number replaces its
    // shape.
    const auto found = registered().constFind(id);
    if (found != registered().constEnd())
        return *found;
    return QCursor(standardShape(id));
}
