#include "skin/vsaccessible.h"

#include "framework/controls/frameworkaccessible.h"
#include "framework/core/application.h"
#include "skin/vsimage.h"
#include "skin/vslabel.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>

namespace {

// Whether a modal window keeps input from the control's window, as Qt
// decides it: an application-modal window blocks every window but itself and
// those that stand on it, a window-modal one the windows it stands on.
bool blockedByModalWindow(const QWidget* control) {
    const QWidget* window = control->window();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* modal : windows) {
        if (!modal->isModal() || !modal->isVisible())
            continue;
        bool standsOnModal = false;
        for (const QWidget* w = window; w && !standsOnModal; w = w->parentWidget())
            standsOnModal = w == modal;
        if (standsOnModal)
            continue;
        if (modal->windowModality() == Qt::ApplicationModal)
            return true;
        for (const QWidget* w = modal->parentWidget(); w; w = w->parentWidget()) {
            if (w == window)
                return true;
        }
    }
    return false;
}

// Whether a modal window blocks the control's window, for assistive
// technology, which hears of every change as the control turning disabled or
// enabled again. Qt tells each control of a window when a modal window starts
// or stops blocking it; the watch follows from the time the control's
// accessible interface is built, and finds out the state at that time for
// itself.
class TVsBlockWatch : public QObject {
public:
    explicit TVsBlockWatch(QWidget* control)
        : QObject(control), m_blocked(blockedByModalWindow(control)) {
        control->installEventFilter(this);
    }

    bool Blocked() const { return m_blocked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool blocked = event->type() == QEvent::WindowBlocked;
        if ((blocked || event->type() == QEvent::WindowUnblocked) && blocked != m_blocked) {
            m_blocked = blocked;
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent stateChange(watched, changed);
            QAccessible::updateAccessibility(&stateChange);
        }
        return false;
    }

private:
    bool m_blocked;
};

} // namespace

// Labels are read out by their caption; a name set on the widget or given
// by its form, if any, takes precedence as it does for Qt's own widgets.
class TVsLabelAccessible : public QAccessibleWidget {
public:
    explicit TVsLabelAccessible(TVsLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const QString given = GivenAccessibleText(widget(), t);
        if (!given.isEmpty())
            return given;
        if (t == QAccessible::Name)
            return static_cast<const TVsLabel*>(widget())->Caption();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
};

// The skin images that act as buttons: the hint, which the framework shows
// in its own way rather than as a tool tip, is the description. A picture on
// a window that a modal window blocks takes no clicks, so it says it is
// disabled.
class TVsImageAccessible : public QAccessibleWidget {
public:
    explicit TVsImageAccessible(TVsImage* image)
        : QAccessibleWidget(image, QAccessible::Button), m_watch(new TVsBlockWatch(image)) {}

    QString text(QAccessible::Text t) const override {
        const QString given = GivenAccessibleText(widget(), t);
        if (!given.isEmpty())
            return given;
        if (t == QAccessible::Description)
            return image()->Hint();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (m_watch && m_watch->Blocked())
            s.disabled = true;
        return s;
    }

    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    // The press is a click from the event loop: a click may show a modal
    // window, whose loop must not run inside the assistive technology's call.
    void doAction(const QString& actionName) override {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        TVsImage* pressed = image();
        const QPointer<TVsBlockWatch> watch = m_watch;
        const auto takesClicks = [pressed, watch] {
            return pressed->isEnabled() && !(watch && watch->Blocked());
        };
        if (!takesClicks())
            return;
        // Dropped if the picture goes first.
        QMetaObject::invokeMethod(
            pressed,
            [pressed, takesClicks] {
                if (takesClicks())
                    Application::Guarded(pressed, [pressed] { pressed->Click(); });
            },
            Qt::QueuedConnection);
    }

private:
    TVsImage* image() const { return static_cast<TVsImage*>(widget()); }

    // Owned by the picture.
    QPointer<TVsBlockWatch> m_watch;
};

namespace {

QAccessibleInterface* vsAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TVsLabel")) {
        if (auto* label = qobject_cast<TVsLabel*>(object))
            return new TVsLabelAccessible(label);
    } else if (className == QLatin1String("TVsImage")) {
        if (auto* image = qobject_cast<TVsImage*>(object))
            return new TVsImageAccessible(image);
    }
    return nullptr;
}

} // namespace

void InstallVsAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(vsAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
