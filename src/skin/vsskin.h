#pragma once

#include "framework/bitmap/bitmap.h"
#include "framework/controls/graphiccontrol.h"
#include "framework/core/events.h"
#include "framework/paint/color.h"
#include "skin/rgndata.h"
#include "skin/vscomposer.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QStringList>
#include <QWidget>

class TVsIni;

using TVSkinReadWrite = std::function<void(QObject* Sender, TVsIni& Ini)>;

// Pictures for dense screens. A composer may hold, beside a picture, the
// same picture drawn at twice its width and height, named with "@2x" before
// the name's last full stop ("bible.bmp" and "bible@2x.bmp"; a name without
// a full stop gets "@2x" at its end). Where a window's device pixel ratio is
// above 1 the skin and its images draw that picture: one to one on the
// screen's pixels at a ratio of 2, scaled smoothly to the device pixels they
// cover at any ratio that is no whole multiple of 2 (1.25, 1.5, 1.75).
// Without a twin, or when its size isn't exactly twice the plain one's, they
// draw the plain picture: enlarged by the platform at whole ratios, scaled
// smoothly at the others.
QString DenseGraphicName(const QString& Name);
// 2 for a device pixel ratio above 1, else 1: the density of the picture
// drawn on such a screen, when it has a twin.
int DensityFor(qreal DevicePixelRatio);

// Where the skin marks the keyboard focus of a control lying on it: a frame
// around the control, drawn on the skin so that the control's own picture
// stays as drawn.
QRect SkinFocusFrame(const QWidget* control);

// The skin surface: placed on a form, it covers the form's client area with a
// named picture from a composer, gives the form that picture's size, and cuts
// the form's outline out of it by the mask colour. Pressing the left button on
// it drags the window. Skin graphic controls lie on it and take their
// pictures from the same composer.
//
// The picture's size is the window's size in logical pixels. On a dense
// screen the skin paints and cuts the outline from the picture's twin when
// the composer has one (see DenseGraphicName). At every device pixel ratio
// the window is the skin scaled to the window's device size: where the ratio
// is no whole multiple of the shown picture's density, picture and outline
// are scaled together (see TDeviceFace), so that the two agree to the device
// pixel. The skin does all this again when the window moves to a screen of
// another ratio.
class TVsSkin : public TControl {
    Q_OBJECT
public:
    // With a parent, the skin is placed on it at once (see SetParent).
    explicit TVsSkin(QWidget* AParent = nullptr);
    ~TVsSkin() override;

    // Only a form (a top-level window) can take a skin: anything else raises
    // "TVsSkin needs to be placed on a form." and the parent stays as it was.
    // The form loses its border and caption, and is made ready to show pixels
    // outside the outline as fully transparent.
    void SetParent(QWidget* AParent);
    QWidget* Form() const { return m_form; }

    TColor MaskColor() const { return m_maskColor; }
    void SetMaskColor(TColor Value);
    bool FormDrag() const { return m_formDrag; }
    void SetFormDrag(bool Value) { m_formDrag = Value; }
    // Compared exactly: a name that differs only in case is a change, though
    // the lookup ignores case.
    const QString& GraphicName() const { return m_graphicName; }
    void SetGraphicName(const QString& Value);
    TVsComposer* Composer() const { return m_composer; }
    void SetComposer(TVsComposer* Value);
    const QStringList& AutoSave() const { return m_autoSave; }
    void SetAutoSave(const QStringList& Value) { m_autoSave = Value; }
    QString Signature;

    // The picture found for GraphicName, owned by the composer.
    TVsGraphic* Graphic() const { return m_graphic; }
    TVsGraphic* FindGraphic(const QString& Name) const;
    // The double-density twin of Plain, the picture found for Name: the
    // graphic named DenseGraphicName(Name) when its bitmap is exactly twice
    // Plain's width and height; none otherwise.
    TVsGraphic* FindDenseGraphic(const TVsGraphic* Plain, const QString& Name) const;
    // The picture the skin shows: Graphic, or its twin on a dense screen;
    // and its pixels per logical pixel (1 or 2).
    TVsGraphic* ShownGraphic() const { return m_shown; }
    int Density() const { return m_density; }
    // The device pixel ratio the skin was last made for.
    qreal DeviceScale() const { return m_scale; }
    // The outline cut from the shown picture, in its pixels (device pixels
    // at density 2); empty when the skin cuts none.
    const QRegion& Outline() const { return m_outline; }
    // The outline in the window's device pixels at DeviceScale.
    const QRegion& DeviceOutline() const { return m_deviceOutline; }
    // The same outline as region data, made on each call.
    TRgnData RgnData() const;
    // The outline given to the form, in logical pixels; empty when it has
    // none. Above a device pixel ratio of 1 it takes in every logical pixel
    // that the device outline touches, and where the window system allows
    // (X11) the window is cut along the device outline itself (see
    // SetDeviceShape).
    QRegion Region() const;
    bool HasRegion() const { return m_hasRegion; }

    // The position is ignored (the skin sits at 0, 0); with a picture the
    // size is the picture's.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    // While its form builds its layout the skin holds back UpdateSkin; Loaded
    // runs it once.
    bool Loading() const { return m_loading; }
    void SetLoading(bool Value) { m_loading = Value; }
    void Loaded();

    void UpdateSkin();
    void BuildRegion();
    void ApplyRegion();
    void AdjustSize();

    // Kept for whoever saves and restores the skin's controls; the skin
    // itself opens no settings store.
    TVSkinReadWrite OnSkinRead;
    TVSkinReadWrite OnSkinWrite;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    qreal windowScale() const;
    // Makes the skin again for the window's device pixel ratio when that
    // isn't the one it was made for; true when it did.
    bool followDensity();
    void applyDeviceShape();
    void buildFace();
    void paintFocusFrame(QPainter& painter);

    QPointer<QWidget> m_form;
    QRegion m_outline;
    // Whether the form was given the outline.
    bool m_hasRegion = false;
    bool m_formDrag = true;
    TColor m_maskColor = clNone;
    TVsGraphic* m_graphic = nullptr;
    TVsGraphic* m_shown = nullptr;
    int m_density = 1;
    qreal m_scale = 1;
    QRegion m_deviceOutline;
    QString m_graphicName;
    QPointer<TVsComposer> m_composer;
    QStringList m_autoSave;
    bool m_loading = false;
    // The shown picture as the window shows it: mask-coloured pixels fully
    // transparent, its device pixel ratio the density; or, where the ratio
    // is no whole multiple of the density, scaled to the window's device
    // pixels and drawn one to one onto them. Built when the skin changes,
    // never while painting.
    QImage m_face;
    bool m_deviceFace = false;
};
