/*
 * Checks TVsImage, a skin control that paints a picture looked up by name among the graphics
 * registered with the form's composer. Each test builds a SkinForm, registers a flat or two-pixel
 * picture with addGraphic, places a TVsImage on f.skin, and sets its bounds, graphic name, clip,
 * centring, stretching, auto-size or mask colour. Results are read from the control itself
 * (DestRect, size, geometry, ClipRect) or from pixels grabbed off the shown form. There qRgb(250,
 * 240, 220) is the colour left wherever the image draws nothing, as the mask tests confirm pixel
 * by pixel. CountingImage counts paints, so the repaint test can tie each clip change to one Paint
 * call.
 */
#include "common/testregistry.h"
#include "skin/vsimage.h"
#include "skintestsupport.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTest>

namespace {

// Counts each Paint and then forwards it to TVsImage; paints is public so a test can zero it and
// read the count after a series of changes.
class CountingImage : public TVsImage {
public:
    using TVsImage::TVsImage;
    int paints = 0;

protected:
    void Paint(QPainter& painter) override {
        ++paints;
        TVsImage::Paint(painter);
    }
};

// Builds a picture of one flat colour; the tests need only its size and a colour that differs from
// the skin's background.
QImage piece(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

} // namespace

class TestVsImage : public QObject {
    Q_OBJECT
private slots:
    // The expected DestRect is in control coordinates. Centring a 40x9 picture in a 60x60 control
    // gives x = (60-40)/2 = 10 and y = (60-9)/2 = 25, with the half pixel dropped. A picture one
    // pixel wider than the control gets x 0, not a negative offset, while y is still centred.
    // Stretch wins over center and fills the whole control.
    void placesThePiece_data() {
        QTest::addColumn<QSize>("control");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("center");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<QRect>("dest");
        QTest::newRow("centred") << QSize(60, 60) << QSize(40, 9) << true << false
                                 << QRect(10, 25, 40, 9);
        QTest::newRow("wider than the control")
            << QSize(60, 60) << QSize(61, 9) << true << false << QRect(0, 25, 61, 9);
        QTest::newRow("exact fit")
            << QSize(40, 9) << QSize(40, 9) << true << false << QRect(0, 0, 40, 9);
        QTest::newRow("plain") << QSize(60, 60) << QSize(40, 9) << false << false
                               << QRect(0, 0, 40, 9);
        QTest::newRow("stretch over centre")
            << QSize(60, 60) << QSize(40, 9) << true << true << QRect(0, 0, 60, 60);
    }
    void placesThePiece() {
        QFETCH(QSize, control);
        QFETCH(QSize, picture);
        QFETCH(bool, center);
        QFETCH(bool, stretch);
        QFETCH(QRect, dest);
        SkinForm f;
        addGraphic(*f.composer, "piece.bmp",
                   piece(picture.width(), picture.height(), qRgb(0, 0, 200)));
        TVsImage image(f.skin);
        image.SetBounds(20, 20, control.width(), control.height());
        image.SetGraphicName("piece.bmp");
        image.SetCenter(center);
        image.SetStretch(stretch);
        // DestRect is checked before the form is shown, so the placement does not depend on a
        // paint having happened.
        QCOMPARE(image.DestRect().ToQRect(), dest);

        f.show();
        // The ink expected on the form is DestRect moved to the control's origin and cut to the
        // control. In the wider row, (20, 45, 61, 9) meets (20, 20, 60, 60) as (20, 45, 60, 9), so
        // the picture is clipped at the control's edge.
        const QRect visible =
            dest.translated(20, 20) & QRect(20, 20, control.width(), control.height());
        const QImage shown = f.grab(QRect(0, 0, 200, 100));
        QCOMPARE(inkBox(shown, qRgb(250, 240, 220)), visible);
    }

    // A name that matches no registered graphic leaves the clip as it was. A match, found here
    // despite the different letter case, resets the clip to the whole picture, 0,0,40,9.
    void newNameResetsTheClipOnlyWhenFound() {
        SkinForm f;
        addGraphic(*f.composer, "piece.bmp", piece(40, 9, qRgb(0, 0, 200)));
        TVsImage image(f.skin);
        image.ClipRect()->SetClip(1, 2, 3, 4);
        image.SetGraphicName("missing.bmp");
        QCOMPARE(image.ClipRect()->GetRect().ToQRect(), QRect(1, 2, 3, 4));
        image.SetGraphicName("PIECE.BMP");
        QCOMPARE(image.ClipRect()->GetRect().ToQRect(), QRect(0, 0, 40, 9));
    }

    // Without AutoSize the control keeps its 60x60 size. Turning AutoSize on takes the 40x9 of the
    // clip, which SetGraphicName set to the whole picture. A clip made zero wide afterwards does
    // not shrink the control to nothing.
    void autoSizeTakesThePiecesSize() {
        SkinForm f;
        addGraphic(*f.composer, "piece.bmp", piece(40, 9, qRgb(0, 0, 200)));
        TVsImage image(f.skin);
        image.SetGraphicName("piece.bmp");
        QCOMPARE(image.size(), QSize(60, 60));
        image.SetAutoSize(true);
        QCOMPARE(image.size(), QSize(40, 9));
        image.ClipRect()->SetWidth(0);
        QCOMPARE(image.size(), QSize(40, 9));
    }

    // AutoSize holds whatever route gives the image its bounds, and the image
    // is painted at that size; a piece without width or height leaves the
    // size alone.
    void autoSizeHoldsAgainstEveryRoute_data() {
        // route names how the bounds are given: TVsImage's SetBounds, the base
        // TVsSkinGraphicControl's SetBounds through a static_cast, Qt's setGeometry, or SetBounds
        // between SetLoading(true) and Loaded(). Every route asks for (5, 6, 100, 80). With a
        // 40-wide clip the position stays and the size becomes 40x9; with a zero-wide clip the
        // requested size stands.
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("shownFirst");
        QTest::addColumn<int>("clipWidth");
        QTest::addColumn<QRect>("geometry");
        const QRect piece(5, 6, 40, 9);
        const QRect asSet(5, 6, 100, 80);
        QTest::newRow("SetBounds") << "SetBounds" << true << 40 << piece;
        QTest::newRow("SetBounds before the form shows") << "SetBounds" << false << 40 << piece;
        QTest::newRow("SetBounds, piece without width") << "SetBounds" << true << 0 << asSet;
        QTest::newRow("the base class's SetBounds") << "base" << true << 40 << piece;
        QTest::newRow("Qt's setGeometry") << "setGeometry" << true << 40 << piece;
        QTest::newRow("loaded") << "loaded" << false << 40 << piece;
        QTest::newRow("loaded, piece without width") << "loaded" << false << 0 << asSet;
    }
    void autoSizeHoldsAgainstEveryRoute() {
        QFETCH(QString, route);
        QFETCH(bool, shownFirst);
        QFETCH(int, clipWidth);
        QFETCH(QRect, geometry);
        SkinForm f;
        addGraphic(*f.composer, "piece.bmp", piece(40, 9, qRgb(0, 0, 200)));
        TVsImage image(f.skin);
        if (shownFirst)
            f.show();
        // Only the loaded route marks the control as loading. Its bounds are set while loading,
        // Loaded() is called afterwards, and the size must still match the clip once it has been.
        image.SetLoading(route == "loaded");
        image.SetGraphicName("piece.bmp");
        image.ClipRect()->SetWidth(clipWidth);
        image.SetAutoSize(true);
        if (route == "SetBounds" || route == "loaded")
            image.SetBounds(5, 6, 100, 80);
        else if (route == "base")
            static_cast<TVsSkinGraphicControl&>(image).SetBounds(5, 6, 100, 80);
        else
            image.setGeometry(5, 6, 100, 80);
        if (route == "loaded")
            image.Loaded();
        QCOMPARE(image.geometry(), geometry);

        // Geometry is checked once before and once after the form is shown, so a size that is
        // applied, or lost, only at show time would be caught.
        if (!shownFirst)
            f.show();
        QCOMPARE(image.geometry(), geometry);
        const QRect ink = inkBox(f.grab(QRect(0, 0, 200, 100)), qRgb(250, 240, 220));
        // With a zero-wide clip nothing is painted, so inkBox finds no ink and an empty rectangle
        // is expected.
        QCOMPARE(ink, clipWidth > 0 ? geometry : QRect());
    }

    // A piece without width or height shows nothing, however it is placed.
    void emptyPieceDrawsNothing_data() {
        QTest::addColumn<QRect>("clip");
        QTest::addColumn<bool>("center");
        QTest::addColumn<bool>("stretch");
        // The rows cover zero width, zero height and negative width, alone and combined with
        // stretch and centring.
        QTest::newRow("stretched, no width") << QRect(0, 0, 0, 9) << false << true;
        QTest::newRow("stretched, no height") << QRect(0, 0, 40, 0) << false << true;
        QTest::newRow("stretched over centre, no width") << QRect(0, 0, 0, 9) << true << true;
        QTest::newRow("stretched, negative width") << QRect(0, 0, -5, 9) << false << true;
        QTest::newRow("centred, no width") << QRect(0, 0, 0, 9) << true << false;
        QTest::newRow("plain, no height") << QRect(0, 0, 40, 0) << false << false;
    }
    void emptyPieceDrawsNothing() {
        QFETCH(QRect, clip);
        QFETCH(bool, center);
        QFETCH(bool, stretch);
        SkinForm f;
        addGraphic(*f.composer, "piece.bmp", piece(40, 9, qRgb(0, 0, 200)));
        TVsImage image(f.skin);
        image.SetBounds(20, 20, 60, 60);
        image.SetGraphicName("piece.bmp");
        image.SetCenter(center);
        image.SetStretch(stretch);
        f.show();
        // The whole piece shows first, so the fixture draws where it is
        // looked at.
        QCOMPARE(inkBox(f.grab(QRect(20, 20, 60, 60)), qRgb(250, 240, 220)).isValid(), true);
        // The clip is emptied only after the first grab has shown ink, so an empty result below
        // can only come from the clip.
        image.ClipRect()->SetClip(clip.x(), clip.y(), clip.width(), clip.height());
        QCOMPARE(inkBox(f.grab(QRect(20, 20, 60, 60)), qRgb(250, 240, 220)), QRect());
    }

    // Only a colour keys pixels out: clNone and clDefault, which stand for no
    // colour, leave the picture whole, as they cut no outline from the skin.
    void maskValueThatIsNoColourKeysNothing_data() {
        QTest::addColumn<TColor>("mask");
        QTest::addColumn<bool>("keyed");
        QTest::newRow("black") << clBlack << true;
        QTest::newRow("clNone") << clNone << false;
        QTest::newRow("clDefault") << clDefault << false;
    }
    void maskValueThatIsNoColourKeysNothing() {
        QFETCH(TColor, mask);
        QFETCH(bool, keyed);
        SkinForm f;
        // Pixel 0 is black and pixel 1 is blue. clBlack must key out only pixel 0, which then
        // shows the skin colour, while the blue pixel stays in every row.
        QImage blackAndBlue(2, 1, QImage::Format_RGB888);
        blackAndBlue.setPixel(0, 0, qRgb(0, 0, 0));
        blackAndBlue.setPixel(1, 0, qRgb(0, 0, 200));
        addGraphic(*f.composer, "keyed.bmp", blackAndBlue);
        TVsImage image(f.skin);
        image.SetBounds(10, 10, 2, 1);
        image.SetGraphicName("keyed.bmp");
        image.SetMaskColor(mask);
        f.show();
        const QImage shown = f.grab(QRect(10, 10, 2, 1));
        QCOMPARE(shown.pixel(0, 0), keyed ? qRgb(250, 240, 220) : qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(1, 0), qRgb(0, 0, 200));
    }

    void clipChangesRepaintOncePerChange() {
        SkinForm f;
        addGraphic(*f.composer, "piece.bmp", piece(40, 9, qRgb(0, 0, 200)));
        auto* image = new CountingImage(f.skin);
        image->SetGraphicName("piece.bmp");
        f.show();
        // Lets the paints caused by showing the form finish before the counter is zeroed, so only
        // the clip changes are counted.
        QCoreApplication::processEvents();

        // No events are processed between the setters and the check, so each of the four changed
        // fields must paint at once, and only once: 4 changes give 4 paints.
        image->paints = 0;
        image->ClipRect()->SetLeft(1);
        image->ClipRect()->SetTop(1);
        image->ClipRect()->SetWidth(30);
        image->ClipRect()->SetHeight(5);
        QCOMPARE(image->paints, 4);

        image->paints = 0;
        // Setting the width to the value it already holds, 30, must not paint.
        image->ClipRect()->SetWidth(30);
        QCOMPARE(image->paints, 0);

        TVsClipRect other;
        other.SetClip(0, 0, 20, 8);
        // Taking another clip rectangle's values paints once, not once per field, and leaves
        // ClipRect holding 0,0,20,8.
        image->SetClipRect(&other);
        QCOMPARE(image->paints, 1);
        QCOMPARE(image->ClipRect()->GetRect().ToQRect(), QRect(0, 0, 20, 8));
    }

    void maskColourShowsTheSkinThrough() {
        SkinForm f;
        QImage twoColours(2, 1, QImage::Format_RGB888);
        twoColours.setPixel(0, 0, qRgb(0, 200, 0));
        twoColours.setPixel(1, 0, qRgb(0, 0, 200));
        addGraphic(*f.composer, "keyed.bmp", twoColours);
        TVsImage image(f.skin);
        image.SetBounds(10, 10, 2, 1);
        image.SetGraphicName("keyed.bmp");
        f.show();
        // Without a mask colour, the green pixel shows as drawn.
        QCOMPARE(f.grab(QRect(10, 10, 2, 1)).pixel(0, 0), qRgb(0, 200, 0));

        image.SetMaskColor(RGBColor(0, 200, 0));
        // Once the mask colour is that green, the green pixel lets the skin colour through and the
        // blue one is drawn as before.
        const QImage shown = f.grab(QRect(10, 10, 2, 1));
        QCOMPARE(shown.pixel(0, 0), qRgb(250, 240, 220));
        QCOMPARE(shown.pixel(1, 0), qRgb(0, 0, 200));
    }

    void clicksOnlyWithoutFormDrag() {
        SkinForm f;
        TVsImage image(f.skin);
        image.SetBounds(10, 10, 20, 20);
        int clicks = 0;
        // OnClick takes the sender; clicks are counted through a reference to the local variable.
        image.OnClick = [&](QObject*) { ++clicks; };
        f.show();
        // With form drag off, a left click raises OnClick and a right click does not.
        image.SetFormDrag(false);
        QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicks, 1);
        QTest::mouseClick(&image, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(clicks, 1);
        // A left press that drags the window raises no click.
        image.SetFormDrag(true);
        QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicks, 1);
    }
};
ORVALIA_REGISTER_TEST(TestVsImage)

#include "tst_vsimage.moc"
