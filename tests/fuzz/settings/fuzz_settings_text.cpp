// Feeds arbitrary text to the readers of the settings text forms. A text
// they refuse must be refused with a conversion error; a text they accept
// must give a value whose own text reads back to the same value.
#include "framework/core/exceptions.h"
#include "skin/vssettings.h"

#include <cstdint>

namespace {

void checkRect(const QString& text) {
    TRect rect;
    try {
        rect = StringToRect(text);
    } catch (const EConvertError&) {
        return;
    }
    if (StringToRect(RectToString(rect)) != rect)
        __builtin_trap();
}

void checkColor(const QString& text) {
    TColor color = 0;
    try {
        color = StringToColor(text);
    } catch (const EConvertError&) {
        return;
    }
    if (color < 0 || color > 0xFFFFFF || StringToColor(ColorToString(color)) != color)
        __builtin_trap();
}

void checkFont(const QString& text) {
    TFont font;
    font.SetColor(clNavy);
    StringToFont(text, font);
    if (font.Color() != clNavy)
        __builtin_trap();
    TFont back;
    StringToFont(FontToString(font), back);
    if (back.Name() != font.Name() || back.Size() != font.Size() || back.Style() != font.Style() ||
        back.Pitch() != font.Pitch() || back.Charset() != font.Charset())
        __builtin_trap();
}

void checkToken(const QString& text) {
    QString rest = text;
    const QString token = NextToken(rest, u',');
    const bool split = text.contains(u',');
    if ((split ? token + u',' + rest : token) != text || (!split && !rest.isEmpty()))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    checkToken(text);
    checkRect(text);
    checkColor(text);
    checkFont(text);
    return 0;
}
