#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <memory>
#include <mutex>

class QPainter;
class QWidget;
class ScreenCopier;

// Puts the frames a worker thread composes on an area of a widget. Qt lets
// only the main thread paint a widget, so the plain way is a hand-over: the
// worker gives a finished picture, the main thread paints it. On X11 a frame
// that is a band of a tall picture drawn once (a strip) can instead be copied
// onto the window by the display server, from the worker, without the main
// thread; that is what keeps a scrolling panel cheap. ForWidget chooses.
//
// Thread rules. Start, Stop, Paint and ShownArea run on the main thread;
// Busy, PresentStrip and Present on the one thread that makes frames (the
// worker, or the main thread itself). A presenter has one lock of its own,
// held only around its own fields and never while it paints or calls out,
// so a caller may hold its own lock around Busy and Present.
class FramePresenter {
public:
    // The presenter for frames on `widget`: the server-side copy where the
    // window system has one, else the hand-over.
    static std::unique_ptr<FramePresenter> ForWidget(QWidget* widget);
    virtual ~FramePresenter() = default;

    // Frames from now on cover `area` (widget coordinates), their first
    // device pixel at `origin`; they are drawn at the widget's device pixel
    // ratio. `strip`, when not null, is the picture every frame given to
    // PresentStrip is a band of. The last frame shown stays until the next.
    virtual void Start(const QRect& area, QPointF origin, const QImage& strip) = 0;
    // Forgets every frame: none reaches the widget after Stop returns.
    virtual void Stop() = 0;

    // True while the last frame given has not been put on screen: a caller
    // that shows every frame in order holds back the next one meanwhile.
    virtual bool Busy() const = 0;
    // Puts the strip's device rows from `row` on, as many as the area
    // holds, on the widget when the presenter can do so itself; false when
    // it cannot, and the caller hands the composed frame to Present.
    virtual bool PresentStrip(int row) = 0;
    // Puts a composed frame on the widget.
    virtual void Present(const QImage& frame) = 0;

    // Whether frames currently reach the window without the main thread.
    virtual bool CopiesToScreen() const = 0;
    // The area the last frame shown covers; empty when there is none.
    virtual QRect ShownArea() const = 0;
    // Draws the last frame shown, from the widget's paint event.
    virtual void Paint(QPainter& painter) const = 0;
};

// The hand-over. The worker's frame is copied into a slot and a call posted
// to the main thread, which takes the frame and repaints its area at once.
// The slot holds one frame, and Busy stays true until the main thread has
// repainted it: a busy main thread holds the run back instead of making it
// jump, and every frame is shown, in order.
class HandOverPresenter : public QObject, public FramePresenter {
    Q_OBJECT
public:
    explicit HandOverPresenter(QWidget* widget);
    ~HandOverPresenter() override;

    void Start(const QRect& area, QPointF origin, const QImage& strip) override;
    void Stop() override;
    bool Busy() const override;
    bool PresentStrip(int row) override;
    void Present(const QImage& frame) override;
    bool CopiesToScreen() const override;
    QRect ShownArea() const override;
    void Paint(QPainter& painter) const override;

    // Main thread: makes `frame` the one shown, in place of the last.
    void Show(QImage frame, const QRect& area, QPointF origin);

private:
    // Posts showFrame to the main thread and does nothing else, so that
    // ThreadSanitizer can be told to leave out exactly this entry into Qt's
    // posted-event list (see tests/credits/tsan.supp).
    [[gnu::noinline]] void postFrame();
    Q_INVOKABLE void showFrame();

    QWidget* const m_widget;

    // Guards the fields below it.
    mutable std::mutex m_lock;
    QRect m_area;
    QPointF m_origin;
    // The frame waiting for the main thread.
    QImage m_slot;
    QRect m_slotArea;
    QPointF m_slotOrigin;
    bool m_full = false;

    // Main thread only: the frame on screen.
    QImage m_shown;
    QRect m_shownArea;
    QPointF m_shownOrigin;
};

// The X11 server-side copy: the strip is uploaded to the display server once
// per Start, and PresentStrip copies a band of it onto the window, from
// whichever thread calls. It refuses, and frames go by the hand-over, whenever
// Qt's own picture of the window could differ from the copy: a window scaled
// by another ratio than the strip's, not 32-bit, not on xcb, or an area
// covered by a child or a sibling. Coverage is checked again whenever a child
// or sibling of the widget is added, shown, hidden, moved or resized.
//
// Composed frames, and strip frames it refuses, go to a hand-over presenter
// of its own. Its lock and the hand-over's are never held together.
class ScreenCopyPresenter : public QObject, public FramePresenter {
    Q_OBJECT
public:
    explicit ScreenCopyPresenter(QWidget* widget);
    ~ScreenCopyPresenter() override;

    void Start(const QRect& area, QPointF origin, const QImage& strip) override;
    void Stop() override;
    bool Busy() const override;
    bool PresentStrip(int row) override;
    void Present(const QImage& frame) override;
    bool CopiesToScreen() const override;
    QRect ShownArea() const override;
    void Paint(QPainter& painter) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);
    void unwatchAll();
    void checkCoverage();
    // Whether anything Qt paints lies over the area; main thread.
    bool coveredLocked() const;
    // The band the last strip frame showed, as a picture of its own.
    QImage stripBandLocked() const;

    QWidget* const m_widget;
    HandOverPresenter m_handOver;

    // Main thread only: the strip as drawn, for painting.
    QImage m_strip;
    bool m_watching = false;
    QList<QPointer<QObject>> m_watched;

    // Guards the fields below it.
    mutable std::mutex m_lock;
    QRect m_area;
    QPointF m_origin;
    std::unique_ptr<ScreenCopier> m_copier;
    bool m_covered = false;
    // Whether the last frame shown was copied from the strip, and from where.
    bool m_lastFromStrip = false;
    int m_lastRow = 0;
};
