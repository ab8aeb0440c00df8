#include "common/testregistry.h"
#include "framework/core/exceptions.h"
#include "skin/vsskingraphiccontrol.h"
#include "skintestsupport.h"

#include <QTest>

namespace {

// Counts how often the skin asks it to look its picture up again.
class CountingControl : public TVsSkinGraphicControl {
public:
    using TVsSkinGraphicControl::TVsSkinGraphicControl;
    int lookups = 0;
    void UpdateGraphic(bool ResetClip) override {
        ++lookups;
        TVsSkinGraphicControl::UpdateGraphic(ResetClip);
    }
};

QRegion nonRed(const QImage& picture) {
    QRegion region;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) | 0xFF000000) != qRgb(255, 0, 0))
                region += QRect(x, y, 1, 1);
    return region;
}

} // namespace

class TestVsSkin : public QObject {
    Q_OBJECT
private slots:
    void parentsAreChecked() {
        QWidget form;
        auto* panel = new QWidget(&form);
        try {
            TVsSkin skin(panel);
            QFAIL("a skin took a panel");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), QStringLiteral("TVsSkin needs to be placed on a form."));
        }
        auto* skin = new TVsSkin(&form);
        QCOMPARE(skin->Form(), &form);
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(form.testAttribute(Qt::WA_TranslucentBackground));

        for (QWidget* parent : {&form, panel}) {
            try {
                TVsSkinGraphicControl control(parent);
                QFAIL("a skin control took something else than a skin");
            } catch (const Exception& e) {
                QCOMPARE(e.Message(),
                         QStringLiteral("Control needs to be placed on a TVsSkin component."));
            }
        }
        TVsSkinGraphicControl onSkin(skin);
        QCOMPARE(onSkin.Skin(), skin);
    }

    void sitsAtTheOriginWithThePicturesSize() {
        SkinForm f;
        QCOMPARE(f.skin->geometry(), QRect(0, 0, 200, 100));
        QCOMPARE(f.form->size(), QSize(200, 100));
        f.skin->SetBounds(50, 20, 10, 10);
        QCOMPARE(f.skin->geometry(), QRect(0, 0, 200, 100));

        f.skin->SetGraphicName(QStringLiteral("missing.bmp"));
        QVERIFY(!f.skin->Graphic());
        f.skin->SetBounds(50, 20, 30, 40);
        QCOMPARE(f.skin->geometry(), QRect(0, 0, 30, 40));
    }

    void formSizeIsHeldFixedAtThePicturesSize() {
        // Minimum and maximum both the picture's: nothing may stretch the
        // window, and a tiling window manager floats it.
        SkinForm f;
        QCOMPARE(f.form->minimumSize(), QSize(200, 100));
        QCOMPARE(f.form->maximumSize(), QSize(200, 100));

        addGraphic(*f.composer, QStringLiteral("wide.bmp"), skinPicture(320, 90));
        f.skin->SetGraphicName(QStringLiteral("wide.bmp"));
        QCOMPARE(f.form->size(), QSize(320, 90));
        QCOMPARE(f.form->minimumSize(), QSize(320, 90));
        QCOMPARE(f.form->maximumSize(), QSize(320, 90));
    }

    void maskColourCutsTheOutline() {
        const QImage picture = skinPicture(200, 100);
        SkinForm f(picture);
        QVERIFY(!f.skin->HasRegion());
        QVERIFY(f.form->mask().isEmpty());

        f.skin->SetMaskColor(clRed);
        QVERIFY(f.skin->HasRegion());
        QVERIFY((f.form->mask() ^ nonRed(picture)).isEmpty());
        // One outline, seen as the form's mask, as a region and as region
        // data.
        QVERIFY((f.skin->Outline() ^ nonRed(picture)).isEmpty());
        QVERIFY((f.skin->Region() ^ nonRed(picture)).isEmpty());
        QVERIFY((f.skin->RgnData().CreateRegion() ^ nonRed(picture)).isEmpty());

        f.skin->SetMaskColor(clNone);
        QVERIFY(!f.skin->HasRegion());
        QVERIFY(f.form->mask().isEmpty());
        QVERIFY(f.skin->Outline().isEmpty());
        QVERIFY(f.skin->Region().isEmpty());
        QCOMPARE(f.skin->RgnData().Size(), 0);
    }

    void nameLookupIgnoresCaseButSameNameDoesNothing() {
        SkinForm f;
        auto* control = new CountingControl(f.skin);
        f.skin->SetGraphicName(QStringLiteral("skin.bmp"));
        QCOMPARE(control->lookups, 0);
        f.skin->SetGraphicName(QStringLiteral("SKIN.BMP"));
        QCOMPARE(control->lookups, 1);
        QVERIFY(f.skin->Graphic());
        QCOMPARE(f.skin->Graphic()->Name(), QStringLiteral("skin.bmp"));
    }

    void composerChangesAndRemovalReachTheSkin() {
        SkinForm f;
        auto* control = new CountingControl(f.skin);
        f.skin->SetMaskColor(clRed);
        const int before = control->lookups;
        addGraphic(*f.composer, QStringLiteral("other.bmp"), skinPicture(10, 10));
        QCOMPARE(control->lookups, before + 1);

        f.show();
        delete f.composer;
        QVERIFY(!f.skin->Composer());
        QVERIFY(!f.skin->Graphic());
        QVERIFY(!f.skin->HasRegion());
        // The placeholder: the window colour inside a dotted frame.
        const QImage shown = f.grab(QRect(0, 0, 200, 100));
        QCOMPARE(shown.pixel(100, 50) | 0xFF000000, ToQColor(clWindow).rgb() | 0xFF000000);
    }

    // A freed skin is reached by no later change of its composer, nor by the
    // end of a composer it owns (freed while the skin itself goes away).
    void skinGoesBeforeItsComposer() {
        SkinForm f;
        delete f.skin;
        addGraphic(*f.composer, QStringLiteral("other.bmp"), skinPicture(10, 10));
        QCOMPARE(f.composer->Graphics()->Count(), 2);

        auto* skin = new TVsSkin(f.form.get());
        auto* owned = new TVsComposer(skin);
        addGraphic(*owned, QStringLiteral("skin.bmp"), skinPicture(20, 10));
        skin->SetGraphicName(QStringLiteral("skin.bmp"));
        skin->SetComposer(owned);
        QCOMPARE(skin->Graphic(), owned->Graphics()->Items(0));
        delete skin;
    }

    // Placing a skin on a form changes the form's window flags, which makes
    // Qt hide a shown window: a shown form stays shown where it was, a
    // hidden one stays hidden.
    void placingASkinKeepsTheFormShown_data() {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("moveSkin");
        QTest::newRow("new skin on a shown form") << true << false;
        QTest::newRow("skin moved onto a shown form") << true << true;
        QTest::newRow("new skin on a hidden form") << false << false;
        QTest::newRow("skin moved onto a hidden form") << false << true;
    }
    void placingASkinKeepsTheFormShown() {
        QFETCH(bool, shown);
        QFETCH(bool, moveSkin);
        QWidget form;
        form.resize(120, 80);
        form.move(130, 70);
        if (shown) {
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
        }
        const QPoint at = form.pos();
        QWidget other;
        TVsSkin* skin = new TVsSkin(moveSkin ? &other : &form);
        if (moveSkin)
            skin->SetParent(&form);
        QCOMPARE(skin->Form(), &form);
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(form.isVisible(), shown);
        QCOMPARE(form.pos(), at);
        if (shown)
            QVERIFY(skin->isVisible());
    }

    // Moving a skin control to another skin, or onto a skin from none, keeps
    // whether it is shown: hidden stays hidden, shown stays shown.
    void placingAControlKeepsItsVisibility_data() {
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("fromNone");
        QTest::newRow("shown, to another skin") << false << false;
        QTest::newRow("hidden, to another skin") << true << false;
        QTest::newRow("shown, from none") << false << true;
        QTest::newRow("hidden, from none") << true << true;
    }
    void placingAControlKeepsItsVisibility() {
        QFETCH(bool, hidden);
        QFETCH(bool, fromNone);
        SkinForm f;
        SkinForm second;
        f.show();
        second.show();
        TVsSkinGraphicControl control(f.skin);
        control.SetBounds(10, 10, 20, 20);
        QVERIFY(control.isVisible());
        if (hidden)
            control.hide();
        if (fromNone)
            control.SetParent(nullptr);
        control.SetParent(second.skin);
        QCOMPARE(control.parentWidget(), second.skin);
        QCOMPARE(control.Skin(), second.skin);
        QCOMPARE(control.isHidden(), hidden);
        QCOMPARE(control.isVisible(), !hidden);
    }

    // The skin itself keeps its visibility when moved to another form.
    void placingASkinKeepsItsVisibility_data() {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("shown") << false;
        QTest::newRow("hidden") << true;
    }
    void placingASkinKeepsItsVisibility() {
        QFETCH(bool, hidden);
        SkinForm f;
        QWidget other;
        f.show();
        if (hidden)
            f.skin->hide();
        f.skin->SetParent(&other);
        other.show();
        QCOMPARE(f.skin->isHidden(), hidden);
        f.skin->SetParent(f.form.get());
        QCOMPARE(f.skin->isHidden(), hidden);
    }

    // A mask value that is no colour (clNone, clDefault, a system colour)
    // cuts no outline and makes nothing see-through; a colour does both, in
    // the same pixels.
    void paintingAndOutlineAgreeOnTheMask_data() {
        QTest::addColumn<TColor>("mask");
        QTest::addColumn<bool>("cut");
        QTest::newRow("black") << clBlack << true;
        QTest::newRow("clNone") << clNone << false;
        QTest::newRow("clDefault") << clDefault << false;
        QTest::newRow("system colour") << clWindowText << false;
    }
    void paintingAndOutlineAgreeOnTheMask() {
        QFETCH(TColor, mask);
        QFETCH(bool, cut);
        // Paper with a black block, the colour clDefault was once read as.
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(qRgb(250, 240, 220));
        for (int y = 3; y < 7; ++y)
            for (int x = 5; x < 10; ++x)
                picture.setPixel(x, y, qRgb(0, 0, 0));
        SkinForm f(picture);
        f.skin->SetMaskColor(mask);
        f.show();
        QImage face(20, 10, QImage::Format_ARGB32);
        face.fill(Qt::transparent);
        f.skin->render(&face);
        // A form without an outline is its whole rectangle.
        const QRegion outline = f.skin->HasRegion() ? f.skin->Region() : QRegion(0, 0, 20, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool block = x >= 5 && x < 10 && y >= 3 && y < 7;
                const bool inside = outline.contains(QPoint(x, y));
                QCOMPARE(inside, !(cut && block));
                QCOMPARE(qAlpha(face.pixel(x, y)) != 0, inside);
            }
    }

    void paintsThePictureWithTheOutsideTransparent() {
        SkinForm f;
        f.skin->SetMaskColor(clRed);
        f.show();
        QImage face(200, 100, QImage::Format_ARGB32);
        face.fill(Qt::transparent);
        f.skin->render(&face);
        QCOMPARE(qAlpha(face.pixel(0, 50)), 0);
        QCOMPARE(face.pixel(100, 50), qRgb(250, 240, 220));
    }
};
ORVALIA_REGISTER_TEST(TestVsSkin)

#include "tst_vsskin.moc"
