#pragma once

#include "framework/paint/color.h"

#include <QFlags>
#include <QFont>
#include <QString>

enum TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// Any whole number is a pitch a font may carry, as read from a settings text;
// only these three have names.
enum TFontPitch : int { fpDefault, fpVariable, fpFixed };

inline constexpr int ANSI_CHARSET = 0;
inline constexpr int DEFAULT_CHARSET = 1;

// A font as the controls keep it: face name, height in pixels, style set,
// colour, character set and pitch. A value: controls compare the whole of it to
// decide whether their font changed.
//
// Height follows the usual convention: a negative value is the height of the
// characters themselves (the em), a positive one the height of the whole
// character cell; Size is in points at 96 pixels per inch.
class TFont {
public:
    QString Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    int Height() const { return m_height; }
    void SetHeight(int height) { m_height = height; }
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles style) { m_style = style; }
    TColor Color() const { return m_color; }
    void SetColor(TColor color) { m_color = color; }
    int Charset() const { return m_charset; }
    void SetCharset(int charset) { m_charset = charset; }
    TFontPitch Pitch() const { return m_pitch; }
    void SetPitch(TFontPitch pitch) { m_pitch = pitch; }

    // The Qt font for drawing and measuring; the colour is not part of it. A
    // Windows face that this system lacks comes out as its stand-in.
    QFont ToQFont() const;
    // A Qt font as a font of the components: face, height, style and pitch;
    // the colour is the window text colour, as a new font's is (a Qt font has
    // none). A size in points counts at 96 pixels per inch.
    static TFont FromQFont(const QFont& font);

    friend bool operator==(const TFont&, const TFont&) = default;

private:
    QString m_name = QStringLiteral("MS Sans Serif");
    int m_height = -11;
    TFontStyles m_style;
    TColor m_color = clWindowText;
    int m_charset = DEFAULT_CHARSET;
    TFontPitch m_pitch = fpDefault;
};

// Counts the changes to the font database (fonts installed or removed), so
// that what was learnt of a face by its name can be asked again once the
// name may stand for another face. Changes are watched from the main thread
// once there is an application to tell of them; safe on any thread.
quint64 FontDatabaseGeneration();
