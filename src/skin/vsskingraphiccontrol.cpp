#include "skin/vsskingraphiccontrol.h"

#include "framework/core/exceptions.h"
#include "skin/vsaccessible.h"
#include "skin/vsini.h"
#include "skin/vssettings.h"

#include <QEvent>

TVsSkinGraphicControl::TVsSkinGraphicControl(QWidget* AParent) : TGraphicControl(nullptr) {
    InstallVsAccessibility();
    setAttribute(Qt::WA_AlwaysShowToolTips, true);
    if (AParent)
        SetParent(AParent);
}

void TVsSkinGraphicControl::SetParent(QWidget* AParent) {
    auto* skin = qobject_cast<TVsSkin*>(AParent);
    if (AParent && !skin)
        throw EInvalidOperation(TErrorText(
            QT_TRANSLATE_NOOP("Errors", "Control needs to be placed on a TVsSkin component.")));
    // Qt hides a widget that changes parent; a control keeps its own
    // visibility: one hidden on purpose stays hidden, any other shows with
    // its new parent.
    const bool hidden = isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (skin)
        m_skin = skin;
    setParent(AParent);
    if (AParent && !hidden)
        show();
}

void TVsSkinGraphicControl::SetDesignColor(TColor Value) {
    if (m_designColor == Value)
        return;
    m_designColor = Value;
    RefreshControl();
}

void TVsSkinGraphicControl::RefreshControl() {
    if (Loading())
        return;
    // Qt composes the skin and the controls above this one in its backing
    // store, so an immediate repaint of the control is all it takes.
    repaint();
}

void TVsSkinGraphicControl::UpdateGraphic(bool) {}

void TVsSkinGraphicControl::UpdateBounds() {
    const QRect before = rect();
    SetBounds(Left(), Top(), Width(), Height());
    if (rect() == before)
        update();
}

void TVsSkinGraphicControl::CopyGraphic(TBitmap& Dest) {
    Dest.Clear();
}

void TVsSkinGraphicControl::WriteSettings(TVsIni& Store) {
    const QString section = objectName();
    WriteRect(Store, section, QStringLiteral("Rect"),
              {Left(), Top(), Left() + Width(), Top() + Height()});
    // A hint or ShowHint back at its default is not written, and what an
    // earlier save stored for it goes, lest it be read back in its place.
    WriteStringIfChanged(Store, section, QStringLiteral("Hint"), Hint(), QString());
    if (Hint().isEmpty())
        Store.DeleteKey(section, QStringLiteral("Hint"));
    WriteBoolIfChanged(Store, section, QStringLiteral("ShowHint"), ShowHint(), false);
    if (!ShowHint())
        Store.DeleteKey(section, QStringLiteral("ShowHint"));
}

void TVsSkinGraphicControl::ReadSettings(TVsIni& Store) {
    const QString section = objectName();
    const TRect bounds = ReadRect(Store, section, QStringLiteral("Rect"),
                                  {Left(), Top(), Left() + Width(), Top() + Height()});
    SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    SetHint(Store.ReadString(section, QStringLiteral("Hint"), QString()));
    SetShowHint(Store.ReadBool(section, QStringLiteral("ShowHint"), false));
}

void TVsSkinGraphicControl::MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button == Qt::LeftButton && DragsForm())
        BeginFormDrag();
}

bool TVsSkinGraphicControl::event(QEvent* event) {
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && m_skin &&
        parentWidget() == m_skin)
        m_skin->update(SkinFocusFrame(this));
    return TGraphicControl::event(event);
}
