// What the about box offers besides the eyes and the mouse: names for the
// picture and the credits, whose lines a screen reader reads as one text
// rather than waiting for them to scroll by, and the link to the verses'
// text reachable with Tab and followed with Space. Enter stays with the OK
// button, which closes the box wherever the focus is.
#include "app/aboutbox.h"
#include "credits/secretpanel.h"
#include "framework/controls/frameworkaccessible.h"
#include "framework/controls/image.h"
#include "labels/prourllabel.h"

void TAboutBox::buildAccessibility() {
    SetFormAccessibleText(ProgramIcon, QAccessible::Name, tr("Icona del programma"));
    SetFormAccessibleText(SecretPanel1, QAccessible::Name, tr("Riconoscimenti"));
    SetFormAccessibleText(SecretPanel1, QAccessible::Description,
                          SecretPanel1->Lines().join(u'\n'));
    ProUrlLabel1->setFocusPolicy(Qt::TabFocus);
}
