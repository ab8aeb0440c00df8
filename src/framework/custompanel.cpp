#include "framework/custompanel.h"

#include "framework/frameworkaccessible.h"

#include <QEvent>
#include <QPainter>

void Frame3D(QPainter& painter, QRect& rect, TColor topColor, TColor bottomColor, int width) {
    const QColor top = ToQColor(topColor);
    const QColor bottom = ToQColor(bottomColor);
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        const int l = rect.left();
        const int t = rect.top();
        const int r = rect.right();
        const int b = rect.bottom();
        painter.fillRect(QRect(l, t, rect.width(), 1), top);
        painter.fillRect(QRect(l, t, 1, rect.height()), top);
        painter.fillRect(QRect(l, b, rect.width(), 1), bottom);
        painter.fillRect(QRect(r, t, 1, rect.height()), bottom);
        rect.adjust(1, 1, -1, -1);
    }
    if (rect.width() <= 0 || rect.height() <= 0)
        rect = QRect(rect.topLeft(), QSize(0, 0));
}

TCustomPanel::TCustomPanel(QWidget* parent) : TControl(parent) {
    InstallFrameworkAccessibility();
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCustomPanel::SetBevelInner(TBevelCut value) {
    if (value == m_bevelInner)
        return;
    m_bevelInner = value;
    update();
    FrameChanged();
}

void TCustomPanel::SetBevelOuter(TBevelCut value) {
    if (value == m_bevelOuter)
        return;
    m_bevelOuter = value;
    update();
    FrameChanged();
}

void TCustomPanel::SetBevelWidth(int value) {
    if (value == m_bevelWidth)
        return;
    m_bevelWidth = value;
    update();
    FrameChanged();
}

void TCustomPanel::SetBorderWidth(int value) {
    if (value == m_borderWidth)
        return;
    m_borderWidth = value;
    update();
    FrameChanged();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
    if (value == m_borderStyle)
        return;
    m_borderStyle = value;
    update();
    FrameChanged();
}

void TCustomPanel::SetColor(TColor value) {
    if (value == m_color)
        return;
    m_color = value;
    update();
    ColorChanged();
}

QRect TCustomPanel::ClientRect() const {
    QRect client = rect();
    if (m_borderStyle == bsSingle)
        client.adjust(1, 1, -1, -1);
    return client;
}

QRect TCustomPanel::FrameClient(QPainter* painter) const {
    QRect r = ClientRect();
    const auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone)
            return;
        const bool lowered = cut == bvLowered;
        const TColor top = lowered ? clBtnShadow : clBtnHighlight;
        const TColor bottom = lowered ? clBtnHighlight : clBtnShadow;
        if (painter)
            Frame3D(*painter, r, top, bottom, m_bevelWidth);
        else
            r.adjust(m_bevelWidth, m_bevelWidth, -m_bevelWidth, -m_bevelWidth);
    };
    bevel(m_bevelOuter);
    if (painter)
        Frame3D(*painter, r, m_color, m_color, m_borderWidth);
    else
        r.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    bevel(m_bevelInner);
    return r;
}

void TCustomPanel::Paint(QPainter& painter) {
    if (m_borderStyle == bsSingle) {
        painter.setPen(ToQColor(clWindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QRect client = FrameClient(&painter);
    if (client.isValid())
        painter.fillRect(client, ToQColor(m_color));
}

void TCustomPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter);
}

void TCustomPanel::changeEvent(QEvent* event) {
    TControl::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FontChanged();
}

void TCustomPanel::resizeEvent(QResizeEvent* event) {
    TControl::resizeEvent(event);
    Resized();
}
