// Drag and drop between controls (controldrag.h): one control picked up
// with the mouse and dropped on another raises the events in the order a
// caller relies on; the target's Accept, the drag mode, BeginDrag and the
// threshold decide whether and when a press becomes a drag. Input goes in at
// the window, so that Qt's own routing (the implicit grab of the press) runs
// as for a real pointer.

#include "common/testregistry.h"
#include "framework/controls/control.h"
#include "framework/controls/formdrag.h"
#include "framework/core/application.h"
#include "framework/core/exceptions.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace {

QString stateName(TDragState state) {
    switch (state) {
    case dsDragEnter:
        return QStringLiteral("dsDragEnter");
    case dsDragLeave:
        return QStringLiteral("dsDragLeave");
    case dsDragMove:
        return QStringLiteral("dsDragMove");
    }
    return {};
}

QString nameOf(const QObject* object) {
    return object ? object->objectName() : QStringLiteral("nil");
}

QString point(int x, int y) {
    return QStringLiteral("%1,%2").arg(x).arg(y);
}

// A source and a target side by side, each event they raise logged as
// "<control> <event> ..."; pointer moves are left out.
struct Scene {
    QWidget window;
    TControl* source = new TControl(&window);
    TControl* target = new TControl(&window);
    QStringList log;
    bool accept = true;

    Scene() {
        window.setGeometry(100, 100, 200, 80);
        source->setObjectName(QStringLiteral("Source"));
        source->setGeometry(20, 20, 60, 30);
        target->setObjectName(QStringLiteral("Target"));
        target->setGeometry(120, 20, 60, 50);
        for (TControl* control : {source, target})
            watch(control);
        target->OnDragOver = [this](QObject* sender, QObject* from, int x, int y, TDragState state,
                                    bool& accepted) {
            log << QStringLiteral("%1 OnDragOver %2 %3 from %4")
                       .arg(nameOf(sender), stateName(state), point(x, y), nameOf(from));
            accepted = accept;
        };
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the window did not show");
    }

    void watch(TControl* control) {
        control->OnMouseDown = [this](QObject* sender, Qt::MouseButton, TShiftState, int x, int y) {
            log << nameOf(sender) + " OnMouseDown " + point(x, y);
        };
        control->OnMouseUp = [this](QObject* sender, Qt::MouseButton, TShiftState, int x, int y) {
            log << nameOf(sender) + " OnMouseUp " + point(x, y);
        };
        control->OnClick = [this](QObject* sender) { log << nameOf(sender) + " OnClick"; };
        control->OnStartDrag = [this](QObject* sender, QObject*&) {
            log << nameOf(sender) + " OnStartDrag";
        };
        control->OnDragDrop = [this](QObject* sender, QObject* from, int x, int y) {
            log << nameOf(sender) + " OnDragDrop " + point(x, y) + " from " + nameOf(from);
        };
        control->OnEndDrag = [this](QObject* sender, QObject* to, int x, int y) {
            log << nameOf(sender) + " OnEndDrag " + nameOf(to) + ' ' + point(x, y);
        };
        control->OnStartDock = [this](QObject* sender) { log << nameOf(sender) + " OnStartDock"; };
        control->OnEndDock = [this](QObject* sender, QObject* to, int x, int y) {
            log << nameOf(sender) + " OnEndDock " + nameOf(to) + ' ' + point(x, y);
        };
    }

    QWindow* handle() const { return window.windowHandle(); }
    // Presses the left button at a place in the window, moves it along the
    // path with the button held and releases it at the path's end.
    void press(QPoint at) const { QTest::mousePress(handle(), Qt::LeftButton, {}, at); }
    void move(QPoint at) const { QTest::mouseMove(handle(), at); }
    void release(QPoint at) const { QTest::mouseRelease(handle(), Qt::LeftButton, {}, at); }
    static Qt::CursorShape cursor() {
        const QCursor* shown = QGuiApplication::overrideCursor();
        return shown ? shown->shape() : Qt::CustomCursor;
    }
};

// Moves its window from a left press, as the skin controls do.
class WindowHandle : public TControl {
public:
    using TControl::TControl;

protected:
    void MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y) override {
        TControl::MouseDown(button, shift, x, y);
        if (button == Qt::LeftButton)
            BeginFormDrag();
    }
};

// In the window: the press on the source at (10, 10) of its own, and two
// places on the target, (5, 5) and (8, 6) of its own.
const QPoint kPress(30, 30);
const QPoint kOnTarget(125, 25);
const QPoint kFurtherOnTarget(128, 26);

enum Start { Automatic, Manual, BeginAtOnce, BeginPastThreshold };

} // namespace

class TestControlDrag : public QObject {
    Q_OBJECT
private slots:
    // Picked up past the drag distance, carried onto a target that accepts
    // and dropped there: the cursor shows the source's DragCursor over the
    // target and the refusal elsewhere, and the press's release comes last,
    // without a click.
    void dragOntoAnother() {
        Scene scene;
        scene.source->SetDragMode(dmAutomatic);
        scene.source->SetDragCursor(crHandPoint);
        const int d = QApplication::startDragDistance();

        scene.press(kPress);
        scene.move(kPress + QPoint(d, 0));
        QVERIFY(scene.source->Dragging());
        // Still over the source, which takes no drops.
        QCOMPARE(Scene::cursor(), Qt::ForbiddenCursor);
        scene.move(kOnTarget);
        QCOMPARE(Scene::cursor(), Qt::PointingHandCursor);
        scene.move(kFurtherOnTarget);
        scene.release(kFurtherOnTarget);

        QVERIFY(!scene.source->Dragging());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(scene.log, (QStringList{"Source OnMouseDown 10,10", "Source OnStartDrag",
                                         "Target OnDragOver dsDragEnter 5,5 from Source",
                                         "Target OnDragOver dsDragMove 8,6 from Source",
                                         "Target OnDragOver dsDragLeave 8,6 from Source",
                                         "Target OnDragDrop 8,6 from Source",
                                         "Source OnEndDrag Target 8,6", "Source OnMouseUp 108,6"}));
    }

    void cases_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QList<QPoint>>("path");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QStringList>("expected");
        const int d = QApplication::startDragDistance();
        const QList<QPoint> toTarget{kOnTarget, kFurtherOnTarget};
        const QStringList over{"Target OnDragOver dsDragEnter 5,5 from Source",
                               "Target OnDragOver dsDragMove 8,6 from Source",
                               "Target OnDragOver dsDragLeave 8,6 from Source"};
        const QStringList dropped =
            over + QStringList{"Target OnDragDrop 8,6 from Source", "Source OnEndDrag Target 8,6",
                               "Source OnMouseUp 108,6"};
        const QStringList notDropped =
            over + QStringList{"Source OnEndDrag nil 108,6", "Source OnMouseUp 108,6"};
        const QStringList picked{"Source OnMouseDown 10,10", "Source OnStartDrag"};

        QTest::newRow("refused by Accept")
            << int(Automatic) << false << toTarget << false << picked + notDropped;
        QTest::newRow("dmManual: a press and move is no drag")
            << int(Manual) << true << toTarget << false
            << QStringList{"Source OnMouseDown 10,10", "Source OnMouseUp 108,6"};
        QTest::newRow("BeginDrag at once")
            << int(BeginAtOnce) << true << toTarget << false << picked + dropped;
        QTest::newRow("BeginDrag at once: picked up without a move")
            << int(BeginAtOnce) << true << QList<QPoint>{kPress + QPoint(1, 0)} << false
            << picked + QStringList{"Source OnEndDrag nil 11,10", "Source OnMouseUp 11,10"};
        // BeginDrag here asks for 3 × the drag distance: twice that is not yet
        // a drag.
        QTest::newRow("BeginDrag past its threshold")
            << int(BeginPastThreshold) << true
            << (QList<QPoint>{kPress + QPoint(2 * d, 0)} + toTarget) << false << picked + dropped;
        const QPoint shortOf = kPress + QPoint(d / 2, d - d / 2 - 1);
        QTest::newRow("short of the drag distance: a click")
            << int(Automatic) << true << QList<QPoint>{shortOf} << false
            << QStringList{"Source OnMouseDown 10,10", "Source OnClick",
                           "Source OnMouseUp " + point(shortOf.x() - 20, shortOf.y() - 20)};
        QTest::newRow("Escape cancels")
            << int(Automatic) << true << toTarget << true << picked + notDropped;
    }
    void cases() {
        QFETCH(int, start);
        QFETCH(bool, accept);
        QFETCH(QList<QPoint>, path);
        QFETCH(bool, escape);
        QFETCH(QStringList, expected);
        Scene scene;
        scene.accept = accept;
        scene.source->SetDragMode(start == Automatic ? dmAutomatic : dmManual);
        if (start == BeginAtOnce || start == BeginPastThreshold) {
            const auto logged = scene.source->OnMouseDown;
            scene.source->OnMouseDown = [&, logged](QObject* sender, Qt::MouseButton button,
                                                    TShiftState shift, int x, int y) {
                logged(sender, button, shift, x, y);
                scene.source->BeginDrag(start == BeginAtOnce,
                                        3 * QApplication::startDragDistance());
            };
        }
        scene.press(kPress);
        for (const QPoint& at : path)
            scene.move(at);
        if (escape)
            QTest::keyClick(scene.handle(), Qt::Key_Escape);
        scene.release(path.last());
        QCOMPARE(scene.log, expected);
        QVERIFY(!scene.source->Dragging());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // A dock drag asks no control whether it takes the source: dropped on a
    // dock site it moves in, held where it was picked up; dropped elsewhere
    // it stays.
    void dock_data() {
        QTest::addColumn<bool>("dockSite");
        QTest::addColumn<QString>("endDock");
        QTest::newRow("onto a dock site") << true << "Source OnEndDock Target 10,15";
        QTest::newRow("onto a plain control") << false << "Source OnEndDock nil 110,15";
    }
    void dock() {
        QFETCH(bool, dockSite);
        QFETCH(QString, endDock);
        Scene scene;
        scene.source->SetDragMode(dmAutomatic);
        scene.source->SetDragKind(dkDock);
        scene.target->SetDockSite(dockSite);
        const QPoint drop(130, 35);
        scene.press(kPress);
        scene.move(kOnTarget);
        QCOMPARE(Scene::cursor(), dockSite ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        scene.move(drop);
        scene.release(drop);
        QCOMPARE(scene.log.mid(0, 3),
                 (QStringList{"Source OnMouseDown 10,10", "Source OnStartDock", endDock}));
        QCOMPARE(scene.source->parentWidget(), dockSite ? scene.target : &scene.window);
        QCOMPARE(scene.source->pos(), dockSite ? QPoint(0, 5) : QPoint(20, 20));
        QVERIFY(scene.source->isVisible());
    }

    // A control that moves its window with a left press leaves the press to
    // its drag while it has one.
    void windowStaysForTheDrag() {
        Scene scene;
        auto* handle = new WindowHandle(&scene.window);
        handle->setObjectName(QStringLiteral("Handle"));
        handle->setGeometry(scene.source->geometry());
        scene.watch(handle);
        handle->show();
        handle->SetDragMode(dmAutomatic);
        int moveRequests = 0;
        SetSystemMoveCall([&](QWindow*) {
            ++moveRequests;
            return false;
        });
        const QPoint before = scene.window.pos();
        scene.press(kPress);
        scene.move(kOnTarget);
        scene.release(kOnTarget);
        QCoreApplication::processEvents();
        SetSystemMoveCall({});
        QCOMPARE(moveRequests, 0);
        QCOMPARE(scene.window.pos(), before);
        QCOMPARE(scene.log, (QStringList{"Handle OnMouseDown 10,10", "Handle OnStartDrag",
                                         "Target OnDragOver dsDragEnter 5,5 from Handle",
                                         "Target OnDragOver dsDragLeave 5,5 from Handle",
                                         "Target OnDragDrop 5,5 from Handle",
                                         "Handle OnEndDrag Target 5,5", "Handle OnMouseUp 105,5"}));
    }

    // A target whose OnDragOver fails cancels the drag; its error is
    // reported once the drag has let go of the mouse.
    void failingTarget() {
        Scene scene;
        scene.source->SetDragMode(dmAutomatic);
        const auto logged = scene.target->OnDragOver;
        scene.target->OnDragOver = [&, logged](QObject* sender, QObject* from, int x, int y,
                                               TDragState state, bool& accept) {
            logged(sender, from, x, y, state, accept);
            if (state == dsDragEnter)
                throw Exception(QStringLiteral("refused loudly"));
        };
        Application::OnException = [&](QObject* sender, const std::exception& error) {
            scene.log << nameOf(sender) + " error " + error.what() +
                             (scene.source->Dragging() ? " while dragging" : "");
        };
        scene.press(kPress);
        scene.move(kOnTarget);
        scene.move(kFurtherOnTarget);
        scene.release(kFurtherOnTarget);
        Application::OnException = nullptr;
        QCOMPARE(scene.log, (QStringList{"Source OnMouseDown 10,10", "Source OnStartDrag",
                                         "Target OnDragOver dsDragEnter 5,5 from Source",
                                         "Target OnDragOver dsDragLeave 5,5 from Source",
                                         "Source OnEndDrag nil 105,5",
                                         "Target error refused loudly", "Source OnMouseUp 108,6"}));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }
};

ORVALIA_REGISTER_TEST(TestControlDrag)
#include "tst_controldrag.moc"
