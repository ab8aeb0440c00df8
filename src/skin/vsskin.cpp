#include "skin/vsskin.h"

#include "framework/bitmap/colorkey.h"
#include "framework/core/exceptions.h"
#include "framework/paint/devicepixels.h"
#include "framework/screen/windowshape.h"
#include "skin/deviceface.h"
#include "skin/maskregion.h"
#include "skin/vsaccessible.h"
#include "skin/vsini.h"
#include "skin/vssettings.h"
#include "skin/vsskingraphiccontrol.h"

#include <QEvent>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace {

// The logical pixels that a region of device pixels at `scale` touches.
QRegion logicalCover(const QRegion& device, qreal scale) {
    if (scale == 1)
        return device;
    QRegion cover;
    for (const QRect& r : device) {
        const int left = int(std::floor(r.left() / scale));
        const int top = int(std::floor(r.top() / scale));
        const int right = int(std::ceil((r.right() + 1) / scale)); // exclusive
        const int bottom = int(std::ceil((r.bottom() + 1) / scale));
        cover += QRect(left, top, right - left, bottom - top);
    }
    return cover;
}

} // namespace

QString DenseGraphicName(const QString& Name) {
    const qsizetype dot = Name.lastIndexOf(u'.');
    if (dot < 0)
        return Name + QStringLiteral("@2x");
    return Name.left(dot) + QStringLiteral("@2x") + Name.mid(dot);
}

int DensityFor(qreal DevicePixelRatio) {
    return DevicePixelRatio > 1 ? 2 : 1;
}

QRect SkinFocusFrame(const QWidget* control) {
    return control->geometry().adjusted(-2, -2, 2, 2);
}

// ---------------------------------------------------------------- TVsSkin

TVsSkin::TVsSkin(QWidget* AParent) : TControl(nullptr) {
    // The skin paints every one of its pixels; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (AParent)
        SetParent(AParent);
    SetBounds(0, 0, 300, 200);
}

TVsSkin::~TVsSkin() {
    // QWidget's destructor frees the children before QObject's drops the
    // connections: a composer among them must not reach a half-gone skin.
    if (m_composer)
        disconnect(m_composer.data(), nullptr, this, nullptr);
}

void TVsSkin::SetParent(QWidget* AParent) {
    if (AParent && !AParent->isWindow())
        throw EInvalidOperation(
            TErrorText(QT_TRANSLATE_NOOP("Errors", "TVsSkin needs to be placed on a form.")));
    if (AParent) {
        const bool shown = AParent->isVisible();
        // A skinned window has no frame; the pixels outside its outline must
        // be fully transparent where the outline alone only limits input
        // (Wayland), which needs the translucent surface chosen before the
        // window is first created. Where the outline cuts the window's
        // pixels (X11), an opaque surface shows the same and is mapped
        // faster.
        AParent->setWindowFlag(Qt::FramelessWindowHint, true);
        AParent->setAttribute(Qt::WA_TranslucentBackground, !OutlineCutsPixels());
        // Hints show also while another program's window is the active one.
        AParent->setAttribute(Qt::WA_AlwaysShowToolTips, true);
        // Qt hides a shown window whose flags change; the form is shown
        // again, at the place it keeps.
        if (shown && !AParent->isVisible())
            AParent->show();
        m_form = AParent;
    }
    // As for the controls on it: a skin hidden on purpose stays hidden.
    const bool hidden = isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide);
    setParent(AParent);
    if (AParent && !hidden)
        show();
}

void TVsSkin::SetMaskColor(TColor Value) {
    if (m_maskColor == Value)
        return;
    m_maskColor = Value;
    UpdateSkin();
}

void TVsSkin::SetGraphicName(const QString& Value) {
    if (m_graphicName == Value)
        return;
    m_graphicName = Value.left(255);
    UpdateSkin();
}

void TVsSkin::SetComposer(TVsComposer* Value) {
    if (m_composer)
        disconnect(m_composer.data(), nullptr, this, nullptr);
    m_composer = Value;
    if (m_composer) {
        connect(m_composer, &TVsSharedComponent::changed, this, &TVsSkin::UpdateSkin);
        // By then the pointer to the composer reads none.
        connect(m_composer, &QObject::destroyed, this, &TVsSkin::UpdateSkin);
    }
    UpdateSkin();
}

TVsGraphic* TVsSkin::FindGraphic(const QString& Name) const {
    if (!m_composer)
        return nullptr;
    const int index = m_composer->Graphics()->IndexOf(Name);
    return index < 0 ? nullptr : m_composer->Graphics()->Items(index);
}

TVsGraphic* TVsSkin::FindDenseGraphic(const TVsGraphic* Plain, const QString& Name) const {
    if (!Plain || Plain->Bitmap().Empty())
        return nullptr;
    TVsGraphic* dense = FindGraphic(DenseGraphicName(Name));
    if (!dense || dense->Bitmap().Width() != 2 * Plain->Bitmap().Width() ||
        dense->Bitmap().Height() != 2 * Plain->Bitmap().Height())
        return nullptr;
    return dense;
}

void TVsSkin::SetBounds(int, int, int AWidth, int AHeight) {
    if (m_graphic && !m_graphic->Bitmap().Empty()) {
        AWidth = m_graphic->Bitmap().Width();
        AHeight = m_graphic->Bitmap().Height();
    }
    setGeometry(0, 0, AWidth, AHeight);
}

void TVsSkin::Loaded() {
    m_loading = false;
    UpdateSkin();
}

void TVsSkin::UpdateSkin() {
    if (m_loading)
        return;
    BuildRegion();
    const auto controls = findChildren<TVsSkinGraphicControl*>(Qt::FindDirectChildrenOnly);
    for (TVsSkinGraphicControl* control : controls)
        control->UpdateGraphic(false);
    AdjustSize();
}

void TVsSkin::BuildRegion() {
    m_graphic = FindGraphic(m_graphicName);
    m_shown = m_graphic;
    m_density = 1;
    m_scale = windowScale();
    if (DensityFor(m_scale) == 2) {
        if (TVsGraphic* dense = FindDenseGraphic(m_graphic, m_graphicName)) {
            m_shown = dense;
            m_density = 2;
        }
    }
    m_outline = m_shown && m_maskColor != clNone ? MaskRegion(0, 0, m_shown->Bitmap(), m_maskColor)
                                                 : QRegion();
    buildFace();
    ApplyRegion();
}

void TVsSkin::ApplyRegion() {
    if (!parentWidget())
        return;
    if (m_hasRegion) {
        parentWidget()->clearMask();
        m_hasRegion = false;
    }
    if (!m_outline.isEmpty()) {
        m_hasRegion = true;
        parentWidget()->setMask(Region());
        applyDeviceShape();
    }
}

TRgnData TVsSkin::RgnData() const {
    TRgnData data;
    data.SetRegion(m_outline);
    return data;
}

QRegion TVsSkin::Region() const {
    if (!m_hasRegion)
        return {};
    return logicalCover(m_deviceOutline, m_scale);
}

qreal TVsSkin::windowScale() const {
    const QWidget* window = m_form ? m_form.data() : this->window();
    return window->devicePixelRatioF();
}

void TVsSkin::applyDeviceShape() {
    if (m_hasRegion && m_scale != 1 && parentWidget())
        SetDeviceShape(parentWidget(), m_deviceOutline);
}

void TVsSkin::AdjustSize() {
    const QRect before = rect();
    SetBounds(x(), y(), width(), height());
    // The form's size is the picture's and nothing else: held fixed, so the
    // window manager offers no resizing or maximising, and a tiling one
    // floats the window instead of stretching it over a whole tile.
    if (m_form)
        m_form->setFixedSize(width(), height());
    if (rect() == before)
        update();
}

void TVsSkin::buildFace() {
    m_face = QImage();
    m_deviceFace = false;
    m_deviceOutline = QRegion();
    if (!m_shown || m_shown->Bitmap().Empty())
        return;
    const QImage& picture = m_shown->Bitmap().Image();
    // Keyed by the same rule that cuts the outline: a value that cuts
    // nothing makes nothing see-through.
    const bool cut = IsPlainColor(m_maskColor);
    if (IsWholeMultiple(m_scale, m_density)) {
        // One to one on the screen, or enlarged whole by the platform, pixel
        // for pixel with the outline enlarged the same way.
        m_face = cut ? KeyOutColor(picture, ToQColor(m_maskColor).rgb())
                     : picture.convertToFormat(QImage::Format_RGB32);
        m_face.setDevicePixelRatio(m_density);
        const int times = qRound(m_scale / m_density);
        m_deviceOutline =
            times == 1 ? m_outline : QTransform::fromScale(times, times).map(m_outline);
        return;
    }
    const QSize logical = picture.size() / m_density;
    const QSize device(qRound(logical.width() * m_scale), qRound(logical.height() * m_scale));
    TDeviceFace scaled = ScaleFaceToDevice(picture, m_outline, cut, device);
    m_face = scaled.Face;
    m_deviceOutline = scaled.Outline;
    m_deviceFace = true;
}

bool TVsSkin::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // The form's native window is made at its first show, on a screen
        // whose density the skin may not have known, and Qt gives it the
        // logical mask then.
        if (!followDensity())
            applyDeviceShape();
        break;
    case QEvent::ScreenChangeInternal:
        // Qt's only word to a widget that its window moved to another
        // screen, whose density may differ.
        followDensity();
        break;
    default:
        break;
    }
    return TControl::event(event);
}

bool TVsSkin::followDensity() {
    if (m_loading || windowScale() == m_scale)
        return false;
    UpdateSkin();
    return true;
}

void TVsSkin::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_face.isNull()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (!m_deviceFace)
            painter.drawImage(0, 0, m_face);
        else if (DeviceRatio(painter) == m_scale)
            DrawDevicePixels(painter, QPointF(0, 0), m_face);
        else // a copy of the window at another scale
            painter.drawImage(rect(), m_face);
    } else {
        // The placeholder: a dotted frame on the window colour.
        painter.setPen(QPen(painter.pen().color(), 1, Qt::DotLine));
        painter.setBrush(ToQColor(clWindow));
        painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    }
    paintFocusFrame(painter);
}

void TVsSkin::paintFocusFrame(QPainter& painter) {
    const auto* control = qobject_cast<const TVsSkinGraphicControl*>(focusWidget());
    if (!control || control->parentWidget() != this || !control->hasFocus())
        return;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(ToQColor(ColorToRGB(control->Font().Color())), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(SkinFocusFrame(control)).adjusted(0.5, 0.5, -0.5, -0.5));
}

void TVsSkin::MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y) {
    TControl::MouseDown(Button, Shift, X, Y);
    if (Button == Qt::LeftButton && m_formDrag)
        BeginFormDrag();
}
