// The hyperlink label under the real pointer of an X server. The presses,
// moves and releases are made by the server (xdotool drives its XTest
// extension) and reach the label through Qt's xcb platform, so Qt's implicit
// mouse grab is in force as it is for a user: while the button is held the
// label hears no enter or leave, only moves. Runs under tests/e2e/on_x_server.sh.
#include "common/labeltestsupport.h"
#include "common/testregistry.h"
#include "labels/prourllabel.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <memory>

namespace {

constexpr int arrivalTimeout = 10000;

// The mouse events the label receives, with their global positions, so that
// the test can wait for the one it has just caused.
class EventLog : public QObject {
public:
    explicit EventLog(QObject* watched) { watched->installEventFilter(this); }

    bool has(QEvent::Type type, QPoint global = {}) const {
        for (const Seen& seen : m_seen)
            if (seen.type == type && (global.isNull() || seen.global == global))
                return true;
        return false;
    }
    void clear() { m_seen.clear(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            m_seen.append(
                Seen{event->type(), static_cast<QMouseEvent*>(event)->globalPosition().toPoint()});
            break;
        // A press soon after a click comes as a double click, which the
        // label takes as its press.
        case QEvent::MouseButtonDblClick:
            m_seen.append(Seen{QEvent::MouseButtonPress,
                               static_cast<QMouseEvent*>(event)->globalPosition().toPoint()});
            break;
        case QEvent::Enter:
        case QEvent::Leave:
            m_seen.append(Seen{event->type(), {}});
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Seen {
        QEvent::Type type;
        QPoint global;
    };
    QList<Seen> m_seen;
};

bool xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool underlined(const TProUrlLabel& label) {
    return label.Font().Style().testFlag(fsUnderline);
}

// How many pixels of the label's picture are exactly the colour.
int pixelsOf(TProUrlLabel& label, TColor colour) {
    const QImage picture = labeltest::grab(&label);
    const QRgb wanted = ToQColor(colour).rgb() & 0xFFFFFF;
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) == wanted)
                ++count;
    return count;
}

} // namespace

#define VERIFY_LOOK(label, colour, other)                                                          \
    do {                                                                                           \
        const QByteArray why = wrongLook(label, colour, other);                                    \
        QVERIFY2(why.isEmpty(), why.constData());                                                  \
    } while (false)

class TestProUrlLabelPointer : public QObject {
    Q_OBJECT
private:
    QList<QUrl> m_opened;

    struct Fixture {
        std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
        TProUrlLabel* label = new TProUrlLabel(window.get());
        EventLog log{label};

        Fixture() {
            window->setGeometry(100, 100, 500, 200);
            label->move(40, 40);
            TFont font = labeltest::font(28, clBlue);
            font.SetStyle(fsUnderline);
            label->SetFont(font);
            label->SetCaption(QStringLiteral("https://example.org/orvalia"));
        }
        QPoint global(QPoint local) const { return label->mapToGlobal(local); }
    };

    // Moves the real pointer and waits until the label has the move (or,
    // with no button held, the enter) that it causes.
    bool moveTo(Fixture& f, QPoint local, QEvent::Type expected = QEvent::MouseMove) {
        const QPoint at = f.global(local);
        f.log.clear();
        if (!xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}))
            return false;
        const QPoint wanted = expected == QEvent::MouseMove ? at : QPoint();
        return QTest::qWaitFor([&] { return f.log.has(expected, wanted); }, arrivalTimeout);
    }
    bool button(Fixture& f, const char* action, QEvent::Type expected) {
        f.log.clear();
        if (!xdotool({QString::fromLatin1(action), "1"}))
            return false;
        return QTest::qWaitFor([&] { return f.log.has(expected); }, arrivalTimeout);
    }

    // Empty when the label shows the colour in its font and in its picture,
    // and not the colour of the other look; otherwise what is wrong.
    static QByteArray wrongLook(TProUrlLabel& label, TColor colour, TColor other) {
        if (label.Font().Color() != colour)
            return QByteArray("font colour ") + QByteArray::number(label.Font().Color(), 16) +
                   ", expected " + QByteArray::number(colour, 16);
        if (pixelsOf(label, colour) <= 50)
            return "the caption is not drawn in the colour";
        if (pixelsOf(label, other) != 0)
            return "the caption is drawn in the colour of the other look";
        return {};
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(!labeltest::family().isEmpty());
        TProUrlLabel::UrlOpener = [this](const QUrl& url) { m_opened.append(url); };
    }
    void cleanupTestCase() { TProUrlLabel::UrlOpener = nullptr; }
    void init() { m_opened.clear(); }
    // A test that stops half way must not leave the button held for the next.
    void cleanup() { xdotool({"mouseup", "1"}); }

    // Press on the label, drag off it, back on, off again, and release either
    // back on the label or off it; "off" is over the window beside the label,
    // or outside the window altogether.
    void dragOffAndBack_data() {
        QTest::addColumn<bool>("canHover");
        QTest::addColumn<bool>("visitedBefore");
        QTest::addColumn<bool>("offWindow");
        QTest::addColumn<bool>("releaseOn");

        QTest::newRow("released off, beside") << false << false << false << false;
        QTest::newRow("released off, outside the window") << false << false << true << false;
        QTest::newRow("released back on") << false << false << false << true;
        QTest::newRow("visited, released off") << false << true << false << false;
        QTest::newRow("visited, released back on") << false << true << true << true;
        QTest::newRow("hover, released off") << true << false << false << false;
        QTest::newRow("hover, released back on") << true << false << true << true;
        QTest::newRow("hover, visited, released off") << true << true << true << false;
    }
    void dragOffAndBack() {
        QFETCH(bool, canHover);
        QFETCH(bool, visitedBefore);
        QFETCH(bool, offWindow);
        QFETCH(bool, releaseOn);

        Fixture f;
        f.label->SetCanHover(canHover);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        const QRect area = f.label->rect();
        QVERIFY(area.width() > 200 && area.height() > 20);
        const QPoint centre = area.center();
        const QPoint beside(area.width() + 60, area.height() / 2);
        const QPoint outside(-140, -90);
        const QPoint off = offWindow ? outside : beside;
        QVERIFY(!f.window->geometry().contains(f.global(outside)));
        QVERIFY(f.window->rect().contains(f.label->mapTo(f.window.get(), beside)));

        // From outside the window, so that coming onto the label is a real
        // enter whatever the last test left the pointer on.
        const QPoint start = f.global(outside);
        QVERIFY(xdotool({"mousemove", QString::number(start.x()), QString::number(start.y())}));
        QVERIFY(moveTo(f, centre, QEvent::Enter));
        if (visitedBefore) {
            QVERIFY(button(f, "mousedown", QEvent::MouseButtonPress));
            QVERIFY(button(f, "mouseup", QEvent::MouseButtonRelease));
            QCOMPARE(m_opened.size(), 1);
            QVERIFY(f.label->Visited());
            m_opened.clear();
        }
        const TColor resting = visitedBefore ? clNavy : clBlue;

        QVERIFY(button(f, "mousedown", QEvent::MouseButtonPress));
        QVERIFY(f.label->Pressed());
        VERIFY_LOOK(*f.label, clRed, resting);
        QVERIFY(underlined(*f.label));

        // Off: the resting look, without the hover underline.
        QVERIFY(moveTo(f, off));
        QVERIFY(f.label->Pressed());
        VERIFY_LOOK(*f.label, resting, clRed);
        QCOMPARE(underlined(*f.label), !canHover);

        // Back on, elsewhere on the label: activated again.
        QVERIFY(moveTo(f, centre + QPoint(30, 2)));
        VERIFY_LOOK(*f.label, clRed, resting);
        QVERIFY(underlined(*f.label));

        // The far corner counts as on the label, as it does for a release.
        QVERIFY(moveTo(f, QPoint(area.width(), area.height())));
        VERIFY_LOOK(*f.label, clRed, resting);

        QVERIFY(moveTo(f, off));
        VERIFY_LOOK(*f.label, resting, clRed);
        QCOMPARE(underlined(*f.label), !canHover);

        if (releaseOn) {
            QVERIFY(moveTo(f, centre));
            VERIFY_LOOK(*f.label, clRed, resting);
            QVERIFY(button(f, "mouseup", QEvent::MouseButtonRelease));
            QCOMPARE(m_opened, QList<QUrl>{QUrl("https://example.org/orvalia")});
            QVERIFY(f.label->Visited());
            VERIFY_LOOK(*f.label, canHover ? clWhite : clNavy, clRed);
            QVERIFY(underlined(*f.label));
        } else {
            QVERIFY(button(f, "mouseup", QEvent::MouseButtonRelease));
            QVERIFY(m_opened.isEmpty());
            QCOMPARE(f.label->Visited(), visitedBefore);
            VERIFY_LOOK(*f.label, resting, clRed);
            QCOMPARE(underlined(*f.label), !canHover);
        }
        QVERIFY(!f.label->Pressed());
    }
};

ORVALIA_REGISTER_TEST(TestProUrlLabelPointer)
#include "tst_prourllabelpointer.moc"
