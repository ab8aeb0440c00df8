/*
 * Tests the text measuring, drawing, cutting and fitting helpers against the metrics and pixels of
 * the font loaded in initTestCase. Measuring rows call DrawText with DT_CALCRECT and compare the
 * rectangle it returns with QFontMetrics advances and line heights. Drawing rows paint into a
 * white QImage, then either bound the non-white pixels or compare whole images. The anonymous
 * helpers measure a wrapped, centred extent and check it against an area, and fitsTextToArea uses
 * them to confirm that each fitted result stays inside its area. initTestCase must run first,
 * because every test reads m_font.
 */
#include "common/labeltestsupport.h"
#include "common/testregistry.h"
#include "framework/paint/drawtext.h"
#include "framework/paint/fittext.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>
#include <climits>
#include <thread>

namespace {

// The order matters: fitsTextToArea tests fit >= Ellipsis, so Ellipsis and Nothing both count as
// cut results.
enum Fit { Whole, Smaller, Ellipsis, Nothing };

// DrawText with DT_CALCRECT rewrites Right and Bottom, so a zero-height rectangle at the origin
// gives back the wrapped extent. The word-break and centred flags match the fitting call in
// fitsTextToArea, so this check measures the text the same way the fit did.
QSize extentOf(const QFont& font, const QString& text, int width) {
    TRect r{0, 0, width, 0};
    DrawText(font, text, r, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    return {r.Width(), r.Height()};
}

// Both sides must be within the area, and equality counts as fitting.
bool fitsIn(const QFont& font, const QString& text, const QSize& area) {
    const QSize extent = extentOf(font, text, area.width());
    return extent.height() <= area.height() && extent.width() <= area.width();
}

// Takes the font by value, so the caller's font keeps its size.
QFont sized(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

} // namespace

class TestDrawText : public QObject {
    Q_OBJECT
private:
    // fitsTextToArea compares sizes against 20, so it assumes this font's pixel size is 20.
    QFont m_font;

private slots:
    void initTestCase() {
        // Fails at once if the test family is missing, since every later measurement depends on
        // it.
        QVERIFY(!labeltest::family().isEmpty());
        m_font = labeltest::font(20).ToQFont();
    }

    // Extents in units of the font: w(s) is the advance of s, h the line height.
    void measures_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("flags");
        // Counted in average character widths and scaled in measures(); 0 gives a zero-width
        // rectangle.
        QTest::addColumn<int>("width"); // of the rectangle given
        // widest is the text whose advance the measured right edge must equal, and lines is the
        // number of line heights expected.
        QTest::addColumn<QString>("widest");
        QTest::addColumn<int>("lines");

        const uint calc = DT_CALCRECT;
        QTest::newRow("one line") << "Hello" << calc << 10 << "Hello" << 1;
        // A single '&' marks a prefix and takes no width.
        QTest::newRow("prefix hidden") << "&Hello" << calc << 10 << "Hello" << 1;
        QTest::newRow("double ampersand is one") << "A&&B" << calc << 10 << "A&B" << 1;
        QTest::newRow("no prefix keeps ampersand")
            << "&Hello" << (calc | DT_NOPREFIX) << 10 << "&Hello" << 1;
        QTest::newRow("empty measures nothing") << "" << calc << 10 << "" << 0;
        // Zero lines means a height of 0, and Right collapses onto Left.
        QTest::newRow("lone ampersand measures nothing") << "&" << calc << 10 << "" << 0;
        QTest::newRow("blank") << " " << calc << 10 << " " << 1;
        // CR LF and a lone LF each end a line, which gives three lines with "abcd" the widest.
        QTest::newRow("line breaks") << "ab\r\nabcd\nx" << calc << 10 << "abcd" << 3;
        QTest::newRow("single line ignores breaks")
            << "ab\ncd" << (calc | DT_SINGLELINE) << 10 << "ab\ncd" << 1;
        // A zero width forces a break at every blank, one word per line.
        QTest::newRow("word break wraps at blanks")
            << "aaa aaa aaa" << (calc | DT_WORDBREAK) << 0 << "aaa" << 3;
        // A word wider than the five-character rectangle is not split, so Right grows past the
        // given width.
        QTest::newRow("long word stays whole")
            << "abcdefghij" << (calc | DT_WORDBREAK) << 5 << "abcdefghij" << 1;
        QTest::newRow("no word break without the flag")
            << "aaa bbb ccc" << calc << 0 << "aaa bbb ccc" << 1;
    }
    void measures() {
        QFETCH(QString, text);
        QFETCH(uint, flags);
        QFETCH(int, width);
        QFETCH(QString, widest);
        QFETCH(int, lines);
        const QFontMetrics fm(m_font);
        // Zero is left as it is, so those rows measure against a zero-width rectangle.
        if (width > 0)
            width *= fm.averageCharWidth();
        // The (3, 4) origin shows that Left and Top are kept and that Right and Bottom are set
        // relative to them; the 100 for Bottom is overwritten.
        TRect r{3, 4, 3 + width, 100};
        const int height = DrawText(m_font, text, r, flags);
        QCOMPARE(r.Left, 3);
        QCOMPARE(r.Top, 4);
        // Right ends at the widest line even when that line is narrower than the given width.
        QCOMPARE(r.Right, 3 + fm.horizontalAdvance(widest));
        // The return value is the total height, for example 3 * fm.height() for the line-break
        // row.
        QCOMPARE(height, lines * fm.height());
        QCOMPARE(r.Bottom, 4 + height);
    }

    void wrapFillsTheWidth() {
        const QFontMetrics fm(m_font);
        // One pixel more than "aaa bbb" lets two words share the first line and sends "ccc" to the
        // second; Right then shrinks to the widest line actually laid out.
        TRect r{0, 0, fm.horizontalAdvance("aaa bbb") + 1, 0};
        QCOMPARE(DrawText(m_font, "aaa bbb ccc", r, DT_CALCRECT | DT_WORDBREAK), 2 * fm.height());
        QCOMPARE(r.Right, fm.horizontalAdvance("aaa bbb"));
    }

    void tabsStopEveryEightAverageWidths() {
        const QFontMetrics fm(m_font);
        // "a" is narrower than one stop, so "b" starts exactly at the first stop, eight average
        // widths in.
        const int stop = 8 * fm.averageCharWidth();
        TRect r{0, 0, 1000, 0};
        DrawText(m_font, "a\tb", r, DT_CALCRECT | DT_EXPANDTABS);
        QCOMPARE(r.Right, stop + fm.horizontalAdvance("b"));
    }

    void alignsAndClips_data() {
        QTest::addColumn<uint>("flags");
        // expectedLeft is -1 for flush right; 0 means the ink should start at r.Left.
        QTest::addColumn<int>("expectedLeft"); // -1: flush right
        QTest::newRow("left") << uint(DT_LEFT) << 0;
        QTest::newRow("right") << uint(DT_RIGHT) << -1;
    }
    void alignsAndClips() {
        QFETCH(uint, flags);
        QFETCH(int, expectedLeft);
        QImage image(200, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        TRect r{20, 10, 180, 50};
        {
            QPainter painter(&image);
            painter.setFont(m_font);
            painter.setPen(Qt::black);
            // Three full-block characters give solid ink whose bounds are easy to find.
            DrawText(painter, QString(3, QChar(0x2588)), r, flags);
        }
        QRect ink;
        // Builds the bounding box of every non-white pixel.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(!ink.isEmpty());
        // This is the TRect (20, 10)-(180, 50) as x, y, width, height, so all the ink must be
        // clipped inside it.
        QVERIFY(QRect(20, 10, 160, 40).contains(ink));
        // One pixel of slack on each side allows for antialiasing: the left edge at 21 or less, or
        // the right edge at 178 or more, within the rectangle's last column, 179.
        if (expectedLeft >= 0)
            QVERIFY(ink.left() <= 21);
        else
            QVERIFY(ink.right() >= 178);
    }

    // DT_RTLREADING orders a line for right-to-left reading: drawn so, the
    // text looks like the visually ordered text drawn left to right. The
    // painter's own layout direction has no say.
    void readingOrder_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<bool>("painterRightToLeft");
        QTest::addColumn<QString>("looksLike");
        QTest::newRow("left to right") << "abc 123!" << uint(DT_LEFT) << false << "abc 123!";
        QTest::newRow("right to left: the stop ends the reading")
            << "abc 123!" << uint(DT_LEFT | DT_RTLREADING) << false << "!abc 123";
        QTest::newRow("right to left, right-justified")
            << "abc." << uint(DT_RIGHT | DT_RTLREADING) << false << ".abc";
        // Only the flag reorders; a right-to-left painter alone still draws the text as written.
        QTest::newRow("painter right to left, no flag")
            << "abc 123!" << uint(DT_LEFT) << true << "abc 123!";
    }
    void readingOrder() {
        QFETCH(QString, text);
        QFETCH(uint, flags);
        QFETCH(bool, painterRightToLeft);
        QFETCH(QString, looksLike);
        // Each call draws into a fresh 200 by 40 white image, so images from different calls can
        // be compared pixel for pixel.
        const auto draw = [&](const QString& shown, unsigned format, bool rightToLeft) {
            QImage image(200, 40, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(m_font);
            painter.setPen(Qt::black);
            painter.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
            TRect r{10, 5, 190, 35};
            DrawText(painter, shown, r, format);
            return image;
        };
        const QImage drawn = draw(text, flags, painterRightToLeft);
        // With DT_RTLREADING, the pixels must match those of looksLike drawn left to right without
        // the flag.
        QCOMPARE(drawn, draw(looksLike, flags & ~DT_RTLREADING, false));
        // Where the reordered text differs from the input, the flag must change the output, so a
        // flag that does nothing cannot pass.
        if (text != looksLike)
            QVERIFY(drawn != draw(text, flags & ~DT_RTLREADING, false));
    }

    // The cut keeps a character whole; a text within the limit comes back
    // as it is, without a copy, since labels hand over every caption.
    void truncatesBetweenCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("limit");
        QTest::addColumn<QString>("kept");
        // One character outside the basic plane, stored as a surrogate pair of two UTF-16 units.
        const QString face = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("shorter") << "abc" << qsizetype(5) << "abc";
        QTest::newRow("as long") << "abc" << qsizetype(3) << "abc";
        QTest::newRow("longer") << "abcdef" << qsizetype(4) << "abcd";
        QTest::newRow("nothing") << "abc" << qsizetype(0) << "";
        QTest::newRow("below nothing") << "abc" << qsizetype(-1) << "";
        QTest::newRow("pair before the cut") << "ab" + face + "c" << qsizetype(4) << "ab" + face;
        // A limit of 3 falls between the pair's halves, so the cut moves back to 2 units rather
        // than keep half a character.
        QTest::newRow("pair across the cut") << "ab" + face + "c" << qsizetype(3) << "ab";
        QTest::newRow("pair first") << face + "c" << qsizetype(1) << "";
        // A high half with no low half after it is kept as a unit of its own.
        QTest::newRow("lone high half")
            << "ab" + QString(QChar(0xD800)) + "c" << qsizetype(3) << "ab" + QString(QChar(0xD800));
    }
    void truncatesBetweenCharacters() {
        QFETCH(QString, text);
        QFETCH(qsizetype, limit);
        QFETCH(QString, kept);
        const QString result = TruncateText(text, limit);
        QCOMPARE(result, kept);
        // When nothing is cut, the result must point at the input's own data, through implicit
        // sharing.
        if (result.size() == text.size())
            QCOMPARE(result.constData(), text.constData());
    }

    // What an area keeps of a text must still run past the area's last line,
    // or the area would show less than the whole text does: for the
    // narrowest usual letters, and for characters thinner still on average
    // (stacked accents), down to what the limit's margin allows.
    void limitOverfillsTheArea_data() {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QString>("unit");
        // One "i" carrying four combining acute accents, then a blank: six UTF-16 units per
        // visible letter.
        const QString accented = QString::fromUtf16(u"i\u0301\u0301\u0301\u0301 ");
        QTest::newRow("verse label, i") << QSize(307, 183) << "i ";
        QTest::newRow("wide, i") << QSize(1200, 300) << "i ";
        QTest::newRow("tall, l.") << QSize(300, 1200) << "l. ";
        QTest::newRow("large, accents") << QSize(1600, 1000) << accented;
        QTest::newRow("wide, accents") << QSize(2400, 200) << accented;
    }
    void limitOverfillsTheArea() {
        QFETCH(QSize, area);
        QFETCH(QString, unit);
        const QFontMetrics fm(m_font);
        const qsizetype limit = TextLimitForArea(fm, area);
        // Repeats the unit just past the limit and cuts to exactly limit units. For example, a
        // limit of 1000 with "i " takes 501 repeats, 1002 units, then left(1000).
        const QString kept = unit.repeated(limit / unit.size() + 1).left(limit);
        TRect r{0, 0, area.width(), 0};
        const int height = DrawText(m_font, kept, r, DT_CALCRECT | DT_WORDBREAK);
        // The text must run more than a whole line past the area's height, not merely touch its
        // last line.
        QVERIFY2(
            height > area.height() + fm.height(),
            qPrintable(QStringLiteral("%1 characters, %2 pixels high").arg(limit).arg(height)));
    }

    void limitHasAFloorAndNoOverflow() {
        const QFontMetrics fm(m_font);
        // Invalid, zero and negative areas all give the floor of 4096 characters.
        QCOMPARE(TextLimitForArea(fm, QSize()), qsizetype(4096));
        QCOMPARE(TextLimitForArea(fm, QSize(0, 0)), qsizetype(4096));
        QCOMPARE(TextLimitForArea(fm, QSize(-50, -50)), qsizetype(4096));
        // The largest area must still give a larger limit than 4000 by 4000, so the computation
        // does not wrap around.
        QVERIFY(TextLimitForArea(fm, QSize(INT_MAX, INT_MAX)) >
                TextLimitForArea(fm, QSize(4000, 4000)));
    }

    // A text is drawn at its own size when it fits, else at the largest
    // smaller size that does, else at the floor cut after its last whole
    // word that fits with an ellipsis.
    void fitsTextToArea_data() {
        QTest::addColumn<QString>("text");
        // A negative width is a code: -1 and -2 stand for widths derived from shown, as
        // fitsTextToArea explains.
        QTest::addColumn<QSize>("lines"); // width in pixels, height in lines at 20 px
        QTest::addColumn<int>("floor");
        QTest::addColumn<int>("fit");
        QTest::addColumn<QString>("shown"); // when it can be told exactly
        const QString words =
            QStringLiteral("uno due tre quattro cinque sei sette otto nove dieci");
        // Eight copies of the ten words, one blank between each, with the trailing blank trimmed.
        const QString many = (words + u' ').repeated(8).trimmed();
        QTest::newRow("fits as it is") << words << QSize(600, 1) << 10 << int(Whole) << words;
        QTest::newRow("fits on more lines") << words << QSize(200, 3) << 10 << int(Whole) << words;
        QTest::newRow("smaller") << words << QSize(300, 1) << 8 << int(Smaller) << words;
        QTest::newRow("smaller, wrapped") << many << QSize(300, 8) << 8 << int(Smaller) << many;
        QTest::newRow("ellipsis at the floor")
            << many << QSize(300, 3) << 12 << int(Ellipsis) << QString();
        // A floor of 30 above the text's own 20 pixels still draws at 20, because the size is
        // capped at min(floor, 20).
        QTest::newRow("never larger than its own")
            << many << QSize(300, 3) << 30 << int(Ellipsis) << QString();
        // The width holds "uno, due" plus the ellipsis at 20 pixels, so the comma before the
        // ellipsis is dropped.
        QTest::newRow("punctuation before the ellipsis dropped")
            << "uno, due, tre, quattro" << QSize(-1, 1) << 20 << int(Ellipsis)
            << QString::fromUtf16(u"uno, due\u2026");
        // A single word too long for the width is cut inside the word, and no whole-word cut is
        // possible.
        QTest::newRow("one word cut inside") << "abcdefghijklmnop" << QSize(-2, 1) << 20
                                             << int(Ellipsis) << QString::fromUtf16(u"abcd\u2026");
        // A height of zero lines leaves nothing to show, so Text is empty.
        QTest::newRow("no room for a line") << words << QSize(300, 0) << 20 << int(Nothing) << "";
    }
    void fitsTextToArea() {
        QFETCH(QString, text);
        QFETCH(QSize, lines);
        QFETCH(int, floor);
        QFETCH(int, fit);
        QFETCH(QString, shown);
        const QFontMetrics fm(m_font);
        // Widths of -1 and -2 hold exactly the shown text at the font's own size.
        const int width = lines.width() >= 0 ? lines.width() : fm.horizontalAdvance(shown) + 1;
        // Heights are given in lines and turned into pixels with the 20-pixel line height.
        const QSize area(width, lines.height() * fm.height());
        const unsigned flags = DT_WORDBREAK | DT_CENTER;
        const TFittedText fitted = FitTextToArea(m_font, text, area, flags, floor);
        const int size = PixelSizeOf(fitted.Font);

        // Shrunk is expected for Smaller, and for Ellipsis or Nothing only when the floor is below
        // 20. For example, the floor of 12 shrinks, while the floors of 20 and 30 do not.
        QCOMPARE(fitted.Shrunk, fit == Smaller || (fit >= Ellipsis && floor < 20));
        QCOMPARE(fitted.Ellipsized, fit >= Ellipsis);
        // The exact text is checked only when the row knows it; Nothing always expects "".
        if (!shown.isEmpty() || fit == Nothing)
            QCOMPARE(fitted.Text, shown);
        // Every result, whatever the fit, must lie inside the area.
        QVERIFY(fitsIn(fitted.Font, fitted.Text, area));
        switch (Fit(fit)) {
        case Whole:
            QCOMPARE(fitted.Font, m_font);
            break;
        case Smaller:
            QVERIFY(size >= floor && size < 20);
            // One pixel more must no longer fit, which proves the chosen size is the largest that
            // fits.
            QVERIFY(!fitsIn(sized(m_font, size + 1), text, area));
            break;
        case Ellipsis: {
            // Cutting happens only at the floor, capped at the text's own size.
            QCOMPARE(size, std::min(floor, 20));
            QVERIFY(fitted.Text.endsWith(QChar(kEllipsis)));
            const QString start = fitted.Text.chopped(1);
            QVERIFY(text.startsWith(start));
            // The last line holds no room for the next word.
            const qsizetype next = text.indexOf(u' ', start.size() + 1);
            // Only for rows without an exact expected text, whose widths are not built around
            // shown.
            if (next > 0 && fitted.Text != shown)
                QVERIFY(!fitsIn(fitted.Font, text.left(next) + QChar(kEllipsis), area));
            break;
        }
        case Nothing:
            break;
        }
    }

    // A text measured right after another measuring or drawing breaks as it
    // does on its own: the lines kept from the last call are taken only for
    // the same text in the same face, width and format, and a face
    // installed since under the same name is measured anew.
    void linesKeptOnlyForTheSameText() {
        const QString verse = QStringLiteral(
            "Poiché Iddio ha tanto amato il mondo, che ha dato il suo unigenito Figliuolo, "
            "affinché chiunque crede in lui non perisca, ma abbia vita eterna.");
        // Each case changes one of face, weight, size, text or width relative to its neighbours.
        struct Case {
            QFont font;
            QString text;
            int width;
        };
        QFont bold = m_font;
        bold.setBold(true);
        // The first and last cases are identical, so the last one measures the same text again
        // after the others.
        const QList<Case> cases{
            {m_font, verse, 307}, {m_font, verse, 200},        {sized(m_font, 20), verse, 200},
            {bold, verse, 200},   {bold, verse.left(80), 200}, {m_font, verse, 307},
        };
        // Each on a thread of its own first: nothing measured before it.
        QList<QSize> alone;
        for (const Case& c : cases) {
            QSize extent;
            // join() completes before extent is read, since the lambda writes it by reference.
            std::thread([&] { extent = extentOf(c.font, c.text, c.width); }).join();
            alone << extent;
        }
        // Two rounds, so the second round starts right after the last case's drawing.
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < cases.size(); ++i) {
                QCOMPARE(extentOf(cases[i].font, cases[i].text, cases[i].width), alone[i]);
                // Drawing between the measures: the same text, then another.
                QImage canvas(400, 300, QImage::Format_ARGB32);
                QPainter painter(&canvas);
                // The painter is set to the next case's font, so the drawing mixes this text with
                // another face.
                painter.setFont(cases[(i + 1) % cases.size()].font);
                TRect r{0, 0, cases[i].width, 300};
                DrawText(painter, cases[i].text, r, DT_WORDBREAK | DT_CENTER);
            }
        }

        // A family name that stands for another face once a font is installed.
        QFont family(QStringLiteral("Dutch766 BT"));
        family.setPixelSize(15);
        family.setItalic(true);
        // Measured before the face is installed, under the same family name.
        const QSize before = extentOf(family, verse, 307);
        QFile file(QStringLiteral(ORVALIA_SOURCE_DIR "/data/sample/DUT766I.TTF"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // addApplicationFontFromData returns -1 on failure, which the next check catches.
        const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
        QVERIFY(id >= 0);
        QSize installed;
        // A fresh thread measures the installed face with nothing measured before it.
        std::thread([&] { installed = extentOf(family, verse, 307); }).join();
        // This thread already measured the family before the install, and must now agree with the
        // fresh thread.
        QCOMPARE(extentOf(family, verse, 307), installed);
        // If the installed face measured the same as before, the comparison above would prove
        // nothing.
        QVERIFY2(installed != before, "the installed face measures as the stand-in did");
        // Removes the installed face so later tests see the font database as before.
        QFontDatabase::removeApplicationFont(id);
    }

    void underlinesTheMarkedCharacter() {
        // Returns the lowest row holding ink, or -1 if none.
        auto inkRows = [this](const QString& text) {
            QImage image(100, 40, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(m_font);
            painter.setPen(Qt::black);
            TRect r{0, 0, 100, 40};
            DrawText(painter, text, r, DT_LEFT);
            // Painting must end before the pixels are read.
            painter.end();
            int lowest = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != qRgb(255, 255, 255))
                        lowest = y;
            return lowest;
        };
        // The marked character gets an underline, so the ink reaches lower than the plain
        // character's.
        QVERIFY(inkRows("&x") > inkRows("x"));
        // The underline sits at the same depth whether the marked character comes first or later.
        QCOMPARE(inkRows("&x"), inkRows("a&x"));
        // "&&" draws a literal ampersand with no underline.
        QVERIFY(inkRows("&&x") < inkRows("&x"));
    }
};

// Adds the class to the shared test registry; the moc include below supplies the Q_OBJECT code for
// a class defined in a .cpp file.
ORVALIA_REGISTER_TEST(TestDrawText)
#include "tst_drawtext.moc"
