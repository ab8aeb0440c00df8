#include "framework/controls/customlabel.h"

#include <QPainter>

TCustomLabel::TCustomLabel(QWidget* parent) : TGraphicControl(parent) {
    resize(65, 17);
}

void TCustomLabel::SetAlignment(TAlignment alignment) {
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void TCustomLabel::SetAutoSize(bool autoSize) {
    if (autoSize == m_autoSize)
        return;
    m_autoSize = autoSize;
    AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool wordWrap) {
    if (wordWrap == m_wordWrap)
        return;
    m_wordWrap = wordWrap;
    AdjustBounds();
    update();
}

void TCustomLabel::SetShowAccelChar(bool showAccelChar) {
    if (showAccelChar == m_showAccelChar)
        return;
    m_showAccelChar = showAccelChar;
    update();
}

void TCustomLabel::SetTransparent(bool transparent) {
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    update();
}

void TCustomLabel::SetLayout(TTextLayout layout) {
    if (layout == m_layout)
        return;
    m_layout = layout;
    update();
}

void TCustomLabel::SetFocusControl(QWidget* control) {
    if (control == m_focusControl)
        return;
    QObject::disconnect(m_focusControlGone);
    m_focusControl = control;
    if (control)
        m_focusControlGone =
            connect(control, &QObject::destroyed, this, [this] { SetFocusControl(nullptr); });
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::AdjustBounds() {
    if (!m_autoSize || Loading())
        return;
    QString text = Caption();
    if (text.isEmpty() || (m_showAccelChar && text == QStringLiteral("&")))
        text += u' ';
    unsigned flags = DT_CALCRECT | DT_EXPANDTABS;
    if (m_wordWrap)
        flags |= DT_WORDBREAK;
    if (!m_showAccelChar)
        flags |= DT_NOPREFIX;
    TRect r{0, 0, Width(), Height()};
    DrawText(Font().ToQFont(), text, r, flags);
    int left = Left();
    if (BiDiAlignment(m_alignment, BiDiMode()) == taRightJustify)
        left += Width() - r.Right;
    SetBounds(left, Top(), r.Right, r.Bottom);
}

void TCustomLabel::DoDrawText(QPainter& painter, TRect& rect, unsigned flags) {
    QString text = Caption();
    if ((flags & DT_CALCRECT) &&
        (text.isEmpty() || (m_showAccelChar && text == QStringLiteral("&"))))
        text += u' ';
    if (!m_showAccelChar)
        flags |= DT_NOPREFIX;
    painter.setFont(Font().ToQFont());
    if (Enabled() || (flags & DT_CALCRECT)) {
        painter.setPen(ToQColor(Font().Color()));
        DrawText(painter, text, rect, flags);
        return;
    }
    rect.Offset(1, 1);
    painter.setPen(ToQColor(clBtnHighlight));
    DrawText(painter, text, rect, flags);
    rect.Offset(-1, -1);
    painter.setPen(ToQColor(clBtnShadow));
    DrawText(painter, text, rect, flags);
}

void TCustomLabel::Paint(QPainter& painter) {
    if (!m_transparent)
        painter.fillRect(rect(), ToQColor(Color()));
    TRect r{0, 0, Width(), Height()};
    unsigned flags = DT_EXPANDTABS | DrawTextAlignment(m_alignment);
    if (m_wordWrap)
        flags |= DT_WORDBREAK;
    flags = DrawTextBiDiModeFlags(flags);
    if (m_layout != tlTop) {
        TRect measured = r;
        DoDrawText(painter, measured, flags | DT_CALCRECT);
        const int free = Height() - measured.Bottom;
        r.Offset(0, m_layout == tlBottom ? free : free / 2);
    }
    DoDrawText(painter, r, flags);
}

void TCustomLabel::TextChanged() {
    update();
    AdjustBounds();
}

void TCustomLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

bool TCustomLabel::DialogChar(QChar key) {
    if (!m_focusControl || !Enabled() || !m_showAccelChar || !IsAccel(key, Caption()))
        return false;
    if (!CanFocus(m_focusControl))
        return false;
    m_focusControl->setFocus(Qt::ShortcutFocusReason);
    return true;
}

bool CanFocus(const QWidget* control) {
    return control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
}
