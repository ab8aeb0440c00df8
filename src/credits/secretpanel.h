#pragma once

#include "credits/rxtimer.h"
#include "framework/alignment.h"
#include "framework/custompanel.h"
#include "framework/events.h"
#include "framework/screencopier.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QStaticText>
#include <QStringList>
#include <QTransform>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QPainter;

enum TScrollDirection { sdVertical, sdHorizontal };
enum TGlyphLayout { glGlyphLeft, glGlyphRight, glGlyphTop, glGlyphBottom };

using TPanelDrawEvent = std::function<void(QObject* Sender, QPainter& Canvas, const QRect& Rect)>;

// The colour a glyph is drawn transparent in: white for a monochrome picture,
// otherwise the colour of its bottom-left pixel.
TColor GlyphTransparentColor(const QImage& glyph);

// Draws the picture at its own size with every pixel of the given colour left
// out, in one step.
void BlitTransparent(QPainter& canvas, QPoint at, const QImage& picture, TColor transparent);

// A bevelled panel that can turn into a credits roll: while Active it hides
// its children and scrolls its Lines through itself one pixel per tick of an
// owned timer, upwards or sideways, with an optional glyph beside the text.
//
// Frames are drawn at the device pixel ratio of the screen the panel is on:
// the off-screen pictures cover the device pixels of the text area, text is
// drawn at that resolution, and each step still moves the text by one
// logical pixel (by whole device pixels, so the rows keep their shape on a
// fractional ratio). A move to a screen of another ratio rebuilds them.
//
// With AsyncDrawing each frame is composed on the timer's worker into the
// off-screen picture under the picture lock; the finished frame is handed to
// the panel under the canvas lock, and the main thread puts it on screen.
// Lock order: picture lock, then canvas lock. The main thread's painting
// takes only the canvas lock, and the worker never waits for the main thread
// while it holds either.
class TSecretPanel : public TCustomPanel {
    Q_OBJECT
public:
    explicit TSecretPanel(QWidget* parent = nullptr);
    ~TSecretPanel() override;

    bool Active() const { return m_active; }
    void SetActive(bool value);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    const QStringList& Lines() const { return m_lines; }
    void SetLines(const QStringList& value);
    bool Cycled() const { return m_cycled; }
    void SetCycled(bool value) { m_cycled = value; }
    const QImage& Glyph() const { return m_glyph; }
    void SetGlyph(const QImage& value);
    TGlyphLayout GlyphLayout() const { return m_glyphLayout; }
    void SetGlyphLayout(TGlyphLayout value);
    std::uint32_t Interval() const { return m_timer->Interval(); }
    void SetInterval(std::uint32_t value) { m_timer->SetInterval(value); }
    TScrollDirection ScrollDirection() const { return m_scrollDirection; }
    void SetScrollDirection(TScrollDirection value);
    TBevelCut TextStyle() const { return m_textStyle; }
    void SetTextStyle(TBevelCut value);
    bool AsyncDrawing() const { return m_asyncDrawing; }
    void SetAsyncDrawing(bool value);

    TRxTimer* Timer() const { return m_timer; }
    int ScrollPos() const;
    int ScrollLimit() const;
    std::uint8_t LinePitch() const;
    int FirstLine() const;
    QRect TextArea() const;
    QRect InnerArea() const;
    QPoint GlyphPos() const;
    bool HasOffscreenPicture() const;
    // Whether frames are copied from a picture of the whole run drawn once,
    // rather than composed one by one.
    bool FramesFromRoll() const;
    // Whether the worker puts each frame on the window itself, from a copy
    // of the roll that the display server keeps, without the main thread.
    bool FramesCopiedToScreen() const;
    // A copy of the off-screen picture as the last frame left it, in device
    // pixels, carrying its device pixel ratio.
    QImage OffscreenPicture() const;
    QList<QWidget*> HiddenChildren() const;

    // The frame width of the bevels and the border: what LayoutAreas keeps
    // free inside the client rectangle.
    int FrameWidth() const;

    // The timer's handler: one step of the run, on whichever thread ticks.
    virtual void ScrollStep(QObject* Sender);
    void StopScrolling();

    TPanelDrawEvent OnPaintClient;
    TNotifyEvent OnStartPlay;
    TNotifyEvent OnStopPlay;

protected:
    virtual void PaintClient(QPainter& canvas, const QRect& rect);
    virtual void StartPlay();
    virtual void StopPlay();

    void Paint(QPainter& painter) override;
    void ColorChanged() override;
    void FontChanged() override;
    void Resized() override;
    void FrameChanged() override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // What one frame reads, published together under the picture lock.
    struct FrameLayout {
        QRect textArea;
        QRect innerArea;
        QPoint glyphPos;
        int firstLine = 0;
        int scrollLimit = 0;
        std::uint8_t linePitch = 1;
        QStringList lines;
        QFont font;
        QColor textColor;
        TColor color = clBtnFace;
        TAlignment alignment = taCenter;
        TBevelCut textStyle = bvNone;
        TScrollDirection direction = sdVertical;
        bool rightToLeft = false;
        // The pictures' pixels: `ratio` device pixels a logical one, the
        // text area's device pixels in the window (ScreenCopier::DeviceArea)
        // `deviceSize` of them, the first at `origin` in panel coordinates.
        // `toPicture` takes panel coordinates to them, in the numbers the
        // window's own painting uses, so that edges round alike in both.
        qreal ratio = 1.0;
        QSize deviceSize{0, 0};
        QPointF origin;
        QTransform toPicture;
    };
    class PicturePainter;
    struct Areas {
        QRect textArea;
        QRect innerArea;
        QPoint glyphPos;
    };

    Areas LayoutAreas(int firstLine, std::uint8_t linePitch) const;
    void RebuildPicture();
    void DrawFrame();
    void DrawGlyph(QPainter& painter);
    void LinesChanged();
    void GlyphChanged();
    void rebuildIfActive();
    // Rebuilds when the panel's device pixel ratio is no longer the one the
    // pictures were drawn at.
    void rebuildForRatio();
    // RebuildPicture, then connectScreen.
    void rebuild();
    // Hands the roll to the display server when the window system lets the
    // worker copy frames onto the window; otherwise frames go through the
    // main thread's paint cycle.
    void connectScreen();
    void prepareRows(QPainter& painter);
    // Draws the rows from FirstLine on, the first with its top at `top`, down
    // to `height`; rows that end above 0 are left out.
    void paintRows(QPainter& painter, int left, int top, int right, int height);
    // Whether every frame of the run is a window onto one picture of the
    // whole text: vertical scrolling over a plain background, with every
    // row's ink inside the row.
    bool rollFits() const;
    void buildRoll();
    // How far the text has moved at `offset`, in whole device pixels.
    int deviceShift(int offset) const;
    // Puts the last finished frame on the panel; canvas lock held.
    void drawPresented(QPainter& painter) const;
    void presentFrame();
    // Posts showPresentedFrame to the main thread, and does nothing else, so
    // that ThreadSanitizer can be told to leave out exactly this entry into
    // Qt's posted-event list (see tests/credits/tsan.supp).
    [[gnu::noinline]] void postPresentedFrame();
    Q_INVOKABLE void showPresentedFrame();

    std::atomic_bool m_active = false;
    TAlignment m_alignment = taCenter;
    QStringList m_lines;
    std::atomic_bool m_cycled = false;
    QImage m_glyph;
    QImage m_glyphMasked;
    QList<QPointer<QWidget>> m_hiddenChildren;
    TBevelCut m_textStyle = bvNone;
    TScrollDirection m_scrollDirection = sdVertical;
    TGlyphLayout m_glyphLayout = glGlyphLeft;
    bool m_asyncDrawing = true;
    bool m_destroying = false;
    std::uint8_t m_layoutPitch = 1;
    // The ratio the pictures were last built at, for the main thread.
    qreal m_layoutRatio = 1.0;
    bool m_ratioCheckPending = false;
    TRxTimer* m_timer = nullptr;

    // Guarded by the picture lock.
    mutable std::recursive_mutex m_pictureLock;
    FrameLayout m_frame;
    std::vector<QStaticText> m_rows;
    int m_scrollPos = 0;
    bool m_hasPicture = false;
    QImage m_picture;
    // The whole run drawn once while rollFits: each frame is then a copy of
    // a window onto it instead of a background fill and a row of glyphs per
    // line in view.
    QImage m_roll;
    // The roll as the display server keeps it, while frames go to the
    // window straight from the worker.
    std::unique_ptr<ScreenCopier> m_copier;

    // Guarded by the canvas lock: the last finished frame, the text area it
    // covers and where its first device pixel lies, in panel coordinates.
    // A frame taken from the roll is a window onto the roll, not a copy.
    QImage m_presented;
    QRect m_presentedArea;
    QPointF m_presentedOrigin;
    std::atomic_bool m_presentPending = false;
};
