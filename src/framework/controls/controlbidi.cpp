// The reading order of the framework's controls: TControl's BiDiMode and
// ParentBiDiMode, kept apart from the rest of the control.
#include "framework/controls/control.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScopedValueRollback>

TBiDiMode TControl::BiDiMode() const {
    if (!m_parentBiDiMode)
        return m_biDiMode;
    const QWidget* parent = parentWidget();
    if (const auto* control = qobject_cast<const TControl*>(parent))
        return control->BiDiMode();
    return BiDiModeOf(parent ? parent->layoutDirection() : QGuiApplication::layoutDirection());
}

void TControl::SetBiDiMode(TBiDiMode mode) {
    if (mode == BiDiMode())
        return;
    m_biDiMode = mode;
    m_parentBiDiMode = false;
    setQtDirection();
    biDiModeChanged();
}

void TControl::SetParentBiDiMode(bool parentBiDiMode) {
    if (parentBiDiMode == m_parentBiDiMode)
        return;
    const TBiDiMode before = BiDiMode();
    // Turned off, the control keeps the mode it had taken.
    m_biDiMode = before;
    m_parentBiDiMode = parentBiDiMode;
    setQtDirection();
    if (BiDiMode() != before)
        biDiModeChanged();
}

void TControl::BiDiModeChanged() {
    update();
}

void TControl::setQtDirection() {
    const QScopedValueRollback setting(m_settingDirection, true);
    if (m_parentBiDiMode)
        unsetLayoutDirection();
    else
        setLayoutDirection(ReadsRightToLeft(m_biDiMode) ? Qt::RightToLeft : Qt::LeftToRight);
}

void TControl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        layoutDirectionChanged();
    else if (event->type() == QEvent::ParentChange && m_parentBiDiMode)
        followParentBiDiMode();
}

void TControl::layoutDirectionChanged() {
    if (m_settingDirection)
        return;
    if (!testAttribute(Qt::WA_SetLayoutDirection)) {
        // Qt passed on the parent's direction, or the direction was unset
        // from outside, which leaves it to the parent as well.
        m_parentBiDiMode = true;
        followParentBiDiMode();
        return;
    }
    // Set on the control itself through Qt.
    m_biDiMode = BiDiModeOf(layoutDirection());
    m_parentBiDiMode = false;
    biDiModeChanged();
}

void TControl::followParentBiDiMode() {
    if (testAttribute(Qt::WA_SetLayoutDirection))
        setQtDirection();
    biDiModeChanged();
}

void TControl::biDiModeChanged() {
    BiDiModeChanged();
    // Qt passes a changed direction on by itself, but not a change between
    // two right-to-left modes.
    for (QObject* child : children()) {
        auto* control = qobject_cast<TControl*>(child);
        if (control && control->m_parentBiDiMode)
            control->followParentBiDiMode();
    }
}
