#pragma once

#include "framework/paint/font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

namespace labeltest {

// The face every measuring test uses, shipped with the tests so that sizes
// do not depend on the fonts of the machine.
inline QString family() {
    static const QString loaded = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(ORVALIA_SOURCE_DIR) +
                                                         "/tests/fixtures/fonts/DejaVuSans.ttf");
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return loaded;
}

inline TFont font(int pixelHeight, TColor color = clBlack) {
    TFont f;
    f.SetName(family());
    f.SetHeight(-pixelHeight);
    f.SetColor(color);
    return f;
}

// System colours that are easy to tell apart in pixel checks.
inline constexpr QRgb face = qRgb(192, 192, 192);
inline constexpr QRgb light = qRgb(0, 255, 0);
inline constexpr QRgb dark = qRgb(255, 0, 0);
inline constexpr QRgb grayText = qRgb(0, 0, 255);

class PaletteGuard {
public:
    PaletteGuard() : m_saved(QApplication::palette()) {
        QPalette p = m_saved;
        p.setColor(QPalette::All, QPalette::Button, face);
        p.setColor(QPalette::All, QPalette::Light, light);
        p.setColor(QPalette::All, QPalette::Dark, dark);
        p.setColor(QPalette::Disabled, QPalette::Text, grayText);
        QApplication::setPalette(p);
    }
    ~PaletteGuard() { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

// A top-level window to hold the controls under test; start() shows it,
// with the children made so far, and waits until it is active.
class Host : public QWidget {
public:
    Host() { resize(400, 300); }
    void start() {
        show();
        if (!QTest::qWaitForWindowActive(this))
            qWarning("the test window did not become active");
    }
};

inline QImage grab(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Bounding box of the pixels of one colour.
inline QRect boxOf(const QImage& image, QRgb colour) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace labeltest
