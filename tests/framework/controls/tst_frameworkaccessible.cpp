#include "common/accessibility.h"
#include "common/testregistry.h"
#include "framework/controls/custompanel.h"
#include "framework/controls/frameworkaccessible.h"
#include "framework/controls/image.h"

#include <QAccessible>
#include <QTest>

namespace {

// A control whose interfaces the test counts as Qt asks for them.
class Probe : public QWidget {
    Q_OBJECT
};

int interfacesAsked = 0;

QAccessibleInterface* countingFactory(const QString& className, QObject*) {
    if (className == QLatin1String("Probe"))
        ++interfacesAsked;
    return nullptr;
}

} // namespace

class TestFrameworkAccessible : public QObject {
    Q_OBJECT
private slots:
    // What a form gives a control is read as if set on the widget; what is
    // set on the widget itself comes first.
    void formTextIsReadAfterTheWidgetsOwn_data() {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("read");
        QTest::newRow("form's only") << ""
                                     << "Icona del programma";
        QTest::newRow("widget's own") << "Logo"
                                      << "Logo";
    }
    void formTextIsReadAfterTheWidgetsOwn() {
        QFETCH(QString, own);
        QFETCH(QString, read);
        QWidget form;
        auto* picture = new TImage(&form);
        SetFormAccessibleText(picture, QAccessible::Name, QStringLiteral("Icona del programma"));
        SetFormAccessibleText(picture, QAccessible::Description, QStringLiteral("Un libro"));
        picture->setAccessibleName(own);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(picture);
        QCOMPARE(access->text(QAccessible::Name), read);
        QCOMPARE(access->text(QAccessible::Description), QStringLiteral("Un libro"));
        QCOMPARE(GivenAccessibleText(picture, QAccessible::Value), QString());
    }

    // A form names its controls without Qt building their interfaces, which
    // a name set on the widget makes it do at once.
    void formTextBuildsNoInterface() {
        QAccessible::installFactory(countingFactory);
        Probe probe;
        interfacesAsked = 0;
        SetFormAccessibleText(&probe, QAccessible::Name, QStringLiteral("Notizie"));
        SetFormAccessibleText(&probe, QAccessible::Description, QStringLiteral("Versetto"));
        QCOMPARE(interfacesAsked, 0);
        QCOMPARE(GivenAccessibleText(&probe, QAccessible::Name), QStringLiteral("Notizie"));
        probe.setAccessibleName(QStringLiteral("Chiudi"));
        QCOMPARE(interfacesAsked, 1);
        QAccessible::removeFactory(countingFactory);
    }

    // A picture on a panel on a form, as the about box has them.
    void controlsHaveTheirRoleAndTheNameTheFormGives_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("picture") << "picture" << QAccessible::Graphic << "Icona del programma";
        QTest::newRow("panel") << "panel" << QAccessible::Pane << "";
    }
    void controlsHaveTheirRoleAndTheNameTheFormGives() {
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QWidget form;
        auto* panel = new TPanel(&form);
        panel->setObjectName(QStringLiteral("panel"));
        auto* picture = new TImage(panel);
        picture->setObjectName(QStringLiteral("picture"));
        picture->setAccessibleName(QStringLiteral("Icona del programma"));

        auto* widget = form.findChild<QWidget*>(control);
        // The widget's parent lists it, one level up.
        VerifyToldAccessible(widget, {role, name, {}, {}}, widget->parentWidget(), 1);
    }
};
ORVALIA_REGISTER_TEST(TestFrameworkAccessible)

#include "tst_frameworkaccessible.moc"
