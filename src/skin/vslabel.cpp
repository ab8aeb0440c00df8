#include "skin/vslabel.h"

#include "framework/paint/drawtext.h"
#include "skin/vsini.h"
#include "skin/vssettings.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

TVsLabel::TVsLabel(QWidget* AParent) : TVsSkinGraphicControl(AParent) {
    SetBounds(0, 0, 65, 17);
}

void TVsLabel::SetAlignment(TVsAlignment Value) {
    if (m_alignment == Value)
        return;
    m_alignment = Value;
    RefreshControl();
}

void TVsLabel::SetAutoSize(bool Value) {
    if (m_autoSize == Value)
        return;
    m_autoSize = Value;
    AdjustBounds();
}

void TVsLabel::SetLayout(TVsTextLayout Value) {
    if (m_layout == Value)
        return;
    m_layout = Value;
    RefreshControl();
}

void TVsLabel::SetWordWrap(bool Value) {
    if (m_wordWrap == Value)
        return;
    m_wordWrap = Value;
    AdjustBounds();
    RefreshControl();
}

void TVsLabel::SetShrinkToFit(bool Value) {
    if (m_shrinkToFit == Value)
        return;
    m_shrinkToFit = Value;
    RefreshControl();
}

void TVsLabel::Loaded() {
    TVsSkinGraphicControl::Loaded();
    AdjustBounds();
}

void TVsLabel::TextChanged() {
    AdjustBounds();
    RefreshControl();
    // Assistive technology reads the caption as the label's name.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TVsLabel::FontChanged() {
    TVsSkinGraphicControl::FontChanged();
    AdjustBounds();
}

void TVsLabel::WriteSettings(TVsIni& Store) {
    TVsSkinGraphicControl::WriteSettings(Store);
    WriteFont(Store, objectName(), QStringLiteral("Font"), Font());
    WriteColor(Store, objectName(), QStringLiteral("FontColor"), Font().Color());
}

void TVsLabel::ReadSettings(TVsIni& Store) {
    TFont font = Font();
    font.SetColor(ReadColor(Store, objectName(), QStringLiteral("FontColor"), clBlack));
    ReadFont(Store, objectName(), QStringLiteral("Font"), font);
    SetFont(font);
    TVsSkinGraphicControl::ReadSettings(Store);
}

TCaptionFormat TVsLabel::captionFormat() const {
    TCaptionFormat format;
    format.Alignment = m_alignment;
    format.Layout = m_layout;
    format.WordWrap = m_wordWrap;
    format.Enabled = isEnabled();
    format.BiDiMode = BiDiMode();
    return format;
}

unsigned TVsLabel::drawFlags() const {
    return CaptionFlags(captionFormat());
}

QSize TVsLabel::layoutArea() const {
    // An auto-sized label takes the size of its text, so its own size bounds
    // nothing; it shows no more than its parent has room for, and fits its
    // text in every layout.
    if (m_autoSize && parentWidget())
        return parentWidget()->size();
    // A centred or bottom layout moves the clipping rectangle up with the
    // text by as much as the text overflows, so the whole text's height
    // decides what shows until it passes three heights: past that nothing
    // does, and the laid-out text must reach that far to agree.
    QSize area = size();
    if (m_layout != vlTop)
        area.setHeight(3 * area.height());
    return area;
}

QString TVsLabel::LaidOutCaption() const {
    return TextForArea(Caption(), QFontMetrics(Font().ToQFont()), layoutArea());
}

TFittedText TVsLabel::FittedCaption() const {
    if (!fitting())
        return {Font().ToQFont(), LaidOutCaption()};
    const QString caption = Caption();
    const QFont font = Font().ToQFont();
    const QSize area = size();
    const unsigned flags = drawFlags();
    if (m_fit.valid && m_fit.caption == caption && m_fit.font == font && m_fit.area == area &&
        m_fit.flags == flags)
        return m_fit.fitted;
    m_fit = FitCache{caption, font, area, flags, true, {}};
    // Bounded as for layout, but at the floor's size, where the label holds
    // the most text: a caption longer than that is cut either way.
    QFont floor = font;
    floor.setPixelSize(std::min(PixelSizeOf(font), kShrinkFloorPixels));
    const QString text = TextForArea(caption, QFontMetrics(floor), area);
    m_fit.fitted = FitTextToArea(font, text, area, flags, kShrinkFloorPixels);
    return m_fit.fitted;
}

void TVsLabel::DoDrawText(QPainter* painter, TRect& Rect, unsigned Flags) {
    const TFittedText fitted = FittedCaption();
    const QString text = fitted.Text;
    const QFont font = fitted.Font;
    if (Flags & DT_CALCRECT) {
        DrawText(font, text, Rect, Flags);
        return;
    }
    painter->setFont(font);
    DrawCaption(*painter, Rect, Flags, captionFormat(), Font().Color(),
                [&](TRect& r, unsigned f) { DrawText(*painter, text, r, f); });
}

void TVsLabel::Paint(QPainter& painter) {
    painter.setBrush(Qt::NoBrush);
    const auto measure = [&](TRect& r, unsigned flags) { DoDrawText(&painter, r, flags); };
    TRect r = PlaceCaption({0, 0, Width(), Height()}, captionFormat(), measure);
    DoDrawText(&painter, r, drawFlags());
}

void TVsLabel::AdjustBounds() {
    if (Loading() || !m_autoSize)
        return;
    const TCaptionFormat format = captionFormat();
    const TRect r = FitCaption({0, 0, Width(), Height()}, format, [&](TRect& rect, unsigned flags) {
        DoDrawText(nullptr, rect, flags);
    });
    SetBounds(FittedLeft(format, Left(), Width(), r.Right), Top(), r.Right, r.Bottom);
}
