#pragma once

#include "skin/vscliprect.h"
#include "skin/vsskingraphiccontrol.h"

#include <optional>

// A piece of a named skin picture on the skin: shown plainly, centred or
// stretched, optionally with one colour see-through, raising the usual clicks
// and mouse events. A left press drags the window while FormDrag is True.
// Given a focus policy, it takes the keyboard focus and Space or Enter
// press it like a click.
//
// On a dense screen it draws the piece from the picture's twin when the
// skin's composer holds one (see DenseGraphicName): ClipRect stays in the
// plain picture's pixels and picks the same piece, at twice the detail, from
// the twin. Where the device pixel ratio is no whole multiple of the drawn
// picture's density the piece is scaled smoothly to the device pixels it
// covers and drawn one to one onto them.
class TVsImage : public TVsSkinGraphicControl {
    Q_OBJECT
public:
    explicit TVsImage(QWidget* AParent = nullptr);

    // Compared exactly; a picture found for the new name resets ClipRect to
    // the whole picture.
    const QString& GraphicName() const { return m_graphicName; }
    void SetGraphicName(const QString& Value);
    TVsClipRect* ClipRect() const { return m_clipRect; }
    void SetClipRect(const TVsClipRect* Value) { m_clipRect->Assign(Value); }
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool Value);
    bool Center() const { return m_center; }
    void SetCenter(bool Value);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool Value);
    TColor MaskColor() const { return m_maskColor; }
    void SetMaskColor(TColor Value);
    bool FormDrag() const { return m_formDrag; }
    void SetFormDrag(bool Value) { m_formDrag = Value; }

    TVsGraphic* Graphic() const { return m_graphic; }
    // The double-density twin of Graphic, or none.
    TVsGraphic* DenseGraphic() const { return m_denseGraphic; }
    // Where the piece lands in the control.
    TRect DestRect() const;

    // While AutoSize is in force, Align is alNone and ClipRect has a width
    // and a height, the
    // size is always the piece's: a size given here or by any other route is
    // replaced by it; the position is taken as given.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Loaded() override;

    void UpdateGraphic(bool ResetClip) override;
    void CopyGraphic(TBitmap& Dest) override;
    // The base keys, then "ClipRect" and "MaskColor"; read in the opposite
    // order.
    void WriteSettings(TVsIni& Store) override;
    void ReadSettings(TVsIni& Store) override;

protected:
    bool DragsForm() const override { return m_formDrag; }
    void Paint(QPainter& painter) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TVsImageAccessible;

    void refresh();
    // The piece's size when AutoSize is in force (not while loading, with a
    // picture and a piece of some width and height); none otherwise.
    std::optional<QSize> autoSize() const;
    void applyAutoSize();
    const QImage& keyedPicture(const TVsGraphic& graphic);

    TVsGraphic* m_graphic = nullptr;
    TVsGraphic* m_denseGraphic = nullptr;
    QString m_graphicName;
    TColor m_maskColor = clNone;
    bool m_autoSize = false;
    bool m_center = true;
    bool m_stretch = false;
    bool m_formDrag = true;
    TVsClipRect* m_clipRect;
    // The picture with the mask colour made see-through, and what it was
    // made from.
    QImage m_keyed;
    qint64 m_keyedFrom = 0;
    TColor m_keyedMask = clNone;
    // The piece scaled to the device pixels it covers, where the screen's
    // device pixel ratio is no whole multiple of the picture's density.
    QImage m_scaled;
    qint64 m_scaledFrom = 0;
    QRect m_scaledSource;
};
