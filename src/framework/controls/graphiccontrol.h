#pragma once

#include "framework/controls/control.h"
#include "framework/paint/color.h"
#include "framework/paint/font.h"

// A control without a window of its own: a child widget that paints over its
// parent, with the caption, font, colour and cursor of the component model
// and the notifications the components react to. Each notification is a
// virtual step that a component overrides, calling the base first where the
// framework's own handling comes first.
class TGraphicControl : public TControl {
    Q_OBJECT
public:
    explicit TGraphicControl(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    const TFont& Font() const { return m_font; }
    void SetFont(const TFont& font);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    // While ParentColor is on, Color is that of the widget the control lies
    // on (see parentlook.h), then and whenever that changes or the control
    // moves to another; setting a colour of the control's own turns it off.
    // ParentFont does the same for Font. Both start on.
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool parentColor);
    bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool parentFont);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    virtual void SetBounds(int left, int top, int width, int height);

    // While a form builds its layout its components are loading: work that
    // depends on several properties waits for Loaded.
    bool Loading() const { return m_loading; }
    void SetLoading(bool loading) { m_loading = loading; }
    virtual void Loaded();

protected:
    // Draws the control; the painter starts with the control's font and a
    // pen in the font's colour.
    virtual void Paint(QPainter& painter);

    virtual void TextChanged();
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void EnabledChanged();
    virtual void VisibleChanged();
    // A dialog character typed in the control's window (with Alt, or plain
    // while the focused widget takes no typing), offered to every graphic
    // control of the window in turn until one answers true.
    virtual bool DialogChar(QChar key);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class DialogCharDispatcher;

    void followParentColor();
    void followParentFont();

    QString m_caption;
    TFont m_font;
    TColor m_color = clBtnFace;
    bool m_parentColor = true;
    bool m_parentFont = true;
    // Set while colour or font come from the parent, which does not count
    // as the control's own.
    bool m_following = false;
    bool m_loading = false;
};

// Draws the dotted frame that marks a control holding the focus just inside
// the rectangle, in the inverse of the colour under it, as a focus rectangle
// drawn over that colour shows.
void DrawFocusFrame(QPainter& painter, const QRect& rect, TColor under);

// True when the caption's accelerator, the character after a single "&",
// equals the key, ignoring case.
bool IsAccel(QChar key, const QString& caption);
