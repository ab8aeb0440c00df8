// The about box's layout: what a form designer would have stored, built in
// code. Positions and sizes are in pixels at 96 pixels per inch.
#include "app/aboutbox.h"
#include "app/version.h"
#include "credits/secretpanel.h"
#include "framework/controls/custompanel.h"
#include "framework/controls/image.h"
#include "framework/core/application.h"
#include "framework/paint/color.h"
#include "labels/prourllabel.h"
#include "labels/rxlabel.h"

#include <QPushButton>

namespace {

// The title line names the version the build was made as.
QString title() {
    return TAboutBox::tr("%1 - versione %2").arg(ProgramName(), ProgramVersion());
}

TFont formFont() {
    TFont font;
    font.SetName(QStringLiteral("MS Sans Serif"));
    font.SetHeight(-11);
    font.SetColor(clWindowText);
    font.SetCharset(DEFAULT_CHARSET);
    return font;
}

} // namespace

QString TAboutBox::BiblePage() {
    // The program has no home page of its own; what it shows is the verse
    // text, and this is eBible.org's page of the Riveduta 1927 (ita1927),
    // where that text is published and where the data was taken from.
    return QStringLiteral("https://ebible.org/ita1927/");
}

QStringList TAboutBox::Credits() {
    return {
        title(),
        QString(),
        tr("Programma di letture quotidiane di versetti tratti"),
        tr("dalla Bibbia, la Parola di Dio."),
        QString(),
        tr("I versetti vengono mostrati in ordine casuale, e"),
        tr("sono tratti principalmente dal Nuovo Testamento."),
        QString(),
        QString(),
        QString(),
        QString(),
        QString(),
        tr("Copyright © 2026 gli autori di Orvalia"),
        QString(),
        tr("Il testo dei versetti è pubblicato su:"),
        BiblePage(),
        QString(),
        tr("Grazie a eBible.org, che diffonde il testo della"),
        tr("Riveduta in formato digitale: https://ebible.org"),
        QString(),
        QStringLiteral("- - - -"),
        QString(),
        tr("Le citazioni sono tratte dalla seguente traduzione:"),
        QString(),
        QStringLiteral("La Sacra Bibbia versione riveduta"),
        tr("(1927), revisione curata da Giovanni Luzzi,"),
        tr("di dominio pubblico"),
        QString(),
        tr("Testo digitale ita1927 distribuito da eBible.org"),
        tr("con il contributo della Società Biblica in Italia:"),
        tr("452 versetti scelti per il programma"),
        tr("e l'intera Bibbia, 31.102 versetti"),
        QString(),
        tr("Il carattere dei versetti deriva da Gentium Plus"),
        QStringLiteral("© 2003-2022 SIL International"),
        tr("SIL Open Font License, versione 1.1"),
        QStringLiteral("https://software.sil.org/gentium"),
    };
}

void TAboutBox::buildLayout() {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr(" Informazioni sul programma"));
    setFixedSize(313, 213);
    setFont(formFont().ToQFont());
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, ToQColor(clBtnFace));
    face.setColor(QPalette::WindowText, ToQColor(clWindowText));
    setPalette(face);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 297, 165);
    Panel1->SetBevelInner(bvRaised);
    Panel1->SetBevelOuter(bvLowered);

    ProgramIcon = new TImage(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->SetLoading(true);
    ProgramIcon->SetBounds(8, 9, 60, 47);
    TBitmap picture;
    picture.LoadFromFile(QStringLiteral(":/program.bmp"));
    ProgramIcon->SetPicture(picture);
    ProgramIcon->SetStretch(true);

    RxLabel1 = new TRxLabel(Panel1);
    RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
    RxLabel1->SetLoading(true);
    RxLabel1->SetBounds(79, 8, 192, 13);
    RxLabel1->SetCaption(title());
    TFont titleFont = formFont();
    titleFont.SetStyle(fsBold);
    RxLabel1->SetFont(titleFont);

    RxLabel2 = new TRxLabel(Panel1);
    RxLabel2->setObjectName(QStringLiteral("RxLabel2"));
    RxLabel2->SetLoading(true);
    RxLabel2->SetBounds(80, 27, 159, 13);
    RxLabel2->SetCaption(tr("Questo programma è gratuito."));
    RxLabel2->SetLayout(tlBottom);
    RxLabel2->SetFont(formFont());

    ProUrlLabel1 = new TProUrlLabel(Panel1);
    ProUrlLabel1->setObjectName(QStringLiteral("ProUrlLabel1"));
    ProUrlLabel1->SetLoading(true);
    ProUrlLabel1->SetBounds(80, 43, 203, 13);
    ProUrlLabel1->SetCaption(BiblePage());
    // The link's colours are fixed ones, while the face under them is the
    // desktop theme's: on a dark face the link's blue could not be read.
    // Each state's colour stays as it is where it reads well on the face
    // and is otherwise made lighter or darker in its own hue.
    const TColor under = ProUrlLabel1->Color();
    const TColor unvisited = ReadableColor(clBlue, under);
    TFont linkFont = formFont();
    linkFont.SetColor(unvisited);
    linkFont.SetStyle(fsUnderline);
    ProUrlLabel1->SetFont(linkFont);
    ProUrlLabel1->SetActivatedColor(ReadableColor(ProUrlLabel1->ActivatedColor(), under));
    ProUrlLabel1->SetHoveredColor(ReadableColor(ProUrlLabel1->HoveredColor(), under));
    // Made just readable, navy would become the very blue the unvisited
    // link turns into on a dark face. The visited link stands further from
    // the face instead, as navy does from blue on a light one, so that the
    // two stay apart.
    const double unvisitedContrast = ContrastRatio(ToQColor(unvisited), ToQColor(under));
    ProUrlLabel1->SetVisitedColor(
        ReadableColor(ProUrlLabel1->VisitedColor(), under, 1.5 * unvisitedContrast));

    SecretPanel1 = new TSecretPanel(Panel1);
    SecretPanel1->setObjectName(QStringLiteral("SecretPanel1"));
    SecretPanel1->setGeometry(8, 62, 280, 95);
    SecretPanel1->SetCycled(true);
    SecretPanel1->SetLines(Credits());

    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(118, 181, 75, 25);
    OKButton->setDefault(true);
    // The button's modal result is the box's: OKButtonClick ends the modal
    // showing with it.
    connect(OKButton, &QPushButton::clicked, this,
            [this] { Application::Guarded(this, [this] { OKButtonClick(OKButton); }); });

    // Neither panel takes the focus; each showing gives it to the button.
    Panel1->setFocusPolicy(Qt::NoFocus);
    SecretPanel1->setFocusPolicy(Qt::NoFocus);

    ProgramIcon->Loaded();
    RxLabel1->Loaded();
    RxLabel2->Loaded();
    ProUrlLabel1->Loaded();
}
