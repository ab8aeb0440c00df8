#pragma once

#include <QAccessible>
#include <QTest>
#include <QWidget>
#include <optional>

// What assistive technology is told of a control, as a screen reader reads
// it: the description and the value are checked only where given.
struct TToldAccessible {
    QAccessible::Role role;
    QString name;
    std::optional<QString> description;
    std::optional<QString> value;
};

// Checks what `widget` tells assistive technology, and that a screen reader
// walking the tree down from `root` reaches it: `root` is at most `levels`
// parents above it, and every parent on the way lists its child. A failed
// check ends the helper only; the caller returns when
// QTest::currentTestFailed().
inline void VerifyToldAccessible(QWidget* widget, const TToldAccessible& told, const QObject* root,
                                 int levels) {
    QVERIFY(widget);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(access);
    QCOMPARE(access->role(), told.role);
    QCOMPARE(access->text(QAccessible::Name), told.name);
    if (told.description)
        QCOMPARE(access->text(QAccessible::Description), *told.description);
    if (told.value)
        QCOMPARE(access->text(QAccessible::Value), *told.value);

    QAccessibleInterface* child = access;
    for (int depth = 0; child->object() != root; ++depth) {
        QVERIFY2(depth < levels, "the parents do not lead to the root");
        QAccessibleInterface* parent = child->parent();
        QVERIFY(parent);
        QVERIFY(parent->indexOfChild(child) >= 0);
        child = parent;
    }
}
