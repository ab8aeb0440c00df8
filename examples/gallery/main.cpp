// The component gallery: one of each component on a skinned window; every
// event they raise is written to standard output, a line each.
//
//   orvalia_gallery

#include "framework/controls/hints.h"
#include "gallery.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ApplyHintTiming();
    Gallery gallery;
    QObject::connect(&gallery, &Gallery::logged, [](const QString& line) {
        std::fputs(qPrintable(line + u'\n'), stdout);
        std::fflush(stdout);
    });
    gallery.show();
    return app.exec();
}
