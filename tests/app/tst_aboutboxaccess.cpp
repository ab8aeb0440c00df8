#include "app/aboutbox.h"
#include "common/testregistry.h"
#include "credits/secretpanel.h"
#include "labels/prourllabel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPushButton>
#include <QTest>
#include <QUrl>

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
        QTest::newRow("title") << "RxLabel1" << QAccessible::StaticText << "Orvalia - versione 1.0"
                               << none << none;
        QTest::newRow("notice") << "RxLabel2" << QAccessible::StaticText
                                << "Questo programma è gratuito." << none << none;
        QTest::newRow("home page") << "ProUrlLabel1" << QAccessible::Link << TAboutBox::HomePage()
                                   << none << TAboutBox::HomePage();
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
        auto* widget = m_box->findChild<QWidget*>(control);
        QVERIFY(widget);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(access);
        QCOMPARE(access->role(), role);
        QCOMPARE(access->text(QAccessible::Name), name);
        QCOMPARE(access->text(QAccessible::Description), description);
        QCOMPARE(access->text(QAccessible::Value), value);

        // Reachable from the box down, as a screen reader walks the tree.
        QAccessibleInterface* child = access;
        for (int depth = 0; child->object() != m_box; ++depth) {
            QVERIFY2(depth < 3, "the parents do not lead to the box");
            QAccessibleInterface* parent = child->parent();
            QVERIFY(parent);
            QVERIFY(parent->indexOfChild(child) >= 0);
            child = parent;
        }
    }

    void pressingTheLinkOpensTheHomePage() {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(m_box->ProUrlLabel1);
        QAccessibleActionInterface* actions = access->actionInterface();
        QVERIFY(actions);
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(m_opened, QList<QUrl>{QUrl(TAboutBox::HomePage())});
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

#include "tst_aboutboxaccess.moc"
