// The framework control's placement in its parent (Align, Anchors,
// Constraints) and the dialog characters its labels answer.

#include "common/testregistry.h"
#include "framework/control.h"
#include "framework/customlabel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

TControl* placed(QWidget* parent, QRect bounds) {
    auto* control = new TControl(parent);
    control->setGeometry(bounds);
    control->show();
    return control;
}

} // namespace

class ControlTest : public QObject {
    Q_OBJECT
private slots:
    // Aligned controls share the parent out in order: tops from the highest,
    // bottoms from the lowest, then lefts, rights and the client in what is
    // left; a hidden one takes nothing, and every resize lays them out again.
    void align() {
        QWidget parent;
        parent.resize(200, 100);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        TControl* header = placed(&parent, {5, 5, 50, 10});
        TControl* footer = placed(&parent, {5, 80, 50, 15});
        TControl* side = placed(&parent, {0, 0, 30, 10});
        TControl* right = placed(&parent, {150, 0, 20, 10});
        TControl* client = placed(&parent, {40, 40, 10, 10});
        TControl* hidden = placed(&parent, {0, 0, 40, 12});
        hidden->hide();
        // A top aligned last takes the top strip when it is as high as the
        // tops already there.
        TControl* banner = placed(&parent, {5, 0, 50, 8});
        hidden->SetAlign(alTop);
        header->SetAlign(alTop);
        footer->SetAlign(alBottom);
        side->SetAlign(alLeft);
        right->SetAlign(alRight);
        client->SetAlign(alClient);
        banner->SetAlign(alTop);
        QCOMPARE(banner->geometry(), QRect(0, 0, 200, 8));
        QCOMPARE(header->geometry(), QRect(0, 8, 200, 10));
        QCOMPARE(footer->geometry(), QRect(0, 85, 200, 15));
        QCOMPARE(side->geometry(), QRect(0, 18, 30, 67));
        QCOMPARE(right->geometry(), QRect(180, 18, 20, 67));
        QCOMPARE(client->geometry(), QRect(30, 18, 150, 67));

        parent.resize(300, 200);
        QCOMPARE(footer->geometry(), QRect(0, 185, 300, 15));
        QCOMPARE(client->geometry(), QRect(30, 18, 250, 167));
        // A top that grows pushes the rest down; one shown takes its strip.
        header->resize(300, 20);
        QCOMPARE(client->geometry(), QRect(30, 28, 250, 157));
        hidden->show();
        QCOMPARE(client->geometry().top(), 40);
        client->SetAlign(alNone);
        parent.resize(100, 100);
        QCOMPARE(client->geometry(), QRect(30, 40, 250, 145));
    }

    // A control that is not aligned keeps its distance to the edges it is
    // anchored to, stretching between two, and keeps its place relative to
    // the middle when anchored to neither side of a direction.
    void anchors_data() {
        QTest::addColumn<int>("anchors");
        QTest::addColumn<QRect>("after");
        QTest::newRow("left top") << int(akLeft | akTop) << QRect(10, 20, 30, 40);
        QTest::newRow("right bottom") << int(akRight | akBottom) << QRect(110, 70, 30, 40);
        QTest::newRow("all four") << int(akLeft | akTop | akRight | akBottom)
                                  << QRect(10, 20, 130, 90);
        QTest::newRow("none") << 0 << QRect(60, 45, 30, 40);
        QTest::newRow("left right") << int(akLeft | akRight) << QRect(10, 45, 130, 40);
    }
    void anchors() {
        QFETCH(int, anchors);
        QFETCH(QRect, after);
        QWidget parent;
        parent.resize(200, 100);
        TControl* control = placed(&parent, {10, 20, 30, 40});
        control->SetAnchors(TAnchors(anchors));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        parent.resize(300, 150);
        QCOMPARE(control->geometry(), after);
    }

    // The parent resized while hidden, before the control came: the
    // control's place is taken in the parent's size of then.
    void anchorsOfAControlAddedLater() {
        QWidget parent;
        parent.resize(200, 100);
        TControl* first = placed(&parent, {10, 10, 10, 10});
        first->SetAnchors(TAnchors(akRight) | akTop);
        parent.resize(300, 100);
        TControl* second = placed(&parent, {250, 10, 10, 10});
        second->SetAnchors(TAnchors(akRight) | akTop);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QCOMPARE(first->geometry(), QRect(110, 10, 10, 10));
        QCOMPARE(second->geometry(), QRect(250, 10, 10, 10));
        parent.resize(320, 100);
        QCOMPARE(first->geometry(), QRect(130, 10, 10, 10));
        QCOMPARE(second->geometry(), QRect(270, 10, 10, 10));
    }

    void constraints_data() {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("given");
        QTest::newRow("within") << QSize(50, 30) << QSize(50, 30);
        QTest::newRow("too small") << QSize(5, 5) << QSize(20, 10);
        QTest::newRow("too large") << QSize(500, 500) << QSize(100, 60);
        QTest::newRow("unbounded height above") << QSize(50, 50) << QSize(50, 50);
    }
    void constraints() {
        QFETCH(QSize, asked);
        QFETCH(QSize, given);
        QWidget parent;
        TControl* control = placed(&parent, {0, 0, 40, 20});
        const bool unboundedHeight = QByteArray(QTest::currentDataTag()).startsWith("unbounded");
        control->SetConstraints({20, 10, 100, unboundedHeight ? 0 : 60});
        control->resize(asked);
        QCOMPARE(control->size(), given);
        // Alignment stretches within the bounds too.
        control->SetAlign(alClient);
        parent.resize(400, 400);
        QCOMPARE(control->width(), 100);
    }

    // A plain letter is a dialog character while the focused control takes
    // no typing; with Alt it always is; with Ctrl never.
    void dialogCharacters_data() {
        QTest::addColumn<bool>("focusOnText");
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<bool>("moves");
        QTest::newRow("button, plain") << false << Qt::KeyboardModifiers() << true;
        QTest::newRow("button, Alt") << false << Qt::KeyboardModifiers(Qt::AltModifier) << true;
        QTest::newRow("button, Ctrl")
            << false << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        QTest::newRow("text field, plain") << true << Qt::KeyboardModifiers() << false;
        QTest::newRow("text field, Alt") << true << Qt::KeyboardModifiers(Qt::AltModifier) << true;
        QTest::newRow("button, Shift: a capital")
            << false << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
    }
    void dialogCharacters() {
        QFETCH(bool, focusOnText);
        QFETCH(Qt::KeyboardModifiers, keys);
        QFETCH(bool, moves);
        QWidget form;
        auto* button = new QPushButton(QStringLiteral("OK"), &form);
        auto* field = new QLineEdit(&form);
        field->move(0, 40);
        auto* target = new QLineEdit(&form);
        target->move(0, 80);
        auto* label = new TCustomLabel(&form);
        label->SetCaption(QStringLiteral("&Nome"));
        label->SetFocusControl(target);
        label->move(0, 120);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QWidget* start = focusOnText ? static_cast<QWidget*>(field) : button;
        start->setFocus();
        QCOMPARE(QApplication::focusWidget(), start);

        QTest::keyClick(start, Qt::Key_N, keys);
        QCOMPARE(QApplication::focusWidget(), moves ? static_cast<QWidget*>(target) : start);
        if (focusOnText && !moves)
            QCOMPARE(field->text(), QString("n"));
    }
};

ORVALIA_REGISTER_TEST(ControlTest)
#include "tst_control.moc"
