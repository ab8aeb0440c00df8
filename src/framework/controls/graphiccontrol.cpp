#include "framework/controls/graphiccontrol.h"

#include "framework/controls/parentlook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <algorithm>

// Dialog characters reach whichever widget has the focus; the graphic
// controls of that window, which never take the focus, get them offered here.
// A dialog character is a character typed with Alt, or without any modifier
// while the focused widget takes no text (a button, a list, no widget at
// all): there a plain letter cannot be meant as input.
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
        auto* target = static_cast<QWidget*>(watched);
        const auto held =
            keyEvent->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
        if (held != Qt::AltModifier && (held != Qt::NoModifier || takesText(target)))
            return false;
        const QChar key = dialogKey(*keyEvent);
        if (key.isNull())
            return false;
        QWidget* window = target->window();
        for (TGraphicControl* control : window->findChildren<TGraphicControl*>()) {
            if (control->DialogChar(key))
                return true;
        }
        return false;
    }

private:
    using QObject::QObject;

    // Text fields, spin boxes, editable lists and the like take typed
    // characters through the input method.
    static bool takesText(const QWidget* target) {
        const QWidget* focus = target->window()->focusWidget();
        if (!focus)
            focus = target;
        return focus->testAttribute(Qt::WA_InputMethodEnabled);
    }

    static QChar dialogKey(const QKeyEvent& event) {
        if (event.text().size() == 1 && event.text()[0].isPrint())
            return event.text()[0];
        const int key = event.key();
        if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
            return QChar(key);
        return {};
    }
};

TGraphicControl::TGraphicControl(QWidget* parent) : TControl(parent) {
    DialogCharDispatcher::install();
    followParentColor();
    followParentFont();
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
    if (!m_following)
        m_parentFont = false;
    FontChanged();
    NotifyParentLookChanged(this);
}

void TGraphicControl::SetColor(TColor color) {
    if (color == m_color)
        return;
    m_color = color;
    if (!m_following)
        m_parentColor = false;
    ColorChanged();
    NotifyParentLookChanged(this);
}

void TGraphicControl::SetParentColor(bool parentColor) {
    if (parentColor == m_parentColor)
        return;
    m_parentColor = parentColor;
    followParentColor();
}

void TGraphicControl::SetParentFont(bool parentFont) {
    if (parentFont == m_parentFont)
        return;
    m_parentFont = parentFont;
    followParentFont();
}

void TGraphicControl::followParentColor() {
    if (!m_parentColor || !parentWidget())
        return;
    const QScopedValueRollback following(m_following, true);
    SetColor(ParentColorOf(parentWidget()));
}

void TGraphicControl::followParentFont() {
    if (!m_parentFont || !parentWidget())
        return;
    const QScopedValueRollback following(m_following, true);
    SetFont(ParentFontOf(parentWidget()));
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
bool TGraphicControl::DialogChar(QChar) {
    return false;
}

void TGraphicControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(m_font.ToQFont());
    painter.setPen(ToQColor(m_font.Color()));
    Paint(painter);
}

bool TGraphicControl::event(QEvent* event) {
    if (event->type() != ParentLookChangeEvent())
        return TControl::event(event);
    followParentColor();
    followParentFont();
    return true;
}

void TGraphicControl::changeEvent(QEvent* event) {
    TControl::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        EnabledChanged();
    // Qt tells the control of its parent's font, which the control, drawing
    // in its component font, never sets on itself.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ParentChange)
        followParentFont();
    if (event->type() == QEvent::ParentChange)
        followParentColor();
}

void TGraphicControl::showEvent(QShowEvent* event) {
    TControl::showEvent(event);
    VisibleChanged();
}

void TGraphicControl::hideEvent(QHideEvent* event) {
    TControl::hideEvent(event);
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
