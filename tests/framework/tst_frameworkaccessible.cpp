/*
 * Builds a form holding a TPanel that holds a TImage, and checks the accessible interface Qt gives
 * each: its role (Graphic or Pane), the name set with setAccessibleName (empty for the panel,
 * which has none), and that its accessible parent is the widget's parent and lists it as a child.
 * The form is never shown, so all of this holds for widgets that are not visible.
 */
#include "common/testregistry.h"
#include "framework/custompanel.h"
#include "framework/image.h"

#include <QAccessible>
#include <QTest>

class TestFrameworkAccessible : public QObject {
    Q_OBJECT
private slots:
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

        // findChild searches recursively, so it also reaches the picture nested inside the panel.
        auto* widget = form.findChild<QWidget*>(control);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(access);
        QCOMPARE(access->role(), role);
        QCOMPARE(access->text(QAccessible::Name), name);
        QAccessibleInterface* parent = access->parent();
        QVERIFY(parent);
        QCOMPARE(parent->object(), widget->parentWidget());
        QVERIFY(parent->indexOfChild(access) >= 0);
    }
};
ORVALIA_REGISTER_TEST(TestFrameworkAccessible)

#include "tst_frameworkaccessible.moc"
