#include "app/aboutbox.h"

#include "credits/secretpanel.h"
#include "framework/application.h"

#include <QGuiApplication>
#include <QHideEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    buildLayout();
    buildAccessibility();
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
        centreOnScreen();
        // Each showing starts on the button, wherever Tab left the focus the
        // last time.
        OKButton->setFocus();
        Application::Guarded(this, [this] { FormShow(this); });
    }
    QDialog::showEvent(event);
}

// Every way of closing the box ends here: the OK button, Enter, Escape and
// the close box all hide it, and no hidden box may go on scrolling.
void TAboutBox::hideEvent(QHideEvent* event) {
    if (!event->spontaneous())
        Application::Guarded(this, [this] { FormClose(this); });
    QDialog::hideEvent(event);
}

void TAboutBox::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame is known from the second showing on; the first one centres
    // the client area's size.
    const QSize outer = frameGeometry().size();
    move(screen->geometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
}
