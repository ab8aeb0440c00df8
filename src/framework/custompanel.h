#pragma once

#include "framework/color.h"
#include "framework/control.h"

#include <QRect>

class QPainter;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle { bsNone, bsSingle };

// Draws a frame `width` pixels wide just inside `rect`, top and left edges in
// `topColor`, bottom and right edges in `bottomColor`, and shrinks `rect` by
// the width on every side.
void Frame3D(QPainter& painter, QRect& rect, TColor topColor, TColor bottomColor, int width);

// A panel: a filled rectangle inside an outer bevel, a border in the panel's
// colour and an inner bevel. Subclasses paint their client area in Paint.
class TCustomPanel : public TControl {
    Q_OBJECT
public:
    explicit TCustomPanel(QWidget* parent = nullptr);

    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut value);
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int value);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle value);
    TColor Color() const { return m_color; }
    void SetColor(TColor value);
    QFont Font() const { return font(); }
    void SetFont(const QFont& value) { setFont(value); }

    // The client rectangle: the widget's rectangle inside a single border.
    QRect ClientRect() const;

protected:
    // The panel's own look: bevels, border and the filled client area.
    virtual void Paint(QPainter& painter);
    virtual void ColorChanged() {}
    virtual void FontChanged() {}
    virtual void Resized() {}
    // The bevels or the border changed, and with them the client area inside.
    virtual void FrameChanged() {}

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The client rectangle shrunk by the outer bevel, the border and the inner
    // bevel, drawing them when a painter is given.
    QRect FrameClient(QPainter* painter) const;

private:
    TBevelCut m_bevelInner = bvNone;
    TBevelCut m_bevelOuter = bvRaised;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    TBorderStyle m_borderStyle = bsNone;
    TColor m_color = clBtnFace;
};

class TPanel : public TCustomPanel {
    Q_OBJECT
public:
    using TCustomPanel::TCustomPanel;
};
