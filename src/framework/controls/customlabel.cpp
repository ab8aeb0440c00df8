/*
 * Each setter stores its property and repaints; setters that change the caption's size also refit
 * the label through AdjustBounds. Painting fills the background unless the label is transparent,
 * places the caption by its layout and then draws it through DoDrawText. DoDrawText also serves
 * for measuring when given DT_CALCRECT. The focus control's destruction is watched so that its
 * pointer is cleared, and an accelerator key moves the focus to that control.
 */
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
    // Turning AutoSize off leaves the current bounds alone, because AdjustBounds returns at once.
    AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool wordWrap) {
    if (wordWrap == m_wordWrap)
        return;
    m_wordWrap = wordWrap;
    // Wrapping changes the measured height, so the label is refitted first and then repainted.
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
    // Drops the watch on the previous control, so that deleting it no longer clears the newly
    // named one.
    QObject::disconnect(m_focusControlGone);
    m_focusControl = control;
    if (control)
        m_focusControlGone =
            connect(control, &QObject::destroyed, this, [this] { SetFocusControl(nullptr); });
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    // Fitting is skipped while loading, so it runs here once, with every property already read.
    AdjustBounds();
}

TCaptionFormat TCustomLabel::captionFormat() const {
    TCaptionFormat format;
    format.Alignment = m_alignment;
    format.Layout = m_layout;
    format.WordWrap = m_wordWrap;
    format.ShowAccelChar = m_showAccelChar;
    format.Enabled = Enabled();
    format.BiDiMode = BiDiMode();
    return format;
}

void TCustomLabel::AdjustBounds() {
    if (!m_autoSize || Loading())
        return;
    const TCaptionFormat format = captionFormat();
    const QString text = CaptionToMeasure(Caption(), m_showAccelChar);
    const TRect r = FitCaption({0, 0, Width(), Height()}, format, [&](TRect& rect, unsigned flags) {
        DrawText(Font().ToQFont(), text, rect, flags);
    });
    // The measured size is r.Right by r.Bottom because measuring starts at 0,0; FittedLeft picks
    // which edge stays put.
    SetBounds(FittedLeft(format, Left(), Width(), r.Right), Top(), r.Right, r.Bottom);
}

void TCustomLabel::DoDrawText(QPainter& painter, TRect& rect, unsigned flags) {
    // Without accelerator characters, an ampersand is drawn as itself.
    if (!m_showAccelChar)
        flags |= DT_NOPREFIX;
    painter.setFont(Font().ToQFont());
    // Measuring uses the same text as AdjustBounds, so the size it places by matches the size it
    // fitted to.
    if (flags & DT_CALCRECT) {
        DrawText(painter, CaptionToMeasure(Caption(), m_showAccelChar), rect, flags);
        return;
    }
    const QString text = Caption();
    DrawCaption(painter, rect, flags, captionFormat(), Font().Color(),
                [&](TRect& r, unsigned f) { DrawText(painter, text, r, f); });
}

void TCustomLabel::Paint(QPainter& painter) {
    if (!m_transparent)
        painter.fillRect(rect(), ToQColor(Color()));
    const TCaptionFormat format = captionFormat();
    const auto measure = [&](TRect& r, unsigned flags) { DoDrawText(painter, r, flags); };
    // PlaceCaption measures through DoDrawText with DT_CALCRECT and moves the rectangle to the
    // layout's position before the real draw.
    TRect r = PlaceCaption({0, 0, Width(), Height()}, format, measure);
    DoDrawText(painter, r, CaptionFlags(format));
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
    // The key counts only with a named control, an enabled label, accelerators shown and a key
    // that matches the caption's accelerator.
    if (!m_focusControl || !Enabled() || !m_showAccelChar || !IsAccel(key, Caption()))
        return false;
    if (!CanFocus(m_focusControl))
        return false;
    m_focusControl->setFocus(Qt::ShortcutFocusReason);
    return true;
}

// A control counts only if it is visible, enabled and has a focus policy other than NoFocus.
bool CanFocus(const QWidget* control) {
    return control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
}
