#pragma once

#include "framework/paint/alignment.h"
#include "framework/paint/drawtext.h"

#include <Qt>

// Reading order of a control's text, for scripts written right to left.
//
// bdLeftToRight reads left to right. bdRightToLeft reads right to left and
// mirrors the horizontal alignment: left-justified text goes to the right
// edge, right-justified to the left one, centred text stays centred.
// bdRightToLeftNoAlign and bdRightToLeftReadingOnly read right to left and
// keep the alignment as set; they differ only in the side a scroll bar goes
// to, and no control here has one.
//
// A system offers right-to-left reading only where it supports such
// scripts; Qt lays them out on every system, so here the mode alone decides.
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

constexpr bool ReadsRightToLeft(TBiDiMode mode) {
    return mode != bdLeftToRight;
}

constexpr bool AlignsRightToLeft(TBiDiMode mode) {
    return mode == bdRightToLeft;
}

// The mode of a widget that is not one of the framework's controls: what its
// Qt layout direction says.
constexpr TBiDiMode BiDiModeOf(Qt::LayoutDirection direction) {
    return direction == Qt::RightToLeft ? bdRightToLeft : bdLeftToRight;
}

// The alignment as the mode draws it: left and right swapped where the mode
// mirrors the alignment.
constexpr TAlignment BiDiAlignment(TAlignment alignment, TBiDiMode mode) {
    if (!AlignsRightToLeft(mode) || alignment == taCenter)
        return alignment;
    return alignment == taLeftJustify ? taRightJustify : taLeftJustify;
}

// DrawText flags as the mode draws them: DT_LEFT and DT_RIGHT swapped where
// it mirrors the alignment (DT_CENTER kept), DT_RTLREADING added where it
// reads right to left.
constexpr unsigned DrawTextBiDiModeFlags(unsigned flags, TBiDiMode mode) {
    if (AlignsRightToLeft(mode)) {
        if (flags & DT_RIGHT)
            flags &= ~DT_RIGHT;
        else if (!(flags & DT_CENTER))
            flags |= DT_RIGHT;
    }
    if (ReadsRightToLeft(mode))
        flags |= DT_RTLREADING;
    return flags;
}
