#include "app/aboutbox.h"

#include "credits/secretpanel.h"
#include "framework/controls/image.h"
#include "framework/core/application.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHideEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    buildLayout();
    buildAccessibility();
    MakeRoomForCaption(QGuiApplication::platformName());
}

// Where a Wayland compositor leaves the frame to the program (Weston, GNOME
// Shell), Qt draws it: the caption in a 14-pixel face, centred on the whole
// width and cut off where three buttons begin at the right, whichever
// buttons the window asked for. The box is made wide enough there for the
// whole caption to show, its contents staying in the middle. Elsewhere the
// window manager or the compositor draws the frame.
void TAboutBox::MakeRoomForCaption(const QString& platform) {
    if (!platform.startsWith(QLatin1String("wayland")))
        return;
    constexpr int kButtonsRoom = 80; // three buttons and their spacing
    QFont face = QGuiApplication::font();
    face.setPixelSize(14);
    const int needed = QFontMetrics(face).horizontalAdvance(windowTitle()) + 2 * kButtonsRoom;
    if (needed <= width())
        return;
    const int shift = (needed - width()) / 2;
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->move(control->pos() + QPoint(shift, 0));
    setFixedSize(needed, height());
}

void TAboutBox::FormShow(QObject*) {
    SecretPanel1->SetActive(true);
}

void TAboutBox::OKButtonClick(QObject*) {
    done(Accepted);
}

void TAboutBox::FormClose(QObject*) {
    SecretPanel1->SetActive(false);
}

void TAboutBox::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        m_placing = true;
        // A widget's move places its frame, as far as the widget knows it.
        move(centredFramePosition());
        // Each showing starts on the button, wherever Tab left the focus the
        // last time.
        OKButton->setFocus();
        showPictureForScreen();
        Application::Guarded(this, [this] { FormShow(this); });
    }
    QDialog::showEvent(event);
}

// The program's picture is drawn at twice the size as well, for screens
// whose device pixel ratio is above 1; the picture control stretches either
// over its place.
void TAboutBox::showPictureForScreen() {
    const bool dense = devicePixelRatioF() > 1;
    if (dense == m_densePicture)
        return;
    TBitmap picture;
    picture.LoadFromFile(dense ? QStringLiteral(":/program@2x.bmp")
                               : QStringLiteral(":/program.bmp"));
    ProgramIcon->SetPicture(picture);
    m_densePicture = dense;
}

// Every way of closing the box ends here: the OK button, Enter, Escape and
// the close box all hide it, and no hidden box may go on scrolling.
void TAboutBox::hideEvent(QHideEvent* event) {
    if (!event->spontaneous())
        Application::Guarded(this, [this] { FormClose(this); });
    QDialog::hideEvent(event);
}

// A widget's move places the frame by the widget's own copy of the frame's
// size, which is brought up to date only when the window next moves: the
// first time the box is shown it has none yet (the window manager frames
// the box only once it is on screen), and at a later showing it can be out
// of date, which once put the client area where the frame should be. So at
// each showing, once the window knows its frame, from whatever event comes
// first (a move, its activation, a repaint), the client area is placed
// inside that frame where the centred frame puts it; most often that is
// where the box already stands.
bool TAboutBox::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (m_placing && isVisible() && knownFrame()) {
        m_placing = false;
        const QMargins frame = windowHandle()->frameMargins();
        const QPoint client = centredFramePosition() + QPoint(frame.left(), frame.top());
        if (windowHandle()->position() != client)
            windowHandle()->setPosition(client);
    }
    return handled;
}

// Whether the window knows the frame it stands in. Before the window manager
// has announced the frame, Qt may measure it from a frame window still 1x1
// pixel in size, which gives margins below zero: those are no frame yet.
bool TAboutBox::knownFrame() const {
    if (!windowHandle())
        return false;
    const QMargins frame = windowHandle()->frameMargins();
    return !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 &&
           frame.bottom() >= 0;
}

// The whole box, frame included, in the middle of the part of the screen
// that panels leave free, as the main window is.
QPoint TAboutBox::centredFramePosition() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return pos();
    // Asked of the window itself: the widget's own copy of the frame's size
    // is brought up to date only when the window next moves.
    const QMargins frame = knownFrame() ? windowHandle()->frameMargins() : QMargins();
    const QSize outer = size().grownBy(frame);
    return screen->availableGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2);
}
