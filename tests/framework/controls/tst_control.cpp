// The framework control's placement in its parent (Align, Anchors,
// Constraints), the dialog characters its labels answer, and what controls
// take from their parents: reading order, colour and font.

#include "common/testregistry.h"
#include "framework/controls/control.h"
#include "framework/controls/customlabel.h"
#include "framework/controls/custompanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Creates a TControl on parent at bounds and shows it; the parent owns it through Qt's
// parent–child tree, so the tests never delete the returned pointer.
TControl* placed(QWidget* parent, QRect bounds) {
    auto* control = new TControl(parent);
    control->setGeometry(bounds);
    control->show();
    return control;
}

// A form holding a panel that holds a graphic control, and a second panel
// to move the control to.
struct Nest {
    QWidget form;
    // Both panels are children of form, so they and any control placed on them are destroyed with
    // the Nest.
    TPanel* panel = new TPanel(&form);
    TPanel* other = new TPanel(&form);
    // Stays null until place(), so a test can first set up the panels or the form and only then
    // create the control; the Before rows rely on this to give the panel a colour or the form a
    // font before the control exists.
    TGraphicControl* control = nullptr;

    void place() { control = new TGraphicControl(panel); }
};

// Each value picks one sequence of calls in biDiModeComesFromTheParent; the data rows carry it as
// an int and the test casts it back.
enum BiDiStep {
    OnAForm,
    FormRightToLeft,
    PanelNoAlign,
    PanelBetweenRightToLeftModes,
    OwnModeStays,
    ParentBackOn,
    OwnOffKeepsTaken,
    QtDirectionOnTheControl,
    MovedToAnotherPanel,
};

// Shared by parentColor and parentFont; both tests compare the step against Before and BackOn
// directly as well as switching on it.
enum LookStep { Before, After, OnTheForm, Own, BackOn, Moved };

} // namespace

class TestControl : public QObject {
    Q_OBJECT
private slots:
    // Aligned controls share the parent out in order: tops from the highest,
    // bottoms from the lowest, then lefts, rights and the client in what is
    // left; a hidden one takes nothing, and every resize lays them out again.
    void align() {
        QWidget parent;
        parent.resize(200, 100);
        parent.show();
        // The parent is shown and on screen before any control is aligned, so every SetAlign and
        // resize below works on a visible parent.
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        TControl* header = placed(&parent, {5, 5, 50, 10});
        TControl* footer = placed(&parent, {5, 80, 50, 15});
        TControl* side = placed(&parent, {0, 0, 30, 10});
        TControl* right = placed(&parent, {150, 0, 20, 10});
        TControl* client = placed(&parent, {40, 40, 10, 10});
        // Hidden yet aligned to the top: while hidden it takes no strip, as the first geometries
        // checked below show.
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
        // With the parent 200×100: banner takes y 0 to 8, header 8 to 18, footer starts at 100−15
        // = 85, so side and right are 85−18 = 67 high; right sits at 200−20 = 180 and client fills
        // x 30 to 180, a width of 150.
        QCOMPARE(banner->geometry(), QRect(0, 0, 200, 8));
        QCOMPARE(header->geometry(), QRect(0, 8, 200, 10));
        QCOMPARE(footer->geometry(), QRect(0, 85, 200, 15));
        QCOMPARE(side->geometry(), QRect(0, 18, 30, 67));
        QCOMPARE(right->geometry(), QRect(180, 18, 20, 67));
        QCOMPARE(client->geometry(), QRect(30, 18, 150, 67));

        parent.resize(300, 200);
        // At 300×200 the footer moves to 200−15 = 185, and the client widens to 300−30−20 = 250
        // and deepens to 185−18 = 167.
        QCOMPARE(footer->geometry(), QRect(0, 185, 300, 15));
        QCOMPARE(client->geometry(), QRect(30, 18, 250, 167));
        // A top that grows pushes the rest down; one shown takes its strip.
        header->resize(300, 20);
        // The tops now end at 8 + 20 = 28, leaving the client 185−28 = 157 high.
        QCOMPARE(client->geometry(), QRect(30, 28, 250, 157));
        hidden->show();
        // Once shown, hidden adds its 12 to the tops: 8 + 20 + 12 = 40.
        QCOMPARE(client->geometry().top(), 40);
        client->SetAlign(alNone);
        parent.resize(100, 100);
        // Without alignment the client keeps the place it was last given, 185−40 = 145 high,
        // although the parent shrinks to 100×100.
        QCOMPARE(client->geometry(), QRect(30, 40, 250, 145));
    }

    // A control that is not aligned keeps its distance to the edges it is
    // anchored to, stretching between two, and keeps its place relative to
    // the middle when anchored to neither side of a direction.
    void anchors_data() {
        QTest::addColumn<int>("anchors");
        QTest::addColumn<QRect>("after");
        // Every row starts at (10, 20, 30, 40) and the parent grows by 100 across and 50 down,
        // from 200×100 to 300×150.
        QTest::newRow("left top") << int(akLeft | akTop) << QRect(10, 20, 30, 40);
        // Right and bottom anchors shift the control by the whole growth: 10+100 = 110 and 20+50 =
        // 70.
        QTest::newRow("right bottom") << int(akRight | akBottom) << QRect(110, 70, 30, 40);
        QTest::newRow("all four") << int(akLeft | akTop | akRight | akBottom)
                                  << QRect(10, 20, 130, 90);
        // No anchors: the control moves by half the growth, 10+50 = 60 and 20+25 = 45, keeping its
        // place relative to the middle.
        QTest::newRow("none") << 0 << QRect(60, 45, 30, 40);
        // Stretched across to 30+100 = 130, and centred down as in the row above, at y 45.
        QTest::newRow("left right") << int(akLeft | akRight) << QRect(10, 45, 130, 40);
    }
    void anchors() {
        QFETCH(int, anchors);
        QFETCH(QRect, after);
        QWidget parent;
        parent.resize(200, 100);
        TControl* control = placed(&parent, {10, 20, 30, 40});
        // Anchors are set while the parent is still hidden at 200×100, so the distances to the
        // edges are measured in that size.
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
        // First keeps 200−20 = 180 to the right edge, so this hidden resize to 300 moves it to x
        // 110.
        parent.resize(300, 100);
        // Second arrives in a parent already 300 wide, so its distance is 300−260 = 40 and it
        // stays at x 250.
        TControl* second = placed(&parent, {250, 10, 10, 10});
        second->SetAnchors(TAnchors(akRight) | akTop);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QCOMPARE(first->geometry(), QRect(110, 10, 10, 10));
        QCOMPARE(second->geometry(), QRect(250, 10, 10, 10));
        parent.resize(320, 100);
        // Both move right by the 20 of growth.
        QCOMPARE(first->geometry(), QRect(130, 10, 10, 10));
        QCOMPARE(second->geometry(), QRect(270, 10, 10, 10));
    }

    void constraints_data() {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("given");
        QTest::newRow("within") << QSize(50, 30) << QSize(50, 30);
        // The bounds are 20 and 100 across and 10 and 60 down: 5×5 is raised to 20×10 and 500×500
        // cut to 100×60.
        QTest::newRow("too small") << QSize(5, 5) << QSize(20, 10);
        QTest::newRow("too large") << QSize(500, 500) << QSize(100, 60);
        // The height's upper bound is 0 in this row, which leaves 50 high untouched.
        QTest::newRow("unbounded height above") << QSize(50, 50) << QSize(50, 50);
    }
    void constraints() {
        QFETCH(QSize, asked);
        QFETCH(QSize, given);
        QWidget parent;
        TControl* control = placed(&parent, {0, 0, 40, 20});
        // Only the row whose tag starts with "unbounded" passes 0 as the height's upper bound.
        const bool unboundedHeight = QByteArray(QTest::currentDataTag()).startsWith("unbounded");
        control->SetConstraints({20, 10, 100, unboundedHeight ? 0 : 60});
        control->resize(asked);
        QCOMPARE(control->size(), given);
        // Alignment stretches within the bounds too.
        control->SetAlign(alClient);
        parent.resize(400, 400);
        // Client alignment would give 400 across, which the upper bound cuts to 100.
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
        // A text field takes a plain N as typing, so focus stays on it; with Alt the letter is a
        // dialog character anyway.
        QTest::newRow("text field, plain") << true << Qt::KeyboardModifiers() << false;
        QTest::newRow("text field, Alt") << true << Qt::KeyboardModifiers(Qt::AltModifier) << true;
        // Shift sends a capital N, which still matches the caption's character.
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
        // The ampersand makes N the label's dialog character; SetFocusControl names the widget
        // that receives focus when it is typed.
        label->SetCaption(QStringLiteral("&Nome"));
        label->SetFocusControl(target);
        label->move(0, 120);
        form.show();
        // Waits for the form to become active so that focus changes and key clicks take effect.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The cast gives both branches of the conditional a common type.
        QWidget* start = focusOnText ? static_cast<QWidget*>(field) : button;
        start->setFocus();
        QCOMPARE(QApplication::focusWidget(), start);

        QTest::keyClick(start, Qt::Key_N, keys);
        QCOMPARE(QApplication::focusWidget(), moves ? static_cast<QWidget*>(target) : start);
        // When the key did not move focus away from the text field, it must have been typed into
        // it.
        if (focusOnText && !moves)
            QCOMPARE(field->text(), QString("n"));
    }

    // With ParentBiDiMode a control reads as its parent does: a control's
    // mode, any other widget's Qt direction; Qt's direction of the control
    // follows the mode, and setting it through Qt sets the mode.
    void biDiModeComesFromTheParent_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("parentBiDiMode");
        // The form's default left-to-right direction reaches the control through the panel.
        QTest::newRow("on a form") << int(OnAForm) << int(bdLeftToRight) << true;
        QTest::newRow("form right to left") << int(FormRightToLeft) << int(bdRightToLeft) << true;
        // bdRightToLeftNoAlign maps to Qt::RightToLeft like every right-to-left mode, yet the
        // control takes the exact mode.
        QTest::newRow("panel's mode Qt has no name for")
            << int(PanelNoAlign) << int(bdRightToLeftNoAlign) << true;
        // Both panel modes map to Qt::RightToLeft, so the second change leaves Qt's direction as
        // it was; the control must still follow it to bdRightToLeftReadingOnly.
        QTest::newRow("panel between right-to-left modes")
            << int(PanelBetweenRightToLeftModes) << int(bdRightToLeftReadingOnly) << true;
        // Setting the control's own mode turns ParentBiDiMode off, so the panel's later changes do
        // not reach it.
        QTest::newRow("own mode stays")
            << int(OwnModeStays) << int(bdRightToLeftReadingOnly) << false;
        // Turning ParentBiDiMode back on drops the control's own bdRightToLeft for the panel's
        // default, left to right.
        QTest::newRow("parent's again") << int(ParentBackOn) << int(bdLeftToRight) << true;
        // Turning it off keeps the mode last taken from the panel, even after the panel goes back
        // to left to right.
        QTest::newRow("turned off keeps the mode taken")
            << int(OwnOffKeepsTaken) << int(bdRightToLeftNoAlign) << false;
        // Qt::RightToLeft set on the control becomes bdRightToLeft and turns ParentBiDiMode off.
        QTest::newRow("Qt direction set on the control")
            << int(QtDirectionOnTheControl) << int(bdRightToLeft) << false;
        // Moved to the other panel, the control takes that panel's mode.
        QTest::newRow("moved to another panel")
            << int(MovedToAnotherPanel) << int(bdRightToLeftNoAlign) << true;
    }
    void biDiModeComesFromTheParent() {
        QFETCH(int, step);
        QFETCH(int, mode);
        QFETCH(bool, parentBiDiMode);
        Nest nest;
        nest.place();
        TGraphicControl* control = nest.control;
        switch (BiDiStep(step)) {
        case OnAForm:
            break;
        case FormRightToLeft:
            nest.form.setLayoutDirection(Qt::RightToLeft);
            break;
        case PanelNoAlign:
            nest.panel->SetBiDiMode(bdRightToLeftNoAlign);
            break;
        case PanelBetweenRightToLeftModes:
            nest.panel->SetBiDiMode(bdRightToLeft);
            nest.panel->SetBiDiMode(bdRightToLeftReadingOnly);
            break;
        case OwnModeStays:
            control->SetBiDiMode(bdRightToLeftReadingOnly);
            nest.panel->SetBiDiMode(bdRightToLeft);
            nest.panel->SetBiDiMode(bdLeftToRight);
            break;
        case ParentBackOn:
            control->SetBiDiMode(bdRightToLeft);
            control->SetParentBiDiMode(true);
            break;
        case OwnOffKeepsTaken:
            nest.panel->SetBiDiMode(bdRightToLeftNoAlign);
            control->SetParentBiDiMode(false);
            nest.panel->SetBiDiMode(bdLeftToRight);
            break;
        case QtDirectionOnTheControl:
            control->setLayoutDirection(Qt::RightToLeft);
            break;
        case MovedToAnotherPanel:
            nest.other->SetBiDiMode(bdRightToLeftNoAlign);
            control->setParent(nest.other);
            break;
        }
        // Checked in every row: Qt's direction and right-to-left reading hold for each mode but
        // bdLeftToRight, and only bdRightToLeft mirrors alignment.
        QCOMPARE(int(control->BiDiMode()), mode);
        QCOMPARE(control->ParentBiDiMode(), parentBiDiMode);
        QCOMPARE(control->layoutDirection(),
                 mode == bdLeftToRight ? Qt::LeftToRight : Qt::RightToLeft);
        QCOMPARE(control->UseRightToLeftReading(), mode != bdLeftToRight);
        QCOMPARE(control->UseRightToLeftAlignment(), mode == bdRightToLeft);
    }

    // Only bdRightToLeft mirrors the alignment; every right-to-left mode
    // reads right to left.
    void biDiModeFlags_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<uint>("flags");
        // Word-wrap and tab expansion go in with every row and must come back unchanged.
        const uint wrap = DT_WORDBREAK | DT_EXPANDTABS;
        QTest::newRow("left to right")
            << int(bdLeftToRight) << int(taLeftJustify) << int(taLeftJustify) << wrap;
        // Under bdRightToLeft a left justification is drawn on the right, so DT_RIGHT is added.
        QTest::newRow("right to left, left")
            << int(bdRightToLeft) << int(taLeftJustify) << int(taRightJustify) << (wrap | DT_RIGHT);
        // A right justification is drawn on the left, so only the wrap flags remain.
        QTest::newRow("right to left, right")
            << int(bdRightToLeft) << int(taRightJustify) << int(taLeftJustify) << wrap;
        QTest::newRow("right to left, centre")
            << int(bdRightToLeft) << int(taCenter) << int(taCenter) << (wrap | DT_CENTER);
        // bdRightToLeftNoAlign reads right to left but keeps the alignment as given.
        QTest::newRow("no align, left")
            << int(bdRightToLeftNoAlign) << int(taLeftJustify) << int(taLeftJustify) << wrap;
        QTest::newRow("reading only, right") << int(bdRightToLeftReadingOnly) << int(taRightJustify)
                                             << int(taRightJustify) << (wrap | DT_RIGHT);
    }
    void biDiModeFlags() {
        QFETCH(int, mode);
        QFETCH(int, alignment);
        QFETCH(int, drawn);
        QFETCH(uint, flags);
        // Every mode but bdLeftToRight adds DT_RTLREADING on top of the row's flags.
        const uint reading = mode == bdLeftToRight ? 0 : DT_RTLREADING;
        TGraphicControl control;
        control.SetBiDiMode(TBiDiMode(mode));
        QCOMPARE(int(BiDiAlignment(TAlignment(alignment), control.BiDiMode())), drawn);
        // The flags are built from the alignment as given, so any mirroring must come from
        // DrawTextBiDiModeFlags itself.
        const unsigned given =
            DT_WORDBREAK | DT_EXPANDTABS | DrawTextAlignment(TAlignment(alignment));
        QCOMPARE(control.DrawTextBiDiModeFlags(given), flags | reading);
    }

    // With ParentColor a control takes the colour of the panel it lies on
    // (a form's face elsewhere), then and after; a colour of its own ends it.
    void parentColor_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<TColor>("color");
        QTest::addColumn<bool>("parentColor");
        QTest::newRow("panel's, set before") << int(Before) << clYellow << true;
        QTest::newRow("panel's, changed after") << int(After) << clYellow << true;
        QTest::newRow("form's face") << int(OnTheForm) << clBtnFace << true;
        QTest::newRow("own colour") << int(Own) << clRed << false;
        QTest::newRow("parent's again") << int(BackOn) << clYellow << true;
        QTest::newRow("moved to another panel") << int(Moved) << clAqua << true;
    }
    void parentColor() {
        QFETCH(int, step);
        QFETCH(TColor, color);
        QFETCH(bool, parentColor);
        Nest nest;
        // The other panel is aqua from the start, for the row that moves the control onto it.
        nest.other->SetColor(clAqua);
        if (step == Before)
            nest.panel->SetColor(clYellow);
        nest.place();
        switch (LookStep(step)) {
        case Before:
            break;
        case After:
            nest.panel->SetColor(clYellow);
            break;
        case OnTheForm:
            nest.control->setParent(&nest.form);
            break;
        case Own:
        case BackOn:
            // An own colour turns ParentColor off, so the panel's yellow set next does not reach
            // the control unless BackOn turns ParentColor on again.
            nest.control->SetColor(clRed);
            nest.panel->SetColor(clYellow);
            if (step == BackOn)
                nest.control->SetParentColor(true);
            break;
        case Moved:
            nest.control->setParent(nest.other);
            break;
        }
        QCOMPARE(nest.control->Color(), color);
        QCOMPARE(nest.control->ParentColor(), parentColor);
    }

    // With ParentFont a control takes the font of the widget it lies on,
    // which Qt passes down from the form; a font of its own ends it.
    void parentFont_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("pixels"); // 0: the control's own font
        QTest::addColumn<bool>("parentFont");
        QTest::newRow("form's, set before") << int(Before) << 17 << true;
        QTest::newRow("form's, changed after") << int(After) << 17 << true;
        QTest::newRow("own font") << int(Own) << 0 << false;
        QTest::newRow("parent's again") << int(BackOn) << 17 << true;
        QTest::newRow("moved to a panel with its own") << int(Moved) << 23 << true;
    }
    void parentFont() {
        QFETCH(int, step);
        QFETCH(int, pixels);
        QFETCH(bool, parentFont);
        // The form's font is 17 pixels high; the copy given to the other panel is 23.
        QFont formFont(QStringLiteral("DejaVu Sans"));
        formFont.setPixelSize(17);
        QFont otherFont = formFont;
        otherFont.setPixelSize(23);
        // The own font differs from the form's in name, height and colour, so one comparison shows
        // that nothing of the form's font reached it.
        TFont own;
        own.SetName(QStringLiteral("DejaVu Serif"));
        own.SetHeight(-9);
        own.SetColor(clRed);
        Nest nest;
        // Set on the other panel before the control is placed, for the Moved row.
        nest.other->SetFont(otherFont);
        if (step == Before)
            nest.form.setFont(formFont);
        nest.place();
        switch (LookStep(step)) {
        case Before:
        case OnTheForm:
            break;
        case After:
            nest.form.setFont(formFont);
            break;
        case Own:
        case BackOn:
            // An own font turns ParentFont off, so the form's font set next does not replace it
            // unless BackOn turns ParentFont on again.
            nest.control->SetFont(own);
            nest.form.setFont(formFont);
            if (step == BackOn)
                nest.control->SetParentFont(true);
            break;
        case Moved:
            nest.control->setParent(nest.other);
            break;
        }
        if (pixels == 0) {
            QCOMPARE(nest.control->Font(), own);
        } else {
            // Height holds the pixel size negated: 17 pixels reads as −17.
            QCOMPARE(nest.control->Font().Height(), -pixels);
            QCOMPARE(nest.control->Font().Name(), QStringLiteral("DejaVu Sans"));
            // A Qt font carries no colour, so a font taken from the parent has clWindowText.
            QCOMPARE(nest.control->Font().Color(), clWindowText);
        }
        QCOMPARE(nest.control->ParentFont(), parentFont);
    }
};

ORVALIA_REGISTER_TEST(TestControl)
#include "tst_control.moc"
