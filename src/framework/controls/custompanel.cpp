/*
 * The public colour and Ctl3D setters turn parent-following off and then share private setters
 * with followParent. followParent reapplies the parent's look at construction, on a change of
 * parent and on the framework's parent-look event. Each change of colour or Ctl3D repaints the
 * panel, tells subclasses through their hooks and tells the controls lying on it through
 * NotifyParentLookChanged. Frame changes reach subclasses through FrameChanged. The application's
 * focusChanged signal is reduced to entry and exit transitions for OnEnter and OnExit. Tab order
 * is rearranged by rewriting Qt's focus chain.
 */
#include "framework/controls/custompanel.h"

#include "framework/controls/frameworkaccessible.h"
#include "framework/controls/graphiccontrol.h"
#include "framework/controls/parentlook.h"
#include "framework/core/application.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <algorithm>

TCustomPanel::TCustomPanel(QWidget* parent) : TControl(parent) {
    InstallFrameworkAccessibility();
    // Qt does not clear the background before painting, so Paint has to cover the widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A panel created with a parent takes the parent's look at once.
    followParent();
    // Without an application nothing is watched, and OnEnter and OnExit are never raised.
    if (qApp)
        m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget*, QWidget* now) { focusChanged(now); });
}

TCustomPanel::~TCustomPanel() {
    disconnect(m_focusWatch);
}

void TCustomPanel::SetBevelInner(TBevelCut value) {
    if (value == m_bevelInner)
        return;
    m_bevelInner = value;
    update();
    FrameChanged();
}

void TCustomPanel::SetBevelOuter(TBevelCut value) {
    if (value == m_bevelOuter)
        return;
    m_bevelOuter = value;
    update();
    FrameChanged();
}

void TCustomPanel::SetBevelWidth(int value) {
    if (value == m_bevelWidth)
        return;
    m_bevelWidth = value;
    update();
    FrameChanged();
}

void TCustomPanel::SetBorderWidth(int value) {
    if (value == m_borderWidth)
        return;
    m_borderWidth = value;
    update();
    FrameChanged();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
    if (value == m_borderStyle)
        return;
    m_borderStyle = value;
    update();
    FrameChanged();
}

void TCustomPanel::SetColor(TColor value) {
    if (value == m_color)
        return;
    // The check comes before ParentColor is turned off, so setting the colour the panel already
    // has keeps ParentColor on.
    m_parentColor = false;
    setColor(value);
}

void TCustomPanel::setColor(TColor value) {
    if (value == m_color)
        return;
    m_color = value;
    update();
    ColorChanged();
    NotifyParentLookChanged(this);
}

void TCustomPanel::SetParentColor(bool value) {
    if (value == m_parentColor)
        return;
    m_parentColor = value;
    // Turning following on reapplies the parent's colour at once; turning it off keeps the current
    // colour.
    followParent();
}

void TCustomPanel::SetParentFont(bool value) {
    if (value == ParentFont())
        return;
    if (value) {
        // A font that sets nothing leaves every property to the parent.
        setFont(QFont());
        return;
    }
    QFont own = font();
    // With every property marked as set, the font stops following the parent and ParentFont reads
    // false.
    own.setResolveMask(QFont::AllPropertiesResolved);
    setFont(own);
}

void TCustomPanel::SetCtl3D(bool value) {
    if (value == m_ctl3D)
        return;
    m_parentCtl3D = false;
    // As with SetColor, setting the current value leaves ParentCtl3D on.
    setCtl3D(value);
}

void TCustomPanel::setCtl3D(bool value) {
    if (value == m_ctl3D)
        return;
    m_ctl3D = value;
    update();
    // Ctl3D changes the client area only under a single border, where the edge is two pixels
    // instead of one.
    if (m_borderStyle == bsSingle)
        FrameChanged();
    NotifyParentLookChanged(this);
}

void TCustomPanel::SetParentCtl3D(bool value) {
    if (value == m_parentCtl3D)
        return;
    m_parentCtl3D = value;
    followParent();
}

void TCustomPanel::followParent() {
    const QWidget* parent = parentWidget();
    if (!parent)
        return;
    if (m_parentColor)
        setColor(ParentColorOf(parent));
    if (m_parentCtl3D) {
        const auto* panel = qobject_cast<const TCustomPanel*>(parent);
        // On a parent that is not a panel, the 3-D look is on.
        setCtl3D(panel ? panel->Ctl3D() : true);
    }
}

void TCustomPanel::SetTabStop(bool value) {
    Qt::FocusPolicy policy = focusPolicy();
    // Only the Tab bit changes: StrongFocus with false becomes ClickFocus, so clicking still
    // focuses.
    policy = Qt::FocusPolicy(value ? policy | Qt::TabFocus : policy & ~Qt::TabFocus);
    setFocusPolicy(policy);
}

QList<QWidget*> TCustomPanel::tabSiblings() const {
    QList<QWidget*> siblings;
    const QWidget* parent = parentWidget();
    if (!parent)
        return siblings;
    // Qt's focus chain runs through every widget of the window and back.
    QWidget* const start = parent->window();
    for (QWidget* at = start->nextInFocusChain(); at && at != start; at = at->nextInFocusChain()) {
        // Counts only the direct children of the same parent that are not windows and not graphic
        // controls, in focus-chain order.
        if (at->parentWidget() == parent && !at->isWindow() && !qobject_cast<TGraphicControl*>(at))
            siblings.append(at);
    }
    return siblings;
}

int TCustomPanel::TabOrder() const {
    if (!parentWidget())
        return -1;
    return int(tabSiblings().indexOf(const_cast<TCustomPanel*>(this)));
}

void TCustomPanel::SetTabOrder(int value) {
    if (value < 0 || !parentWidget())
        return;
    QList<QWidget*> order = tabSiblings();
    order.removeOne(this);
    // With siblings A, B and the panel: a value of 0 gives panel, A, B, and a value of 9 is
    // clamped to the end.
    order.insert(std::min<qsizetype>(value, order.size()), this);
    // Qt leaves alone a move that Tab, going round past the window to the
    // next widget that takes the focus, would not notice, such as putting
    // the last of a window's Tab stops first; yet the first after the
    // window gets the focus when the window shows. For the moves the window
    // takes Tab focus, so that Qt sees them.
    QWidget* window = this->window();
    const Qt::FocusPolicy windowPolicy = window->focusPolicy();
    window->setFocusPolicy(Qt::FocusPolicy(windowPolicy | Qt::TabFocus));
    // Chaining each consecutive pair lays down the whole order; the window's own policy is put
    // back afterwards.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    window->setFocusPolicy(windowPolicy);
}

bool TCustomPanel::holds(const QWidget* widget) const {
    return widget && (widget == this || isAncestorOf(widget));
}

void TCustomPanel::focusChanged(QWidget* now) {
    // The focus going to another window, or to none while the window is
    // inactive, stays where it was as far as this window goes.
    if (!now || now->window() != window())
        return;
    const bool entered = holds(now);
    // Only crossings raise events; moves among widgets inside the panel raise nothing.
    if (entered == m_entered)
        return;
    m_entered = entered;
    Application::Guarded(this, [&] { entered ? DoEnter() : DoExit(); });
}

void TCustomPanel::DoEnter() {
    if (OnEnter)
        OnEnter(this);
}

void TCustomPanel::DoExit() {
    if (OnExit)
        OnExit(this);
}

QRect TCustomPanel::ClientRect() const {
    QRect client = rect();
    if (m_borderStyle == bsSingle) {
        // A 100 by 50 panel with a 3-D single border gives a client of 96 by 46 at 2,2.
        const int edge = m_ctl3D ? 2 : 1;
        client.adjust(edge, edge, -edge, -edge);
    }
    return client;
}

QRect TCustomPanel::FrameClient(QPainter* painter) const {
    QRect r = ClientRect();
    // A lowered bevel swaps the shadow and highlight colours. Without a painter, the rectangle
    // only shrinks by each width, which keeps measuring in step with drawing.
    const auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone)
            return;
        const bool lowered = cut == bvLowered;
        const TColor top = lowered ? clBtnShadow : clBtnHighlight;
        const TColor bottom = lowered ? clBtnHighlight : clBtnShadow;
        if (painter)
            Frame3D(*painter, r, top, bottom, m_bevelWidth);
        else
            r.adjust(m_bevelWidth, m_bevelWidth, -m_bevelWidth, -m_bevelWidth);
    };
    bevel(m_bevelOuter);
    if (painter)
        Frame3D(*painter, r, m_color, m_color, m_borderWidth);
    else
        r.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    bevel(m_bevelInner);
    return r;
}

void TCustomPanel::Paint(QPainter& painter) {
    // Two one-pixel frames, matching the two-pixel edge that ClientRect takes off.
    if (m_borderStyle == bsSingle && m_ctl3D) {
        QRect edge = rect();
        Frame3D(painter, edge, clBtnShadow, clBtnHighlight, 1);
        Frame3D(painter, edge, cl3DDkShadow, cl3DLight, 1);
    } else if (m_borderStyle == bsSingle) {
        painter.setPen(ToQColor(clWindowText));
        // Shrunk by one so the one-pixel outline falls on the widget's outermost pixels.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QRect client = FrameClient(&painter);
    // Frames wider than the panel leave an invalid client area, which is not filled.
    if (client.isValid())
        painter.fillRect(client, ToQColor(m_color));
}

void TCustomPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter);
}

bool TCustomPanel::event(QEvent* event) {
    // The parent's look changed, so it is reapplied, and the event is consumed.
    if (event->type() != ParentLookChangeEvent())
        return TControl::event(event);
    followParent();
    return true;
}

void TCustomPanel::changeEvent(QEvent* event) {
    TControl::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FontChanged();
    // Moving to another parent takes that parent's look.
    if (event->type() == QEvent::ParentChange)
        followParent();
}

void TCustomPanel::resizeEvent(QResizeEvent* event) {
    TControl::resizeEvent(event);
    // OnResize runs before Resized, so a handler sees the new size before the subclass lays itself
    // out again.
    if (OnResize)
        Application::Guarded(this, [this] { OnResize(this); });
    Resized();
}
