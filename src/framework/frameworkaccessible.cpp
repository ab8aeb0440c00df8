#include "framework/frameworkaccessible.h"

#include "framework/custompanel.h"
#include "framework/image.h"

#include <QAccessibleWidget>

namespace {

// Neither control has a caption of its own, so Qt's widget interface, which
// reads the name and description set on the widget, needs only the role.
QAccessibleInterface* frameworkAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TImage")) {
        if (auto* image = qobject_cast<TImage*>(object))
            return new QAccessibleWidget(image, QAccessible::Graphic);
    } else if (className == QLatin1String("TCustomPanel")) {
        if (auto* panel = qobject_cast<TCustomPanel*>(object))
            return new QAccessibleWidget(panel, QAccessible::Pane);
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
