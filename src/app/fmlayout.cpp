// The main window's layout: what a form designer would have stored, built in
// code. Positions and sizes are in pixels at 96 pixels per inch.
#include "app/fm.h"
#include "app/language.h"
#include "framework/core/application.h"
#include "framework/core/exceptions.h"
#include "skin/vscomposer.h"
#include "skin/vsgraphics.h"
#include "skin/vsimage.h"
#include "skin/vslabel.h"
#include "skin/vsskin.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QResource>
#include <QScreen>
#include <QtMath>
#include <algorithm>

namespace {

constexpr TColor kVerseColor = 4591104; // red 0, green 14, blue 70
// The reference's line: below the verse, which ends there, and above the two
// pictures, which begin at 232.
constexpr int kReferenceTop = 211;
constexpr int kPicturesTop = 232;
// The about picture begins at the left end of the bottom strip, the close
// picture ends at its right, under the reference's right edge.
constexpr int kAboutLeft = 58;
constexpr int kCloseRight = 365;

TFont verseFont(int height) {
    TFont font;
    font.SetName(QStringLiteral("Dutch766 BT"));
    font.SetHeight(height);
    font.SetStyle(fsItalic);
    font.SetColor(kVerseColor);
    font.SetCharset(ANSI_CHARSET);
    return font;
}

// Read where the resource lies in the program, not copied: the pictures
// keep their pixels there until drawn, and the pictures of a density the
// screen does not show are never read.
void loadGraphics(TVsComposer* composer, const QString& resource) {
    const QResource stored(resource);
    QByteArray bytes = stored.uncompressedData();
    if (!stored.isValid() || bytes.isNull())
        throw EFOpenError(resource);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    composer->Graphics()->ReadGraphicsData(stream);
}

// The two pictures are words, drawn for each language of the interface:
// "aut.bmp" and "chiudi.bmp" in Italian, "aut-en.bmp" ... in the others.
// A language whose pictures the stream lacks shows the Italian ones.
QString wordPicture(const TVsComposer* composer, const QString& base) {
    const QString language = InterfaceLanguage();
    if (language != ShippedLanguages().first()) {
        const QString name = base + u'-' + language + QStringLiteral(".bmp");
        if (composer->Graphics()->IndexOf(name) >= 0)
            return name;
    }
    return base + QStringLiteral(".bmp");
}

// A picture's size at 96 pixels per inch: its place on the skin, where a
// longer word has a wider picture.
QSize pictureSize(const TVsComposer* composer, const QString& name) {
    const int index = composer->Graphics()->IndexOf(name);
    if (index < 0)
        return {};
    const TBitmap& bitmap = composer->Graphics()->Items(index)->Bitmap();
    return {bitmap.Width(), bitmap.Height()};
}

} // namespace

void Tfm::buildLayout() {
    setObjectName(QStringLiteral("fm"));
    setWindowTitle(Application::Title());
    setAutoFillBackground(false);

    VsComposer1 = new TVsComposer(this);
    VsComposer1->setObjectName(QStringLiteral("VsComposer1"));
    loadGraphics(VsComposer1, QStringLiteral(":/fm/VsComposer1.Graphics"));

    VsSkin1 = new TVsSkin(this);
    VsSkin1->setObjectName(QStringLiteral("VsSkin1"));
    // The window's icon is loaded once the skin has first been painted.
    VsSkin1->installEventFilter(this);
    VsSkin1->SetLoading(true);
    VsSkin1->SetBounds(0, 0, 425, 296);
    VsSkin1->SetGraphicName(QStringLiteral("bible.bmp"));
    VsSkin1->SetMaskColor(clRed);

    Label1 = new TVsLabel(VsSkin1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->SetLoading(true);
    // The verse ends where the reference begins (the reference's top,
    // 211), so that no line of a verse that fills its label is drawn over
    // the reference.
    Label1->SetBounds(59, 32, 307, 179);
    Label1->SetAlignment(vaCenter);
    Label1->SetAutoSize(false);
    Label1->SetWordWrap(true);
    // Every verse of a whole Bible shows whole: a long one in a smaller size.
    Label1->SetShrinkToFit(true);
    Label1->SetParentFont(false);
    Label1->SetFont(verseFont(-15));

    VsImage1 = new TVsImage(VsSkin1);
    VsImage1->setObjectName(QStringLiteral("VsImage1"));
    VsImage1->SetLoading(true);
    const QString about = wordPicture(VsComposer1, QStringLiteral("aut"));
    const QSize aboutSize = pictureSize(VsComposer1, about);
    VsImage1->SetBounds(kAboutLeft, kPicturesTop, aboutSize.width(), aboutSize.height());
    VsImage1->SetGraphicName(about);
    VsImage1->ClipRect()->SetClip(0, 0, aboutSize.width(), aboutSize.height());
    VsImage1->SetFormDrag(false);
    VsImage1->SetShowHint(true);
    VsImage1->SetParentShowHint(false);
    VsImage1->SetHint(
        tr("Mostra informazioni riguardanti l'autore del programma e le fonti citate"));
    VsImage1->OnClick = [this](QObject* sender) { VsImage1Click(sender); };

    VsImage2 = new TVsImage(VsSkin1);
    VsImage2->setObjectName(QStringLiteral("VsImage2"));
    VsImage2->SetLoading(true);
    const QString close = wordPicture(VsComposer1, QStringLiteral("chiudi"));
    const QSize closeSize = pictureSize(VsComposer1, close);
    VsImage2->SetBounds(kCloseRight - closeSize.width(), kPicturesTop, closeSize.width(),
                        closeSize.height());
    VsImage2->SetGraphicName(close);
    VsImage2->ClipRect()->SetClip(0, 0, closeSize.width(), closeSize.height());
    VsImage2->SetFormDrag(false);
    VsImage2->SetShowHint(true);
    VsImage2->SetParentShowHint(false);
    VsImage2->SetHint(tr("Cliccare qui per chiudere questa finestra"));
    VsImage2->OnClick = [this](QObject* sender) { VsImage2Click(sender); };

    Label2 = new TVsLabel(VsSkin1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->SetLoading(true);
    // Its height follows its face once the verse font is in (see
    // fitReference).
    Label2->SetBounds(231, kReferenceTop, 134, 15);
    Label2->SetAlignment(vaRightJustify);
    Label2->SetAutoSize(false);
    Label2->SetParentFont(false);
    Label2->SetFont(verseFont(-13));

    // References are resolved last, as a form loader does.
    VsSkin1->SetComposer(VsComposer1);

    VsSkin1->Loaded();
    Label1->Loaded();
    VsImage1->Loaded();
    VsImage2->Loaded();
    Label2->Loaded();

    // Centred on the screen, at the skin's size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// The reference is one line of its face: as high as the face's ascent and
// descent at the size it is drawn, so that the tails of g, p and q show whole
// ("Aggeo 1:1" must not read "Aqqeo 1:1"), on the same line at every scale
// and never reaching the pictures below it.
void Tfm::fitReference() {
    const QFontMetricsF face(Label2->Font().ToQFont());
    const int height = qCeil(face.ascent() + face.descent());
    Label2->SetBounds(Label2->Left(), kReferenceTop, Label2->Width(),
                      std::min(height, kPicturesTop - kReferenceTop));
}
