#include "app/aboutbox.h"
#include "app/fm.h"
#include "common/accessibility.h"
#include "common/testregistry.h"
#include "credits/secretpanel.h"
#include "labels/prourllabel.h"
#include "skin/vsimage.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <utility>

class TestAboutBoxAccess : public QObject {
    Q_OBJECT
    TAboutBox* m_box = nullptr;
    QList<QUrl> m_opened;

    void showActive() {
        m_box->show();
        QVERIFY(QTest::qWaitForWindowActive(m_box));
        QCOMPARE(QApplication::focusWidget(), m_box->OKButton);
    }

private slots:
    void initTestCase() {
        TProUrlLabel::UrlOpener = [this](const QUrl& url) { m_opened.append(url); };
    }
    void cleanupTestCase() {
        TProUrlLabel::UrlOpener = [](const QUrl&) {};
    }
    void init() {
        m_opened.clear();
        m_box = new TAboutBox;
    }
    void cleanup() {
        delete m_box;
        m_box = nullptr;
    }

    void boxIsADialogNamedByItsCaption() {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(m_box);
        QVERIFY(access);
        QCOMPARE(access->role(), QAccessible::Dialog);
        QCOMPARE(access->text(QAccessible::Name), m_box->windowTitle());
    }

    void controlsTellAssistiveTechnology_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("value");
        const QString none;
        QTest::newRow("panel") << "Panel1" << QAccessible::Pane << none << none << none;
        QTest::newRow("program icon")
            << "ProgramIcon" << QAccessible::Graphic << "Icona del programma" << none << none;
        QTest::newRow("title") << "RxLabel1" << QAccessible::StaticText
                               << "Orvalia - versione " ORVALIA_PROJECT_VERSION << none << none;
        QTest::newRow("notice") << "RxLabel2" << QAccessible::StaticText
                                << "Questo programma è gratuito." << none << none;
        QTest::newRow("Bible page") << "ProUrlLabel1" << QAccessible::Link << TAboutBox::BiblePage()
                                    << none << TAboutBox::BiblePage();
        // The credits read at once, not as they scroll by.
        QTest::newRow("credits") << "SecretPanel1" << QAccessible::Pane << "Riconoscimenti"
                                 << TAboutBox::Credits().join(u'\n') << none;
        QTest::newRow("OK button") << "OKButton" << QAccessible::Button << "OK" << none << none;
    }
    void controlsTellAssistiveTechnology() {
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, value);
        // Reachable from the box down, as a screen reader walks the tree.
        VerifyToldAccessible(m_box->findChild<QWidget*>(control), {role, name, description, value},
                             m_box, 3);
    }

    void pressingTheLinkOpensTheBiblePage() {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(m_box->ProUrlLabel1);
        QAccessibleActionInterface* actions = access->actionInterface();
        QVERIFY(actions);
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(m_opened.isEmpty());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_opened, QList<QUrl>{QUrl(TAboutBox::BiblePage())});
        QVERIFY(access->state().traversed);
    }

    // Tab goes round the button and the link only; each showing starts on
    // the button.
    void tabGoesRoundTheButtonAndTheLink() {
        showActive();
        QTest::keyClick(m_box->OKButton, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_box->ProUrlLabel1);
        QTest::keyClick(m_box->ProUrlLabel1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_box->OKButton);
        QTest::keyClick(m_box->OKButton, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), m_box->ProUrlLabel1);

        // The focus the box gives to the button when it is next activated.
        m_box->hide();
        m_box->show();
        QCOMPARE(m_box->focusWidget(), m_box->OKButton);
    }

    // On the link Space follows it; Enter still presses the default button,
    // which closes the box, and Escape closes it too.
    void keysOnTheLink_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("opened");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("result");
        QTest::newRow("space") << int(Qt::Key_Space) << 1 << true << -1;
        QTest::newRow("return") << int(Qt::Key_Return) << 0 << false << int(QDialog::Accepted);
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << false << int(QDialog::Rejected);
    }
    void keysOnTheLink() {
        QFETCH(int, key);
        QFETCH(int, opened);
        QFETCH(bool, open);
        QFETCH(int, result);
        showActive();
        m_box->setResult(-1);
        QTest::keyClick(m_box->OKButton, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_box->ProUrlLabel1);

        QTest::keyClick(m_box->ProUrlLabel1, Qt::Key(key));
        QCOMPARE(m_opened.size(), opened);
        QCOMPARE(m_box->isVisible(), open);
        QCOMPARE(m_box->result(), result);
        QCOMPARE(m_box->SecretPanel1->Active(), open);
    }
};
ORVALIA_REGISTER_TEST(TestAboutBoxAccess)

namespace {

// Runs `whileOpen` from inside the box's modal loop each time the box shows,
// then closes the box.
class BoxCloser : public QObject {
public:
    explicit BoxCloser(std::function<void()> whileOpen) : m_whileOpen(std::move(whileOpen)) {
        AboutBox->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            QTimer::singleShot(0, this, [this] {
                m_whileOpen();
                AboutBox->reject();
            });
        }
        return false;
    }

private:
    std::function<void()> m_whileOpen;
};

QAccessibleInterface* accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

void press(QWidget* widget) {
    accessible(widget)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

// The main window's pictures as assistive technology meets them while the
// about box comes and goes. In the about box's executable: the main window's
// other tests end the application's message loop, after which no modal
// showing could run.
class TestFmModalAccess : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
        const QString folder = m_home.path() + "/ovrel/";
        QVERIFY(QDir().mkpath(folder));
        QFile library(folder + "VRDAT.VLN");
        QVERIFY(library.open(QIODevice::WriteOnly));
        library.write("Giovanni 11:35*Ges\xf9 pianse.\r\n");
        TProUrlLabel::UrlOpener = [](const QUrl&) {};
    }
    void init() {
        fm = new Tfm;
        AboutBox = new TAboutBox;
        fm->show();
        QVERIFY(QTest::qWaitForWindowActive(fm));
    }
    void cleanup() {
        delete AboutBox;
        AboutBox = nullptr;
        delete fm;
        fm = nullptr;
    }

    // The press returns to the assistive technology at once; the box's modal
    // loop runs afterwards, from the event loop, as a click's does.
    void pressOnNotizieReturnsBeforeTheBoxOpens() {
        int openings = 0;
        BoxCloser closer([&openings] { ++openings; });
        press(fm->VsImage1);
        QCOMPARE(openings, 0);
        QVERIFY(!AboutBox->isVisible());
        QTRY_COMPARE(openings, 1);
        QVERIFY(!AboutBox->isVisible());
    }

    // While the box is open the pictures take no clicks, and say so; a press
    // then does nothing.
    void picturesAreDisabledWhileTheBoxIsOpen() {
        const QList<TVsImage*> pictures{fm->VsImage1, fm->VsImage2};
        int closeClicks = 0;
        fm->VsImage2->OnClick = [&closeClicks](QObject*) { ++closeClicks; };
        const auto disabled = [&pictures] {
            QList<bool> states;
            for (TVsImage* picture : pictures)
                states << accessible(picture)->state().disabled;
            return states;
        };
        QCOMPARE(disabled(), (QList<bool>{false, false}));

        QList<bool> whileOpen;
        BoxCloser closer([&] {
            whileOpen = disabled();
            press(fm->VsImage2);
        });
        press(fm->VsImage1);
        QTRY_COMPARE(whileOpen, (QList<bool>{true, true}));
        QTRY_VERIFY(!AboutBox->isVisible());
        QCOMPARE(disabled(), (QList<bool>{false, false}));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(closeClicks, 0);
    }
};
ORVALIA_REGISTER_TEST(TestFmModalAccess)

#include "tst_aboutboxaccess.moc"
