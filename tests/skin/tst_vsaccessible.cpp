/*
 * Checks the accessibility and keyboard behaviour of skin labels and images. A label shows its
 * caption as read-only static text. An image acts as a pressable button described by its hint,
 * answers space and return when focused, and gets a focus frame drawn around it on the skin. The
 * ImageForm fixture places one 40 by 9 picture on a form and counts its OnClick calls. The tests
 * compare that count with what each action or key should cause.
 */
#include "common/testregistry.h"
#include "skin/vsimage.h"
#include "skin/vslabel.h"
#include "skintestsupport.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

namespace {

// A solid blue RGB picture of the given size; the focus test relies on this single fill colour to
// tell the picture's pixels from anything drawn around it.
QImage piece(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(qRgb(0, 0, 200));
    return image;
}

// A skin with one picture that counts its clicks.
struct ImageForm : SkinForm {
    // Its bounds, set in the constructor, match the 40 by 9 graphic, so the picture fills the
    // control exactly.
    TVsImage* image = new TVsImage(skin);
    int clicks = 0;

    ImageForm() {
        // Registers the picture with the skin's composer under the same name the image is then
        // told to show.
        addGraphic(*composer, QStringLiteral("piece.bmp"), piece(40, 9));
        image->SetBounds(50, 40, 40, 9);
        image->SetGraphicName(QStringLiteral("piece.bmp"));
        image->SetHint(QStringLiteral("Cliccare qui per chiudere questa finestra"));
        // Tab focus lets the keyboard test reach the image by pressing Tab on the form, and the
        // accessible state is expected to show it as focusable.
        image->setFocusPolicy(Qt::TabFocus);
        image->OnClick = [this](QObject*) { ++clicks; };
    }

    // Key clicks and focus painting need a shown, active window; the macro records a failure if
    // the window never becomes active.
    void showActive() {
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
};

} // namespace

class TestVsAccessible : public QObject {
    Q_OBJECT
private slots:
    void labelIsStaticTextNamedByItsCaption() {
        SkinForm f;
        TVsLabel label(f.skin);
        label.SetCaption(QStringLiteral("Gesù pianse."));
        // The interface follows the label, so names read later reflect SetCaption and
        // setAccessibleName calls made after this query.
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&label);
        QVERIFY(access);
        QCOMPARE(access->role(), QAccessible::StaticText);
        QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Gesù pianse."));
        QVERIFY(access->state().readOnly);

        label.SetCaption(QStringLiteral("Giovanni 11:35"));
        QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Giovanni 11:35"));
        // An explicit accessible name takes precedence over the caption.
        label.setAccessibleName(QStringLiteral("Versetto"));
        QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Versetto"));
    }

    void imageIsAButtonDescribedByItsHintThatPresses() {
        ImageForm f;
        f.image->setAccessibleName(QStringLiteral("Chiudi"));
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(f.image);
        QVERIFY(access);
        QCOMPARE(access->role(), QAccessible::Button);
        QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Chiudi"));
        QCOMPARE(access->text(QAccessible::Description), f.image->Hint());
        QVERIFY(access->state().focusable);

        QAccessibleActionInterface* actions = access->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        // Clicked from the event loop, once the call has returned.
        QCOMPARE(f.clicks, 0);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(f.clicks, 1);

        // A disabled image must ignore the press, so the count stays at 1 after the posted events
        // run.
        f.image->SetEnabled(false);
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(f.clicks, 1);
    }

    // Only unmodified space, return, and keypad enter (which carries the keypad modifier) press
    // the image; Ctrl with return, or a letter, does nothing.
    void keysPressTheFocusedImage_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::newRow("space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << 1;
        QTest::newRow("return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1;
        QTest::newRow("keypad enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
        QTest::newRow("ctrl+return")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
        QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << 0;
    }
    void keysPressTheFocusedImage() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, clicks);
        ImageForm f;
        f.showActive();
        // Tab moves focus from the form to the image, which has tab focus.
        QTest::keyClick(f.form.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.image);
        QTest::keyClick(f.image, Qt::Key(key), modifiers);
        QCOMPARE(f.clicks, clicks);
    }

    void focusFrameIsDrawnAroundTheImageOnTheSkin() {
        ImageForm f;
        f.showActive();
        // The colour the ink box is measured against.
        const QRgb paper = qRgb(250, 240, 220);
        const QRect picture(50, 40, 40, 9);
        const QRect all(0, 0, 200, 100);
        f.form->setFocus();
        // Without focus the inked area is just the picture, from 50,40 to 90,49; QTRY waits
        // because painting happens later in the event loop.
        QTRY_COMPARE(inkBox(f.grab(all), paper), picture);

        f.image->setFocus(Qt::TabFocusReason);
        // With focus, a two-pixel frame widens the box to 48,38 with size 44 by 13.
        QTRY_COMPARE(inkBox(f.grab(all), paper), picture.adjusted(-2, -2, 2, 2));
        // The picture itself is drawn as before.
        QCOMPARE(inkBox(f.grab(picture), qRgb(0, 0, 200)), QRect());

        f.image->clearFocus();
        // Clearing focus removes the frame again.
        QTRY_COMPARE(inkBox(f.grab(all), paper), picture);
    }
};
// Registers the test class with the shared test runner.
ORVALIA_REGISTER_TEST(TestVsAccessible)

#include "tst_vsaccessible.moc"
