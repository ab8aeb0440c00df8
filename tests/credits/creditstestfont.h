#pragma once

#include <QFontDatabase>
#include <QString>

// The face the credits tests measure with, shipped beside them so that line
// pitches and widths do not depend on the machine's fonts. Loaded once per
// process; empty when the file cannot be loaded.
inline QString creditsTestFamily() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(ORVALIA_FIXTURES "/creditstest.ttf");
        return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    return family;
}
