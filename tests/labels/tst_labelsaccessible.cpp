#include "common/labeltestsupport.h"
#include "common/testregistry.h"
#include "labels/prourllabel.h"
#include "labels/rxlabel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QUrl>

namespace {

// A label of the kind the test names: "rx", "pro" or "url".
TGraphicControl* makeLabel(const QString& kind, QWidget* parent) {
    if (kind == "rx")
        return new TRxLabel(parent);
    if (kind == "pro")
        return new TProLabel(parent);
    return new TProUrlLabel(parent);
}

void setShowAccelChar(TGraphicControl* label, bool show) {
    if (auto* rx = qobject_cast<TRxCustomLabel*>(label))
        rx->SetShowAccelChar(show);
    else
        static_cast<TProCustomLabel*>(label)->SetShowAccelChar(show);
}

// Counts the pixels of the colour along the widget's edges.
int onTheEdges(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool edge = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
            if (edge && (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                ++count;
        }
    return count;
}

// A window that notes the keys its controls leave to it, as a dialog takes
// Enter for its default button.
class KeyHost : public labeltest::Host {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.append(event->key()); }
};

} // namespace

class TestLabelsAccessible : public QObject {
    Q_OBJECT
    QList<QUrl> m_opened;

private slots:
    void initTestCase() {
        QVERIFY(!labeltest::family().isEmpty());
        TProUrlLabel::UrlOpener = [this](const QUrl& url) { m_opened.append(url); };
    }
    void cleanupTestCase() { TProUrlLabel::UrlOpener = nullptr; }
    void init() { m_opened.clear(); }

    void labelIsNamedByTheCaptionItShows_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("showAccelChar");
        QTest::addColumn<int>("angle");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("accelerator") << "rx"
                                     << "&File" << true << 0 << QAccessible::StaticText << "File";
        QTest::newRow("doubled ampersand")
            << "rx"
            << "Tom && Jerry" << true << 0 << QAccessible::StaticText << "Tom & Jerry";
        QTest::newRow("ampersand at the end")
            << "rx"
            << "Avanti&" << true << 0 << QAccessible::StaticText << "Avanti";
        QTest::newRow("accelerators not shown")
            << "rx"
            << "&File" << false << 0 << QAccessible::StaticText << "&File";
        QTest::newRow("angled label, level")
            << "pro"
            << "&File" << true << 0 << QAccessible::StaticText << "File";
        QTest::newRow("angled label, accelerators not shown")
            << "pro"
            << "&File" << false << 0 << QAccessible::StaticText << "&File";
        // A turned caption is drawn as written.
        QTest::newRow("angled label, turned")
            << "pro"
            << "&File" << true << 90 << QAccessible::StaticText << "&File";
        QTest::newRow("link") << "url"
                              << "&Sito" << true << 0 << QAccessible::Link << "Sito";
    }
    void labelIsNamedByTheCaptionItShows() {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(bool, showAccelChar);
        QFETCH(int, angle);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QWidget form;
        TGraphicControl* label = makeLabel(kind, &form);
        label->SetCaption(QStringLiteral("Prima"));
        // The name is the caption of the moment, not of when it was asked.
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(label);
        QVERIFY(access);
        label->SetCaption(caption);
        setShowAccelChar(label, showAccelChar);
        if (auto* pro = qobject_cast<TProCustomLabel*>(label))
            pro->SetAngle(angle);

        QCOMPARE(access->role(), role);
        QCOMPARE(access->text(QAccessible::Name), name);
        QCOMPARE(access->state().readOnly, role == QAccessible::StaticText);
        QCOMPARE(access->parent()->object(), &form);

        label->setAccessibleName(QStringLiteral("Altro"));
        QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Altro"));
    }

    void linkTellsWhereItLeads_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("setDescription");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("value");
        const QString home = QStringLiteral("https://example.org/orvalia");
        const QString none;
        // The name already says where: the description does not repeat it.
        QTest::newRow("address as caption") << home << none << none << none << home;
        QTest::newRow("named link") << "&Sito" << home << none << home << home;
        QTest::newRow("description set") << "Sito" << home << "Pagina del programma"
                                         << "Pagina del programma" << home;
    }
    void linkTellsWhereItLeads() {
        QFETCH(QString, caption);
        QFETCH(QString, url);
        QFETCH(QString, setDescription);
        QFETCH(QString, description);
        QFETCH(QString, value);
        TProUrlLabel link;
        link.SetCaption(caption);
        link.SetURL(url);
        link.setAccessibleDescription(setDescription);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&link);
        QCOMPARE(access->role(), QAccessible::Link);
        QCOMPARE(access->text(QAccessible::Description), description);
        QCOMPARE(access->text(QAccessible::Value), value);
        QVERIFY(access->state().linked);
    }

    // Pressing the link through assistive technology does what a click does.
    void pressIsAClick_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("opened");
        QTest::newRow("click") << "click" << true << 1;
        QTest::newRow("press") << "press" << true << 1;
        QTest::newRow("click, disabled") << "click" << false << 0;
        QTest::newRow("press, disabled") << "press" << false << 0;
    }
    void pressIsAClick() {
        QFETCH(QString, how);
        QFETCH(bool, enabled);
        QFETCH(int, opened);
        labeltest::Host host;
        TProUrlLabel link(&host);
        link.SetFont(labeltest::font(14, clBlue));
        link.SetCaption(QStringLiteral("Sito"));
        link.SetURL(QStringLiteral("https://example.org/orvalia"));
        int clicks = 0;
        link.OnClick = [&](QObject* sender) {
            QCOMPARE(sender, &link);
            ++clicks;
        };
        host.start();
        link.SetEnabled(enabled);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&link);
        QVERIFY(!access->state().traversed);

        if (how == "click") {
            QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, 2));
        } else {
            QAccessibleActionInterface* actions = access->actionInterface();
            QVERIFY(actions);
            QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
            actions->doAction(QAccessibleActionInterface::pressAction());
            // Followed from the event loop, once the call has returned.
            QVERIFY(m_opened.isEmpty());
            QCOMPARE(clicks, 0);
            QCoreApplication::sendPostedEvents();
        }
        QCOMPARE(m_opened.size(), opened);
        if (opened)
            QCOMPARE(m_opened.first(), QUrl("https://example.org/orvalia"));
        QCOMPARE(clicks, opened);
        QCOMPARE(link.Visited(), opened > 0);
        QCOMPARE(access->state().traversed, opened > 0);
        QCOMPARE(link.Font().Color(), opened ? clNavy : clBlue);
    }

    // Space follows a link that holds the focus; every other key is left to
    // the window, so that Enter still presses a dialog's default button.
    void keysOnTheFocusedLink_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("opened");
        QTest::newRow("space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << 1;
        QTest::newRow("return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 0;
        QTest::newRow("keypad enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0;
        QTest::newRow("ctrl+space")
            << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
        QTest::newRow("a letter") << int(Qt::Key_S) << Qt::KeyboardModifiers() << 0;
    }
    void keysOnTheFocusedLink() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, opened);
        KeyHost host;
        QLineEdit before(&host);
        TProUrlLabel link(&host);
        link.move(0, 50);
        link.SetCaption(QStringLiteral("https://example.org/orvalia"));
        link.setFocusPolicy(Qt::TabFocus);
        host.start();
        before.setFocus();
        QTest::keyClick(&before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &link);

        QTest::keyClick(&link, Qt::Key(key), modifiers);
        QCOMPARE(m_opened.size(), opened);
        QCOMPARE(host.keys.contains(key), opened == 0);
    }

    void focusFrameMarksTheFocusedLink() {
        labeltest::PaletteGuard palette;
        labeltest::Host host;
        QLineEdit other(&host);
        TProUrlLabel link(&host);
        link.move(0, 50);
        link.SetFont(labeltest::font(14, clBlue));
        link.SetCaption(QStringLiteral("Sito"));
        link.setFocusPolicy(Qt::TabFocus);
        host.start();
        const QRgb frame = labeltest::face ^ 0xFFFFFF;

        other.setFocus();
        QCOMPARE(onTheEdges(labeltest::grab(&link), frame), 0);
        link.setFocus(Qt::TabFocusReason);
        QVERIFY(onTheEdges(labeltest::grab(&link), frame) > 0);
    }
};
ORVALIA_REGISTER_TEST(TestLabelsAccessible)

#include "tst_labelsaccessible.moc"
