/*
 * Converts rectangles, colours, font styles and fonts to and from comma-separated text, and reads
 * and writes them through a TVsIni store. Each Read function passes the default's own text as the
 * store's default, so an absent key is parsed the same way as a stored one. The IfChanged writers
 * store a value only when it differs from the default.
 */
#include "skin/vssettings.h"

#include "framework/core/exceptions.h"
#include "framework/text/convert.h"
#include "skin/vsini.h"

#include <limits>

namespace {

// The largest size in points whose height in pixels still fits an int.
constexpr int maxFontPoints = std::numeric_limits<int>::max() / 4 * 3;

// Adds in 64 bits so that an edge past the int range raises EConvertError naming the whole text
// instead of wrapping; for example, left 2147483000 with width 1000 raises.
int farEdge(qint64 origin, qint64 extent, const QString& text) {
    const qint64 edge = origin + extent;
    if (edge < std::numeric_limits<int>::min() || edge > std::numeric_limits<int>::max())
        throw EConvertError(
            TErrorText(QT_TRANSLATE_NOOP("Errors", "'%1' is not a valid rectangle"), {text}));
    return int(edge);
}

} // namespace

// Returns the text before the first Delimiter and removes it, with the delimiter, from S; without
// a delimiter it returns all of S and empties it. For example, "1,2,3" gives "1" and leaves "2,3".
QString NextToken(QString& S, QChar Delimiter) {
    const qsizetype at = S.indexOf(Delimiter);
    if (at < 0) {
        QString token = S;
        S.clear();
        return token;
    }
    QString token = S.left(at);
    S.remove(0, at + 1);
    return token;
}

// Stored as left, top, width and height, with the sizes taken in 64 bits; for example, Left 10 and
// Right 50 give a width of 40.
QString RectToString(const TRect& R) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(R.Left)
        .arg(R.Top)
        .arg(qint64(R.Right) - R.Left)
        .arg(qint64(R.Bottom) - R.Top);
}

TRect StringToRect(QString S) {
    const QString text = S;
    TRect r;
    r.Left = StrToInt(NextToken(S, u','));
    r.Top = StrToInt(NextToken(S, u','));
    const int width = StrToInt(NextToken(S, u','));
    const int height = StrToInt(NextToken(S, u','));
    // Width and height become far edges again, checked against the int range.
    r.Right = farEdge(r.Left, width, text);
    r.Bottom = farEdge(r.Top, height, text);
    return r;
}

// clNone is written as empty text, which ReadColor reads back as clNone.
QString ColorToString(TColor Color) {
    if (Color == clNone)
        return QString();
    const TColor rgb = ColorToRGB(Color);
    // Red is the lowest byte, then green, then blue; for example, 0x00336699 gives "153,102,51".
    return QStringLiteral("%1,%2,%3")
        .arg(rgb & 0xFF)
        .arg((rgb >> 8) & 0xFF)
        .arg((rgb >> 16) & 0xFF);
}

TColor StringToColor(QString S) {
    const int red = StrToInt(NextToken(S, u','));
    const int green = StrToInt(NextToken(S, u','));
    const int blue = StrToInt(NextToken(S, u','));
    return RGBColor(red, green, blue);
}

QString StyleToString(TFontStyles Style) {
    QString letters;
    if (Style & fsBold)
        letters += u'B';
    if (Style & fsItalic)
        letters += u'I';
    if (Style & fsUnderline)
        letters += u'U';
    if (Style & fsStrikeOut)
        letters += u'S';
    return letters;
}

// Case, order and repeats of letters don't matter, and other letters are ignored; for example,
// "ib" gives bold and italic.
TFontStyles StringToStyle(const QString& S) {
    const QString letters = S.toUpper();
    TFontStyles style;
    if (letters.contains(u'B'))
        style |= fsBold;
    if (letters.contains(u'I'))
        style |= fsItalic;
    if (letters.contains(u'U'))
        style |= fsUnderline;
    if (letters.contains(u'S'))
        style |= fsStrikeOut;
    return style;
}

QString FontToString(const TFont& Font) {
    // One pass, so that a face name holding "%2" stays as it is.
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(Font.Name(), QString::number(Font.Size()), StyleToString(Font.Style()),
             QString::number(int(Font.Pitch())), QString::number(Font.Charset()));
}

void StringToFont(QString S, TFont& Font) {
    // Fields are name, size, style, pitch and charset; parsing stops when the text runs out, so a
    // shorter text leaves the later properties as they were, and a sixth field ends it.
    for (int field = 1; !S.isEmpty(); ++field) {
        const QString token = NextToken(S, u',');
        int value = 0;
        switch (field) {
        case 1:
            Font.SetName(token);
            break;
        case 2:
            // Applied also when it equals the current size: the height is
            // then the one that size in points gives, not a height in pixels
            // that merely rounds to it.
            if (TryStrToInt(token, value) && value >= -maxFontPoints && value <= maxFontPoints)
                Font.SetSize(value);
            break;
        case 3:
            Font.SetStyle(StringToStyle(token));
            break;
        case 4:
            // Any whole number, kept as it stands, so that a text written by
            // another program reads back unchanged; only fpFixed means more.
            if (TryStrToInt(token, value))
                Font.SetPitch(TFontPitch(value));
            break;
        case 5:
            // A charset that is not a whole number leaves the current one.
            if (TryStrToInt(token, value))
                Font.SetCharset(value);
            break;
        default:
            return;
        }
    }
}

TRect ReadRect(const TVsIni& Store, const QString& Section, const QString& Ident,
               const TRect& Default) {
    return StringToRect(Store.ReadString(Section, Ident, RectToString(Default)));
}

void WriteRect(TVsIni& Store, const QString& Section, const QString& Ident, const TRect& Value) {
    Store.WriteString(Section, Ident, RectToString(Value));
}

TColor ReadColor(const TVsIni& Store, const QString& Section, const QString& Ident,
                 TColor Default) {
    // For a clNone default the fallback text is empty, so an absent key reads as clNone, as does a
    // stored empty value.
    const QString text = Store.ReadString(Section, Ident, ColorToString(Default));
    return text.isEmpty() ? clNone : StringToColor(text);
}

void WriteColor(TVsIni& Store, const QString& Section, const QString& Ident, TColor Value) {
    Store.WriteString(Section, Ident, ColorToString(Value));
}

TFont& ReadFont(const TVsIni& Store, const QString& Section, const QString& Ident, TFont& Font) {
    // An absent key parses the font's own text back into it.
    StringToFont(Store.ReadString(Section, Ident, FontToString(Font)), Font);
    return Font;
}

void WriteFont(TVsIni& Store, const QString& Section, const QString& Ident, const TFont& Font) {
    Store.WriteString(Section, Ident, FontToString(Font));
}

void WriteStringIfChanged(TVsIni& Store, const QString& Section, const QString& Ident,
                          const QString& Value, const QString& Default) {
    // An equal value is not written, and a key already stored is left in place rather than
    // deleted.
    if (Value != Default)
        Store.WriteString(Section, Ident, Value);
}

void WriteBoolIfChanged(TVsIni& Store, const QString& Section, const QString& Ident, bool Value,
                        bool Default) {
    if (Value != Default)
        Store.WriteBool(Section, Ident, Value);
}
