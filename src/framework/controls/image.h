#pragma once

#include "framework/bitmap/bitmap.h"
#include "framework/controls/graphiccontrol.h"

// The framework's picture control: shows a bitmap from its top-left corner at
// the bitmap's own size, or stretched over the whole control. Where there is
// no picture the parent shows through.
class TImage : public TGraphicControl {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // The bitmap keeps the depth and colour table it was loaded with.
    const TBitmap& Picture() const { return m_picture; }
    void SetPicture(const TBitmap& picture);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch);

protected:
    void Paint(QPainter& painter) override;

private:
    TBitmap m_picture;
    bool m_stretch = false;
    // The stretched picture at the device pixels it covers, where the
    // screen's device pixel ratio is no whole number.
    QImage m_scaled;
    qint64 m_scaledFrom = 0;
};
