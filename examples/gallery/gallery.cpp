/*
 * Builds a gallery window with one of each component on a skin, and logs every event they raise.
 * The constructor runs in a fixed order. It draws two pictures into a composer, creates the skin
 * and its controls, hooks every control through watch, then adds drag-and-drop between the labels
 * and the credits panel. Every handler ends in log, which keeps the line in m_log and emits
 * logged. The constructor also wraps the shared static TProUrlLabel::UrlOpener hook, and the
 * destructor puts the previous hook back.
 */
#include "gallery.h"

#include "credits/secretpanel.h"
#include "framework/controls/custompanel.h"
#include "labels/prolabel.h"
#include "labels/prourllabel.h"
#include "labels/rxlabel.h"
#include "skin/vscomposer.h"
#include "skin/vsgraphics.h"
#include "skin/vsimage.h"
#include "skin/vslabel.h"
#include "skin/vsskin.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

namespace {

// The sheet picture is filled with this colour before the rounded sheet is painted over it, so
// only the four corners outside the 18-pixel radius keep it.
constexpr QRgb kMask = qRgb(255, 0, 0);

// The window's picture: a sheet with rounded corners on the mask colour,
// with a line under the title.
QImage sheetPicture() {
    QImage image(460, 300, QImage::Format_RGB32);
    image.fill(kMask);
    QPainter painter(&image);
    QPainterPath sheet;
    sheet.addRoundedRect(QRectF(0, 0, 460, 300), 18, 18);
    painter.fillPath(sheet, QColor(246, 238, 220));
    painter.setPen(QColor(150, 120, 80));
    // At y 62 the line sits just under VsLabel1, whose bounds run from y 20 to y 56.
    painter.drawLine(20, 62, 440, 62);
    return image;
}

// The image's picture: a small button face.
QImage buttonPicture() {
    // The picture is 96 by 26, the same size as VsImage1's bounds.
    QImage image(96, 26, QImage::Format_RGB32);
    image.fill(QColor(120, 90, 50));
    QPainter painter(&image);
    // The 2-pixel inset leaves an inner face of 92 by 22 at 2,2, so the dark first fill shows only
    // as the border.
    painter.fillRect(image.rect().adjusted(2, 2, -2, -2), QColor(214, 190, 140));
    painter.setPen(QColor(60, 40, 20));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Immagine"));
    return image;
}

// The composer keeps the picture under this name; the skin and VsImage1 ask for it by the same
// name, "sheet.bmp" or "button.bmp".
void addGraphic(TVsComposer* composer, const QString& name, const QImage& image) {
    TVsGraphic graphic;
    graphic.SetName(name);
    graphic.Bitmap().SetImage(image);
    composer->Graphics()->Add(&graphic);
}

// The height is passed as the pixel count negated, so 22 becomes -22; the style defaults to none.
TFont captionFont(int pixels, TColor color, TFontStyles style = {}) {
    TFont font;
    font.SetName(QStringLiteral("DejaVu Serif"));
    font.SetHeight(-pixels);
    font.SetStyle(style);
    font.SetColor(color);
    return font;
}

} // namespace

// Any button other than these three is shown as its integer value.
QString ButtonName(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return QStringLiteral("left");
    case Qt::RightButton:
        return QStringLiteral("right");
    case Qt::MiddleButton:
        return QStringLiteral("middle");
    default:
        return QString::number(int(button));
    }
}

QString ShiftStateText(TShiftState shift) {
    // The flags are tested in this table's order, which fixes the text's order. For example,
    // ssShift with ssLeft gives "[ssShift,ssLeft]", and no flags give "[]".
    static const std::pair<TShiftFlag, const char*> names[] = {
        {ssShift, "ssShift"}, {ssAlt, "ssAlt"},       {ssCtrl, "ssCtrl"},    {ssLeft, "ssLeft"},
        {ssRight, "ssRight"}, {ssMiddle, "ssMiddle"}, {ssDouble, "ssDouble"}};
    QStringList set;
    for (const auto& [flag, name] : names) {
        if (shift.testFlag(flag))
            set << QLatin1String(name);
    }
    return u'[' + set.join(u',') + u']';
}

Gallery::Gallery(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Orvalia: galleria dei componenti"));

    Composer = new TVsComposer(this);
    addGraphic(Composer, QStringLiteral("sheet.bmp"), sheetPicture());
    addGraphic(Composer, QStringLiteral("button.bmp"), buttonPicture());

    // The skin is the parent of every control below except RxLabel2, which sits on Panel1.
    Skin = new TVsSkin(this);
    Skin->setObjectName(QStringLiteral("Skin"));
    Skin->SetGraphicName(QStringLiteral("sheet.bmp"));
    Skin->SetMaskColor(TColor(0x0000FF));
    Skin->SetComposer(Composer);
    Skin->SetShowHint(true);

    VsLabel1 = new TVsLabel(Skin);
    VsLabel1->setObjectName(QStringLiteral("VsLabel1"));
    VsLabel1->SetAutoSize(false);
    VsLabel1->SetBounds(20, 20, 420, 36);
    VsLabel1->SetParentFont(false);
    VsLabel1->SetFont(captionFont(22, TColor(0x1E3C64), {fsItalic}));
    VsLabel1->SetAlignment(vaCenter);
    VsLabel1->SetCaption(QStringLiteral("Galleria dei componenti"));

    ProLabel1 = new TProLabel(Skin);
    ProLabel1->setObjectName(QStringLiteral("ProLabel1"));
    ProLabel1->SetTransparent(true);
    ProLabel1->SetFont(captionFont(17, TColor(0x204060)));
    ProLabel1->SetShadowStyle(ssRaised);
    ProLabel1->SetCaption(QStringLiteral("Etichetta in rilievo"));
    ProLabel1->move(24, 80);

    RxLabel1 = new TRxLabel(Skin);
    RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
    RxLabel1->SetTransparent(true);
    RxLabel1->SetFont(captionFont(17, TColor(0x203050)));
    RxLabel1->SetCaption(QStringLiteral("Etichetta con ombra"));
    RxLabel1->move(250, 80);

    ProUrlLabel1 = new TProUrlLabel(Skin);
    ProUrlLabel1->setObjectName(QStringLiteral("ProUrlLabel1"));
    ProUrlLabel1->SetTransparent(true);
    ProUrlLabel1->SetFont(captionFont(15, clBlue));
    ProUrlLabel1->SetCanHover(true);
    ProUrlLabel1->SetHoveredColor(TColor(0x0060C0));
    ProUrlLabel1->SetCaption(QStringLiteral("https://example.org/"));
    ProUrlLabel1->move(24, 124);

    SecretPanel1 = new TSecretPanel(Skin);
    SecretPanel1->setObjectName(QStringLiteral("SecretPanel1"));
    SecretPanel1->setGeometry(250, 116, 190, 120);
    SecretPanel1->SetLines({QStringLiteral("Pannello dei titoli"), QString(),
                            QStringLiteral("scorre su un filo"), QStringLiteral("a parte")});
    SecretPanel1->SetColor(TColor(0xD2E6F0));
    SecretPanel1->SetBevelOuter(bvLowered);
    SecretPanel1->SetCycled(true);
    SecretPanel1->SetActive(true);

    Panel1 = new TPanel(Skin);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(132, 244, 300, 46);
    Panel1->SetColor(TColor(0xDCE6C8));
    Panel1->SetBevelOuter(bvLowered);

    // Opaque, yet the panel shows through: the label's colour is the panel's.
    RxLabel2 = new TRxLabel(Panel1);
    RxLabel2->setObjectName(QStringLiteral("RxLabel2"));
    RxLabel2->SetFont(captionFont(14, TColor(0x203050)));
    RxLabel2->SetAutoSize(false);
    RxLabel2->SetWordWrap(true);
    RxLabel2->SetBounds(8, 6, 284, 34);
    RxLabel2->SetBiDiMode(bdRightToLeft);
    RxLabel2->SetCaption(QStringLiteral("Ha il colore del pannello e si legge da destra!"));

    VsImage1 = new TVsImage(Skin);
    VsImage1->setObjectName(QStringLiteral("VsImage1"));
    VsImage1->SetFormDrag(false);
    VsImage1->SetGraphicName(QStringLiteral("button.bmp"));
    VsImage1->SetBounds(24, 250, 96, 26);

    Menu = new QMenu(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    Menu->addAction(QStringLiteral("Chiudi"), this, &QWidget::close);

    // watch installs the common handlers first. dropLabelsOnThePanel then sets the drag modes and
    // the panel's OnDragOver and OnDragDrop, none of which watch assigns.
    for (TControl* control : Components())
        watch(control);
    dropLabelsOnThePanel();

    // The link logs where it would go, then goes there.
    m_urlOpener = TProUrlLabel::UrlOpener;
    // The hook is shared by every TProUrlLabel. The old value is kept so that the wrapper can pass
    // the URL on and the destructor can restore it.
    TProUrlLabel::UrlOpener = [this](const QUrl& url) {
        log(ProUrlLabel1, QStringLiteral("opens ") + url.toString());
        // With no earlier opener the URL is only logged.
        if (m_urlOpener)
            m_urlOpener(url);
    };
}

Gallery::~Gallery() {
    // Puts back the hook that was in place before this gallery was built, so no later link calls
    // into a destroyed gallery.
    TProUrlLabel::UrlOpener = m_urlOpener;
}

// The order here is the order in which the constructor's loop hooks the controls. Composer and
// Menu are not listed.
QList<TControl*> Gallery::Components() const {
    return {Skin,     VsImage1,     VsLabel1, ProLabel1, ProUrlLabel1,
            RxLabel1, SecretPanel1, Panel1,   RxLabel2};
}

void Gallery::watch(TControl* control) {
    // A factory, so that down and up share one body. Each name is a string literal, so the
    // captured pointer stays valid for the handler's lifetime.
    const auto mouse = [this](const char* name) {
        return
            [this, name](QObject* sender, Qt::MouseButton button, TShiftState shift, int x, int y) {
                // For example: "OnMouseDown left [ssLeft] 12,4", with the sender's name put in
                // front by log.
                log(sender, QStringLiteral("%1 %2 %3 %4,%5")
                                .arg(QLatin1String(name), ButtonName(button), ShiftStateText(shift))
                                .arg(x)
                                .arg(y));
            };
    };
    control->OnClick = [this](QObject* sender) { log(sender, QStringLiteral("OnClick")); };
    control->OnDblClick = [this](QObject* sender) { log(sender, QStringLiteral("OnDblClick")); };
    control->OnMouseDown = mouse("OnMouseDown");
    control->OnMouseUp = mouse("OnMouseUp");
    control->OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) {
        log(sender,
            QStringLiteral("OnMouseMove %1 %2,%3").arg(ShiftStateText(shift)).arg(x).arg(y));
    };
    // The bool the framework passes is left untouched, so the handler changes nothing about the
    // popup.
    control->OnContextPopup = [this](QObject* sender, QPoint at, bool&) {
        log(sender, QStringLiteral("OnContextPopup %1,%2").arg(at.x()).arg(at.y()));
    };
    control->SetPopupMenu(Menu);
    // Every control but the skin follows its parent's show-hint setting; the skin keeps the
    // SetShowHint(true) it was given in the constructor.
    if (control != Skin) {
        control->SetHint(QStringLiteral("Questo è %1").arg(control->objectName()));
        control->SetParentShowHint(true);
    } else {
        control->SetHint(QStringLiteral("Il tema della finestra"));
    }

    // The drag-object out parameter is left as given.
    control->OnStartDrag = [this](QObject* sender, QObject*&) {
        log(sender, QStringLiteral("OnStartDrag"));
    };
    control->OnEndDrag = [this](QObject* sender, QObject* target, int x, int y) {
        // A drop on nothing gives a null target, which is logged as "nil".
        log(sender, QStringLiteral("OnEndDrag %1 %2,%3")
                        .arg(target ? target->objectName() : QStringLiteral("nil"))
                        .arg(x)
                        .arg(y));
    };

    const auto enter = [this](QObject* sender) { log(sender, QStringLiteral("OnMouseEnter")); };
    const auto leave = [this](QObject* sender) { log(sender, QStringLiteral("OnMouseLeave")); };
    // Only controls that cast to TProLabel or TRxLabel get enter and leave handlers, and only a
    // TSecretPanel gets the play handlers. The first matching branch wins.
    if (auto* label = qobject_cast<TProLabel*>(control)) {
        label->OnMouseEnter = enter;
        label->OnMouseLeave = leave;
    } else if (auto* label = qobject_cast<TRxLabel*>(control)) {
        label->OnMouseEnter = enter;
        label->OnMouseLeave = leave;
    } else if (auto* panel = qobject_cast<TSecretPanel*>(control)) {
        panel->OnStartPlay = [this](QObject* sender) {
            log(sender, QStringLiteral("OnStartPlay"));
        };
        panel->OnStopPlay = [this](QObject* sender) { log(sender, QStringLiteral("OnStopPlay")); };
    }
}

void Gallery::dropLabelsOnThePanel() {
    // Only these two labels start a drag on their own when pressed; the other controls keep the
    // drag mode they were built with.
    ProLabel1->SetDragMode(dmAutomatic);
    RxLabel1->SetDragMode(dmAutomatic);
    SecretPanel1->OnDragOver = [](QObject*, QObject* source, int, int, TDragState, bool& accept) {
        // Any source that is not a TGraphicControl is refused.
        accept = qobject_cast<TGraphicControl*>(source) != nullptr;
    };
    SecretPanel1->OnDragDrop = [this](QObject* sender, QObject* source, int x, int y) {
        // This repeats OnDragOver's cast. The dropped label's caption becomes a new last line, so
        // dragging RxLabel1 adds "Etichetta con ombra" after "a parte".
        const auto* label = qobject_cast<TGraphicControl*>(source);
        log(sender, QStringLiteral("OnDragDrop %1 %2,%3").arg(label->objectName()).arg(x).arg(y));
        SecretPanel1->SetLines(SecretPanel1->Lines() + QStringList{label->Caption()});
    };
}

void Gallery::log(const QObject* sender, const QString& what) {
    // Each line begins with the sender's object name, which every component here is given when it
    // is built. The line is stored in m_log before logged is emitted.
    const QString line = sender->objectName() + u' ' + what;
    m_log << line;
    emit logged(line);
}
