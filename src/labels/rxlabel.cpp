/*
 * Draws a caption with one diagonal shadow and tracks two kinds of state for it: whether the
 * control named by FocusControl holds the focus, and whether the pointer is over the label.
 * Painting and auto-sizing share one routine: DrawLabelText either draws or, with DT_CALCRECT,
 * measures text and shadow together, and PlaceCaption, DrawCaption and FitCaption call it as their
 * pass. The pointer state changes through the framework's enter and leave calls and through
 * RefreshMouseState, which reads the cursor again after enabling, showing or a button release.
 * HandleMouseEnter and HandleMouseLeave run only when that state actually flips.
 */
#include "labels/rxlabel.h"

#include "labels/labelsaccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <algorithm>

int DrawTextWithShadow(QPainter& painter, const QString& text, TRect& rect, unsigned flags,
                       int shadowSize, TColor shadowColor, TShadowPosition position) {
    TRect textRect = rect;
    TRect shadowRect = rect;
    const QPen oldPen = painter.pen();
    painter.setPen(ToQColor(shadowColor));
    // Indexed by TShadowPosition in declaration order. For example, spRightBottom with shadowSize
    // 2 moves the shadow rectangle (0,0,10,10) to (2,2,12,12), and the union left in rect becomes
    // (0,0,12,12).
    static constexpr int directions[][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    shadowRect.Offset(directions[position][0] * shadowSize, directions[position][1] * shadowSize);
    int result = DrawText(painter, text, shadowRect, flags);
    if (result > 0)
        result += shadowSize;
    // The shadow is drawn first in its own colour so the text, in the caller's pen, lands on top
    // of it.
    painter.setPen(oldPen);
    DrawText(painter, text, textRect, flags);
    rect = {std::min(textRect.Left, shadowRect.Left), std::min(textRect.Top, shadowRect.Top),
            std::max(textRect.Right, shadowRect.Right),
            std::max(textRect.Bottom, shadowRect.Bottom)};
    return result;
}

TRxCustomLabel::TRxCustomLabel(QWidget* parent) : TGraphicControl(parent) {
    InstallLabelsAccessibility();
    resize(65, 17);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusChanged(now); });
}

void TRxCustomLabel::SetFocusControl(QWidget* control) {
    // Only one destroyed-connection is kept, so a replaced control no longer clears the new one
    // when it dies.
    QObject::disconnect(m_focusControlGone);
    m_focusControl = control;
    if (control)
        m_focusControlGone = connect(control, &QObject::destroyed, this, [this](QObject* gone) {
            // Clears the pointer when the watched control is destroyed, so no later paint or
            // DialogChar uses a dead widget.
            if (gone == m_focusControl)
                SetFocusControl(nullptr);
        });
    if (m_showFocus)
        update();
}

void TRxCustomLabel::SetAlignment(TAlignment alignment) {
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void TRxCustomLabel::SetAutoSize(bool autoSize) {
    if (autoSize == m_autoSize)
        return;
    m_autoSize = autoSize;
    FitToText();
}

void TRxCustomLabel::SetLayout(TTextLayout layout) {
    if (layout == m_layout)
        return;
    m_layout = layout;
    update();
}

void TRxCustomLabel::SetShadowColor(TColor color) {
    if (color == m_shadowColor)
        return;
    m_shadowColor = color;
    update();
}

void TRxCustomLabel::SetShadowSize(std::uint8_t size) {
    if (size == m_shadowSize)
        return;
    m_shadowSize = size;
    // FitToText does nothing unless AutoSize is on, so the explicit repaint is still needed.
    FitToText();
    update();
}

void TRxCustomLabel::SetShadowPos(TShadowPosition position) {
    if (position == m_shadowPos)
        return;
    m_shadowPos = position;
    update();
}

void TRxCustomLabel::SetWordWrap(bool wordWrap) {
    if (wordWrap == m_wordWrap)
        return;
    m_wordWrap = wordWrap;
    FitToText();
}

void TRxCustomLabel::SetShowAccelChar(bool showAccelChar) {
    if (showAccelChar == m_showAccelChar)
        return;
    m_showAccelChar = showAccelChar;
    update();
}

void TRxCustomLabel::SetShowFocus(bool showFocus) {
    if (showFocus == m_showFocus)
        return;
    m_showFocus = showFocus;
    update();
}

void TRxCustomLabel::SetTransparent(bool transparent) {
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    update();
}

void TRxCustomLabel::HandleMouseEnter() {
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TRxCustomLabel::HandleMouseLeave() {
    if (OnMouseLeave)
        OnMouseLeave(this);
}

TCaptionFormat TRxCustomLabel::captionFormat() const {
    TCaptionFormat format;
    format.Alignment = m_alignment;
    format.Layout = m_layout;
    format.WordWrap = m_wordWrap;
    format.ShowAccelChar = m_showAccelChar;
    format.Enabled = Enabled();
    format.BiDiMode = BiDiMode();
    // The extent measured takes in the shadow, which may reach past the
    // text on either side.
    format.Bounds = cbTextExtent;
    // Keeps the shadow rectangle one pixel in from the label's edges.
    format.Inset = 1;
    // A disabled caption is greyed with a light shadow instead.
    format.EmbossDisabled = false;
    return format;
}

void TRxCustomLabel::DrawLabelText(QPainter& painter, TRect& rect, unsigned flags) {
    QString text = LabelText();
    if (flags & DT_CALCRECT)
        text = CaptionToMeasure(text, m_showAccelChar);
    if (!m_showAccelChar)
        flags |= DT_NOPREFIX;
    painter.setFont(Font().ToQFont());
    TColor textColor = LabelTextColor();
    TShadowPosition position = m_shadowPos;
    int size = m_shadowSize;
    TColor shadowColor = m_shadowColor;
    // A disabled caption always gets a shadow: size 0 becomes a one-pixel shadow at the bottom
    // right, so the text still appears embossed.
    if (!Enabled()) {
        if (size == 0) {
            position = spRightBottom;
            size = 1;
        }
        textColor = clGrayText;
        shadowColor = clBtnHighlight;
    }
    // DrawTextWithShadow draws the text in the painter's current pen, so the text colour has to be
    // set here.
    painter.setPen(ToQColor(textColor));
    DrawTextWithShadow(painter, text, rect, flags, size, ColorToRGB(shadowColor), position);
}

void TRxCustomLabel::Paint(QPainter& painter) {
    // A disabled label cannot receive the release, so a pending left press is dropped here.
    // Otherwise MouseLeave would stay suppressed.
    if (!Enabled())
        m_leftPressed = false;
    if (!m_transparent)
        painter.fillRect(rect(), ToQColor(Color()));
    const TCaptionFormat format = captionFormat();
    const auto pass = [&](TRect& r, unsigned flags) { DrawLabelText(painter, r, flags); };
    TRect r = PlaceCaption({0, 0, Width(), Height()}, format, pass);
    DrawCaption(painter, r, CaptionFlags(format), format, LabelTextColor(), pass);
    if (m_showFocus && m_focusControl && m_focusActive) {
        // The frame is widened by one pixel on each side so it does not touch the glyphs.
        r.Left -= 1;
        r.Right += 1;
        DrawFocusFrame(painter, r.ToQRect(), Color());
    }
}

void TRxCustomLabel::FitToText() {
    if (!m_autoSize)
        return;
    const TCaptionFormat format = captionFormat();
    // A 1x1 image gives the painter a font and device to measure against. The painter is closed
    // before SetBounds resizes the label.
    QImage screen(1, 1, QImage::Format_ARGB32_Premultiplied);
    TRect r;
    {
        QPainter painter(&screen);
        r = FitCaption({0, 0, Width(), Height()}, format,
                       [&](TRect& rect, unsigned flags) { DrawLabelText(painter, rect, flags); });
    }
    SetBounds(FittedLeft(format, Left(), Width(), r.Right), Top(), r.Right, r.Bottom);
}

void TRxCustomLabel::RefreshMouseState() {
    const bool wasOver = m_mouseOver;
    const QPoint at = QCursor::pos();
    // Counts as over only when enabled, the topmost widget under the cursor is this label, and one
    // of the program's windows is active. Enter or leave fires only when the value changes.
    m_mouseOver = Enabled() && QApplication::widgetAt(at) == this && OwnsActiveWindow();
    if (m_mouseOver == wasOver)
        return;
    if (m_mouseOver)
        HandleMouseEnter();
    else
        HandleMouseLeave();
}

bool TRxCustomLabel::OwnsActiveWindow() {
    return QApplication::activeWindow() != nullptr;
}

void TRxCustomLabel::TextChanged() {
    update();
    FitToText();
    // Assistive technology reads the caption as the label's name.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TRxCustomLabel::FontChanged() {
    TGraphicControl::FontChanged();
    FitToText();
}

void TRxCustomLabel::EnabledChanged() {
    TGraphicControl::EnabledChanged();
    // Disabling the label while the pointer is over it reports a leave; enabling it reports an
    // enter if the pointer is there.
    RefreshMouseState();
}

void TRxCustomLabel::VisibleChanged() {
    TGraphicControl::VisibleChanged();
    if (isVisible())
        RefreshMouseState();
}

void TRxCustomLabel::MouseEnter() {
    TGraphicControl::MouseEnter();
    if (!m_mouseOver && Enabled() && OwnsActiveWindow()) {
        m_mouseOver = true;
        HandleMouseEnter();
    }
}

void TRxCustomLabel::MouseLeave() {
    TGraphicControl::MouseLeave();
    // While the left button is held, the leave is withheld. MouseUp's RefreshMouseState reports it
    // after the release if the pointer has gone.
    if (m_mouseOver && Enabled() && !m_leftPressed) {
        m_mouseOver = false;
        HandleMouseLeave();
    }
}

void TRxCustomLabel::MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button == Qt::LeftButton && Enabled())
        m_leftPressed = true;
    if (button == Qt::RightButton)
        RefreshMouseState();
}

void TRxCustomLabel::MouseUp(Qt::MouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (m_leftPressed && button == Qt::LeftButton)
        m_leftPressed = false;
    RefreshMouseState();
}

bool TRxCustomLabel::DialogChar(QChar key) {
    // The accelerator moves focus only when there is a focus control that can take focus, the
    // label is enabled and shows accelerators, and the key matches the caption's accelerator.
    if (!m_focusControl || !Enabled() || !m_showAccelChar || !IsAccel(key, LabelText()) ||
        !CanFocus(m_focusControl))
        return false;
    m_focusControl->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void TRxCustomLabel::focusChanged(QWidget* now) {
    // Focus leaving for another window, or leaving the application (now is null), keeps the last
    // state, so the frame stays drawn until focus moves within this window.
    if (!now || now->window() != window())
        return;
    const bool active = m_focusControl && m_focusControl == now;
    if (active == m_focusActive)
        return;
    m_focusActive = active;
    if (m_showFocus)
        update();
}
