#include "app/standins.h"

#include "framework/application.h"

#include <QMouseEvent>
#include <QPainter>

TStandInLabel::TStandInLabel(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextFormat(Qt::PlainText);
}

TStandInImage::TStandInImage(const QString& caption, QWidget* parent)
    : QWidget(parent), m_caption(caption) {
    setCursor(Qt::PointingHandCursor);
}

void TStandInImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 14, 0, m_pressed ? 90 : 45));
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
    QFont font = painter.font();
    font.setPixelSize(height() - 2);
    painter.setFont(font);
    painter.setPen(QColor(0, 14, 70));
    painter.drawText(rect(), Qt::AlignCenter, m_caption);
}

void TStandInImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
}

void TStandInImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    update();
    if (rect().contains(event->position().toPoint()) && OnClick)
        Application::Guarded(this, [this] { OnClick(this); });
}
