/*
 * Tests a hyperlink label by sending it enter, leave, press and release events and checking its
 * Visited and Pressed flags, its font colour and underline, and the URLs it hands to the static
 * UrlOpener hook. initTestCase installs that hook once so every opened link is appended to
 * m_opened, init empties the list before each test function or row, and cleanupTestCase removes
 * the hook. Most checks are data-driven: a _data slot builds a table of named columns and the test
 * slot fetches one row at a time.
 */
#include "common/labeltestsupport.h"
#include "common/testregistry.h"
#include "labels/prourllabel.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QTest>
#include <QUrl>

namespace {

// Delivers an enter event straight to the widget at local point (1, 1), so the label sees the
// pointer arrive without the real cursor moving; the three points are the local, scene and global
// positions.
void enter(QWidget* widget) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(widget, &event);
}

// A bare Leave event carries no position, so the label can only react to the fact of leaving, not
// to where the pointer went.
void leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// Reads the underline from the label's own font style, which hover mode switches on and off,
// rather than from anything drawn.
bool underlined(const TProUrlLabel& label) {
    return label.Font().Style().testFlag(fsUnderline);
}

} // namespace

class TestProUrlLabel : public QObject {
    Q_OBJECT
private:
    // URLs passed to UrlOpener, in call order; cleared in init and again inside stateTable, so a
    // count covers only the step under test.
    QList<QUrl> m_opened;

    // (2, 2) lies inside any captioned label, so press followed by release with its default point
    // makes a complete click; other release points test letting go elsewhere.
    void press(TProUrlLabel& label) { QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(2, 2)); }
    void release(TProUrlLabel& label, QPoint at = QPoint(2, 2)) {
        QTest::mouseRelease(&label, Qt::LeftButton, {}, at);
    }

private slots:
    void initTestCase() {
        QVERIFY(!labeltest::family().isEmpty());
        // The lambda captures this, and the hook stays installed for every test until
        // cleanupTestCase, so each click or OpenLink call that hands on a URL lands in m_opened.
        TProUrlLabel::UrlOpener = [this](const QUrl& url) { m_opened.append(url); };
    }
    void cleanupTestCase() { TProUrlLabel::UrlOpener = nullptr; }
    void init() { m_opened.clear(); }

    // A label with no parent and no caption: four state colours, font colour equal to the
    // unvisited colour, underline on because hover is off, and the hand cursor.
    void defaults() {
        TProUrlLabel label;
        QCOMPARE(label.UnvisitedColor(), clBlue);
        QCOMPARE(label.ActivatedColor(), clRed);
        QCOMPARE(label.VisitedColor(), clNavy);
        QCOMPARE(label.HoveredColor(), clWhite);
        QCOMPARE(label.Font().Color(), clBlue);
        QVERIFY(underlined(label));
        QVERIFY(!label.CanHover());
        QVERIFY(!label.Visited());
        QVERIFY(!label.Pressed());
        QCOMPARE(label.Cursor(), crProHandPoint);
        // hotSpot() is read from the QCursor actually set on the widget, so this proves the Cursor
        // id was turned into a real cursor, not only stored.
        QCOMPARE(label.cursor().hotSpot(), QPoint(6, 0));
    }

    void cursorsAreRegistered_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QPoint>("hotSpot");
        QTest::newRow("hand point") << crProHandPoint << QPoint(6, 0);
        QTest::newRow("small hand point") << crProSmallHandPoint << QPoint(13, 9);
        QTest::newRow("grab hand") << crProGrabHand << QPoint(4, 2);
        QTest::newRow("grab hand arrow") << crProGrabHandArrow << QPoint(0, 0);
        QTest::newRow("drag hand") << crProDragHand << QPoint(0, 0);
    }
    void cursorsAreRegistered() {
        QFETCH(int, id);
        QFETCH(QPoint, hotSpot);
        // Called again on every row, so the checks below also require that repeated registration
        // leaves the same cursors in place.
        RegisterCursors();
        QVERIFY(TScreenCursors::Contains(id));
        const QCursor cursor = TScreenCursors::Cursor(id);
        QCOMPARE(cursor.hotSpot(), hotSpot);
        // Converted to ARGB32 so that qAlpha and the exact colour comparisons work whatever format
        // the pixmap was created in.
        const QImage picture = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(picture.size(), QSize(32, 32));
        // Every pixel that is not fully transparent must be fully opaque and pure black or pure
        // white, and more than 50 of them must exist, so a blank 32x32 image fails.
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb p = picture.pixel(x, y);
                if (qAlpha(p) == 0)
                    continue;
                ++opaque;
                QCOMPARE(qAlpha(p), 255);
                QVERIFY(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255));
            }
        QVERIFY(opaque > 50);
        // The hot spot lies on the drawing, or just at its corner.
        QVERIFY(qAlpha(picture.pixel(hotSpot)) == 255 || hotSpot == QPoint(0, 0));
    }

    // Visited and Pressed before and after each event, the colour shown
    // afterwards and how many times the link was opened.
    void stateTable_data() {
        // The first three columns describe the state built before the event, the last four the
        // expected flags, font colour and number of URLs opened afterwards.
        QTest::addColumn<bool>("visited");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("canHover");
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("visitedAfter");
        QTest::addColumn<bool>("pressedAfter");
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("opened");

        // Pressing a resting link only marks it Pressed and shows the activated red; nothing opens
        // until the button is released.
        QTest::newRow("rest, down")
            << false << false << false << "down" << false << true << clRed << 0;
        QTest::newRow("pressed, up inside")
            << false << true << false << "up" << true << false << clNavy << 1;
        QTest::newRow("pressed, up inside, hover")
            << false << true << true << "up" << true << false << clWhite << 1;
        // The release point is (Width, Height), one pixel past the last pixel of the label, and
        // still counts as inside, so the link opens and turns navy.
        QTest::newRow("pressed, up on the far corner")
            << false << true << false << "corner" << true << false << clNavy << 1;
        // At Width + 1 the release counts as outside: Pressed clears, nothing opens and the colour
        // returns to the unvisited blue.
        QTest::newRow("pressed, up outside")
            << false << true << false << "outside" << false << false << clBlue << 0;
        QTest::newRow("visited, down")
            << true << false << false << "down" << true << true << clRed << 0;
        QTest::newRow("visited pressed, up inside")
            << true << true << false << "up" << true << false << clNavy << 1;
        // A visited link released outside stays visited and keeps the visited navy.
        QTest::newRow("visited pressed, up outside")
            << true << true << false << "outside" << true << false << clNavy << 0;
        QTest::newRow("rest, leave")
            << false << false << false << "leave" << false << false << clBlue << 0;
        QTest::newRow("visited, leave")
            << true << false << false << "leave" << true << false << clNavy << 0;
        // Leaving with the button held keeps Pressed but shows the resting colour; the next row
        // shows that entering again restores the activated red.
        QTest::newRow("pressed, leave")
            << false << true << false << "leave" << false << true << clBlue << 0;
        QTest::newRow("pressed, enter")
            << false << true << false << "enter" << false << true << clRed << 0;
        // Entering while pressed shows red, not the hovered white, so the activated colour wins
        // over hover.
        QTest::newRow("pressed, enter, hover")
            << true << true << true << "enter" << true << true << clRed << 0;
        QTest::newRow("rest, enter, hover")
            << false << false << true << "enter" << false << false << clWhite << 0;
        QTest::newRow("rest, enter")
            << false << false << false << "enter" << false << false << clBlue << 0;
        // A right-button click neither presses nor opens the link.
        QTest::newRow("rest, right button")
            << false << false << false << "right" << false << false << clBlue << 0;
        QTest::newRow("rest, up without a press")
            << false << false << false << "up" << false << false << clBlue << 0;
    }
    void stateTable() {
        QFETCH(bool, visited);
        QFETCH(bool, pressed);
        QFETCH(bool, canHover);
        QFETCH(QString, event);
        QFETCH(bool, visitedAfter);
        QFETCH(bool, pressedAfter);
        QFETCH(int, colour);
        QFETCH(int, opened);

        labeltest::Host host;
        TProUrlLabel label(&host);
        // The font is built as 14-point blue with underline by an immediately invoked lambda, so
        // every row starts from the unvisited blue.
        label.SetFont([&] {
            TFont f = labeltest::font(14, clBlue);
            f.SetStyle(fsUnderline);
            return f;
        }());
        label.SetCaption("https://example.org/orvalia");
        host.start();
        label.SetCanHover(canHover);
        // A full click makes the link visited; the leave that follows removes the hover look, so
        // hover rows start from the resting colour instead of white.
        if (visited) {
            press(label);
            release(label);
            leave(&label);
        }
        if (pressed)
            press(label);
        QCOMPARE(label.Visited(), visited);
        QCOMPARE(label.Pressed(), pressed);
        // Clearing here drops the URL opened by the setup click, so the opened column counts only
        // the event under test.
        m_opened.clear();

        if (event == "down")
            press(label);
        else if (event == "up")
            release(label);
        else if (event == "corner")
            release(label, QPoint(label.Width(), label.Height()));
        else if (event == "outside")
            release(label, QPoint(label.Width() + 1, 2));
        else if (event == "leave")
            leave(&label);
        else if (event == "enter")
            enter(&label);
        else if (event == "right") {
            // Right press and release at the usual inside point; the row expects no change at all.
            QTest::mousePress(&label, Qt::RightButton, {}, QPoint(2, 2));
            QTest::mouseRelease(&label, Qt::RightButton, {}, QPoint(2, 2));
        }

        QCOMPARE(label.Visited(), visitedAfter);
        QCOMPARE(label.Pressed(), pressedAfter);
        QCOMPARE(label.Font().Color(), colour);
        QCOMPARE(m_opened.size(), opened);
        // No URL is set in this test, so the caption is what a click opens.
        if (opened)
            QCOMPARE(m_opened.first(), QUrl("https://example.org/orvalia"));
    }

    // Which target a click opens: the URL property when it is set, the caption when the URL is
    // empty, nothing when both are empty.
    void targetIsURLOrCaption_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("opened"); // empty: nothing opened
        QTest::newRow("URL") << "https://example.org/a"
                             << "Example"
                             << "https://example.org/a";
        QTest::newRow("caption when URL empty") << ""
                                                << "https://example.org/b"
                                                << "https://example.org/b";
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "";
    }
    void targetIsURLOrCaption() {
        QFETCH(QString, url);
        QFETCH(QString, caption);
        QFETCH(QString, opened);
        labeltest::Host host;
        TProUrlLabel label(&host);
        label.SetURL(url);
        label.SetCaption(caption);
        host.start();
        press(label);
        release(label);
        // Nothing to open leaves the link unvisited.
        QCOMPARE(label.Visited(), !opened.isEmpty());
        if (opened.isEmpty()) {
            QVERIFY(m_opened.isEmpty());
        } else {
            QCOMPARE(m_opened.size(), 1);
            QCOMPARE(m_opened.first(), QUrl(opened));
        }
    }

    void onlyWebAndMailTargetsAreHandedOn_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("url"); // empty: dropped
        QTest::newRow("http") << "http://example.org/"
                              << "http://example.org/";
        QTest::newRow("https") << "https://example.org/x?y=1"
                               << "https://example.org/x?y=1";
        QTest::newRow("mailto") << "mailto:someone@example.org"
                                << "mailto:someone@example.org";
        QTest::newRow("www without scheme") << "www.example.org"
                                            << "http://www.example.org";
        QTest::newRow("blanks around") << "  https://example.org  "
                                       << "https://example.org";
        QTest::newRow("blank in the path") << "https://example.org/a b"
                                           << "https://example.org/a%20b";
        QTest::newRow("bar in the query") << "https://example.org/?q=verso|1"
                                          << "https://example.org/?q=verso%7C1";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("option-like") << "--help"
                                     << "";
        QTest::newRow("option-like url") << "-https://example.org"
                                         << "";
        QTest::newRow("plain path") << "/usr/bin/xterm"
                                    << "";
        QTest::newRow("ftp") << "ftp://example.org"
                             << "";
        QTest::newRow("no host") << "http://"
                                 << "";
        QTest::newRow("empty mailto") << "mailto:"
                                      << "";
    }
    void onlyWebAndMailTargetsAreHandedOn() {
        QFETCH(QString, target);
        QFETCH(QString, url);
        // OpenLink is static, so no label is needed; IsOpenableTarget must give the same verdict,
        // and the count of 1 below shows it does not open the URL a second time.
        QCOMPARE(TProUrlLabel::OpenLink(target), !url.isEmpty());
        QCOMPARE(TProUrlLabel::IsOpenableTarget(target), !url.isEmpty());
        if (url.isEmpty()) {
            QVERIFY(m_opened.isEmpty());
        } else {
            QCOMPARE(m_opened.size(), 1);
            QCOMPARE(m_opened.first(), QUrl(url));
        }
    }

    // A click on a link whose target is refused opens nothing and leaves the
    // link unvisited, in its resting colour; a well-formed address that
    // needs encoding is opened and visited.
    void onlyAnOpenedTargetIsVisited_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("visited");
        QTest::newRow("web address with a blank") << "https://example.org/a b" << true;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
    }
    void onlyAnOpenedTargetIsVisited() {
        QFETCH(QString, target);
        QFETCH(bool, visited);
        labeltest::Host host;
        TProUrlLabel label(&host);
        label.SetCaption(target);
        host.start();
        press(label);
        release(label);
        QCOMPARE(label.Visited(), visited);
        QCOMPARE(m_opened.size(), visited ? 1 : 0);
        // Without hover, the colour after release is the visited navy when the target opened and
        // the unvisited blue when it was refused.
        QCOMPARE(label.Font().Color(), visited ? label.VisitedColor() : label.UnvisitedColor());
    }

    // With hover off, the underline stays on whether or not the pointer is over the label.
    void withoutHoverAlwaysUnderlined() {
        TProUrlLabel label;
        label.SetCanHover(false);
        QVERIFY(underlined(label));
        enter(&label);
        QVERIFY(underlined(label));
        leave(&label);
        QVERIFY(underlined(label));
    }

    // With hover on, the underline and the white colour appear only between enter and leave;
    // turning hover off brings the permanent underline back.
    void hoverUnderlinesOnlyWhileOver() {
        TProUrlLabel label;
        label.SetCanHover(true);
        QVERIFY(!underlined(label));
        enter(&label);
        QVERIFY(underlined(label));
        QCOMPARE(label.Font().Color(), clWhite);
        leave(&label);
        QVERIFY(!underlined(label));
        QCOMPARE(label.Font().Color(), clBlue);
        label.SetCanHover(false);
        QVERIFY(underlined(label));
    }

    // Without hover, the font colour and UnvisitedColor follow each other in both directions,
    // while VisitedColor changes are stored without touching an unvisited label's font.
    void stateColoursFollowTheFontWithoutHover() {
        TProUrlLabel label;
        TFont f = label.Font();
        f.SetColor(clGreen);
        label.SetFont(f);
        QCOMPARE(label.UnvisitedColor(), clGreen);
        label.SetUnvisitedColor(clPurple);
        QCOMPARE(label.UnvisitedColor(), clPurple);
        QCOMPARE(label.Font().Color(), clPurple);
        label.SetVisitedColor(clMaroon);
        QCOMPARE(label.VisitedColor(), clMaroon);
        QCOMPARE(label.Font().Color(), clPurple);
    }

    // With hover on, SetUnvisitedColor recolours the font but UnvisitedColor still reads blue, so
    // the next leave repaints from the stored blue.
    void hoverStopsTheColourCopy() {
        TProUrlLabel label;
        label.SetCanHover(true);
        label.SetUnvisitedColor(clGreen);
        QCOMPARE(label.Font().Color(), clGreen);
        QCOMPARE(label.UnvisitedColor(), clBlue);
        leave(&label);
        QCOMPARE(label.Font().Color(), clBlue);
    }

    // Once visited, a new visited colour is shown at once, while a new unvisited colour is stored
    // but not shown.
    void visitedColourWhileVisited() {
        labeltest::Host host;
        TProUrlLabel label(&host);
        label.SetCaption("https://example.org");
        host.start();
        press(label);
        release(label);
        label.SetVisitedColor(clGreen);
        QCOMPARE(label.Font().Color(), clGreen);
        QCOMPARE(label.VisitedColor(), clGreen);
        label.SetUnvisitedColor(clPurple);
        QCOMPARE(label.UnvisitedColor(), clPurple);
        QCOMPARE(label.Font().Color(), clGreen);
    }

    // Changing the activated colour during a press leaves the shown red in place, and a release at
    // x = -1 is outside, so the label goes back to the unvisited blue.
    void activatedChangeWhileHeldIsNotShown() {
        labeltest::Host host;
        TProUrlLabel label(&host);
        label.SetCaption("https://example.org");
        host.start();
        press(label);
        label.SetActivatedColor(clGreen);
        QCOMPARE(label.Font().Color(), clRed);
        release(label, QPoint(-1, 2));
        QCOMPARE(label.Font().Color(), clBlue);
        QCOMPARE(label.UnvisitedColor(), clBlue);
    }
};

ORVALIA_REGISTER_TEST(TestProUrlLabel)
#include "tst_prourllabel.moc"
