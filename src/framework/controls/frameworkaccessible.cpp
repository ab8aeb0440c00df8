#include "framework/controls/frameworkaccessible.h"

#include "framework/controls/custompanel.h"
#include "framework/controls/image.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

const char* formTextProperty(QAccessible::Text kind) {
    switch (kind) {
    case QAccessible::Name:
        return "orvaliaAccessibleName";
    case QAccessible::Description:
        return "orvaliaAccessibleDescription";
    default:
        return nullptr;
    }
}

// Neither control has a caption of its own, so what is read is what its form
// names it.
class TFormControlAccessible : public QAccessibleWidget {
public:
    TFormControlAccessible(QWidget* control, QAccessible::Role role)
        : QAccessibleWidget(control, role) {}

    QString text(QAccessible::Text t) const override {
        const QString given = GivenAccessibleText(widget(), t);
        return given.isEmpty() ? QAccessibleWidget::text(t) : given;
    }
};

QAccessibleInterface* frameworkAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TImage")) {
        if (auto* image = qobject_cast<TImage*>(object))
            return new TFormControlAccessible(image, QAccessible::Graphic);
    } else if (className == QLatin1String("TCustomPanel")) {
        if (auto* panel = qobject_cast<TCustomPanel*>(object))
            return new TFormControlAccessible(panel, QAccessible::Pane);
    }
    return nullptr;
}

} // namespace

void InstallFrameworkAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(frameworkAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void SetFormAccessibleText(QWidget* control, QAccessible::Text kind, const QString& text) {
    if (const char* property = formTextProperty(kind))
        control->setProperty(property, text);
}

QString GivenAccessibleText(const QWidget* control, QAccessible::Text kind) {
    QString own;
    if (kind == QAccessible::Name)
        own = control->accessibleName();
    else if (kind == QAccessible::Description)
        own = control->accessibleDescription();
    if (!own.isEmpty())
        return own;
    const char* property = formTextProperty(kind);
    return property ? control->property(property).toString() : QString();
}
