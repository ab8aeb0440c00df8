// Every verse of the whole Riveduta shows whole in the main window's verse
// label, in the verse face, and never over the reference.
#include "app/fm.h"
#include "common/testregistry.h"
#include "framework/paint/drawtext.h"
#include "framework/paint/fittext.h"
#include "framework/text/ansi.h"
#include "skin/vsimage.h"
#include "skin/vslabel.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>
#include <algorithm>

namespace {

const QString kSource = QStringLiteral(ORVALIA_SOURCE_DIR);

struct Verse {
    QString reference;
    QString text;
};

// The verses of a library with the longest texts, longest first.
QList<Verse> longestVerses(const QString& library, int count) {
    QFile file(library);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Verse> verses;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype star = line.indexOf('*');
        if (star >= 0)
            verses.append({AnsiToString(line.left(star)), AnsiToString(line.mid(star + 1))});
    }
    std::stable_sort(verses.begin(), verses.end(),
                     [](const Verse& a, const Verse& b) { return a.text.size() > b.text.size(); });
    return verses.mid(0, count);
}

constexpr unsigned kVerseFlags = DT_EXPANDTABS | DT_CENTER | DT_WORDBREAK;

TRect measured(const QFont& font, const QString& text, const QSize& area) {
    TRect r{0, 0, area.width(), area.height()};
    DrawText(font, text, r, kVerseFlags | DT_CALCRECT);
    return r;
}

QFont atPixels(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

// More than the label holds even at the floor: the longest verse over and
// over, 1000 characters in all. (700 still fit, at 11 pixels.)
QString syntheticVerse() {
    return longestVerses(kSource + "/data/bible/riveduta1927.vln", 1)
        .value(0)
        .text.repeated(3)
        .left(1000);
}

// Where the word after `from` ends, and the punctuation a cut drops.
qsizetype endOfNextWord(const QString& text, qsizetype from) {
    qsizetype i = from;
    while (i < text.size() && text[i] != u' ')
        ++i;
    while (i < text.size() && text[i] == u' ')
        ++i;
    while (i < text.size() && text[i] != u' ')
        ++i;
    while (i > from && QStringLiteral(",;:").contains(text[i - 1]))
        --i;
    return i;
}

} // namespace

class TestFmVerses : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;

    TVsLabel* verse() const { return fm->Label1; }

    // The window's pixels where the verse differs from an empty verse label.
    QRegion verseInk(const QString& text) const {
        verse()->SetCaption(QString());
        const QImage empty = fm->grab().toImage();
        verse()->SetCaption(text);
        const QImage shown = fm->grab().toImage();
        QRegion ink;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != empty.pixel(x, y))
                    ink += QRect(x, y, 1, 1);
        return ink;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
        const QString folder = m_home.path() + "/ovrel/";
        QVERIFY(QDir().mkpath(folder));
        for (const char* name : {"DUT766I.TTF", "VRDAT.VLN"})
            QVERIFY(QFile::copy(kSource + "/data/sample/" + name, folder + name));
        fm = new Tfm;
        fm->show();
        QVERIFY(QTest::qWaitForWindowExposed(fm));
        QCOMPARE(QFontInfo(verse()->Font().ToQFont()).family(), QStringLiteral("Dutch766 BT"));
    }
    void cleanupTestCase() {
        delete fm;
        fm = nullptr;
    }

    void verseAndReferenceDoNotShareAPixel() {
        QVERIFY(!verse()->geometry().intersects(fm->Label2->geometry()));
    }

    // The reference shows the tails of g, p and q whole, as deep below the
    // line as the face's own outlines reach, at every scale; on its line,
    // between the verse and the two pictures.
    void referenceShowsItsDescenders_data() {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<qreal>("ratio");
        for (const char* reference : {"Aggeo 1:1", "Apocalisse 22:21", "Filippesi 4:13"})
            for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0})
                QTest::addRow("%s at %g", reference, ratio)
                    << QString::fromLatin1(reference) << ratio;
    }
    void referenceShowsItsDescenders() {
        QFETCH(QString, reference);
        QFETCH(qreal, ratio);
        TVsLabel* label = fm->Label2;
        const QRect place = label->geometry();
        QCOMPARE(place.top(), 211);
        QCOMPARE(place.right(), 364);
        QVERIFY(place.top() >= verse()->geometry().bottom() + 1);
        QVERIFY(place.bottom() < fm->VsImage1->geometry().top());
        QVERIFY(place.bottom() < fm->VsImage2->geometry().top());

        const auto shown = [&](const QString& caption) {
            label->SetCaption(caption);
            QImage image(fm->size() * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::black); // the scroll's outside is transparent
            fm->render(&image);
            return image;
        };
        const QImage empty = shown(QString());
        const auto inkBottom = [&](const QString& caption) {
            const QImage inked = shown(caption);
            int bottom = -1;
            for (int y = 0; y < inked.height(); ++y)
                for (int x = 0; x < inked.width(); ++x)
                    if (inked.pixel(x, y) != empty.pixel(x, y))
                        bottom = y;
            return bottom;
        };
        // Letters that sit on the line show where it is.
        const int line = inkBottom(QStringLiteral("AHI 1:1"));
        const int tails = inkBottom(reference);

        // The deepest tail among the caption's glyphs, by the face's outlines
        // at the size drawn.
        const QRawFont face = QRawFont::fromFont(label->Font().ToQFont());
        qreal tail = 0;
        for (const quint32 glyph : face.glyphIndexesForString(reference))
            tail = std::max(tail, face.boundingRect(glyph).bottom());
        QVERIFY(tail >= 2);
        QVERIFY2(tails - line >= qFloor(tail * ratio) - 1,
                 qPrintable(QStringLiteral("the tails reach %1 device pixels below the line, "
                                           "the face's outlines %2")
                                .arg(tails - line)
                                .arg(tail * ratio)));
    }

    void longestVersesFitWhole_data() {
        QTest::addColumn<QString>("text");
        const QList<Verse> verses = longestVerses(kSource + "/data/bible/riveduta1927.vln", 10);
        QCOMPARE(verses.size(), 10);
        QCOMPARE(verses.first().reference, QStringLiteral("1 Cronache 29:2"));
        QCOMPARE(verses.first().text.size(), 452);
        for (const Verse& v : verses)
            QTest::newRow(qPrintable(v.reference)) << v.text;
    }
    void longestVersesFitWhole() {
        QFETCH(QString, text);
        verse()->SetCaption(text);
        const TFittedText fitted = verse()->FittedCaption();
        const QSize area = verse()->size();
        const int size = PixelSizeOf(fitted.Font);

        QVERIFY(!fitted.Ellipsized);
        QCOMPARE(fitted.Text, text);
        QVERIFY(size >= TVsLabel::kShrinkFloorPixels);
        QVERIFY(size <= PixelSizeOf(verse()->Font().ToQFont()));
        const TRect extent = measured(fitted.Font, text, area);
        QVERIFY(extent.Height() <= area.height());
        QVERIFY(extent.Width() <= area.width());
        // The largest size that fits, not merely one that does.
        if (fitted.Shrunk)
            QVERIFY(measured(atPixels(fitted.Font, size + 1), text, area).Height() > area.height());
        // Still the verse face, in its style.
        QCOMPARE(QFontInfo(fitted.Font).family(), QStringLiteral("Dutch766 BT"));
        QVERIFY(QFontInfo(fitted.Font).italic());

        QCOMPARE(verse()->Caption(), text);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(verse());
        QVERIFY(access);
        QCOMPARE(access->text(QAccessible::Name), text);

        // Drawn in the label, above the reference, down to its last line.
        const QRegion ink = verseInk(text);
        QVERIFY(!ink.isEmpty());
        QVERIFY(!ink.intersects(fm->Label2->geometry()));
        QCOMPARE(ink.subtracted(verse()->geometry()), QRegion());
        QVERIFY(ink.boundingRect().bottom() > verse()->y() + extent.Height() / 2);
    }

    void overlongVerseEndsInAnEllipsisAtTheFloor() {
        const QString text = syntheticVerse();
        QCOMPARE(text.size(), 1000);
        verse()->SetCaption(text);
        const TFittedText fitted = verse()->FittedCaption();
        const QSize area = verse()->size();

        QVERIFY(fitted.Ellipsized);
        QCOMPARE(PixelSizeOf(fitted.Font), TVsLabel::kShrinkFloorPixels);
        QVERIFY(fitted.Text.endsWith(QChar(kEllipsis)));
        const QString shown = fitted.Text.chopped(1);
        QVERIFY(text.startsWith(shown));
        // No line is drawn in part: below the last whole line there is no ink.
        const QRegion ink = verseInk(text);
        const int lines = area.height() / QFontMetrics(fitted.Font).height();
        const QRect belowLastLine(verse()->x(),
                                  verse()->y() + lines * QFontMetrics(fitted.Font).height(),
                                  verse()->width(), verse()->height());
        QVERIFY(!ink.isEmpty());
        QVERIFY(!ink.intersects(belowLastLine));
        QVERIFY(!ink.intersects(fm->Label2->geometry()));

        QVERIFY(measured(fitted.Font, fitted.Text, area).Height() <= area.height());
        // The ellipsis ends the last line the label holds: one word more
        // would not fit.
        const qsizetype nextWord = endOfNextWord(text, shown.size());
        QVERIFY(nextWord > shown.size() + 1);
        QVERIFY(measured(fitted.Font, text.left(nextWord) + QChar(kEllipsis), area).Height() >
                area.height());
        QCOMPARE(verse()->Caption(), text);
    }

    // A verse the label holds at its own size looks exactly as it did
    // before verses were fitted.
    void shortVersesLookAsBefore_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("one line") << QStringLiteral("Ges\u00f9 pianse.");
        QTest::newRow("Giovanni 3:16") << QStringLiteral(
            "Poich\u00e9 Iddio ha tanto amato il mondo, che ha dato il suo unigenito "
            "Figliuolo, affinch\u00e9 chiunque crede in lui non perisca, ma abbia vita eterna.");
    }
    void shortVersesLookAsBefore() {
        QFETCH(QString, text);
        verse()->SetCaption(text);
        const QImage fitted = fm->grab().toImage();
        verse()->SetShrinkToFit(false);
        const QImage plain = fm->grab().toImage();
        verse()->SetShrinkToFit(true);
        QCOMPARE(fitted, plain);
        QVERIFY(!verse()->FittedCaption().Shrunk);
    }
};
ORVALIA_REGISTER_TEST(TestFmVerses)

#include "tst_fmverses.moc"
