#include "framework/controls/parentlook.h"

#include "framework/controls/custompanel.h"
#include "framework/controls/graphiccontrol.h"

#include <QCoreApplication>

TColor ParentColorOf(const QWidget* parent) {
    if (const auto* panel = qobject_cast<const TCustomPanel*>(parent))
        return panel->Color();
    if (const auto* control = qobject_cast<const TGraphicControl*>(parent))
        return control->Color();
    return clBtnFace;
}

TFont ParentFontOf(const QWidget* parent) {
    if (const auto* control = qobject_cast<const TGraphicControl*>(parent))
        return control->Font();
    return parent ? TFont::FromQFont(parent->font()) : TFont();
}

QEvent::Type ParentLookChangeEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void NotifyParentLookChanged(QWidget* parent) {
    for (QObject* child : parent->children()) {
        if (!child->isWidgetType())
            continue;
        QEvent event(ParentLookChangeEvent());
        QCoreApplication::sendEvent(child, &event);
    }
}
