/*
 * Each parent widget gets one hidden watch object, a child found by its fixed object name, that
 * filters the parent's events. On a resize or a child being added, the watch first moves or
 * stretches the unaligned children by the change in the parent's size, following their anchors. On
 * a resize it then lays out the aligned children edge by edge. AlignControls creates the watch if
 * needed and runs the layout at once. The m_busy flag keeps the geometry changes a pass makes from
 * starting a nested pass.
 */
#include "framework/controls/controlalign.h"

#include "framework/controls/control.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace {

// Watches one parent: carries the size changes it sees over to the
// anchored children, then lays the aligned ones out.
class PlacementWatch : public QObject {
public:
    // Starts from the parent's present size, so the first resize moves anchored children only by
    // what changed after the watch was made.
    explicit PlacementWatch(QWidget* parent) : QObject(parent), m_parent(parent) {
        setObjectName(QStringLiteral("ControlPlacement"));
        m_size = parent->size();
        parent->installEventFilter(this);
    }

    // The lookup by object name among direct children is what keeps WatchControlPlacement to one
    // watch per parent.
    static PlacementWatch* of(QWidget* parent) {
        return parent->findChild<PlacementWatch*>(QStringLiteral("ControlPlacement"),
                                                  Qt::FindDirectChildrenOnly);
    }

    // `first` goes before the others of its alignment that stand level
    // with it: a control just aligned takes the strip where it stands.
    void align(const TControl* first = nullptr) {
        // A call that comes while a follow or a layout is running is dropped rather than nested,
        // for instance one from a child whose size the layout has just set.
        if (m_busy)
            return;
        m_busy = true;
        m_first = first;
        layOut();
        m_first = nullptr;
        m_busy = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_parent)
            return false;
        // A child put on the parent has its place in the parent's present
        // size: what the parent went through before is carried over first.
        if (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded) {
            follow();
            if (event->type() == QEvent::Resize)
                align();
        }
        // Returning false lets the parent handle every event as usual.
        return false;
    }

private:
    QList<TControl*> controls() const {
        return m_parent->findChildren<TControl*>(QString(), Qt::FindDirectChildrenOnly);
    }

    void follow() {
        const QSize now = m_parent->size();
        // Worked numbers: a parent that grows from 200x100 to 260x100 gives dw = 60 and dh = 0.
        const int dw = now.width() - m_size.width();
        const int dh = now.height() - m_size.height();
        m_size = now;
        if ((dw == 0 && dh == 0) || m_busy)
            return;
        m_busy = true;
        for (TControl* control : controls()) {
            // Aligned controls are placed by layOut instead.
            if (control->Align() != alNone)
                continue;
            const TAnchors anchors = control->Anchors();
            QRect r = control->geometry();
            // A control anchored on both sides grows by delta, and one anchored only on the far
            // side moves by delta. One anchored on neither side moves by half: a widening of 60
            // shifts it 30, and an odd delta such as 7 shifts it 3. Near only leaves it where it
            // is.
            const auto stretch = [](int& pos, int& size, bool near, bool far, int delta) {
                if (near && far)
                    size += delta;
                else if (far)
                    pos += delta;
                else if (!near)
                    pos += delta / 2;
            };
            int x = r.x(), y = r.y(), w = r.width(), h = r.height();
            stretch(x, w, anchors & akLeft, anchors & akRight, dw);
            stretch(y, h, anchors & akTop, anchors & akBottom, dh);
            // Sizes are clamped at zero when a stretched control shrinks past nothing, and an
            // unchanged rectangle is not set again.
            if (QRect(x, y, std::max(0, w), std::max(0, h)) != r)
                control->setGeometry(x, y, std::max(0, w), std::max(0, h));
        }
        m_busy = false;
    }

    void layOut() {
        QList<TControl*> aligned;
        for (TControl* control : controls()) {
            if (control->Align() != alNone && !control->isHidden())
                aligned.append(control);
        }
        if (aligned.isEmpty())
            return;
        // Collects one alignment's controls and orders them by `before`. In a tie m_first goes
        // ahead, and stable_sort keeps the children's own order among the rest.
        const auto take = [this, &aligned](TAlign align, auto before) {
            QList<TControl*> some;
            for (TControl* control : aligned) {
                if (control->Align() == align)
                    some.append(control);
            }
            std::stable_sort(some.begin(), some.end(), [&](TControl* a, TControl* b) {
                if (before(a, b))
                    return true;
                return !before(b, a) && a == m_first;
            });
            return some;
        };
        // The room starts as the parent's area inside its margins and shrinks as each strip is
        // taken.
        QRect room = m_parent->contentsRect();
        for (TControl* c : take(alTop, [](auto*a, auto*b) { return a->y() < b->y(); })) {
            c->setGeometry(room.left(), room.top(), room.width(), c->height());
            room.setTop(room.top() + c->height());
        }
        for (TControl* c : take(alBottom, [](auto*a, auto*b) {
                 return a->geometry().bottom() > b->geometry().bottom();
             })) {
            // QRect's bottom is top + height - 1, hence the + 1. With room 0..99 and a control 20
            // high, the control goes at y = 80 and the room's bottom becomes 79.
            c->setGeometry(room.left(), room.bottom() + 1 - c->height(), room.width(), c->height());
            room.setBottom(room.bottom() - c->height());
        }
        for (TControl* c : take(alLeft, [](auto*a, auto*b) { return a->x() < b->x(); })) {
            // Left and right strips take the height the tops and bottoms left, clamped at zero
            // when those overfill it.
            c->setGeometry(room.left(), room.top(), c->width(), std::max(0, room.height()));
            room.setLeft(room.left() + c->width());
        }
        for (TControl* c : take(alRight, [](auto*a, auto*b) {
                 return a->geometry().right() > b->geometry().right();
             })) {
            c->setGeometry(room.right() + 1 - c->width(), room.top(), c->width(),
                           std::max(0, room.height()));
            room.setRight(room.right() - c->width());
        }
        // Every alClient control gets the whole remaining room, so several of them overlap.
        for (TControl* c : take(alClient, [](auto*, auto*) { return false; }))
            c->setGeometry(room.left(), room.top(), std::max(0, room.width()),
                           std::max(0, room.height()));
    }

    QPointer<QWidget> m_parent;
    QSize m_size;
    bool m_busy = false;
    const TControl* m_first = nullptr;
};

} // namespace

// Does nothing for a null parent, and a second call finds the existing watch.
void WatchControlPlacement(QWidget* parent) {
    if (parent && !PlacementWatch::of(parent))
        new PlacementWatch(parent);
}

void AlignControls(QWidget* parent, const TControl* first) {
    if (!parent)
        return;
    WatchControlPlacement(parent);
    // A call made while a pass of this parent is already running is ignored by align.
    PlacementWatch::of(parent)->align(first);
}
