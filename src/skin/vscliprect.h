#pragma once

#include "framework/paint/drawtext.h"
#include "skin/vspersistent.h"

// The piece of a picture a skin image shows. A change of any of the four
// values is reported through OnChange; SetClip and Assign report a whole
// change once.
class TVsClipRect : public TVsPersistent {
    Q_OBJECT
public:
    explicit TVsClipRect(QObject* parent = nullptr) : TVsPersistent(parent) {}

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetLeft(int Value) { SetClip(Value, m_top, m_width, m_height); }
    void SetTop(int Value) { SetClip(m_left, Value, m_width, m_height); }
    void SetWidth(int Value) { SetClip(m_left, m_top, Value, m_height); }
    void SetHeight(int Value) { SetClip(m_left, m_top, m_width, Value); }

    void SetClip(int ALeft, int ATop, int AWidth, int AHeight);
    TRect GetRect() const { return {m_left, m_top, m_left + m_width, m_top + m_height}; }
    void SetRect(const TRect& R) { SetClip(R.Left, R.Top, R.Width(), R.Height()); }

    // Copies another TVsClipRect; anything else raises the framework's
    // assignment error.
    void Assign(const QObject* Source);

private:
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
};
