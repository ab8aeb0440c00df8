#include "skin/vsaccessible.h"

#include "framework/application.h"
#include "skin/vsimage.h"
#include "skin/vslabel.h"

#include <QAccessibleWidget>

// Labels are read out by their caption; a name set on the widget, if any,
// takes precedence as it does for Qt's own widgets.
class TVsLabelAccessible : public QAccessibleWidget {
public:
    explicit TVsLabelAccessible(TVsLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const TVsLabel*>(widget());
        if (t == QAccessible::Name && label->accessibleName().isEmpty())
            return label->Caption();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
};

// The skin images that act as buttons: the hint, which the framework shows
// in its own way rather than as a tool tip, is the description.
class TVsImageAccessible : public QAccessibleWidget {
public:
    explicit TVsImageAccessible(TVsImage* image) : QAccessibleWidget(image, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && image()->accessibleDescription().isEmpty())
            return image()->Hint();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        if (image()->isEnabled())
            Application::Guarded(image(), [this] { image()->Click(); });
    }

private:
    TVsImage* image() const { return static_cast<TVsImage*>(widget()); }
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
