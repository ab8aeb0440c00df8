// The start-up benchmark's floor: a bare Qt window that paints one picture,
// the skin, and nothing else.
#include "firstpaint.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

class PictureWindow : public QWidget {
public:
    explicit PictureWindow(QImage picture)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_picture(std::move(picture)) {
        setFixedSize(425, 296);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_picture); }

private:
    QImage m_picture;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    PictureWindow window(QImage(QStringLiteral(ORVALIA_SOURCE_DIR "/resources/skin/bible.bmp")));
    firstpaint::QuitAfterFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
