// Packs named pictures into a composer stream, the form in which the main
// window carries its skin pictures:
//
//   packskin OUTPUT NAME=FILE.bmp [NAME=FILE.bmp ...]
//
// The pictures keep the bit depth and colour table of their BMP files.
#include "skin/vsgraphics.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: packskin OUTPUT NAME=FILE.bmp...\n");
        return 2;
    }
    try {
        TVsGraphics graphics;
        for (int i = 2; i < argc; ++i) {
            const QString entry = QString::fromLocal8Bit(argv[i]);
            const qsizetype equals = entry.indexOf(u'=');
            if (equals <= 0) {
                std::fprintf(stderr, "packskin: expected NAME=FILE, got %s\n", argv[i]);
                return 2;
            }
            TVsGraphic graphic;
            graphic.SetName(entry.left(equals));
            graphic.Bitmap().LoadFromFile(entry.mid(equals + 1));
            graphics.Add(&graphic);
        }
        QFile out(QString::fromLocal8Bit(argv[1]));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "packskin: cannot write %s\n", argv[1]);
            return 1;
        }
        graphics.WriteGraphicsData(out);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "packskin: %s\n", error.what());
        return 1;
    }
    return 0;
}
