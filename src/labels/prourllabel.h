#pragma once

#include "labels/handcursors.h"
#include "labels/prolabel.h"

#include <functional>

// A label that behaves like a link in a web page: link colour at rest, the
// activated colour while the left button is held on it, the target opened
// when the button comes up over it, the visited colour from then on, and
// optionally a hovered colour and underline while the pointer is over it.
// While the button is held the label follows the pointer: dragged off it
// shows its resting look, dragged back the activated one again.
// The colours are written into Font's colour; the angled label paints it.
// A form that lets Tab reach the link gets it followed with Space and a
// dotted frame around it while it holds the focus; Enter is left to the
// form, whose default button it presses.
class TProUrlLabel : public TProLabel {
    Q_OBJECT
public:
    explicit TProUrlLabel(QWidget* parent = nullptr);

    QString URL() const { return m_url; }
    void SetURL(const QString& url) { m_url = url; }
    TColor UnvisitedColor() const { return m_unvisitedColor; }
    void SetUnvisitedColor(TColor color);
    TColor ActivatedColor() const { return m_activatedColor; }
    void SetActivatedColor(TColor color) { m_activatedColor = color; }
    TColor VisitedColor() const { return m_visitedColor; }
    void SetVisitedColor(TColor color);
    TColor HoveredColor() const { return m_hoveredColor; }
    void SetHoveredColor(TColor color);
    bool CanHover() const { return m_canHover; }
    void SetCanHover(bool canHover);

    bool Visited() const { return m_visited; }
    bool Pressed() const { return m_pressed; }

    // The address the link opens: URL, or the caption while URL is empty.
    QString Target() const { return m_url.isEmpty() ? Caption() : m_url; }
    // Follows the link as a click on it does, for the keyboard and for
    // assistive technology: the click handler runs, the label turns visited
    // and the target is opened. A disabled label, which takes no click,
    // does nothing.
    void Activate();

    // Hands a target to the desktop: nothing for an empty target; only web
    // (http, https) and mail (mailto) addresses are handed on, anything else
    // (local files, scripts, text that reads as an option) is dropped
    // silently, as a target the desktop cannot open would be. Blanks and
    // other characters an address may not hold as typed are encoded. True
    // when the target was handed on.
    static bool OpenLink(const QString& target);
    // Whether OpenLink would hand the target on.
    static bool IsOpenableTarget(const QString& target);

    // What OpenLink hands the address to; QDesktopServices::openUrl unless
    // replaced (tests replace it so that no browser starts).
    static std::function<void(const QUrl&)> UrlOpener;

protected:
    void HandleMouseEnter() override;
    void HandleMouseLeave() override;
    void FontChanged() override;
    void MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(Qt::MouseButton button, TShiftState shift, int x, int y) override;
    void Paint(QPainter& painter) override;
    void keyPressEvent(QKeyEvent* event) override;
    // While the left button is held the press keeps Qt's implicit mouse grab,
    // which holds back the enter and leave reports until the release; the
    // moves still arrive, and they are what tells the label where the pointer is.
    void MouseMove(TShiftState shift, int x, int y) override;

private:
    // Marks the link visited in the given colour and opens its target.
    void follow(bool hovering);
    // During a press: the activated look while the pointer, at the given
    // client position, is over the label, the resting look while it is off.
    void trackPress(QPoint at);
    // A point on the right or bottom edge counts as inside, as for a release.
    bool isInside(QPoint at) const;
    void setFontColor(TColor color);
    void setUnderline(bool underline);
    TColor restingColor() const { return m_visited ? m_visitedColor : m_unvisitedColor; }

    QString m_url;
    TColor m_unvisitedColor = clBlue;
    TColor m_activatedColor = clRed;
    TColor m_visitedColor = clNavy;
    TColor m_hoveredColor = clWhite;
    bool m_canHover = false;
    bool m_visited = false;
    bool m_pressed = false;
};
