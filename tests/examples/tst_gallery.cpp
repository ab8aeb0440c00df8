// Every component of the gallery raises every mouse event, in the order and
// with the button, shift state and position a caller relies on. Input goes
// in at the window, so that Qt's own handling (the implicit grab, double
// click detection) runs as for a real pointer.

#include "common/testregistry.h"
#include "credits/secretpanel.h"
#include "gallery.h"
#include "labels/prolabel.h"
#include "labels/prourllabel.h"
#include "labels/rxlabel.h"
#include "skin/vsimage.h"
#include "skin/vslabel.h"
#include "skin/vsskin.h"

#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QToolTip>
#include <QUrl>
#include <memory>
#include <utility>

namespace {

struct Shown {
    // No browser starts: links go nowhere beyond the gallery's log.
    std::function<void(const QUrl&)> opener =
        std::exchange(TProUrlLabel::UrlOpener, [](const QUrl&) {});
    std::unique_ptr<Gallery> gallery;

    Shown() {
        gallery = std::make_unique<Gallery>();
        gallery->SecretPanel1->SetActive(false);
        gallery->show();
        if (!QTest::qWaitForWindowExposed(gallery.get()))
            qFatal("the gallery did not show");
        gallery->ClearLog();
    }
    ~Shown() {
        gallery.reset();
        TProUrlLabel::UrlOpener = opener;
    }

    TControl* component(const QString& name) const {
        for (TControl* control : gallery->Components()) {
            if (control->objectName() == name)
                return control;
        }
        qFatal("no component %s", qPrintable(name));
    }
    QWindow* window() const { return gallery->windowHandle(); }
    QPoint at(TControl* control, QPoint inside) const {
        return control->mapTo(gallery.get(), inside);
    }
    // The log without pointer moves, entries and exits, which come as Qt
    // sees fit.
    QStringList events() const {
        QStringList lines;
        for (const QString& line : gallery->Log()) {
            if (!line.contains(QLatin1String(" OnMouseMove ")) &&
                !line.contains(QLatin1String(" OnMouseEnter")) &&
                !line.contains(QLatin1String(" OnMouseLeave")))
                lines << line;
        }
        return lines;
    }
};

QStringList prefixed(const QString& name, const QStringList& events) {
    QStringList lines;
    for (const QString& event : events)
        lines << name + u' ' + event;
    return lines;
}

} // namespace

class TestGallery : public QObject {
    Q_OBJECT
private slots:
    void clicks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<QStringList>("expected");
        const QStringList click{"OnMouseDown left [ssLeft] 5,4", "OnClick",
                                "OnMouseUp left [] 5,4"};
        // The skin and the skin label drag the window: the move takes the
        // button, so there is neither a release nor a click.
        const QStringList drag{"OnMouseDown left [ssLeft] 5,4"};
        // (5, 4) on the skin itself is in the cut-away corner.
        QTest::newRow("skin") << "Skin" << Qt::KeyboardModifiers()
                              << QStringList{"OnMouseDown left [ssLeft] 40,180"};
        QTest::newRow("skin label") << "VsLabel1" << Qt::KeyboardModifiers() << drag;
        QTest::newRow("skin image") << "VsImage1" << Qt::KeyboardModifiers() << click;
        QTest::newRow("angled label") << "ProLabel1" << Qt::KeyboardModifiers() << click;
        QTest::newRow("shadow label") << "RxLabel1" << Qt::KeyboardModifiers() << click;
        QTest::newRow("credits panel") << "SecretPanel1" << Qt::KeyboardModifiers() << click;
        QTest::newRow("hyperlink label") << "ProUrlLabel1" << Qt::KeyboardModifiers()
                                         << (click + QStringList{"opens https://example.org/"});
        QTest::newRow("with Ctrl and Shift")
            << "RxLabel1" << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
            << QStringList{"OnMouseDown left [ssShift,ssCtrl,ssLeft] 5,4", "OnClick",
                           "OnMouseUp left [ssShift,ssCtrl] 5,4"};
    }
    void clicks() {
        QFETCH(QString, name);
        QFETCH(Qt::KeyboardModifiers, keys);
        QFETCH(QStringList, expected);
        Shown shown;
        TControl* control = shown.component(name);
        const QPoint at = name == "Skin" ? QPoint(40, 180) : QPoint(5, 4);
        QTest::mouseClick(shown.window(), Qt::LeftButton, keys, shown.at(control, at));
        QCOMPARE(shown.events(), prefixed(name, expected));
    }

    // A double click is one click and one double click: the second press
    // raises OnDblClick and a press marked ssDouble, its release no click.
    void doubleClick_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"VsImage1", "ProLabel1", "RxLabel1", "SecretPanel1"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void doubleClick() {
        QFETCH(QString, name);
        Shown shown;
        TControl* control = shown.component(name);
        QTest::mouseDClick(shown.window(), Qt::LeftButton, {}, shown.at(control, {6, 3}));
        QCOMPARE(shown.events(), prefixed(name, {"OnMouseDown left [ssLeft] 6,3", "OnClick",
                                                 "OnMouseUp left [] 6,3", "OnDblClick",
                                                 "OnMouseDown left [ssLeft,ssDouble] 6,3",
                                                 "OnMouseUp left [] 6,3"}));
    }

    // Moves are reported over the control with nothing held, and with the
    // button while it is held, also once the pointer has left the control.
    void moves() {
        Shown shown;
        TControl* image = shown.gallery->VsImage1;
        QTest::mouseMove(shown.window(), shown.at(image, {10, 10}));
        QTRY_VERIFY(shown.gallery->Log().contains("VsImage1 OnMouseMove [] 10,10"));
        QTest::mousePress(shown.window(), Qt::LeftButton, {}, shown.at(image, {10, 10}));
        QTest::mouseMove(shown.window(), shown.at(image, {120, -20}));
        QTRY_VERIFY(shown.gallery->Log().contains("VsImage1 OnMouseMove [ssLeft] 120,-20"));
        QTest::mouseRelease(shown.window(), Qt::LeftButton, {}, shown.at(image, {120, -20}));
        // Released off the control: no click.
        QCOMPARE(shown.events(), prefixed("VsImage1", {"OnMouseDown left [ssLeft] 10,10",
                                                       "OnMouseUp left [] 120,-20"}));
    }

    // A label dragged onto the credits panel gives the panel its caption as
    // a new line; the press ends with a release and no click.
    void dropOnThePanel() {
        Shown shown;
        TControl* label = shown.gallery->RxLabel1;
        TSecretPanel* panel = shown.gallery->SecretPanel1;
        const QStringList lines = panel->Lines();
        QTest::mousePress(shown.window(), Qt::LeftButton, {}, shown.at(label, {5, 4}));
        QTest::mouseMove(shown.window(), shown.at(panel, {30, 20}));
        QTest::mouseMove(shown.window(), shown.at(panel, {40, 30}));
        QTest::mouseRelease(shown.window(), Qt::LeftButton, {}, shown.at(panel, {40, 30}));
        const QPoint released = label->mapFromGlobal(panel->mapToGlobal(QPoint(40, 30)));
        QCOMPARE(shown.events(),
                 (QStringList{"RxLabel1 OnMouseDown left [ssLeft] 5,4", "RxLabel1 OnStartDrag",
                              "SecretPanel1 OnDragDrop RxLabel1 40,30",
                              "RxLabel1 OnEndDrag SecretPanel1 40,30",
                              QStringLiteral("RxLabel1 OnMouseUp left [] %1,%2")
                                  .arg(released.x())
                                  .arg(released.y())}));
        QCOMPARE(panel->Lines(), lines + QStringList{"Etichetta con ombra"});
    }

    // A right click asks the control, then opens its menu; a handler that
    // answers keeps the menu closed; a control without a menu leaves the
    // request to its parent.
    void contextPopup_data() {
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("withMenu");
        QTest::addColumn<bool>("menuOpens");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("menu") << false << true << true << QStringList{"RxLabel1"};
        QTest::newRow("handled") << true << true << false << QStringList{"RxLabel1"};
        QTest::newRow("no menu: the parent's")
            << false << false << true << QStringList{"RxLabel1", "Skin"};
    }
    void contextPopup() {
        QFETCH(bool, handled);
        QFETCH(bool, withMenu);
        QFETCH(bool, menuOpens);
        QFETCH(QStringList, asked);
        Shown shown;
        TControl* label = shown.gallery->RxLabel1;
        QStringList askedOf;
        for (TControl* control : {label, static_cast<TControl*>(shown.gallery->Skin)}) {
            control->OnContextPopup = [&, handled](QObject* sender, QPoint at, bool& done) {
                askedOf << sender->objectName();
                if (sender == label)
                    QCOMPARE(at, QPoint(7, 5));
                done = handled;
            };
        }
        if (!withMenu)
            label->SetPopupMenu(nullptr);
        QTest::mouseClick(shown.window(), Qt::RightButton, {}, shown.at(label, {7, 5}));
        QCOMPARE(askedOf, asked);
        if (menuOpens)
            QTRY_VERIFY(shown.gallery->Menu->isVisible());
        else
            QVERIFY(!shown.gallery->Menu->isVisible());
        shown.gallery->Menu->close();
        QCOMPARE(shown.events().first(), QString("RxLabel1 OnMouseDown right [ssRight] 7,5"));
    }

    // Hints come from each control's Hint, in force through the skin's
    // ShowHint while the control takes its parent's.
    void hints_data() {
        QTest::addColumn<bool>("skinShows");
        QTest::addColumn<bool>("parentShowHint");
        QTest::addColumn<bool>("ownShowHint");
        QTest::addColumn<bool>("shown");
        QTest::newRow("the skin's, on") << true << true << false << true;
        QTest::newRow("the skin's, off") << false << true << true << false;
        QTest::newRow("its own, on") << false << false << true << true;
        QTest::newRow("its own, off") << true << false << false << false;
    }
    void hints() {
        QFETCH(bool, skinShows);
        QFETCH(bool, parentShowHint);
        QFETCH(bool, ownShowHint);
        QFETCH(bool, shown);
        Shown gallery;
        gallery.gallery->Skin->SetShowHint(skinShows);
        for (TControl* control : gallery.gallery->Components()) {
            if (control == gallery.gallery->Skin)
                continue;
            control->SetShowHint(ownShowHint);
            control->SetParentShowHint(parentShowHint);
            QCOMPARE(control->ShowHint(), shown);
            QToolTip::hideText();
            QHelpEvent request(QEvent::ToolTip, QPoint(3, 3), control->mapToGlobal(QPoint(3, 3)));
            QApplication::sendEvent(control, &request);
            QCOMPARE(QToolTip::isVisible(), shown);
            if (shown)
                QCOMPARE(QToolTip::text(), "Questo è " + control->objectName());
        }
        QToolTip::hideText();
    }

    // A control without a hint of its own shows its parent's.
    void hintFromTheParent() {
        Shown shown;
        TControl* image = shown.gallery->VsImage1;
        image->SetHint(QString());
        image->SetShowHint(true);
        QHelpEvent request(QEvent::ToolTip, QPoint(3, 3), image->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(image, &request);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QString("Il tema della finestra"));
        QToolTip::hideText();
    }
};

ORVALIA_REGISTER_TEST(TestGallery)
#include "tst_gallery.moc"
