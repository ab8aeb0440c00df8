#include "framework/controls/formdrag.h"

#include "framework/screen/windowmove.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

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
            if (!ReadyForSystemMove(handle, m_pointer - m_press)) {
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
