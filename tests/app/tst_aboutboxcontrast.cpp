#include "app/aboutbox.h"
#include "common/testregistry.h"
#include "credits/secretpanel.h"
#include "framework/paint/color.h"
#include "labels/prourllabel.h"
#include "labels/rxlabel.h"

#include <QEnterEvent>
#include <QFontDatabase>
#include <QHash>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// The colours Qt's GTK theme hands a program under Adwaita-dark, near
// enough: dark faces, light text. The face of buttons and dialogs (which the
// about box takes for its own) is the one the link's blue was measured on,
// at 1.49:1.
QPalette adwaitaDark() {
    QPalette dark;
    const auto set = [&](QPalette::ColorRole role, QRgb color) {
        dark.setColor(QPalette::All, role, QColor(color));
    };
    set(QPalette::Window, 0x353535);
    set(QPalette::WindowText, 0xeeeeec);
    set(QPalette::Base, 0x2d2d2d);
    set(QPalette::AlternateBase, 0x303030);
    set(QPalette::Text, 0xeeeeec);
    set(QPalette::Button, 0x323232);
    set(QPalette::ButtonText, 0xeeeeec);
    set(QPalette::BrightText, 0xffffff);
    set(QPalette::Light, 0x464646);
    set(QPalette::Midlight, 0x3c3c3c);
    set(QPalette::Mid, 0x262626);
    set(QPalette::Dark, 0x1b1b1b);
    set(QPalette::Shadow, 0x000000);
    set(QPalette::Highlight, 0x15539e);
    set(QPalette::HighlightedText, 0xffffff);
    set(QPalette::Link, 0x3584e4);
    set(QPalette::LinkVisited, 0x1b6acb);
    set(QPalette::ToolTipBase, 0x262626);
    set(QPalette::ToolTipText, 0xffffff);
    set(QPalette::PlaceholderText, 0x919190);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x919190));
    return dark;
}

// The colour most of the area shows.
QRgb commonest(const QImage& shot, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            best = it.key();
            most = it.value();
        }
    }
    return best;
}

// The colour in the area that stands out most from the background: where
// text is drawn, the colour of its letters.
QColor strongest(const QImage& shot, const QRect& area, const QColor& background) {
    QColor found = background;
    double most = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = QColor::fromRgb(shot.pixel(x, y));
            const double ratio = ContrastRatio(pixel, background);
            if (ratio > most) {
                most = ratio;
                found = pixel;
            }
        }
    }
    return found;
}

} // namespace

// Every text of the about box reads well, at a contrast of at least 4.5:1
// against what is under it, under a light desktop theme and a dark one, the
// link in each state it shows. Read from the box's picture: in the text's
// place, the background is the colour most of it shows and the text's the
// one that stands out most, which must be (near enough) the colour the
// control draws its text in.
class TestAboutBoxContrast : public QObject {
    Q_OBJECT
    QPalette m_light;

private slots:
    void initTestCase() {
        QVERIFY(QFontDatabase::addApplicationFont(ORVALIA_SOURCE_DIR
                                                  "/tests/fixtures/fonts/DejaVuSans.ttf") >= 0);
        TProUrlLabel::UrlOpener = [](const QUrl&) {};
        m_light = QApplication::palette();
        // The light theme is a light one: dark text on a light face.
        QVERIFY(RelativeLuminance(m_light.color(QPalette::Button)) > 0.5);
    }
    void cleanup() { QApplication::setPalette(m_light); }

    void readable_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("text");
        for (const bool dark : {false, true}) {
            for (const char* text : {"title", "notice", "link", "link hovered", "link pressed",
                                     "link visited", "credits", "OK button"}) {
                QTest::addRow("%s, %s", dark ? "dark" : "light", text) << dark << QString(text);
            }
        }
    }
    void readable() {
        QFETCH(bool, dark);
        QFETCH(QString, text);
        if (dark)
            QApplication::setPalette(adwaitaDark());
        const auto box = std::make_unique<TAboutBox>();
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));

        TProUrlLabel* link = box->ProUrlLabel1;
        const QPoint onLink(4, link->height() / 2);
        QWidget* control = nullptr;
        QColor ink;
        if (text == "title" || text == "notice") {
            TRxLabel* label = text == "title" ? box->RxLabel1 : box->RxLabel2;
            control = label;
            ink = ToQColor(label->Font().Color());
        } else if (text.startsWith(QLatin1String("link"))) {
            if (text == "link hovered") {
                QEnterEvent enter(onLink, onLink, link->mapToGlobal(onLink));
                QApplication::sendEvent(link, &enter);
            } else if (text == "link pressed") {
                QTest::mousePress(link, Qt::LeftButton, {}, onLink);
            } else if (text == "link visited") {
                QTest::mouseClick(link, Qt::LeftButton, {}, onLink);
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(link, &leave);
                QVERIFY(link->Visited());
            }
            control = link;
            ink = ToQColor(link->Font().Color());
        } else if (text == "credits") {
            QVERIFY(QTest::qWaitFor([&] { return box->SecretPanel1->ScrollPos() > 40; }));
            control = box->SecretPanel1;
            ink = box->SecretPanel1->palette().color(box->SecretPanel1->foregroundRole());
        } else {
            control = box->OKButton;
            ink = box->OKButton->palette().color(QPalette::ButtonText);
        }

        const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Inside the frame of the panel and of the button.
        const int frame = control == box->OKButton ? 4 : control == box->SecretPanel1 ? 2 : 0;
        const QRect area = QRect(control->mapTo(box.get(), QPoint(0, 0)), control->size())
                               .adjusted(frame, frame, -frame, -frame);
        const QColor background = QColor::fromRgb(commonest(shot, area));
        const QColor seen = strongest(shot, area, background);
        const double ratio = ContrastRatio(seen, background);
        const QString measured = QStringLiteral("%1 (drawn in %2) on %3: %4:1")
                                     .arg(seen.name(), ink.name(), background.name())
                                     .arg(ratio, 0, 'f', 2);
        // Edges of letters blend into the background; their cores show the
        // text's own colour, or nearly so.
        QVERIFY2(ContrastRatio(seen, ink) < 1.1,
                 qPrintable(QStringLiteral("the text is not drawn in its colour: ") + measured));
        QVERIFY2(ratio >= kReadableContrast, qPrintable(measured));
        // A visited link still looks visited.
        if (text == "link visited")
            QVERIFY2(ContrastRatio(seen, ToQColor(link->UnvisitedColor())) > 1.2,
                     qPrintable(measured + QStringLiteral(", unvisited ") +
                                ToQColor(link->UnvisitedColor()).name()));
        box->hide();
    }
};
ORVALIA_REGISTER_TEST(TestAboutBoxContrast)

#include "tst_aboutboxcontrast.moc"
