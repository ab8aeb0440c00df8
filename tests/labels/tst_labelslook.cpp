// What each label takes from the widget it lies on (its colour and font,
// while ParentColor and ParentFont are on) and how its BiDiMode lays out its
// caption: one table for all three labels, a row per label and case.

#include "common/labeltestsupport.h"
#include "common/testregistry.h"
#include "framework/controls/custompanel.h"
#include "labels/prolabel.h"
#include "labels/prourllabel.h"
#include "labels/rxlabel.h"

#include <QTest>

namespace {

enum Kind { Shadow, Angled, Link };

TGraphicControl* make(int kind, QWidget* parent) {
    switch (Kind(kind)) {
    case Shadow:
        return new TRxLabel(parent);
    case Angled:
        return new TProLabel(parent);
    case Link:
        break;
    }
    return new TProUrlLabel(parent);
}

// Calls f with the label as its own class: the labels share no base that
// has these properties.
template <typename F> void with(TGraphicControl* label, F f) {
    if (auto* shadow = qobject_cast<TRxLabel*>(label))
        f(shadow);
    else
        f(static_cast<TProLabel*>(label));
}

QFont pixelFont(int pixels) {
    return labeltest::font(pixels).ToQFont();
}

} // namespace

class TestLabelsLook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(!labeltest::family().isEmpty()); }

    // A new label paints on the colour of the panel it lies on and in the
    // form's font, and follows both when they change. The link sets a font
    // colour and style of its own as it is made, so it keeps that font.
    void followsItsParent_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("followsFont");
        QTest::newRow("shadow label") << int(Shadow) << true;
        QTest::newRow("angled label") << int(Angled) << true;
        QTest::newRow("hyperlink label") << int(Link) << false;
    }
    void followsItsParent() {
        QFETCH(int, kind);
        QFETCH(bool, followsFont);
        labeltest::PaletteGuard palette;
        QWidget form;
        form.setFont(pixelFont(17));
        auto* panel = new TPanel(&form);
        panel->SetColor(clYellow);
        TGraphicControl* label = make(kind, panel);
        with(label, [](auto* l) { l->SetAutoSize(false); });
        label->setGeometry(0, 0, 60, 30);

        QVERIFY(label->ParentColor());
        QCOMPARE(label->ParentFont(), followsFont);
        QCOMPARE(label->Color(), clYellow);
        QCOMPARE(label->Font().Height(), -17);
        QCOMPARE(labeltest::grab(label).pixel(30, 15), qRgb(255, 255, 0));

        panel->SetColor(clAqua);
        form.setFont(pixelFont(21));
        QCOMPARE(label->Color(), clAqua);
        QCOMPARE(labeltest::grab(label).pixel(30, 15), qRgb(0, 255, 255));
        QCOMPARE(label->Font().Height(), followsFont ? -21 : -17);
    }

    // BiDiMode, the label's own or its panel's: where the caption goes and
    // in which order it reads, as the same caption drawn left to right
    // shows, and which edge auto-size keeps. The angled labels paint left
    // to right whatever the mode; their auto-size mirrors as the shadow
    // label's does.
    void biDiMode_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("viaPanel");
        QTest::addColumn<int>("drawnAlignment");
        QTest::addColumn<QString>("looksLike");
        QTest::addColumn<bool>("keepsRight");
        QTest::addColumn<int>("angle"); // the angled labels'
        const QString ltr = QStringLiteral("abc 123!");
        const QString rtl = QStringLiteral("!abc 123");
        QTest::newRow("shadow, left to right") << int(Shadow) << int(bdLeftToRight) << false
                                               << int(taLeftJustify) << ltr << false << 0;
        QTest::newRow("shadow, right to left") << int(Shadow) << int(bdRightToLeft) << false
                                               << int(taRightJustify) << rtl << true << 0;
        QTest::newRow("shadow, right to left from its panel")
            << int(Shadow) << int(bdRightToLeft) << true << int(taRightJustify) << rtl << true << 0;
        QTest::newRow("shadow, no align") << int(Shadow) << int(bdRightToLeftNoAlign) << false
                                          << int(taLeftJustify) << rtl << false << 0;
        QTest::newRow("angled, right to left")
            << int(Angled) << int(bdRightToLeft) << false << int(taLeftJustify) << ltr << true << 0;
        QTest::newRow("angled, no align") << int(Angled) << int(bdRightToLeftNoAlign) << false
                                          << int(taLeftJustify) << ltr << false << 0;
        QTest::newRow("link, right to left from its panel")
            << int(Link) << int(bdRightToLeft) << true << int(taLeftJustify) << ltr << true << 0;
        QTest::newRow("angled, turned, right to left") << int(Angled) << int(bdRightToLeft) << false
                                                       << int(taLeftJustify) << ltr << false << 90;
    }
    void biDiMode() {
        QFETCH(int, kind);
        QFETCH(int, mode);
        QFETCH(bool, viaPanel);
        QFETCH(int, drawnAlignment);
        QFETCH(QString, looksLike);
        QFETCH(bool, keepsRight);
        QFETCH(int, angle);
        labeltest::PaletteGuard palette;
        TPanel panel;
        panel.resize(400, 100);
        TGraphicControl* label = make(kind, &panel);
        TGraphicControl* plain = make(kind, &panel);
        if (viaPanel)
            panel.SetBiDiMode(TBiDiMode(mode));
        else
            label->SetBiDiMode(TBiDiMode(mode));
        plain->SetBiDiMode(bdLeftToRight);
        QCOMPARE(int(label->BiDiMode()), mode);
        for (TGraphicControl* l : {label, plain})
            l->SetFont(labeltest::font(16));
        with(label, [](auto* l) {
            l->SetAutoSize(false);
            l->SetCaption(QStringLiteral("abc 123!"));
        });
        with(plain, [&](auto* l) {
            l->SetAutoSize(false);
            l->SetAlignment(TAlignment(drawnAlignment));
            l->SetCaption(looksLike);
        });
        for (TGraphicControl* l : {label, plain}) {
            if (angle != 0)
                static_cast<TProLabel*>(l)->SetAngle(angle);
            l->resize(angle != 0 ? 30 : 200, angle != 0 ? 200 : 30);
        }
        QCOMPARE(labeltest::grab(label), labeltest::grab(plain));
        if (angle != 0)
            return;

        with(label, [](auto* l) {
            l->SetAutoSize(true);
            l->SetCaption(QStringLiteral("a"));
        });
        label->move(150, 0);
        const QRect small = label->geometry();
        label->SetCaption(QStringLiteral("abcdef abcdef"));
        QVERIFY(label->width() > small.width());
        if (keepsRight)
            QCOMPARE(label->geometry().right(), small.right());
        else
            QCOMPARE(label->x(), small.x());
    }
};

ORVALIA_REGISTER_TEST(TestLabelsLook)
#include "tst_labelslook.moc"
