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

unsigned TVsLabel::drawFlags() const {
    return DrawTextBiDiModeFlags(DT_EXPANDTABS | (m_wordWrap ? DT_WORDBREAK : 0) |
                                 DrawTextAlignment(m_alignment));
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
    if (isEnabled()) {
        painter->setPen(ToQColor(Font().Color()));
        DrawText(*painter, text, Rect, Flags);
        return;
    }
    // The embossed look of a disabled caption.
    Rect.Offset(1, 1);
    painter->setPen(ToQColor(clBtnHighlight));
    DrawText(*painter, text, Rect, Flags);
    Rect.Offset(-1, -1);
    painter->setPen(ToQColor(clBtnShadow));
    DrawText(*painter, text, Rect, Flags);
}

void TVsLabel::Paint(QPainter& painter) {
    painter.setBrush(Qt::NoBrush);
    TRect r{0, 0, Width(), Height()};
    const unsigned flags = drawFlags();
    if (m_layout != vlTop) {
        TRect measured = r;
        DoDrawText(&painter, measured, flags | DT_CALCRECT);
        const int room = Height() - measured.Bottom;
        r.Offset(0, m_layout == vlBottom ? room : room / 2);
    }
    DoDrawText(&painter, r, flags);
}

void TVsLabel::AdjustBounds() {
    if (Loading() || !m_autoSize)
        return;
    TRect r{0, 0, Width(), Height()};
    DoDrawText(nullptr, r, DT_EXPANDTABS | DT_CALCRECT | (m_wordWrap ? DT_WORDBREAK : 0));
    int x = Left();
    if (BiDiAlignment(m_alignment, BiDiMode()) == vaRightJustify)
        x += Width() - r.Right;
    SetBounds(x, Top(), r.Right, r.Bottom);
}
