// Draws every kind of decorated label into one window and saves a picture
// of it: the eleven shadow styles, a caption turned by 0, 45, 90, 180 and
// 270 degrees, the hyperlink label in its four colours and two shadow labels.
//
//   QT_QPA_PLATFORM=offscreen labels_showcase labels.png

#include "labels/prolabel.h"
#include "labels/prourllabel.h"
#include "labels/rxlabel.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QWidget>
#include <cstdio>

namespace {

TFont makeFont(const QString& family, int pixels, TFontStyles style = {}) {
    TFont font;
    font.SetName(family);
    font.SetHeight(-pixels);
    font.SetStyle(style);
    font.SetColor(clWindowText);
    return font;
}

void click(QWidget* widget, QEvent::Type type) {
    QMouseEvent event(type, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: labels_showcase <picture.png>\n");
        return 2;
    }
    const int fontId = QFontDatabase::addApplicationFont(QStringLiteral(ORVALIA_SOURCE_DIR) +
                                                         "/tests/fixtures/fonts/DejaVuSans.ttf");
    const QString family = QFontDatabase::applicationFontFamilies(fontId).value(0);
    RegisterCursors();
    TProUrlLabel::UrlOpener = nullptr;

    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, ToQColor(clBtnFace));
    window.setPalette(palette);
    window.resize(640, 480);

    const char* names[] = {"ssNone",        "ssCustom",        "ssRaised",
                           "ssRaisedColor", "ssRaisedShadow",  "ssRaisedThickShadow",
                           "ssRecessed",    "ssRecessedColor", "ssRecessedShadow",
                           "ssShadow",      "ssThickShadow"};
    for (int style = 0; style <= ssThickShadow; ++style) {
        auto* label = new TProLabel(&window);
        label->SetFont(makeFont(family, 20, fsBold));
        label->SetCaption(names[style]);
        label->move(10 + (style / 6) * 230, 10 + (style % 6) * 34);
        if (style == ssCustom) {
            label->SetShadowDirection(drDownLeft);
            label->SetShadowDepth(2);
            label->SetShadowSize(2);
            label->SetShadowColor(clNavy);
            label->SetHighlightDirection(drUp);
            label->SetHighlightDepth(1);
        } else {
            label->SetShadowStyle(TShadowStyle(style));
        }
    }

    const int angles[] = {0, 45, 90, 180, 270};
    for (int i = 0; i < 5; ++i) {
        auto* label = new TProLabel(&window);
        label->SetFont(makeFont(family, 16));
        label->SetCaption(QStringLiteral("%1 gradi").arg(angles[i]));
        label->SetAngle(angles[i]);
        label->SetShadowStyle(ssShadow);
        label->SetAlignment(taCenter);
        label->SetVerticalAlignment(TVerticalAlignment::vaCenter);
        label->SetBounds(10 + i * 125, 230, 120, 120);
        label->SetColor(clWindow);
    }

    const char* states[] = {"non visitato", "premuto", "visitato", "sotto il puntatore"};
    for (int i = 0; i < 4; ++i) {
        auto* link = new TProUrlLabel(&window);
        link->SetFont([&] {
            TFont font = makeFont(family, 14, fsUnderline);
            font.SetColor(clBlue);
            return font;
        }());
        link->SetCaption(QStringLiteral("https://example.org (%1)").arg(states[i]));
        link->move(10 + (i % 2) * 310, 365 + (i / 2) * 26);
    }
    window.show();
    auto links = window.findChildren<TProUrlLabel*>();
    click(links[1], QEvent::MouseButtonPress);
    click(links[2], QEvent::MouseButtonPress);
    click(links[2], QEvent::MouseButtonRelease);
    links[3]->SetCanHover(true);
    links[3]->SetHoveredColor(clRed | clBlue);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(links[3], &enter);

    auto* title = new TRxLabel(&window);
    title->SetFont(makeFont(family, 16, fsBold));
    title->SetCaption("Orvalia - versione 1.0 (ombra predefinita)");
    title->move(10, 425);
    auto* notice = new TRxLabel(&window);
    notice->SetFont(makeFont(family, 13));
    notice->SetShadowPos(spRightBottom);
    notice->SetShadowColor(clGray);
    notice->SetCaption("Ombra in basso a destra, Layout tlBottom");
    notice->SetAutoSize(false);
    notice->SetLayout(tlBottom);
    notice->SetBounds(10, 448, 400, 26);
    title->show();
    notice->show();

    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
