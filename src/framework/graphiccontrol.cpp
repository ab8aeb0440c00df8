#include "framework/graphiccontrol.h"

#include "framework/application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

// Alt+character presses reach whichever widget has the focus; the graphic
// controls of that window, which never take the focus, get them offered here.
class DialogCharDispatcher : public QObject {
public:
    static void install() {
        static QPointer<DialogCharDispatcher> dispatcher;
        if (!dispatcher && qApp) {
            dispatcher = new DialogCharDispatcher(qApp);
            qApp->installEventFilter(dispatcher);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if ((keyEvent->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) != Qt::AltModifier)
            return false;
        const QChar key = dialogKey(*keyEvent);
        if (key.isNull())
            return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        for (TGraphicControl* control : window->findChildren<TGraphicControl*>()) {
            if (control->DialogChar(key))
                return true;
        }
        return false;
    }

private:
    using QObject::QObject;

    static QChar dialogKey(const QKeyEvent& event) {
        if (event.text().size() == 1 && event.text()[0].isPrint())
            return event.text()[0];
        const int key = event.key();
        if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
            return QChar(key);
        return {};
    }
};

TGraphicControl::TGraphicControl(QWidget* parent) : QWidget(parent) {
    DialogCharDispatcher::install();
}

void TGraphicControl::SetCaption(const QString& caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    TextChanged();
}

void TGraphicControl::SetFont(const TFont& font) {
    if (font == m_font)
        return;
    m_font = font;
    FontChanged();
}

void TGraphicControl::SetColor(TColor color) {
    if (color == m_color)
        return;
    m_color = color;
    ColorChanged();
}

void TGraphicControl::SetCursor(TCursor cursor) {
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    setCursor(TScreenCursors::Cursor(cursor));
}

void TGraphicControl::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void TGraphicControl::Loaded() {
    m_loading = false;
}

void TGraphicControl::Paint(QPainter&) {}

void TGraphicControl::TextChanged() {
    update();
}
void TGraphicControl::FontChanged() {
    update();
}
void TGraphicControl::ColorChanged() {
    update();
}
void TGraphicControl::EnabledChanged() {
    update();
}
void TGraphicControl::VisibleChanged() {}
void TGraphicControl::MouseEnter() {}
void TGraphicControl::MouseLeave() {}
void TGraphicControl::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TGraphicControl::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TGraphicControl::Click() {
    if (OnClick)
        OnClick(this);
}

bool TGraphicControl::DialogChar(QChar) {
    return false;
}

void TGraphicControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(m_font.ToQFont());
    painter.setPen(ToQColor(m_font.Color()));
    Paint(painter);
}

void TGraphicControl::enterEvent(QEnterEvent*) {
    MouseEnter();
}
void TGraphicControl::leaveEvent(QEvent*) {
    MouseLeave();
}

void TGraphicControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_clicked = true;
    const QPoint at = event->position().toPoint();
    Application::Guarded(this,
                         [&] { MouseDown(event->button(), event->modifiers(), at.x(), at.y()); });
}

void TGraphicControl::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_clicked) {
        m_clicked = false;
        if (rect().contains(at))
            Application::Guarded(this, [this] { Click(); });
    }
    Application::Guarded(this,
                         [&] { MouseUp(event->button(), event->modifiers(), at.x(), at.y()); });
}

void TGraphicControl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        EnabledChanged();
}

void TGraphicControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    VisibleChanged();
}

void TGraphicControl::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    VisibleChanged();
}

void DrawFocusFrame(QPainter& painter, const QRect& rect, TColor under) {
    QPen dots(ToQColor(ColorToRGB(under) ^ 0xFFFFFF), 1, Qt::CustomDashLine);
    dots.setDashPattern({1, 1});
    painter.save();
    painter.setPen(dots);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

bool IsAccel(QChar key, const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper() == key.toUpper();
    }
    return false;
}
