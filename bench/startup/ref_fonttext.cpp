// The start-up benchmark's reference: a bare Qt window at the skin's size
// that installs the verse font from the data folder and draws a verse in it,
// word-wrapped and centred, as the main window does, and nothing else.
#include "firstpaint.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QWidget>

namespace {

class VerseWindow : public QWidget {
public:
    VerseWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setFixedSize(425, 296);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xf7, 0xee, 0xd6));
        QFont font(QStringLiteral("Dutch766 BT"));
        font.setPixelSize(15);
        font.setItalic(true);
        painter.setFont(font);
        painter.setPen(QColor(0, 14, 70));
        painter.drawText(QRect(59, 32, 307, 179), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Poiché Iddio ha tanto amato il mondo, che ha dato il suo "
                                        "unigenito Figliuolo, affinché chiunque crede in lui non "
                                        "perisca, ma abbia vita eterna."));
        font.setPixelSize(13);
        painter.setFont(font);
        painter.drawText(QRect(231, 211, 134, 15), Qt::AlignRight, QStringLiteral("Giovanni 3:16"));
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QFile font(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/ovrel/DUT766I.TTF"));
    if (font.open(QIODevice::ReadOnly))
        QFontDatabase::addApplicationFontFromData(font.readAll());
    VerseWindow window;
    firstpaint::QuitAfterFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
