#pragma once

#include "credits/creditsroll.h"
#include "credits/rxtimer.h"
#include "framework/bitmap/bitmap.h"
#include "framework/controls/custompanel.h"
#include "framework/core/events.h"
#include "framework/paint/alignment.h"
#include "framework/paint/rect.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class FramePresenter;
class QPainter;

enum TGlyphLayout { glGlyphLeft, glGlyphRight, glGlyphTop, glGlyphBottom };

using TPanelDrawEvent = std::function<void(QObject* Sender, QPainter& Canvas, const QRect& Rect)>;

// The plain colour a glyph is drawn transparent in: the glyph's own
// transparent colour (see TBitmap), system colours resolved.
TColor GlyphTransparentColor(const TBitmap& glyph);

// A bevelled panel that can turn into a credits roll: while Active it hides
// its children and scrolls its Lines through itself one pixel per tick of an
// owned timer, upwards or sideways, with an optional glyph beside the text.
//
// The panel is the widget and the run's bookkeeping; what a frame looks like
// is a CreditsRoll, laid out again on every change (RebuildPicture), and how
// a frame reaches the screen is the FramePresenter's: the main thread paints
// a frame the worker handed over, or on X11 the worker has the display
// server copy it from the strip the roll drew once.
//
// Frames are drawn at the device pixel ratio of the screen the panel is on,
// in device pixels; a move to a screen of another ratio rebuilds the roll.
//
// Order of frames. Every frame is shown, in order: while the presenter still
// holds a frame the main thread has not put on screen, a tick leaves the run
// where it is. A busy main thread therefore slows the credits down for a
// moment instead of making them jump, and the worker composes no frame that
// nobody would see. Queueing frames instead would show them late, and Qt
// folds queued repaints of one area into one, so they would be lost anyway.
//
// Threads and locks. With AsyncDrawing, ScrollStep and any OnPaintClient
// called for a frame run on the timer's worker; everything else, painting
// included, on the main thread. One lock, m_lock (declared below), guards
// what the worker reads and writes. The worker never waits for the main
// thread while it holds it, and painting never takes it. The presenter's own
// lock comes after it.
class TSecretPanel : public TCustomPanel {
    Q_OBJECT
public:
    explicit TSecretPanel(QWidget* parent = nullptr);
    ~TSecretPanel() override;

    // The main thread is the only writer, so it reads without the lock.
    bool Active() const { return m_active; }
    void SetActive(bool value);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    const QStringList& Lines() const { return m_lines; }
    void SetLines(const QStringList& value);
    bool Cycled() const;
    void SetCycled(bool value);
    const TBitmap& Glyph() const { return m_glyph; }
    // Copies the picture and its transparent colour.
    void SetGlyph(const TBitmap& value);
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
    // of the roll that the display server keeps, without the main thread:
    // on X11, while nothing Qt paints lies over the text area.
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

    // Paints the background of the client area when set. It may run on both
    // threads at once: on the main thread for the panel's paint, and with
    // AsyncDrawing on the timer's worker for the frame being composed, with
    // m_lock held there. A handler that reads shared state guards it itself.
    // While one is set, frames are composed one by one.
    TPanelDrawEvent OnPaintClient;
    TNotifyEvent OnStartPlay;
    TNotifyEvent OnStopPlay;

protected:
    // Paints the background of `rect` with OnPaintClient, else in the
    // canvas's brush; the same threads as OnPaintClient. An override that
    // paints anything but the brush's plain fill makes frames composed one
    // by one (see clientIsPlain).
    virtual void PaintClient(QPainter& canvas, const QRect& rect);
    virtual void StartPlay();
    virtual void StopPlay();

    void Paint(QPainter& painter) override;
    void ColorChanged() override;
    void FontChanged() override;
    void Resized() override;
    void FrameChanged() override;
    void BiDiModeChanged() override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Sets the setup's text and inner areas from its first line and pitch,
    // and returns where the glyph goes.
    QPoint LayoutAreas(CreditsRoll::Setup& setup) const;
    // Places the glyph by GlyphLayout within the text's edges, `m` from the
    // frame, and cuts its room out of them; returns where it goes.
    QPoint placeGlyph(TRect& text, int m) const;
    // Whether PaintClient paints `rect` in the plain brush alone, as no
    // handler and no override of it does. Main thread.
    bool clientIsPlain(const QRect& rect, const QColor& background);
    void activate();
    void deactivate();
    // Lays the run out again, with the panel as it is now, and restarts the
    // presenter on the new roll.
    void RebuildPicture();
    // The roll's setup for the panel as it is now; `glyphPos` is set to
    // where the glyph goes.
    CreditsRoll::Setup rollSetup(QPoint& glyphPos);
    // Puts the frame for the current offset on screen; m_lock held.
    void presentLocked();
    void DrawGlyph(QPainter& painter);
    void LinesChanged();
    void GlyphChanged();
    void rebuildIfActive();
    // Rebuilds when the panel's device pixel ratio is no longer the one the
    // roll was drawn at.
    void rebuildForRatio();

    // Main thread only.
    TAlignment m_alignment = taCenter;
    QStringList m_lines;
    TBitmap m_glyph;
    QImage m_glyphMasked;
    QList<QPointer<QWidget>> m_hiddenChildren;
    TBevelCut m_textStyle = bvNone;
    TScrollDirection m_scrollDirection = sdVertical;
    TGlyphLayout m_glyphLayout = glGlyphLeft;
    bool m_asyncDrawing = true;
    bool m_destroying = false;
    // What the last rebuild laid out, for painting, which must not take the
    // lock.
    QPoint m_glyphPos;
    qreal m_layoutRatio = 1.0;
    bool m_ratioCheckPending = false;
    TRxTimer* m_timer = nullptr;
    // Set once by the constructor; the presenter guards itself.
    std::unique_ptr<FramePresenter> m_presenter;

    // The panel's one lock. It guards the fields below it: whether the panel
    // is active (written by the main thread under it), the run's offset and
    // layout, and the picture the worker composes frames in.
    mutable std::mutex m_lock;
    bool m_active = false;
    bool m_cycled = false;
    int m_scrollPos = 0;
    bool m_hasPicture = false;
    CreditsRoll m_roll;
    QImage m_picture;
};
