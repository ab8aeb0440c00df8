#include "framework/formdrag.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Follows the pointer with the window while the button that pressed on the
// control is held. The control keeps the implicit mouse grab of its press, so
// the moves and the release come to it.
class PointerFollower : public QObject {
public:
    PointerFollower(QWidget* control, QPointF pressGlobal)
        : QObject(control), m_window(control->window()),
          m_offset(pressGlobal - QPointF(control->window()->pos())) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            if (m_window)
                m_window->move((move->globalPosition() - m_offset).toPoint());
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                deleteLater();
            return true;
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> m_window;
    QPointF m_offset;
};

} // namespace

void StartFormDrag(QWidget* control, QPointF pressGlobal) {
    QWidget* window = control->window();
    if (window->windowHandle() && window->windowHandle()->startSystemMove())
        return;
    new PointerFollower(control, pressGlobal);
}
