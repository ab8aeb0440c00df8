#include "app/fm.h"

#include "app/aboutbox.h"
#include "app/datafiles.h"
#include "app/versedeck.h"
#include "framework/ansi.h"
#include "framework/application.h"
#include "framework/system.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>

Tfm* fm = nullptr;

namespace {

constexpr QColor kVerseColour(0, 14, 70);

QFont verseFont(int pixelHeight) {
    QFont font(QStringLiteral("Dutch766 BT"));
    font.setPixelSize(pixelHeight);
    font.setItalic(true);
    return font;
}

void styleVerseLabel(TStandInLabel* label, int pixelHeight, Qt::Alignment alignment) {
    label->setFont(verseFont(pixelHeight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kVerseColour);
    label->setPalette(palette);
    label->setAlignment(alignment);
}

} // namespace

Tfm::Tfm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("fm"));
    setWindowTitle(Application::Title());
    setFixedSize(425, 296);

    Label1 = new TStandInLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(59, 32, 307, 183);
    Label1->setWordWrap(true);
    styleVerseLabel(Label1, 15, Qt::AlignHCenter | Qt::AlignTop);

    VsImage1 = new TStandInImage(QStringLiteral("info"), this);
    VsImage1->setObjectName(QStringLiteral("VsImage1"));
    VsImage1->setGeometry(58, 232, 40, 9);
    VsImage1->setToolTip(QStringLiteral(
        "Mostra informazioni riguardanti l'autore del programma e le fonti citate"));
    VsImage1->OnClick = [this](QObject* sender) { VsImage1Click(sender); };

    VsImage2 = new TStandInImage(QStringLiteral("chiudi"), this);
    VsImage2->setObjectName(QStringLiteral("VsImage2"));
    VsImage2->setGeometry(333, 232, 32, 9);
    VsImage2->setToolTip(QStringLiteral("Cliccare qui per chiudere questa finestra"));
    VsImage2->OnClick = [this](QObject* sender) { VsImage2Click(sender); };

    Label2 = new TStandInLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(231, 211, 134, 15);
    styleVerseLabel(Label2, 13, Qt::AlignRight | Qt::AlignTop);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Application::Guarded(this, [this] { FormCreate(this); });
}

void Tfm::FormCreate(QObject*) {
    DataFiles = TDataFiles::Under(WindowsDirectory());
    AddFontResource(DataFiles.Font);
    BroadcastFontChange();
}

void Tfm::FormShow(QObject*) {
    TVerseDeck deck(DataFiles.Library, DataFiles.Deck,
                    [this](const QByteArray& reference, const QByteArray& text) {
                        Label2->SetCaption(AnsiToString(reference));
                        Label1->SetCaption(AnsiToString(text));
                    });
    deck.NextVerse();
}

void Tfm::FormClose(QObject*) {
    RemoveFontResource(DataFiles.Font);
    BroadcastFontChange();
}

void Tfm::VsImage1Click(QObject*) {
    if (AboutBox)
        AboutBox->exec();
}

void Tfm::VsImage2Click(QObject*) {
    Application::Terminate();
}

bool Tfm::event(QEvent* event) {
    if (event->type() == QEvent::ApplicationFontChange) {
        const auto children = findChildren<QWidget*>();
        for (QWidget* child : children) {
            child->setFont(child->font());
            child->update();
        }
    }
    return QWidget::event(event);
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

void Tfm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient paper(0, 0, 0, height());
    paper.setColorAt(0.0, QColor(0xf7, 0xef, 0xdc));
    paper.setColorAt(1.0, QColor(0xe8, 0xda, 0xbb));
    painter.fillRect(rect(), paper);
    painter.setPen(QPen(QColor(0x8a, 0x6d, 0x3b), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    painter.setPen(QPen(QColor(0x8a, 0x6d, 0x3b, 120), 1));
    painter.drawRect(QRectF(rect()).adjusted(6.5, 6.5, -6.5, -6.5));
}
