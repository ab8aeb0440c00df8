#pragma once

#include "framework/paint/caption.h"
#include "framework/paint/drawtext.h"
#include "framework/paint/fittext.h"
#include "skin/vsskingraphiccontrol.h"

// The skin label's names for the framework's horizontal alignment and
// vertical layout: the same types, with the same ordinals.
using TVsAlignment = TAlignment;
inline constexpr TVsAlignment vaLeftJustify = taLeftJustify;
inline constexpr TVsAlignment vaRightJustify = taRightJustify;
inline constexpr TVsAlignment vaCenter = taCenter;

using TVsTextLayout = TTextLayout;
inline constexpr TVsTextLayout vlTop = tlTop;
inline constexpr TVsTextLayout vlCenter = tlCenter;
inline constexpr TVsTextLayout vlBottom = tlBottom;

// A caption drawn on the skin without a background of its own: aligned,
// optionally word-wrapped, at the top, centre or bottom, sizing itself to its
// text while AutoSize is True. A left press drags the window while FormDrag
// is True. Its font is the skin's while ParentFont is True, and its text
// reads and aligns as BiDiMode says (both kept by the base control).
//
// With ShrinkToFit (and AutoSize False) a caption too long for the label is
// drawn in a smaller size of its font, the largest that holds it whole, and
// only below a readable floor is it cut after a whole line with an
// ellipsis; a caption that fits is drawn as without it. Caption and what
// assistive technology reads stay the whole text.
class TVsLabel : public TVsSkinGraphicControl {
    Q_OBJECT
public:
    explicit TVsLabel(QWidget* AParent = nullptr);

    TVsAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TVsAlignment Value);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool Value);
    TVsTextLayout Layout() const { return m_layout; }
    void SetLayout(TVsTextLayout Value);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool Value);
    bool FormDrag() const { return m_formDrag; }
    void SetFormDrag(bool Value) { m_formDrag = Value; }
    bool ShrinkToFit() const { return m_shrinkToFit; }
    void SetShrinkToFit(bool Value);

    // The smallest pixel size ShrinkToFit draws in: about the smallest print
    // a screen of 96 pixels per inch keeps readable in a serif face.
    static constexpr int kShrinkFloorPixels = 10;

    void Loaded() override;
    // Sizes the label to its text (nothing while loading or without AutoSize).
    void AdjustBounds();
    // Draws the caption into Rect, or measures it there with DT_CALCRECT,
    // as far as LaidOutCaption goes.
    void DoDrawText(QPainter* painter, TRect& Rect, unsigned Flags);
    // The start of the caption that painting and auto-size lay out: all of
    // it that can show on the label, so a caption of any length paints at
    // the cost of one that fills the label a few times over. Everything
    // else (assistive technology, copying) takes the whole Caption.
    QString LaidOutCaption() const;
    // The font and text painting draws: under ShrinkToFit those chosen for
    // the caption at the label's size, kept until caption, font, size or
    // flags change, so a repaint does not search again; otherwise the
    // label's font and LaidOutCaption.
    TFittedText FittedCaption() const;

    // The base keys, then "Font" and "FontColor". Reading takes "FontColor"
    // (black when absent) and "Font" (the current font when absent) into the
    // font, then the base keys.
    void WriteSettings(TVsIni& Store) override;
    void ReadSettings(TVsIni& Store) override;

protected:
    bool DragsForm() const override { return m_formDrag; }
    void Paint(QPainter& painter) override;
    void TextChanged() override;
    void FontChanged() override;

private:
    TCaptionFormat captionFormat() const;
    unsigned drawFlags() const;
    QSize layoutArea() const;
    bool fitting() const { return m_shrinkToFit && !m_autoSize; }

    struct FitCache {
        QString caption;
        QFont font;
        QSize area;
        unsigned flags = 0;
        bool valid = false;
        TFittedText fitted;
    };

    TVsAlignment m_alignment = vaLeftJustify;
    bool m_autoSize = true;
    TVsTextLayout m_layout = vlTop;
    bool m_wordWrap = false;
    bool m_formDrag = true;
    bool m_shrinkToFit = false;
    mutable FitCache m_fit;
};
