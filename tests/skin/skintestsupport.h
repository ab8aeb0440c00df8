#pragma once

#include "skin/vscomposer.h"
#include "skin/vsgraphics.h"
#include "skin/vsskin.h"

#include <QImage>
#include <QTest>
#include <QWidget>
#include <memory>

// An 8-bit picture of one colour with a red (mask colour) border column on
// the left and a red top-right corner pixel.
inline QImage skinPicture(int width, int height, QRgb fill = qRgb(250, 240, 220)) {
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable({fill, qRgb(255, 0, 0)});
    image.fill(0);
    for (int y = 0; y < height; ++y)
        image.setPixel(0, y, 1);
    image.setPixel(width - 1, 0, 1);
    return image;
}

inline void addGraphic(TVsComposer& composer, const QString& name, const QImage& image) {
    TVsGraphic graphic;
    graphic.SetName(name);
    graphic.Bitmap().SetImage(image);
    composer.Graphics()->Add(&graphic);
}

// A form with a composer and a skin on it, shown on the offscreen platform.
struct SkinForm {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TVsComposer* composer = new TVsComposer(form.get());
    TVsSkin* skin = new TVsSkin(form.get());

    explicit SkinForm(const QImage& picture = skinPicture(200, 100)) {
        addGraphic(*composer, QStringLiteral("skin.bmp"), picture);
        skin->SetGraphicName(QStringLiteral("skin.bmp"));
        skin->SetComposer(composer);
    }

    void show() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // What the form shows inside the rectangle, as the screen would.
    QImage grab(const QRect& area) const {
        return form->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// The bounding box of the pixels that differ from the background colour,
// leaving out the picture's mask-coloured pixels.
inline QRect inkBox(const QImage& image, QRgb background) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xFF000000;
            if (pixel != (background | 0xFF000000) && pixel != qRgb(255, 0, 0))
                box |= QRect(x, y, 1, 1);
        }
    return box;
}
