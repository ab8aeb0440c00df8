#include "app/fm.h"

#include "app/aboutbox.h"
#include "app/advice.h"
#include "app/datafiles.h"
#include "app/startdeal.h"
#include "app/versedeck.h"
#include "framework/controls/cursorguard.h"
#include "framework/core/application.h"
#include "framework/core/exceptions.h"
#include "framework/io/systempaths.h"
#include "framework/paint/fontresources.h"
#include "skin/vsimage.h"
#include "skin/vslabel.h"
#include "skin/vsskin.h"

#include <QCloseEvent>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QShowEvent>
#include <QTimer>

Tfm* fm = nullptr;

namespace {

// Runs a step that uses the data files; an error it raises leaves with the
// advice on what to do about it.
template <class Step> void withDataFileAdvice(Step step) {
    try {
        step();
    } catch (Exception& error) {
        if (error.Advice().isEmpty())
            error.SetAdvice(TAdvice::ForDataFiles(error, DataFiles));
        throw;
    }
}

} // namespace

Tfm::Tfm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    buildLayout();
    buildAccessibility();
    buildContextMenu();
    Application::Guarded(this, [this] { FormCreate(this); });
}

Tfm::~Tfm() {
    if (m_madeAboutBox) {
        delete AboutBox;
        AboutBox = nullptr;
    }
}

TAboutBox* Tfm::aboutBox() {
    if (!AboutBox) {
        AboutBox = new TAboutBox;
        m_madeAboutBox = true;
    }
    return AboutBox;
}

void Tfm::FormCreate(QObject*) {
    // No folder at all until it is named, not one named before.
    DataFiles = TDataFiles();
    try {
        DataFiles = TDataFiles::Under(WindowsDirectory());
    } catch (...) {
        // Fitted in the face at hand when there is no verse font to come.
        fitReference();
        throw;
    }
    // The font change fits the reference in the verse font, or in the face
    // at hand when the font could not be added; fitting it before would
    // have the font database look for a face to stand in for one that is
    // about to come.
    AddFontResource(DataFiles.Font);
    BroadcastFontChange();
}

void Tfm::FormShow(QObject*) {
    // Without a data folder, reported when the window was made, there is no
    // verse to deal.
    if (DataFiles.Folder.isEmpty())
        return;
    const TVerseEvent show = [this](const QString& reference, const QString& text) {
        Label2->SetCaption(reference);
        Label1->SetCaption(text);
    };
    withDataFileAdvice([&show] {
        // Dealt already, while the program started, when it started as the
        // program does.
        TStartDeal* dealt = TStartDeal::Current();
        if (dealt && dealt->Finish(DataFiles, show))
            return;
        TVerseDeck deck(DataFiles.Library, DataFiles.Deck, show);
        deck.NextVerse();
    });
}

void Tfm::FormClose(QObject*) {
    RemoveFontResource(DataFiles.Font);
    BroadcastFontChange();
}

void Tfm::VsImage1Click(QObject*) {
    aboutBox()->exec();
}

void Tfm::VsImage2Click(QObject*) {
    Application::Terminate();
}

bool Tfm::event(QEvent* event) {
    // The verse font may have come or gone: the labels draw again in
    // whatever face now answers to its name.
    if (event->type() == QEvent::ApplicationFontChange) {
        const auto controls = findChildren<QWidget*>();
        for (QWidget* control : controls)
            control->update();
        fitReference();
    }
    return QWidget::event(event);
}

// The icon is for the window manager's lists and switchers, not for the
// scroll itself: it is decoded after the scroll is first on screen.
bool Tfm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == VsSkin1 && event->type() == QEvent::Paint && !m_iconAsked) {
        m_iconAsked = true;
        // Read as the PNG it is, so that Qt does not load every image
        // plugin to ask each whether it reads the file.
        QTimer::singleShot(0, this, [this] {
            QImageReader icon(QStringLiteral(":/icons/form.png"), "png");
            icon.setAutoDetectImageFormat(false);
            setWindowIcon(QPixmap::fromImage(icon.read()));
        });
    }
    return QWidget::eventFilter(watched, event);
}

void Tfm::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        Application::Guarded(this, [this] { FormShow(this); });
    QWidget::showEvent(event);
}

void Tfm::closeEvent(QCloseEvent* event) {
    Application::Guarded(this, [this] { FormClose(this); });
    event->accept();
}
