#pragma once

#include "framework/controls/customlabel.h"
#include "framework/controls/graphiccontrol.h"
#include "framework/paint/caption.h"
#include "framework/paint/drawtext.h"

#include <QMetaObject>
#include <cstdint>

enum TShadowPosition { spLeftTop, spLeftBottom, spRightBottom, spRightTop };

// Draws the text with one shadow copy shifted diagonally by shadowSize
// pixels: the shadow first in shadowColor, then the text in the painter's pen
// colour over it. With DT_CALCRECT both are only measured. Either way the
// rectangle becomes the union of the text's and the shadow's rectangles.
// Returns the shadow's text height, plus shadowSize when that is positive.
int DrawTextWithShadow(QPainter& painter, const QString& text, TRect& rect, unsigned flags,
                       int shadowSize, TColor shadowColor, TShadowPosition position);

// A label whose caption carries one diagonal shadow, that can show a focus
// rectangle while the control it names has the focus, and that reports the
// pointer entering and leaving it only while one of the program's windows is
// active.
class TRxCustomLabel : public TGraphicControl {
    Q_OBJECT
public:
    explicit TRxCustomLabel(QWidget* parent = nullptr);

    QWidget* FocusControl() const { return m_focusControl; }
    void SetFocusControl(QWidget* control);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout layout);
    TColor ShadowColor() const { return m_shadowColor; }
    void SetShadowColor(TColor color);
    std::uint8_t ShadowSize() const { return m_shadowSize; }
    void SetShadowSize(std::uint8_t size);
    TShadowPosition ShadowPos() const { return m_shadowPos; }
    void SetShadowPos(TShadowPosition position);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wordWrap);
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool showAccelChar);
    bool ShowFocus() const { return m_showFocus; }
    void SetShowFocus(bool showFocus);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);

    bool FocusActive() const { return m_focusActive; }
    bool MouseOver() const { return m_mouseOver; }
    bool LeftPressed() const { return m_leftPressed; }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    virtual TColor LabelTextColor() const { return Font().Color(); }
    virtual QString LabelText() const { return Caption(); }
    virtual void HandleMouseEnter();
    virtual void HandleMouseLeave();

    // Draws LabelText with its shadow, or measures text and shadow with
    // DT_CALCRECT, with the flags as given: the reading order is already in
    // them.
    void DrawLabelText(QPainter& painter, TRect& rect, unsigned flags);
    void FitToText();
    void RefreshMouseState();
    // Whether one of this program's windows is the active window.
    static bool OwnsActiveWindow();

    void Paint(QPainter& painter) override;
    void TextChanged() override;
    void FontChanged() override;
    void EnabledChanged() override;
    void VisibleChanged() override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(Qt::MouseButton button, TShiftState shift, int x, int y) override;
    bool DialogChar(QChar key) override;

private:
    friend class TRxLabelAccessible;

    TCaptionFormat captionFormat() const;
    void focusChanged(QWidget* now);

    QWidget* m_focusControl = nullptr;
    TAlignment m_alignment = taLeftJustify;
    bool m_autoSize = true;
    TTextLayout m_layout = tlTop;
    TColor m_shadowColor = clBtnHighlight;
    std::uint8_t m_shadowSize = 1;
    TShadowPosition m_shadowPos = spLeftTop;
    bool m_wordWrap = false;
    bool m_showAccelChar = true;
    bool m_showFocus = false;
    bool m_focusActive = false;
    bool m_mouseOver = false;
    bool m_leftPressed = false;
    bool m_transparent = false;
    QMetaObject::Connection m_focusControlGone;
};

class TRxLabel : public TRxCustomLabel {
    Q_OBJECT
public:
    using TRxCustomLabel::TRxCustomLabel;
};
