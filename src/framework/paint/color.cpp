/*
 * Converts TColor values to and from QColor, resolving negative system colours through the
 * application palette, and measures WCAG contrast. ReadableColor ties these together: it resolves
 * both colours, tests their ratio, and if the ratio falls short it searches HSL lightness for the
 * nearest colour that passes. The palette is read on every call, so a theme change shows in the
 * next conversion.
 */
#include "framework/paint/color.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

// The indexes match the clWindow…clInfoBk constants in color.h. Any other index falls back to the
// window colour.
QColor systemColor(int index) {
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 5:
        return palette.color(QPalette::Base);
    case 8:
        return palette.color(QPalette::Text);
    case 13:
        return palette.color(QPalette::Highlight);
    case 14:
        return palette.color(QPalette::HighlightedText);
    case 15:
        return palette.color(QPalette::Button);
    case 16:
        return palette.color(QPalette::Dark);
    case 17:
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18:
        return palette.color(QPalette::ButtonText);
    case 20:
        return palette.color(QPalette::Light);
    case 21:
        return palette.color(QPalette::Shadow);
    case 22:
        return palette.color(QPalette::Midlight);
    case 23:
        return palette.color(QPalette::ToolTipText);
    case 24:
        return palette.color(QPalette::ToolTipBase);
    default:
        return palette.color(QPalette::Window);
    }
}

} // namespace

TColor ColorToRGB(TColor color) {
    // Only the low byte picks the colour, so any negative value with the same low byte resolves
    // alike.
    if (color < 0)
        return FromQColor(systemColor(color & 0xFF));
    return color;
}

QColor ToQColor(TColor color) {
    // clNone is positive, so the RGB split below would read it as opaque white.
    if (color == clNone)
        return QColor(0, 0, 0, 0);
    if (color < 0)
        return systemColor(color & 0xFF);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color) {
    return RGBColor(color.red(), color.green(), color.blue());
}

namespace {

double linear(int channel) {
    const double c = channel / 255.0;
    // Undoes the sRGB transfer curve, which is linear below 0.04045.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TColor ReadableColor(TColor color, TColor background, double minRatio) {
    const QColor text = ToQColor(ColorToRGB(color));
    const QColor under = ToQColor(ColorToRGB(background));
    if (ContrastRatio(text, under) >= minRatio)
        return FromQColor(text);

    // Towards whichever end, white or black, stands further from the
    // background. Lightness moves every channel the same way, so along the
    // way the contrast, once enough, stays enough, and halving finds the
    // least change; each step is judged on the colour as it will be drawn,
    // in whole channel values.
    const double backgroundLuminance = RelativeLuminance(under);
    // Compares white's contrast, 1.05 over the background term, with black's, the background term
    // over 0.05. A background luminance of 0.5 gives 1.91 against 11, so the text goes darker.
    const bool lighter = 1.05 / (backgroundLuminance + 0.05) > (backgroundLuminance + 0.05) / 0.05;
    const QColor hsl = text.toHsl();
    const float hue = std::max(0.0f, hsl.hslHueF()); // -1 for greys
    const float saturation = hsl.hslSaturationF();
    const auto at = [&](float lightness) {
        return FromQColor(QColor::fromHslF(hue, saturation, lightness));
    };
    const auto readable = [&](float lightness) {
        return ContrastRatio(ToQColor(at(lightness)), under) >= minRatio;
    };
    float failing = hsl.lightnessF();
    float passing = lighter ? 1.0f : 0.0f;
    // If even pure white or black fails, that end is returned as the closest reachable colour.
    if (!readable(passing))
        return at(passing);
    // failing stays below minRatio and passing at or above it. Twenty-four halvings narrow the gap
    // to under one ten-millionth, far finer than a channel step of 1/255.
    for (int step = 0; step < 24; ++step) {
        const float middle = (failing + passing) / 2;
        (readable(middle) ? passing : failing) = middle;
    }
    return at(passing);
}
