#include "app/aboutbox.h"
#include "app/language.h"
#include "common/testregistry.h"
#include "credits/secretpanel.h"
#include "framework/controls/custompanel.h"
#include "framework/controls/image.h"
#include "framework/paint/color.h"
#include "labels/prourllabel.h"
#include "labels/rxlabel.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

namespace {

// What a showing of the box looked like from inside, and how it ended.
struct Showing {
    bool visible = false;
    bool active = false;
    bool scrolled = false;
    bool workerRunning = false;
    bool modal = false;
    QWidget* focus = nullptr;
    int result = -1;
};

bool workerPaused(const TSecretPanel* panel) {
    return !panel->Timer()->Enabled() && panel->Timer()->WorkerThread()->Suspended();
}

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

    // Shows the box modally, notes its state once the credits have moved,
    // then runs `close` from inside the modal loop.
    Showing showAndClose(const std::function<void()>& close) {
        Showing showing;
        QTimer::singleShot(0, AboutBox, [&] {
            showing.visible = AboutBox->isVisible();
            showing.active = AboutBox->SecretPanel1->Active();
            showing.modal = QApplication::activeModalWidget() == AboutBox;
            if (QTest::qWaitForWindowActive(AboutBox))
                showing.focus = QApplication::focusWidget();
            showing.scrolled =
                QTest::qWaitFor([] { return AboutBox->SecretPanel1->ScrollPos() > 2; });
            showing.workerRunning = !AboutBox->SecretPanel1->Timer()->WorkerThread()->Suspended();
            close();
        });
        showing.result = AboutBox->exec();
        return showing;
    }

private slots:
    void initTestCase() {
        QVERIFY(QFontDatabase::addApplicationFont(ORVALIA_SOURCE_DIR
                                                  "/tests/fixtures/fonts/DejaVuSans.ttf") >= 0);
        TProUrlLabel::UrlOpener = [](const QUrl&) {};
    }
    void init() { AboutBox = new TAboutBox; }
    void cleanup() {
        delete AboutBox;
        AboutBox = nullptr;
    }

    void formSettings() {
        QCOMPARE(AboutBox->windowTitle(), QStringLiteral(" Informazioni sul programma"));
        QCOMPARE(AboutBox->size(), QSize(313, 213));
        QCOMPARE(AboutBox->minimumSize(), QSize(313, 213));
        QCOMPARE(AboutBox->maximumSize(), QSize(313, 213));
        const Qt::WindowFlags flags = AboutBox->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowContextHelpButtonHint)));
        QVERIFY(!AboutBox->isVisible());

        // "MS Sans Serif" at -11 stands in as a face of the same pixel height
        // with the 13-pixel cell the layout was made for.
        const QFont font = AboutBox->font();
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(QFontInfo(font).pixelSize(), 11);
        QCOMPARE(QFontMetrics(font).height(), 13);
    }

    void layoutTable_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("bounds"); // width -1: sized to its caption
        QTest::newRow("Panel1") << "Panel1"
                                << "AboutBox" << QRect(8, 8, 297, 165);
        QTest::newRow("ProgramIcon") << "ProgramIcon"
                                     << "Panel1" << QRect(8, 9, 60, 47);
        QTest::newRow("RxLabel1") << "RxLabel1"
                                  << "Panel1" << QRect(79, 8, -1, 13);
        QTest::newRow("RxLabel2") << "RxLabel2"
                                  << "Panel1" << QRect(80, 27, -1, 13);
        QTest::newRow("ProUrlLabel1") << "ProUrlLabel1"
                                      << "Panel1" << QRect(80, 43, -1, 13);
        QTest::newRow("SecretPanel1") << "SecretPanel1"
                                      << "Panel1" << QRect(8, 62, 280, 95);
        QTest::newRow("OKButton") << "OKButton"
                                  << "AboutBox" << QRect(118, 181, 75, 25);
    }
    void layoutTable() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, bounds);
        auto* control = AboutBox->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->pos(), bounds.topLeft());
        QCOMPARE(control->height(), bounds.height());
        if (bounds.width() >= 0)
            QCOMPARE(control->width(), bounds.width());
        else
            QVERIFY2(control->geometry().right() < 297 - 2, "the caption runs off the panel");
    }

    void panelChildrenInCreationOrder() {
        QStringList names;
        for (const QObject* child : AboutBox->Panel1->children()) {
            if (child->isWidgetType())
                names << child->objectName();
        }
        QCOMPARE(names, (QStringList{"ProgramIcon", "RxLabel1", "RxLabel2", "ProUrlLabel1",
                                     "SecretPanel1"}));
    }

    // What the laid-out box must show, read from its picture: a lowered
    // frame with a raised panel inside, the program's picture filling its
    // place, a bold dark title with a light shadow, a blue underlined link,
    // and centred credits that move.
    void showsWhatTheLayoutPromises() {
        AboutBox->show();
        QVERIFY(QTest::qWaitForWindowExposed(AboutBox));
        QVERIFY(QTest::qWaitFor([] { return AboutBox->SecretPanel1->ScrollPos() > 20; }));
        const QImage shot = AboutBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint panel = AboutBox->Panel1->pos();
        auto areaOf = [&](const QWidget* control) {
            return QRect(panel + control->pos(), control->size());
        };
        auto count = [&](const QRect& area, const std::function<bool(QRgb)>& test) {
            int found = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    found += test(shot.pixel(x, y)) ? 1 : 0;
            return found;
        };
        const QRgb face = ToQColor(clBtnFace).rgb();
        auto isFace = [&](QRgb c) { return c == face; };
        auto dark = [](QRgb c) { return qGray(c) < 80; };

        // Panel1: outer bevel lowered (dark top edge, light bottom edge), inner
        // raised (light just inside the top, dark just inside the bottom).
        const QRect frame(panel, AboutBox->Panel1->size());
        const int midX = frame.center().x();
        QVERIFY(qGray(shot.pixel(midX, frame.top())) < qGray(shot.pixel(midX, frame.bottom())));
        QVERIFY(qGray(shot.pixel(midX, frame.top() + 1)) >
                qGray(shot.pixel(midX, frame.bottom() - 1)));

        // The picture covers its whole place: hardly any of the face shows.
        const QRect icon = areaOf(AboutBox->ProgramIcon);
        QVERIFY2(count(icon, isFace) < icon.width() * icon.height() / 10,
                 "the program's picture does not fill its place");

        // Title: dark ink, bolder than the notice of the same face, and a
        // light shadow up and to the left of it.
        const QRect title = areaOf(AboutBox->RxLabel1);
        const QRect notice = areaOf(AboutBox->RxLabel2);
        const int titleInk = count(title, dark);
        const int noticeInk = count(notice, dark);
        QVERIFY(titleInk > 0 && noticeInk > 0);
        QVERIFY2(double(titleInk) / AboutBox->RxLabel1->Caption().size() >
                     1.2 * noticeInk / AboutBox->RxLabel2->Caption().size(),
                 "the title is not drawn bold");
        const QRgb light = ToQColor(clBtnHighlight).rgb();
        QVERIFY2(count(title, [&](QRgb c) { return c == light; }) > 0, "the title has no shadow");

        // The link: blue, with an underline (a row mostly blue).
        const QRect link = areaOf(AboutBox->ProUrlLabel1);
        auto blue = [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; };
        bool underlined = false;
        for (int y = link.top(); y <= link.bottom(); ++y)
            underlined |=
                count(QRect(link.left(), y, link.width(), 1), blue) > link.width() * 3 / 4;
        QVERIFY2(underlined, "the link is not blue and underlined");

        // The credits: text centred in the panel, and moving.
        const QRect credits = areaOf(AboutBox->SecretPanel1).adjusted(2, 2, -2, -2);
        int left = credits.right(), right = credits.left();
        for (int x = credits.left(); x <= credits.right(); ++x)
            if (count(QRect(x, credits.top(), 1, credits.height()), dark) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        QVERIFY2(left < right, "no credits are drawn");
        QVERIFY2(std::abs((left - credits.left()) - (credits.right() - right)) <= 8,
                 "the credits are not centred");

        // What no picture shows: the credits' text and pace, the default
        // button, and a panel that never takes the focus from the button.
        const TSecretPanel* panelOfCredits = AboutBox->SecretPanel1;
        QCOMPARE(panelOfCredits->Lines(), TAboutBox::Credits());
        QVERIFY(panelOfCredits->Cycled());
        QCOMPARE(panelOfCredits->Interval(), 30u);
        QVERIFY(AboutBox->OKButton->isDefault());
        QCOMPARE(AboutBox->Panel1->focusPolicy(), Qt::NoFocus);
        QCOMPARE(panelOfCredits->focusPolicy(), Qt::NoFocus);
        AboutBox->hide();
    }

    // Where Qt draws the frame on Wayland, the caption is centred on the
    // whole width and cut where three buttons begin: the box is widened so
    // that the whole caption shows, with its contents in the middle.
    void roomForTheCaption_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("widened");
        QTest::newRow("X11") << "xcb" << false;
        QTest::newRow("Wayland") << "wayland" << true;
        QTest::newRow("Wayland with EGL") << "wayland-egl" << true;
    }
    void roomForTheCaption() {
        QFETCH(QString, platform);
        QFETCH(bool, widened);
        AboutBox->MakeRoomForCaption(platform);
        QCOMPARE(AboutBox->height(), 213);
        QCOMPARE(AboutBox->minimumSize(), AboutBox->maximumSize());
        if (!widened) {
            QCOMPARE(AboutBox->width(), 313);
            QCOMPARE(AboutBox->Panel1->geometry(), QRect(8, 8, 297, 165));
            return;
        }
        QFont face = QGuiApplication::font();
        face.setPixelSize(14);
        const int caption = QFontMetrics(face).horizontalAdvance(AboutBox->windowTitle());
        const int width = AboutBox->width();
        // Centred on the width, the caption ends before the buttons' room.
        QVERIFY2((width + caption) / 2 <= width - 80, qPrintable(QString::number(width)));
        // The contents move together by half the added width.
        const int shift = (width - 313) / 2;
        QVERIFY(shift > 0);
        QCOMPARE(AboutBox->Panel1->geometry(), QRect(8 + shift, 8, 297, 165));
        QCOMPARE(AboutBox->OKButton->geometry(), QRect(118 + shift, 181, 75, 25));
    }

    // The box names the version the build was made as, in its title and its
    // first credits line, and its link leads to a real page of what the
    // program shows, whose whole address fits the 203 pixels its label was
    // laid out with: nothing a reader sees is a placeholder.
    void versionAndLinkAreReal() {
        const QString title = QStringLiteral("Orvalia - versione " ORVALIA_PROJECT_VERSION);
        QCOMPARE(AboutBox->RxLabel1->Caption(), title);
        QCOMPARE(TAboutBox::Credits().first(), title);

        const TProUrlLabel* link = AboutBox->ProUrlLabel1;
        const int width = QFontMetrics(link->Font().ToQFont()).horizontalAdvance(link->Caption());
        QVERIFY2(width <= 203, qPrintable(QString::number(width)));
        QVERIFY2(link->width() <= 203, qPrintable(QString::number(link->width())));
        QCOMPARE(link->Caption(), QStringLiteral("https://ebible.org/ita1927/"));
        QCOMPARE(link->Target(), TAboutBox::BiblePage());
        QVERIFY(TProUrlLabel::IsOpenableTarget(link->Target()));

        const QStringList shown = TAboutBox::Credits()
                                  << AboutBox->RxLabel1->Caption() << AboutBox->RxLabel2->Caption()
                                  << link->Caption();
        for (const QString& text : shown) {
            for (const char* placeholder : {"example.", "localhost", "TODO", "XXX"})
                QVERIFY2(!text.contains(QLatin1String(placeholder), Qt::CaseInsensitive),
                         qPrintable(text));
        }
    }

    void creditsLines() {
        const QStringList lines = TAboutBox::Credits();
        QCOMPARE(lines.size(), 37);
        const QMap<int, QString> quoted{
            {1, "Orvalia - versione " ORVALIA_PROJECT_VERSION},
            {3, "Programma di letture quotidiane di versetti tratti"},
            {4, "dalla Bibbia, la Parola di Dio."},
            {6, "I versetti vengono mostrati in ordine casuale, e"},
            {7, "sono tratti principalmente dal Nuovo Testamento."},
            {15, "Il testo dei versetti è pubblicato su:"},
            {16, TAboutBox::BiblePage()},
            {21, "- - - -"},
            {23, "Le citazioni sono tratte dalla seguente traduzione:"},
            {25, "La Sacra Bibbia versione riveduta"},
        };
        const QList<int> blank{2, 5, 8, 9, 10, 11, 12, 14, 17, 20, 22, 24, 28, 33};
        for (int line = 1; line <= 37; ++line) {
            const QString& text = lines[line - 1];
            if (quoted.contains(line))
                QCOMPARE(text, quoted[line]);
            else if (blank.contains(line))
                QVERIFY2(text.isEmpty(), qPrintable(QString::number(line)));
            else
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(QString::number(line)));
        }
    }

    // The credits name only what the program holds: the Riveduta of 1927 in
    // eBible.org's digital text and the verse font, with no edition that
    // does not ship and no note meant for whoever builds the program.
    void creditsNameWhatShips() {
        const QString credits = TAboutBox::Credits().join(u'\n');
        for (const char* absent : {"Nuova Riveduta", "1994", "github", "Testo preso"})
            QVERIFY2(!credits.contains(QLatin1String(absent), Qt::CaseInsensitive), absent);
        for (const char* present : {"riveduta", "1927", "Giovanni Luzzi", "ita1927", "eBible.org",
                                    "Gentium Plus", "SIL Open Font License"})
            QVERIFY2(credits.contains(QLatin1String(present), Qt::CaseInsensitive), present);

        // The counts the credits give are those of the shipped files.
        for (const auto& [file, count] :
             {std::pair{"/data/sample/VRDAT.VLN", "452 versetti"},
              std::pair{"/data/bible/riveduta1927.vln", "31.102 versetti"}}) {
            QFile verses(QStringLiteral(ORVALIA_SOURCE_DIR) + QLatin1String(file));
            QVERIFY(verses.open(QIODevice::ReadOnly));
            const QString lines = QLocale(QLocale::Italian).toString(verses.readAll().count('\n'));
            QCOMPARE(lines + QStringLiteral(" versetti"), QLatin1String(count));
            QVERIFY2(credits.contains(QLatin1String(count)), count);
        }
    }

    // In each translation the box reads as it does in Italian: its caption,
    // the title with the build's version, the credits' 37 lines with their
    // blank ones in the same rows, each fitting the scroll's text area, the
    // labels inside the panel and the button's text inside the button.
    void translationsFitTheBox_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        QTest::newRow("English") << "en"
                                 << " About Orvalia"
                                 << "Orvalia - version " ORVALIA_PROJECT_VERSION << "OK";
        QTest::newRow("Spanish") << "es"
                                 << " Acerca de Orvalia"
                                 << "Orvalia - versión " ORVALIA_PROJECT_VERSION << "Aceptar";
    }
    void translationsFitTheBox() {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, button);
        const QStringList italian = TAboutBox::Credits();
        delete AboutBox;
        SetInterfaceLanguage(language);
        AboutBox = new TAboutBox;
        const QStringList lines = TAboutBox::Credits();
        SetInterfaceLanguage(QString());

        QCOMPARE(AboutBox->windowTitle(), caption);
        QCOMPARE(AboutBox->RxLabel1->Caption(), title);
        QCOMPARE(AboutBox->OKButton->text(), button);
        QCOMPARE(lines.size(), italian.size());
        QCOMPARE(lines.first(), title);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QCOMPARE(lines[i].isEmpty(), italian[i].isEmpty());
            if (italian[i].startsWith(QLatin1String("https://")))
                QCOMPARE(lines[i], italian[i]);
        }
        const QFontMetrics metrics(AboutBox->SecretPanel1->font());
        for (const QString& line : lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= 272, qPrintable(line));
        for (const QWidget* label :
             {static_cast<QWidget*>(AboutBox->RxLabel1), static_cast<QWidget*>(AboutBox->RxLabel2),
              static_cast<QWidget*>(AboutBox->ProUrlLabel1)})
            QVERIFY2(label->geometry().right() < 297 - 2, qPrintable(label->objectName()));
        QVERIFY(QFontMetrics(AboutBox->OKButton->font()).horizontalAdvance(button) < 75 - 16);
    }

    // Every line fits the scroll's text area in the panel's font, so none is
    // cut at the panel's edges.
    void creditsFitThePanel() {
        AboutBox->show();
        AboutBox->SecretPanel1->SetActive(true);
        const int width = AboutBox->SecretPanel1->TextArea().width();
        // The cheap way of drawing frames applies to these credits.
        QVERIFY(AboutBox->SecretPanel1->FramesFromRoll());
        AboutBox->hide();
        QCOMPARE(width, 272);
        const QFontMetrics metrics(AboutBox->SecretPanel1->font());
        QCOMPARE(metrics.height(), 13);
        for (const QString& line : TAboutBox::Credits())
            QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
    }

    void createdHiddenWithThePanelAtRest() {
        QVERIFY(!AboutBox->SecretPanel1->Active());
        QVERIFY(workerPaused(AboutBox->SecretPanel1));
    }

    void closing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK button") << "ok";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("close box") << "close box";
        QTest::newRow("Escape") << "escape";
    }
    // Each showing scrolls, each closing stops the scrolling and leaves the
    // box hidden for the next showing: twice in a row.
    void closing() {
        QFETCH(QString, how);
        const QPointer<TAboutBox> box = AboutBox;
        const auto close = [&] {
            if (how == "ok")
                QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
            else if (how == "enter")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else if (how == "escape")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                AboutBox->close();
        };
        for (int round = 0; round < 2; ++round) {
            const Showing showing = showAndClose(close);
            QVERIFY(showing.visible);
            QVERIFY(showing.active);
            QVERIFY(showing.scrolled);
            QVERIFY(showing.workerRunning);
            QVERIFY(showing.modal);
            QCOMPARE(showing.focus, AboutBox->OKButton);
            if (how == "ok" || how == "enter")
                QCOMPARE(showing.result, 1);

            QVERIFY(box);
            QVERIFY(!AboutBox->isVisible());
            QVERIFY(!AboutBox->SecretPanel1->Active());
            QVERIFY(!AboutBox->SecretPanel1->HasOffscreenPicture());
            QVERIFY(workerPaused(AboutBox->SecretPanel1));
            QCOMPARE(AboutBox->SecretPanel1->ScrollPos(), 0);
        }
    }

    // While the box is open no other window of the program takes a click.
    void otherWindowsTakeNoInputWhileOpen() {
        QPushButton other(QStringLiteral("altro"));
        int clicks = 0;
        connect(&other, &QPushButton::clicked, [&] { ++clicks; });
        other.setGeometry(10, 10, 100, 40);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        const auto clickOther = [&] {
            QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, QPoint(50, 20));
        };

        showAndClose([&] {
            clickOther();
            AboutBox->OKButton->click();
        });
        QCOMPARE(clicks, 0);
        clickOther();
        QCOMPARE(clicks, 1);
    }

    void centredOnTheScreen() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        for (int opening = 1; opening <= 2; ++opening) {
            AboutBox->show();
            QCOMPARE(AboutBox->frameGeometry().center(), area.center());
            // Moved away while open, it comes back to the middle next time.
            AboutBox->move(area.topLeft());
            AboutBox->hide();
        }
    }
};

ORVALIA_REGISTER_TEST(TestAboutBox)
#include "tst_aboutbox.moc"
