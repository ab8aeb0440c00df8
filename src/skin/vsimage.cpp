#include "skin/vsimage.h"

#include "framework/bitmap/colorkey.h"
#include "framework/core/application.h"
#include "framework/paint/devicepixels.h"
#include "skin/maskregion.h"
#include "skin/vscomposer.h"
#include "skin/vsini.h"
#include "skin/vssettings.h"

#include <QKeyEvent>
#include <QPainter>

TVsImage::TVsImage(QWidget* AParent)
    : TVsSkinGraphicControl(AParent), m_clipRect(new TVsClipRect(this)) {
    m_clipRect->OnChange = [this](QObject*) { refresh(); };
    SetBounds(0, 0, 60, 60);
}

void TVsImage::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    const QSize size = autoSize().value_or(QSize(AWidth, AHeight));
    TVsSkinGraphicControl::SetBounds(ALeft, ATop, size.width(), size.height());
}

void TVsImage::Loaded() {
    TVsSkinGraphicControl::Loaded();
    applyAutoSize();
}

void TVsImage::SetGraphicName(const QString& Value) {
    if (m_graphicName == Value)
        return;
    m_graphicName = Value.left(255);
    UpdateGraphic(true);
}

void TVsImage::SetAutoSize(bool Value) {
    if (m_autoSize == Value)
        return;
    m_autoSize = Value;
    refresh();
}

void TVsImage::SetCenter(bool Value) {
    if (m_center == Value)
        return;
    m_center = Value;
    refresh();
}

void TVsImage::SetStretch(bool Value) {
    if (m_stretch == Value)
        return;
    m_stretch = Value;
    refresh();
}

void TVsImage::SetMaskColor(TColor Value) {
    if (m_maskColor == Value)
        return;
    m_maskColor = Value;
    refresh();
}

void TVsImage::UpdateGraphic(bool ResetClip) {
    m_graphic = Skin() ? Skin()->FindGraphic(m_graphicName) : nullptr;
    m_denseGraphic = Skin() ? Skin()->FindDenseGraphic(m_graphic, m_graphicName) : nullptr;
    if (m_graphic && ResetClip)
        m_clipRect->SetRect({0, 0, m_graphic->Bitmap().Width(), m_graphic->Bitmap().Height()});
    applyAutoSize();
    update();
}

void TVsImage::CopyGraphic(TBitmap& Dest) {
    Dest.Clear();
    if (m_graphic)
        Dest.Assign(m_graphic->Bitmap());
}

void TVsImage::WriteSettings(TVsIni& Store) {
    TVsSkinGraphicControl::WriteSettings(Store);
    WriteRect(Store, objectName(), QStringLiteral("ClipRect"), m_clipRect->GetRect());
    WriteColor(Store, objectName(), QStringLiteral("MaskColor"), m_maskColor);
}

void TVsImage::ReadSettings(TVsIni& Store) {
    m_clipRect->SetRect(ReadRect(Store, objectName(), QStringLiteral("ClipRect"), TRect{}));
    SetMaskColor(ReadColor(Store, objectName(), QStringLiteral("MaskColor"), clNone));
    TVsSkinGraphicControl::ReadSettings(Store);
}

TRect TVsImage::DestRect() const {
    const int w = m_clipRect->Width();
    const int h = m_clipRect->Height();
    if (m_stretch)
        return {0, 0, Width(), Height()};
    if (m_center) {
        const int left = (Width() - w) / 2;
        const int top = (Height() - h) / 2;
        return {left, top, left + w, top + h};
    }
    return {0, 0, w, h};
}

void TVsImage::refresh() {
    applyAutoSize();
    RefreshControl();
}

std::optional<QSize> TVsImage::autoSize() const {
    if (Loading() || !m_graphic || !m_autoSize || Align() != alNone || m_clipRect->Width() <= 0 ||
        m_clipRect->Height() <= 0)
        return std::nullopt;
    return QSize(m_clipRect->Width(), m_clipRect->Height());
}

// The image is painted at the piece's size. Rather than resizing in the
// middle of a paint, which Qt doesn't allow, the size is applied whenever
// something it depends on changes: AutoSize, the piece, the picture, the end
// of loading, and the size itself (resizeEvent), so that no route of
// resizing can leave a painted image at another size.
void TVsImage::applyAutoSize() {
    if (const std::optional<QSize> size = autoSize(); size && *size != this->size())
        TVsSkinGraphicControl::SetBounds(Left(), Top(), size->width(), size->height());
}

void TVsImage::resizeEvent(QResizeEvent* event) {
    TVsSkinGraphicControl::resizeEvent(event);
    // A geometry set here reaches this handler once more, at the auto size,
    // where it changes nothing.
    applyAutoSize();
}

const QImage& TVsImage::keyedPicture(const TVsGraphic& graphic) {
    const QImage& picture = graphic.Bitmap().Image();
    // A system colour stands for its current RGB value; a value that is no
    // colour at all (clNone, clDefault) keys out nothing.
    const TColor key = ColorToRGB(m_maskColor);
    if (!IsPlainColor(key))
        return picture;
    if (m_keyed.isNull() || m_keyedFrom != picture.cacheKey() || m_keyedMask != m_maskColor) {
        m_keyed = KeyOutColor(picture, ToQColor(key).rgb());
        m_keyedFrom = picture.cacheKey();
        m_keyedMask = m_maskColor;
    }
    return m_keyed;
}

void TVsImage::Paint(QPainter& painter) {
    if (!m_graphic || m_graphic->Bitmap().Empty())
        return;
    QRect source = m_clipRect->GetRect().ToQRect();
    const QRect target = DestRect().ToQRect();
    // An empty piece shows nothing, also stretched: QPainter would read a
    // source extent of 0 as reaching to the picture's edge.
    if (source.width() <= 0 || source.height() <= 0 || target.isEmpty())
        return;
    const qreal scale = DeviceRatio(painter);
    const TVsGraphic* shown = m_graphic;
    int density = 1;
    if (m_denseGraphic && DensityFor(scale) == 2) {
        shown = m_denseGraphic;
        density = 2;
        source = QRect(source.topLeft() * 2, source.size() * 2);
    }
    if (IsWholeMultiple(scale, density)) {
        painter.drawImage(target, keyedPicture(*shown), source);
        return;
    }
    // Scaled smoothly to the device pixels the piece covers, once for each
    // piece and size, and drawn one to one onto them.
    const QRect device = DeviceRect(painter, target);
    if (device.isEmpty())
        return;
    const QImage& keyed = keyedPicture(*shown);
    if (m_scaled.isNull() || m_scaledFrom != keyed.cacheKey() || m_scaledSource != source ||
        m_scaled.size() != device.size()) {
        m_scaled = ScaleByArea(keyed.copy(source), device.size());
        m_scaledFrom = keyed.cacheKey();
        m_scaledSource = source;
    }
    DrawDevicePixels(painter, target.topLeft(), m_scaled);
}

void TVsImage::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (plain) {
            if (!event->isAutoRepeat())
                Application::Guarded(this, [this] { Click(); });
            return;
        }
        break;
    default:
        break;
    }
    TVsSkinGraphicControl::keyPressEvent(event);
}
