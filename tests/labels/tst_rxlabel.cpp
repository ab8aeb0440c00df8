/*
 * Tests a text label with a drop shadow: its default size and auto-sizing around the shadow,
 * right-justified growth, placement in the bottom layout, the disabled look, hover tracking
 * through the OnMouseEnter and OnMouseLeave callbacks, accelerator keys that move focus to a
 * linked control, and the focus rectangle. Drawing checks grab the label's picture under a
 * PaletteGuard and compare bounding boxes of known palette colours such as labeltest::light and
 * labeltest::grayText. HoverLabel sets up a shown, captioned label with counted enter and leave
 * callbacks for the hover tests.
 */
#include "common/labeltestsupport.h"
#include "common/testregistry.h"
#include "labels/rxlabel.h"

#include <QCursor>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

namespace {

// A captioned label at (20, 20) on a shown host, with its mouse enter and
// leave events counted.
struct HoverLabel {
    // Declared before the label, so the host is built first and destroyed last, after the label it
    // parents.
    labeltest::Host host;
    TRxLabel label{&host};
    int enters = 0;
    int leaves = 0;

    HoverLabel(const TFont& font, const QString& caption) {
        label.SetFont(font);
        label.SetCaption(caption);
        label.move(20, 20);
        host.start();
        // The callbacks are installed after start, so anything the label does while being shown is
        // not counted.
        label.OnMouseEnter = [this](QObject*) { ++enters; };
        label.OnMouseLeave = [this](QObject*) { ++leaves; };
    }
};

} // namespace

class TestRxLabel : public QObject {
    Q_OBJECT
private:
    // textWidth and lineHeight measure with the same 16-point font the labels use, so the expected
    // sizes follow whatever family labeltest installs.
    static TFont font() { return labeltest::font(16); }
    static int textWidth(const QString& s) {
        return QFontMetrics(font().ToQFont()).horizontalAdvance(s);
    }
    static int lineHeight() { return QFontMetrics(font().ToQFont()).height(); }

private slots:
    void initTestCase() { QVERIFY(!labeltest::family().isEmpty()); }

    // Before any caption or font is set, the label keeps its built-in 65x17 bounds.
    void newLabelDefaults() {
        TRxLabel label;
        QCOMPARE(label.Width(), 65);
        QCOMPARE(label.Height(), 17);
        QCOMPARE(label.ShadowSize(), 1);
        QCOMPARE(label.ShadowPos(), spLeftTop);
        QCOMPARE(label.ShadowColor(), clBtnHighlight);
        QVERIFY(label.AutoSize());
        QVERIFY(label.ShowAccelChar());
        QVERIFY(!label.Transparent());
    }

    // Width and height over the text's own extent.
    void autoSizeCountsTheShadow_data() {
        // Rows give the text that is actually measured and the pixels added to its width and
        // height: a fixed 2 in width, plus the shadow size in width for right-side positions and
        // in height for bottom positions; for example right-top with size 3 gives 2 + 3 = 5 extra
        // width and none in height.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("measured");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("extraWidth");
        QTest::addColumn<int>("extraHeight");
        QTest::newRow("default shadow") << "Orvalia"
                                        << "Orvalia" << int(spLeftTop) << 1 << 2 << 0;
        QTest::newRow("right-bottom, 1") << "Orvalia"
                                         << "Orvalia" << int(spRightBottom) << 1 << 3 << 1;
        QTest::newRow("right-top, 3") << "Orvalia"
                                      << "Orvalia" << int(spRightTop) << 3 << 5 << 0;
        QTest::newRow("no shadow") << "Orvalia"
                                   << "Orvalia" << int(spLeftTop) << 0 << 2 << 0;
        // An empty caption and a lone ampersand are both sized as one blank, and an accelerator's
        // ampersand is not measured.
        QTest::newRow("empty caption is a blank") << ""
                                                  << " " << int(spLeftTop) << 1 << 2 << 0;
        QTest::newRow("lone ampersand is one blank") << "&"
                                                     << " " << int(spLeftTop) << 1 << 2 << 0;
        QTest::newRow("accelerator not measured") << "&Nome"
                                                  << "Nome" << int(spLeftTop) << 1 << 2 << 0;
    }
    void autoSizeCountsTheShadow() {
        QFETCH(QString, caption);
        QFETCH(QString, measured);
        QFETCH(int, position);
        QFETCH(int, size);
        QFETCH(int, extraWidth);
        QFETCH(int, extraHeight);
        TRxLabel label;
        label.SetFont(font());
        label.SetShadowPos(TShadowPosition(position));
        label.SetShadowSize(std::uint8_t(size));
        label.SetCaption(caption);
        QCOMPARE(label.Width(), textWidth(measured) + extraWidth);
        QCOMPARE(label.Height(), lineHeight() + extraHeight);
    }

    // Right-justified and auto-sized, the label keeps its right edge at 200 + 65 = 265 as the
    // caption grows, so its left edge moves below 200.
    void rightJustifiedKeepsItsRightEdge() {
        labeltest::Host host;
        TRxLabel label(&host);
        label.SetFont(font());
        label.SetAlignment(taRightJustify);
        label.SetBounds(200, 10, 65, 17);
        host.start();
        label.SetCaption("ab");
        const int right = 200 + 65;
        QCOMPARE(label.Left() + label.Width(), right);
        label.SetCaption("a much longer caption");
        QCOMPARE(label.Left() + label.Width(), right);
        QVERIFY(label.Left() < 200);
    }

    // With auto-size off, a long caption leaves the built-in 65x17 bounds untouched.
    void autoSizeOffKeepsTheBounds() {
        TRxLabel label;
        label.SetAutoSize(false);
        label.SetFont(font());
        label.SetCaption("a much longer caption");
        QCOMPARE(label.Width(), 65);
        QCOMPARE(label.Height(), 17);
    }

    // With the default shadow the bottom layout puts the text 1 pixel above
    // the bottom edge and 1 pixel further left than the top layout does.
    void bottomLayoutPlacement() {
        labeltest::PaletteGuard palette;
        // Each layout is drawn into a separate 80x60 label with auto-size off, so only the
        // vertical layout differs between the two pictures.
        auto draw = [](TTextLayout layout) {
            TRxLabel label;
            label.SetFont(font());
            label.SetColor(clBtnFace);
            label.SetCaption("HH");
            label.SetAutoSize(false);
            label.SetBounds(0, 0, 80, 60);
            label.SetLayout(layout);
            return labeltest::grab(&label);
        };
        const QImage top = draw(tlTop);
        const QImage bottom = draw(tlBottom);
        const QRect topText = labeltest::boxOf(top, qRgb(0, 0, 0));
        const QRect bottomText = labeltest::boxOf(bottom, qRgb(0, 0, 0));
        QVERIFY(!topText.isEmpty());
        // The bottom text box is the top one moved 1 pixel left and down by 60 - lineHeight - 1;
        // with a line height of 19 that is a shift of (-1, 40).
        QCOMPARE(bottomText, topText.translated(-1, 60 - lineHeight() - 1));
        const QRect bottomShadow = labeltest::boxOf(bottom, labeltest::light);
        // With the default left-top shadow of size 1, the light shadow starts one pixel up and
        // left of the text.
        QCOMPARE(bottomShadow.topLeft(), bottomText.topLeft() - QPoint(1, 1));
    }

    // When disabled, the text is drawn grey with a light copy one pixel down and right, even with
    // the shadow size set to 0, and no black text remains.
    void disabledIsGreyWithLightShadowDownRight() {
        labeltest::PaletteGuard palette;
        TRxLabel label;
        label.SetFont(font());
        label.SetColor(clBtnFace);
        label.SetShadowSize(0);
        label.SetCaption("HH");
        label.SetEnabled(false);
        const QImage image = labeltest::grab(&label);
        const QRect text = labeltest::boxOf(image, labeltest::grayText);
        const QRect shadow = labeltest::boxOf(image, labeltest::light);
        QVERIFY(!text.isEmpty());
        QCOMPARE(shadow.bottomRight(), text.bottomRight() + QPoint(1, 1));
        QVERIFY(labeltest::boxOf(image, qRgb(0, 0, 0)).isEmpty());
    }

    // While the left button is held, a leave neither clears MouseOver nor calls OnMouseLeave; only
    // the release outside ends the hover, with one leave in all.
    void pressAndLeaveKeepsMouseOverUntilRelease() {
        HoverLabel hover(font(), "Trascina");
        auto& [host, label, enters, leaves] = hover;

        // The real cursor is moved and events are processed so the enter reaches the label through
        // the normal event path.
        QCursor::setPos(label.mapToGlobal(QPoint(3, 3)));
        QCoreApplication::processEvents();
        QVERIFY(label.MouseOver());
        QCOMPARE(enters, 1);

        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(label.LeftPressed());
        const QPoint outside = label.mapToGlobal(QPoint(label.Width() + 50, 3));
        QCursor::setPos(outside);
        // The Leave is sent by hand after moving the cursor, so the label receives it while its
        // button is still down.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&label, &leave);
        QVERIFY(label.MouseOver());
        QCOMPARE(leaves, 0);

        QTest::mouseRelease(&label, Qt::LeftButton, {}, label.mapFromGlobal(outside));
        QVERIFY(!label.LeftPressed());
        QVERIFY(!label.MouseOver());
        QCOMPARE(leaves, 1);
        QCOMPARE(enters, 1);
    }

    // No enter is recorded while no window of this application is active; after reactivation,
    // moving away and back produces one enter.
    void noEnterWhileAnotherApplicationIsActive() {
        HoverLabel hover(font(), "Sopra");
        auto& [host, label, enters, leaves] = hover;
        QCursor::setPos(host.mapToGlobal(QPoint(300, 250)));
        QCoreApplication::processEvents();

        QApplication::setActiveWindow(nullptr);
        QCursor::setPos(label.mapToGlobal(QPoint(3, 3)));
        QCoreApplication::processEvents();
        QVERIFY(!label.MouseOver());
        QCOMPARE(enters, 0);

        QApplication::setActiveWindow(&host);
        QCursor::setPos(host.mapToGlobal(QPoint(300, 250)));
        QCoreApplication::processEvents();
        QCursor::setPos(label.mapToGlobal(QPoint(3, 3)));
        QCoreApplication::processEvents();
        QVERIFY(label.MouseOver());
        QCOMPARE(enters, 1);
        // The pointer is moved back over the host, away from the label, so the next test does not
        // start with the label under it.
        QCursor::setPos(host.mapToGlobal(QPoint(300, 250)));
        QCoreApplication::processEvents();
    }

    // Disabling the label under the pointer clears MouseOver and calls OnMouseLeave once.
    void disablingUnderThePointerEndsTheHover() {
        HoverLabel hover(font(), "Sopra");
        auto& [host, label, enters, leaves] = hover;
        QCursor::setPos(label.mapToGlobal(QPoint(3, 3)));
        QCoreApplication::processEvents();
        QVERIFY(label.MouseOver());
        label.SetEnabled(false);
        QVERIFY(!label.MouseOver());
        QCOMPARE(leaves, 1);
        QCursor::setPos(host.mapToGlobal(QPoint(300, 250)));
        QCoreApplication::processEvents();
    }

    // Alt+N moves focus to the target only when the control is enabled and visible, accelerators
    // are shown and the label is enabled; otherwise the second label's fallback gets the key.
    void acceleratorNeedsAFocusableControl_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("showAccelChar");
        QTest::addColumn<bool>("labelEnabled");
        QTest::addColumn<bool>("moves");
        QTest::newRow("focusable") << true << true << true << true << true;
        QTest::newRow("control disabled") << false << true << true << true << false;
        QTest::newRow("control hidden") << true << false << true << true << false;
        QTest::newRow("accelerators off") << true << true << false << true << false;
        QTest::newRow("label disabled") << true << true << true << false << false;
    }
    void acceleratorNeedsAFocusableControl() {
        QFETCH(bool, enabled);
        QFETCH(bool, visible);
        QFETCH(bool, showAccelChar);
        QFETCH(bool, labelEnabled);
        QFETCH(bool, moves);
        labeltest::Host host;
        QLineEdit other(&host);
        other.move(0, 100);
        QLineEdit target(&host);
        target.move(0, 150);
        // A second label with the same key and a focusable control: it gets
        // the key whenever the first one leaves it.
        QLineEdit fallback(&host);
        fallback.move(0, 200);
        TRxLabel label(&host);
        label.SetCaption("&Nome");
        label.SetFocusControl(&target);
        label.SetShowAccelChar(showAccelChar);
        label.SetEnabled(labelEnabled);
        TRxLabel second(&host);
        second.SetCaption("&Numero");
        second.SetFocusControl(&fallback);
        host.start();
        target.setEnabled(enabled);
        target.setVisible(visible);
        other.setFocus();
        QCOMPARE(QApplication::focusWidget(), &other);

        // The key is sent to the other line edit, which has focus, so focus can only move if the
        // labels handle the accelerator.
        QTest::keyClick(&other, Qt::Key_N, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), moves ? &target : &fallback);
    }

    // The focus rectangle is drawn only while the linked control has focus, and the two pictures
    // must differ.
    void focusRectangleFollowsTheFocus() {
        labeltest::PaletteGuard palette;
        labeltest::Host host;
        QLineEdit target(&host);
        target.move(0, 100);
        QLineEdit other(&host);
        other.move(0, 150);
        TRxLabel label(&host);
        label.SetFont(font());
        label.SetColor(clBtnFace);
        label.SetCaption("Nome");
        label.SetFocusControl(&target);
        label.SetShowFocus(true);
        host.start();
        other.setFocus();
        QVERIFY(!label.FocusActive());
        const QImage without = labeltest::grab(&label);
        target.setFocus();
        QVERIFY(label.FocusActive());
        const QImage with = labeltest::grab(&label);
        QVERIFY(without != with);
        // The frame runs along the drawn extent, whose right and bottom edges
        // are the label's own.
        const int x = label.Width() - 1;
        const int y = label.Height() / 2;
        QVERIFY(with.pixel(x, y) != labeltest::face || with.pixel(x, y + 1) != labeltest::face);
        QCOMPARE(without.pixel(x, y), labeltest::face);
    }

    // Deleting the linked control must reset FocusControl to null, so the label is left holding no
    // reference to a destroyed widget.
    void focusControlRemovalClearsTheReference() {
        TRxLabel label;
        auto* target = new QLineEdit;
        label.SetFocusControl(target);
        delete target;
        QCOMPARE(label.FocusControl(), nullptr);
    }
};

ORVALIA_REGISTER_TEST(TestRxLabel)
#include "tst_rxlabel.moc"
