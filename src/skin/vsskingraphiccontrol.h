#pragma once

#include "framework/bitmap/bitmap.h"
#include "framework/controls/graphiccontrol.h"
#include "framework/paint/color.h"
#include "skin/vsskin.h"

#include <QPointer>

class TVsIni;

// Base of the controls that lie on a skin: windowless, painted over the skin
// in their order, looking their pictures up through the skin.
class TVsSkinGraphicControl : public TGraphicControl {
    Q_OBJECT
public:
    // With a parent the control is placed on it at once (see SetParent).
    explicit TVsSkinGraphicControl(QWidget* AParent = nullptr);

    // Only a TVsSkin can take the control: anything else raises "Control
    // needs to be placed on a TVsSkin component." and the parent stays.
    void SetParent(QWidget* AParent);
    TVsSkin* Skin() const { return m_skin; }

    TColor DesignColor() const { return m_designColor; }
    void SetDesignColor(TColor Value);

    // Repaints the control at once (nothing while loading).
    void RefreshControl();

    // Looks the control's picture up again; the base has none.
    virtual void UpdateGraphic(bool ResetClip);
    // Applies the current bounds again; repaints when that changed nothing.
    virtual void UpdateBounds();
    // Copies the control's picture into Dest; the base has none and empties it.
    virtual void CopyGraphic(TBitmap& Dest);
    // Save and restore the control's state in the section named after the
    // control: its bounds ("Rect"), and "Hint" and "ShowHint" when they
    // differ from empty and False (otherwise what an earlier save stored for
    // them is removed). A stored rectangle that isn't four numbers raises
    // EConvertError; what was read before it stays applied.
    virtual void WriteSettings(TVsIni& Store);
    virtual void ReadSettings(TVsIni& Store);

protected:
    // True when a left press on the control drags the window.
    virtual bool DragsForm() const { return false; }

    void MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y) override;
    bool event(QEvent* event) override;

private:
    QPointer<TVsSkin> m_skin;
    TColor m_designColor = clRed;
};
