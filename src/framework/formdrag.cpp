#include "framework/formdrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#if defined(ORVALIA_HAVE_XCB) && QT_CONFIG(xcb)
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace {

TSystemMoveCall& systemMoveCall() {
    static TSystemMoveCall call;
    return call;
}

bool startSystemMove(QWindow* window) {
    if (systemMoveCall())
        return systemMoveCall()(window);
    return window->startSystemMove();
}

// Readies the window for the window system's move once the pointer has gone
// `delta` from the press, and tells whether the left button is still down as
// far as the window system can say (true when it cannot).
//
// On X11 Qt asks the window manager to move from the pointer's position of
// the last event Qt saw, reckoned from where Qt believes the window to be, and
// the window manager carries the window on from wherever it has it. The grab
// point lies `delta` behind the pointer by then; moving the window up through
// Qt would not help, since Qt's request would be reckoned from the moved
// window and lose the distance again. So the window is moved up straight
// through the X server, out of Qt's sight: Qt's request then names where the
// pointer really is, the window manager finds the window where it belongs,
// and Qt learns the new place from the window manager's notification, as for
// any move it makes. The same query says whether the X server still has the
// button down: a release on its way to the program must not leave a move
// behind it with no button held.
//
// On Wayland a window cannot place itself and need not: the compositor keeps
// the place of the press's grab, and Qt's request carries the press's serial,
// which the compositor honours only while the button is held.
bool readyForSystemMove(QWindow* window, QPointF delta) {
#if defined(ORVALIA_HAVE_XCB) && QT_CONFIG(xcb)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || QGuiApplication::platformName() != QLatin1String("xcb") ||
        x11->connection() == nullptr)
        return true;
    xcb_connection_t* const c = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> pointer(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, id), nullptr), &std::free);
    if (!pointer || !pointer->same_screen)
        return true;
    if (!(pointer->mask & XCB_BUTTON_MASK_1))
        return false;
    // The pointer's place on the screen less its place in the window is the
    // window's origin, in the server's own pixels.
    const QPoint by = (delta * window->devicePixelRatio()).toPoint();
    const std::uint32_t origin[] = {
        static_cast<std::uint32_t>(pointer->root_x - pointer->win_x + by.x()),
        static_cast<std::uint32_t>(pointer->root_y - pointer->win_y + by.y())};
    xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, origin);
    xcb_flush(c);
#else
    Q_UNUSED(window);
    Q_UNUSED(delta);
#endif
    return true;
}

// Watches the control's mouse events from the press until the move has been
// handed to the window system or, where the program moves the window itself,
// until the button is released.
class FormDrag : public QObject {
public:
    FormDrag(QWidget* control, QPointF pressGlobal)
        : QObject(control), m_window(control->window()), m_press(pressGlobal),
          m_pointer(pressGlobal), m_grab(pressGlobal - QPointF(control->window()->pos())) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            if (!(move->buttons() & Qt::LeftButton)) {
                // The release went elsewhere (another grab took the pointer).
                finish();
                break;
            }
            m_pointer = move->globalPosition();
            if (m_stage == Stage::Waiting &&
                (m_pointer - m_press).manhattanLength() >= QApplication::startDragDistance()) {
                // Begun once the events already queued have been delivered,
                // so that a release among them (a quick flick) ends the
                // press before any move is asked for.
                m_stage = Stage::Beginning;
                QMetaObject::invokeMethod(this, &FormDrag::begin, Qt::QueuedConnection);
            } else if (m_stage == Stage::Following) {
                follow();
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() != Qt::LeftButton)
                break;
            // Past the drag distance the window ends where the release puts
            // it, also after a flick too quick for the window system to take
            // the move.
            if (m_stage == Stage::Beginning || m_stage == Stage::Following ||
                m_stage == Stage::Released) {
                m_pointer = release->globalPosition();
                follow();
            }
            finish();
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A new press means the old one's release was lost.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                finish();
            break;
        default:
            break;
        }
        return false;
    }

private:
    enum class Stage { Waiting, Beginning, Following, Released, Done };

    void begin() {
        if (m_stage != Stage::Beginning || !m_window)
            return;
        if (QWindow* handle = m_window->windowHandle()) {
            if (!readyForSystemMove(handle, m_pointer - m_press)) {
                // Its release is on the way.
                m_stage = Stage::Released;
                return;
            }
            if (startSystemMove(handle)) {
                finish();
                return;
            }
        }
        m_stage = Stage::Following;
        follow();
    }

    void follow() {
        if (m_window)
            m_window->move((m_pointer - m_grab).toPoint());
    }

    void finish() {
        m_stage = Stage::Done;
        deleteLater();
    }

    QPointer<QWidget> m_window;
    QPointF m_press;
    QPointF m_pointer;
    // Where the press took hold of the window, from the window's origin.
    QPointF m_grab;
    Stage m_stage = Stage::Waiting;
};

} // namespace

void SetSystemMoveCall(TSystemMoveCall call) {
    systemMoveCall() = std::move(call);
}

void StartFormDrag(QWidget* control, QPointF pressGlobal) {
    new FormDrag(control, pressGlobal);
}
