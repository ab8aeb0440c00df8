#pragma once

#include "framework/controls/graphiccontrol.h"
#include "framework/paint/alignment.h"
#include "framework/paint/caption.h"
#include "framework/paint/drawtext.h"

#include <QMetaObject>

// The framework's standard label: a caption drawn in the label's font,
// aligned, optionally word-wrapped, on the label's colour unless transparent;
// it can size itself to its caption and move the focus to the control it
// names when its accelerator key is pressed. BiDiMode sets its reading order
// and mirrors its alignment, in painting and in which edge auto-size keeps.
class TCustomLabel : public TGraphicControl {
    Q_OBJECT
public:
    explicit TCustomLabel(QWidget* parent = nullptr);

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wordWrap);
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool showAccelChar);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout layout);
    QWidget* FocusControl() const { return m_focusControl; }
    void SetFocusControl(QWidget* control);

    void Loaded() override;

protected:
    // Fits the label to its caption when AutoSize is on and it is not
    // loading: the left edge stays, or the right one when right-justified.
    virtual void AdjustBounds();
    // Draws the caption into the rectangle, or measures it with DT_CALCRECT;
    // a disabled label is drawn embossed.
    virtual void DoDrawText(QPainter& painter, TRect& rect, unsigned flags);
    void Paint(QPainter& painter) override;

    void TextChanged() override;
    void FontChanged() override;
    bool DialogChar(QChar key) override;

private:
    TCaptionFormat captionFormat() const;

    TAlignment m_alignment = taLeftJustify;
    bool m_autoSize = true;
    bool m_wordWrap = false;
    bool m_showAccelChar = true;
    bool m_transparent = false;
    TTextLayout m_layout = tlTop;
    QWidget* m_focusControl = nullptr;
    QMetaObject::Connection m_focusControlGone;
};

// Whether a control would accept the focus now: shown, enabled and taking
// focus at all.
bool CanFocus(const QWidget* control);
