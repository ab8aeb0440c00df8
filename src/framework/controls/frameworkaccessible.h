#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

// Makes the framework's own controls known to assistive technology: a picture
// is a graphic and a panel a pane holding the controls on it, each named by
// what its form sets on it. Installed once, by the first picture or panel made.
void InstallFrameworkAccessibility();

// The name or description a form gives a control while it builds itself.
// Unlike QWidget::setAccessibleName and setAccessibleDescription, setting it
// tells nobody: Qt answers every such notice by building the control's
// accessible interface at once, whether or not assistive technology is
// listening, and the first notice of the run sets up Qt's link to the
// platform's accessibility service (on Linux a D-Bus connection to AT-SPI).
// A form that nobody can have asked about yet needs neither. Only a name and
// a description are kept.
void SetFormAccessibleText(QWidget* control, QAccessible::Text kind, const QString& text);

// The name or description set on the control itself, else the one its form
// gave it: what the interfaces of the framework's, the skin's and the labels'
// controls read before any text of their own (a caption, a hint). Empty when
// there is neither, and for any other kind of text.
QString GivenAccessibleText(const QWidget* control, QAccessible::Text kind);
