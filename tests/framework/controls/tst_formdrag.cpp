// A left press that moves the window (TControl::BeginFormDrag): the window
// system's move is asked for only once the pointer has gone the drag
// distance with the button held, so that a click, or a flick whose release
// is already waiting, asks for none; where the program moves the window
// itself, the window keeps the place the press grabbed and stops following
// at the release. The control publishes only the press.

#include "common/testregistry.h"
#include "framework/controls/control.h"
#include "framework/controls/formdrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

namespace {

// Moves its window from a left press, as the skin controls do.
class DragHandle : public TControl {
public:
    using TControl::TControl;

protected:
    void MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y) override {
        TControl::MouseDown(button, shift, x, y);
        if (button == Qt::LeftButton)
            BeginFormDrag();
    }
};

struct Form {
    QWidget window;
    DragHandle* handle = new DragHandle(&window);
    QStringList events;
    QList<QWindow*> moveRequests;

    explicit Form(bool systemMoves) {
        SetSystemMoveCall([this, systemMoves](QWindow* asked) {
            moveRequests << asked;
            return systemMoves;
        });
        window.setGeometry(100, 100, 200, 150);
        handle->setGeometry(20, 20, 100, 80);
        handle->OnMouseDown = [this](QObject*, Qt::MouseButton, TShiftState, int, int) {
            events << "OnMouseDown";
        };
        handle->OnMouseMove = [this](QObject*, TShiftState, int, int) { events << "OnMouseMove"; };
        handle->OnMouseUp = [this](QObject*, Qt::MouseButton, TShiftState, int, int) {
            events << "OnMouseUp";
        };
        handle->OnClick = [this](QObject*) { events << "OnClick"; };
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the form did not show");
    }
    ~Form() { SetSystemMoveCall({}); }

    // The pointer at a place on the screen, delivered to the handle as the
    // implicit grab of its press would; the window may have moved since the
    // press.
    void pointer(QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, handle->mapFromGlobal(global), global, button, held, {});
        QApplication::sendEvent(handle, &event);
    }
};

} // namespace

class TestFormDrag : public QObject {
    Q_OBJECT
private slots:
    void drag_data() {
        QTest::addColumn<QList<QPoint>>("path");
        QTest::addColumn<bool>("flick");
        QTest::addColumn<bool>("systemMoves");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QPoint>("windowMoved");
        const int d = QApplication::startDragDistance();
        const QPoint short_(d / 2, d - d / 2 - 1);
        const QPoint enough(d / 2, d - d / 2);
        QTest::newRow("click") << QList<QPoint>{} << false << true << 0 << QPoint();
        QTest::newRow("short of the drag distance")
            << QList<QPoint>{short_} << false << true << 0 << QPoint();
        QTest::newRow("the drag distance, the window system moves")
            << QList<QPoint>{short_, enough} << false << true << 1 << QPoint();
        QTest::newRow("the drag distance, the program moves")
            << QList<QPoint>{short_, enough, QPoint(3 * d, 2 * d)} << false << false << 1
            << QPoint(3 * d, 2 * d);
        // Press, moves and release all wait together when the program next
        // looks, as from a quick flick: no move is asked for a button that
        // is up, and the program puts the window where the release says.
        QTest::newRow("flick") << QList<QPoint>{QPoint(3 * d, 2 * d)} << true << true << 0
                               << QPoint(3 * d, 2 * d);
    }
    void drag() {
        QFETCH(QList<QPoint>, path);
        QFETCH(bool, flick);
        QFETCH(bool, systemMoves);
        QFETCH(int, requests);
        QFETCH(QPoint, windowMoved);
        Form f(systemMoves);
        const QPoint origin = f.window.pos();
        const QPoint press = f.handle->mapToGlobal(QPoint(30, 40));

        f.pointer(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        QPoint at = press;
        for (const QPoint& offset : path) {
            at = press + offset;
            f.pointer(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
            if (!flick)
                QCoreApplication::processEvents();
        }
        f.pointer(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
        QCOMPARE(f.moveRequests.size(), requests);
        for (QWindow* asked : f.moveRequests)
            QCOMPARE(asked, f.window.windowHandle());
        QCOMPARE(f.window.pos() - origin, windowMoved);

        // Released, the pointer moves on with no button held: the window
        // stays, and the control reports the move.
        f.pointer(QEvent::MouseMove, at + QPoint(50, 40), Qt::NoButton, Qt::NoButton);
        QCoreApplication::processEvents();
        QCOMPARE(f.window.pos() - origin, windowMoved);
        QCOMPARE(f.events, (QStringList{"OnMouseDown", "OnMouseMove"}));
    }
};

ORVALIA_REGISTER_TEST(TestFormDrag)
#include "tst_formdrag.moc"
