#pragma once

#include "framework/controls/control.h"
#include "framework/core/events.h"
#include "framework/paint/bevel.h"
#include "framework/paint/color.h"

#include <QRect>

class QPainter;

enum TBorderStyle { bsNone, bsSingle };

// A panel: a filled rectangle inside an outer bevel, a border in the panel's
// colour and an inner bevel. Subclasses paint their client area in Paint.
//
// The panel is the framework's windowed control: it can take the focus
// (TabStop, TabOrder, OnEnter, OnExit), tells of its resizes (OnResize) and
// passes its colour and its 3-D look on to the controls lying on it.
class TCustomPanel : public TControl {
    Q_OBJECT
public:
    explicit TCustomPanel(QWidget* parent = nullptr);
    ~TCustomPanel() override;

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
    // While ParentColor is on, Color is that of the widget the panel lies on
    // (see parentlook.h), then and whenever that changes or the panel moves
    // to another; setting a colour of its own turns it off. On at first.
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool value);
    // The font is Qt's: while ParentFont is on it is the parent's, which Qt
    // passes on; setting a font (SetFont, or QWidget::setFont) turns it off.
    // The text's colour is the palette's, which Qt passes on as well.
    bool ParentFont() const { return !testAttribute(Qt::WA_SetFont); }
    void SetParentFont(bool value);
    // The 3-D look of a single border: with Ctl3D (the default) a sunken
    // edge two pixels wide, without it a plain line one pixel wide in the
    // window text colour; with BorderStyle bsNone nothing shows either way.
    // ParentCtl3D takes the Ctl3D of the panel the panel lies on (True on
    // any other widget); setting Ctl3D turns it off. On at first.
    bool Ctl3D() const { return m_ctl3D; }
    void SetCtl3D(bool value);
    bool ParentCtl3D() const { return m_parentCtl3D; }
    void SetParentCtl3D(bool value);

    // Whether Tab reaches the panel: Qt's focus policy with or without
    // Tab focus. Off at first.
    bool TabStop() const { return focusPolicy() & Qt::TabFocus; }
    void SetTabStop(bool value);
    // The panel's place in the Tab order among the windowed widgets lying
    // on the same parent (the graphic controls, which take no focus, do not
    // count), from 0; -1 without a parent. Setting it moves the panel there
    // in Qt's focus chain, a value past the end to the end; a negative one
    // changes nothing.
    int TabOrder() const;
    void SetTabOrder(int value);

    // OnEnter when the focus comes to the panel or a widget on it from
    // another widget of the same window, OnExit when it leaves them for
    // another widget of the window; a window losing the focus to another
    // raises neither. OnResize after every change of size (Qt delivers the
    // resizes of a hidden widget when it is shown), before the panel lays
    // itself out again.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnResize;

    // The client rectangle: the widget's rectangle inside a single border.
    QRect ClientRect() const;

protected:
    // The panel's own look: bevels, border and the filled client area.
    virtual void Paint(QPainter& painter);
    virtual void DoEnter();
    virtual void DoExit();
    virtual void ColorChanged() {}
    virtual void FontChanged() {}
    virtual void Resized() {}
    // The bevels or the border changed, and with them the client area inside.
    virtual void FrameChanged() {}

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The client rectangle shrunk by the outer bevel, the border and the inner
    // bevel, drawing them when a painter is given.
    QRect FrameClient(QPainter* painter) const;

private:
    void setColor(TColor value);
    void setCtl3D(bool value);
    void followParent();
    void focusChanged(QWidget* now);
    bool holds(const QWidget* widget) const;
    QList<QWidget*> tabSiblings() const;

    TBevelCut m_bevelInner = bvNone;
    TBevelCut m_bevelOuter = bvRaised;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    TBorderStyle m_borderStyle = bsNone;
    TColor m_color = clBtnFace;
    bool m_parentColor = true;
    bool m_ctl3D = true;
    bool m_parentCtl3D = true;
    // Whether the focus is on the panel or a widget on it, as far as the
    // panel's own window goes.
    bool m_entered = false;
    // The application's focus changes, heard until the panel's own part is
    // torn down: the widgets on it, deleted after, move the focus as they go.
    QMetaObject::Connection m_focusWatch;
};

class TPanel : public TCustomPanel {
    Q_OBJECT
public:
    using TCustomPanel::TCustomPanel;
};
