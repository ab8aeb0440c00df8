#include "labels/prourllabel.h"

#include "framework/core/application.h"
#include "labels/handcursors.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>

std::function<void(const QUrl&)> TProUrlLabel::UrlOpener = [](const QUrl& url) {
    QDesktopServices::openUrl(url);
};

TProUrlLabel::TProUrlLabel(QWidget* parent) : TProLabel(parent) {
    RegisterCursors();
    TFont font = Font();
    font.SetColor(clBlue);
    font.SetStyle(fsUnderline);
    SetFont(font);
    SetCursor(crProHandPoint);
}

void TProUrlLabel::SetUnvisitedColor(TColor color) {
    if (color == m_unvisitedColor)
        return;
    if (m_visited)
        m_unvisitedColor = color;
    else
        setFontColor(color);
}

void TProUrlLabel::SetVisitedColor(TColor color) {
    if (color == m_visitedColor)
        return;
    if (m_visited)
        setFontColor(color);
    else
        m_visitedColor = color;
}

void TProUrlLabel::SetHoveredColor(TColor color) {
    if (color != m_hoveredColor)
        m_hoveredColor = color;
}

void TProUrlLabel::SetCanHover(bool canHover) {
    m_canHover = canHover;
    setUnderline(!canHover);
}

void TProUrlLabel::FontChanged() {
    TProLabel::FontChanged();
    if (m_canHover || m_pressed)
        return;
    if (m_visited)
        m_visitedColor = Font().Color();
    else
        m_unvisitedColor = Font().Color();
}

void TProUrlLabel::HandleMouseEnter() {
    TProLabel::HandleMouseEnter();
    if (m_canHover)
        setUnderline(true);
    if (m_pressed)
        setFontColor(m_activatedColor);
    else if (m_canHover)
        setFontColor(m_hoveredColor);
}

void TProUrlLabel::HandleMouseLeave() {
    TProLabel::HandleMouseLeave();
    if (m_canHover)
        setUnderline(false);
    setFontColor(restingColor());
}

void TProUrlLabel::MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y) {
    TProLabel::MouseDown(button, shift, x, y);
    if (button != Qt::LeftButton)
        return;
    m_pressed = true;
    setFontColor(m_activatedColor);
}

void TProUrlLabel::MouseUp(Qt::MouseButton button, TShiftState shift, int x, int y) {
    TProLabel::MouseUp(button, shift, x, y);
    if (button != Qt::LeftButton)
        return;
    if (!isInside(QPoint(x, y))) {
        setFontColor(restingColor());
    } else if (m_pressed) {
        follow(m_canHover);
    }
    m_pressed = false;
}

void TProUrlLabel::MouseMove(TShiftState shift, int x, int y) {
    TProLabel::MouseMove(shift, x, y);
    if (m_pressed)
        trackPress(QPoint(x, y));
}

// The look is set again on every move; the font setter ignores a font that
// does not change, so only crossing the edge repaints. The enter and leave
// notifications are not raised here: the framework reports the leave once
// the button comes up outside.
void TProUrlLabel::trackPress(QPoint at) {
    const bool inside = isInside(at);
    if (m_canHover)
        setUnderline(inside);
    setFontColor(inside ? m_activatedColor : restingColor());
}

bool TProUrlLabel::isInside(QPoint at) const {
    return at.x() >= 0 && at.y() >= 0 && at.x() <= Width() && at.y() <= Height();
}

void TProUrlLabel::Activate() {
    if (!Enabled())
        return;
    Click();
    follow(m_canHover && underMouse());
}

// Only a target that is handed on makes the link visited; one that is refused
// leaves it as it was.
void TProUrlLabel::follow(bool hovering) {
    if (OpenLink(Target()))
        m_visited = true;
    setFontColor(hovering ? m_hoveredColor : restingColor());
}

void TProUrlLabel::Paint(QPainter& painter) {
    TProLabel::Paint(painter);
    if (hasFocus())
        DrawFocusFrame(painter, rect(), Color());
}

void TProUrlLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space || (event->modifiers() & ~Qt::KeypadModifier)) {
        TProLabel::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        Application::Guarded(this, [this] { Activate(); });
}

namespace {

// A web address written without its scheme ("www.ebible.org") is read as
// http, as the desktop shells read it; everything else must name its scheme.
// Addresses are read as people write them: a blank or a '|' in a path or a
// query is encoded, not a reason to refuse the address.
QUrl targetUrl(const QString& target) {
    const QString trimmed = target.trimmed();
    if (trimmed.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("http://") + trimmed, QUrl::TolerantMode);
    return QUrl(trimmed, QUrl::TolerantMode);
}

} // namespace

bool TProUrlLabel::IsOpenableTarget(const QString& target) {
    const QString trimmed = target.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'-'))
        return false;
    const QUrl url = targetUrl(trimmed);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool TProUrlLabel::OpenLink(const QString& target) {
    if (!IsOpenableTarget(target) || !UrlOpener)
        return false;
    UrlOpener(targetUrl(target));
    return true;
}

void TProUrlLabel::setFontColor(TColor color) {
    TFont font = Font();
    font.SetColor(color);
    SetFont(font);
}

void TProUrlLabel::setUnderline(bool underline) {
    TFont font = Font();
    TFontStyles style = font.Style();
    style.setFlag(fsUnderline, underline);
    font.SetStyle(style);
    SetFont(font);
}
