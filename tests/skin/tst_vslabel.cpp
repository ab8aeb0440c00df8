/*
 * Tests TVsLabel, the skin's text label: its defaults, how it takes its parent's font, how
 * auto-size sizes it and which edge it keeps, right-to-left drawing, wrapping and clipping,
 * vertical layout, the ampersand underline, disabled embossing, bounded layout of very long
 * captions, and shrink-to-fit. Most cases build a SkinForm, place labels on its skin, show it and
 * grab pixels. The grabs are compared either with a second label or with DrawText painting the
 * same text onto an image filled with kPaper. inkBox finds the pixels that differ from the paper.
 * initTestCase has to register DejaVu Sans first, so that every font named here measures the same
 * on every machine.
 */
#include "common/testregistry.h"
#include "framework/paint/drawtext.h"
#include "skin/vslabel.h"
#include "skintestsupport.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>

namespace {

// Background colour of the skin pictures: inkBox treats it as empty, and expected images are
// filled with it, so that a grab and a hand-drawn image can be equal pixel for pixel.
const QRgb kPaper = qRgb(250, 240, 220);

// A negative height is a pixel size, as parentFontFollowsTheParent shows by expecting -17 from a
// QFont of 17 pixels.
TFont testFont() {
    TFont font;
    font.SetName(QStringLiteral("DejaVu Sans"));
    font.SetHeight(-12);
    font.SetColor(clBlack);
    return font;
}

// The main window's verse label: its place on the skin, centred and
// word-wrapped, at the size of the verse font.
const QRect kVerseBounds(59, 32, 307, 183);

// Built from testFont so that name and colour stay the same; only the size differs.
TFont verseFont() {
    TFont font = testFont();
    font.SetHeight(-15);
    return font;
}

// Wrapped in kVerseBounds it fits, which the "verse" row relies on; it is also oneLine's default
// unit.
const QString kVerse = QStringLiteral(
    "Poich\u00e9 Iddio ha tanto amato il mondo, che ha dato il suo unigenito Figliuolo, "
    "affinch\u00e9 chiunque crede in lui non perisca, ma abbia vita eterna.");

// More than the verse label holds.
const QString kLongVerse = QStringLiteral(
    "Ora io ho impiegato tutte le mie forze a preparare per la casa del mio Dio "
    "dell\u2019oro per ci\u00f2 che dev\u2019esser d\u2019oro, dell\u2019argento per "
    "ci\u00f2 che deve esser d\u2019argento, del rame per ci\u00f2 che dev\u2019esser di "
    "rame, del ferro per ci\u00f2 che dev\u2019esser di ferro, e del legname per "
    "ci\u00f2 che dev\u2019esser di legno, delle pietre d\u2019onice e delle pietre da "
    "incastonare, delle pietre brillanti e di diversi colori, ogni specie di pietre "
    "preziose, e del marmo bianco in gran quantit\u00e0.");

// One line of a library as long as asked: the verse over and over.
QString oneLine(qsizetype characters, const QString& unit = kVerse + u' ') {
    // Enough whole copies to pass the length, then cut. Example: with a unit of 10 characters and
    // 25 asked, 25 / 10 + 1 = 3 copies give 30 characters, and left keeps 25. Without the + 1 only
    // 20 would be made.
    return unit.repeated(characters / unit.size() + 1).left(characters);
}

// Four accents stacked on each letter: thinner on average than any
// character the label's bound counts on, though not by its whole margin.
const QString kThin = QString::fromUtf16(u"i\u0301\u0301\u0301\u0301 ");

// The skin is the Qt parent and owns the label. Auto-size is turned off before SetBounds so that
// the caption does not replace the given bounds.
TVsLabel* verseLabel(TVsSkin* skin, const QRect& bounds, TVsAlignment alignment, bool wrap) {
    auto* label = new TVsLabel(skin);
    label->SetFont(verseFont());
    label->SetAutoSize(false);
    label->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    label->SetAlignment(alignment);
    label->SetWordWrap(wrap);
    return label;
}

} // namespace

// Each private slot is one Qt Test case. A slot with a _data twin runs once per row added there,
// and QFETCH reads that row's columns.
class TestVsLabel : public QObject {
    Q_OBJECT
private slots:
    // addApplicationFont returns -1 when the file cannot be loaded, so a missing fixture fails
    // here rather than in the pixel comparisons later.
    void initTestCase() {
        QVERIFY(QFontDatabase::addApplicationFont(ORVALIA_SOURCE_DIR
                                                  "/tests/fixtures/fonts/DejaVuSans.ttf") >= 0);
    }

    // A fresh label is 65 by 17, left-justified, top-laid-out, auto-sized, unwrapped and
    // draggable, and it follows its parent's font.
    void startsWithItsDefaults() {
        SkinForm f;
        TVsLabel label(f.skin);
        QCOMPARE(label.size(), QSize(65, 17));
        QCOMPARE(label.Alignment(), vaLeftJustify);
        QVERIFY(label.AutoSize());
        QCOMPARE(label.Layout(), vlTop);
        QVERIFY(!label.WordWrap());
        QVERIFY(label.FormDrag());
        QVERIFY(!label.ShrinkToFit());
    }

    // While ParentFont is True the label's font is its parent's: the skin's,
    // which is the form's unless the skin has one of its own; set before the
    // label is placed or changed afterwards.
    void parentFontFollowsTheParent_data() {
        QTest::addColumn<bool>("onSkin");
        QTest::addColumn<bool>("afterPlacing");
        QTest::newRow("form's font, set before") << false << false;
        QTest::newRow("form's font, changed after") << false << true;
        QTest::newRow("skin's font, set before") << true << false;
        QTest::newRow("skin's font, changed after") << true << true;
    }
    // The holder is either the skin or the form. Setting its font before or after constructing the
    // label checks both taking the font at creation and following a later change.
    void parentFontFollowsTheParent() {
        QFETCH(bool, onSkin);
        QFETCH(bool, afterPlacing);
        QFont parentFont(QStringLiteral("DejaVu Sans"));
        parentFont.setPixelSize(17);
        parentFont.setBold(true);
        SkinForm f;
        QWidget* holder = onSkin ? static_cast<QWidget*>(f.skin) : f.form.get();
        if (!afterPlacing)
            holder->setFont(parentFont);
        TVsLabel label(f.skin);
        if (afterPlacing)
            holder->setFont(parentFont);
        label.SetCaption(QStringLiteral("In principio"));

        // Nothing calls SetFont, so ParentFont keeps its default. The 17-pixel bold QFont appears
        // as height -17 with fsBold.
        QVERIFY(label.ParentFont());
        QCOMPARE(label.Font().Name(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(label.Font().Height(), -17);
        QCOMPARE(label.Font().Style(), TFontStyles(fsBold));
        QCOMPARE(label.Font().ToQFont(), parentFont);
        // Sized by the parent's font.
        QCOMPARE(label.height(), QFontMetrics(parentFont).height());
    }

    // SetFont clears ParentFont, so a later form font does not reach the label.
    // SetParentFont(true) adopts the font the parent has at that moment.
    void ownFontEndsFollowingTheParent() {
        SkinForm f;
        // Moved to another skin below, so owned by the skin it lies on.
        auto* label = new TVsLabel(f.skin);
        label->SetFont(testFont());
        QVERIFY(!label->ParentFont());
        QFont parentFont(QStringLiteral("DejaVu Sans"));
        parentFont.setPixelSize(21);
        f.form->setFont(parentFont);
        QCOMPARE(label->Font(), testFont());

        label->SetParentFont(true);
        QCOMPARE(label->Font().Height(), -21);
        // Moved to another skin, it takes that skin's font.
        SkinForm other;
        QFont otherFont(QStringLiteral("DejaVu Sans"));
        otherFont.setPixelSize(9);
        other.form->setFont(otherFont);
        // After reparenting, the font comes from the new form through the new skin: 9 pixels,
        // which reads as -9.
        label->SetParent(other.skin);
        QVERIFY(label->ParentFont());
        QCOMPARE(label->Font().Height(), -9);
    }

    void autoSizeFollowsTheText_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("keepsRight");
        QTest::newRow("left") << int(vaLeftJustify) << false;
        QTest::newRow("centre") << int(vaCenter) << false;
        QTest::newRow("right") << int(vaRightJustify) << true;
    }
    // Auto-size makes the width the caption's advance, within one pixel, and the height one line
    // of the font. The label starts at x 100 with width 65, so a right-justified label keeps its
    // right edge at 165 and moves x to 165 minus the new width.
    void autoSizeFollowsTheText() {
        QFETCH(int, alignment);
        QFETCH(bool, keepsRight);
        SkinForm f;
        TVsLabel label(f.skin);
        label.SetFont(testFont());
        label.SetAlignment(TVsAlignment(alignment));
        label.SetBounds(100, 10, 65, 17);
        label.SetCaption(QStringLiteral("In principio"));
        const QFontMetrics metrics(testFont().ToQFont());
        const int width = metrics.horizontalAdvance(QStringLiteral("In principio"));
        QVERIFY(qAbs(label.width() - width) <= 1);
        QCOMPARE(label.height(), metrics.height());
        QCOMPARE(label.x(), keepsRight ? 165 - label.width() : 100);
    }

    // BiDiMode, the label's own or its skin's: where the caption goes and in
    // which order it reads, as the same caption drawn left to right shows,
    // and which edge auto-size keeps.
    void biDiMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("viaSkin");
        QTest::addColumn<int>("drawnAlignment");
        QTest::addColumn<QString>("looksLike");
        QTest::addColumn<bool>("keepsRight");
        QTest::newRow("left to right")
            << int(bdLeftToRight) << false << int(vaLeftJustify) << "abc 123!" << false;
        QTest::newRow("right to left")
            << int(bdRightToLeft) << false << int(vaRightJustify) << "!abc 123" << true;
        QTest::newRow("right to left from the skin")
            << int(bdRightToLeft) << true << int(vaRightJustify) << "!abc 123" << true;
        QTest::newRow("reading only")
            << int(bdRightToLeftReadingOnly) << false << int(vaLeftJustify) << "!abc 123" << false;
    }
    // label is left-justified and has the mode under test. plain is always drawn left to right,
    // with the alignment and the character order that the mode should produce. Equal grabs prove
    // where the caption went and how it reads. In the "right to left" row, "abc 123!" must look
    // like "!abc 123" set at the right edge.
    void biDiMode() {
        QFETCH(int, mode);
        QFETCH(bool, viaSkin);
        QFETCH(int, drawnAlignment);
        QFETCH(QString, looksLike);
        QFETCH(bool, keepsRight);
        SkinForm f;
        const QRect first(10, 10, 150, 20);
        const QRect second(10, 50, 150, 20);
        TVsLabel* label = verseLabel(f.skin, first, vaLeftJustify, false);
        TVsLabel* plain = verseLabel(f.skin, second, TVsAlignment(drawnAlignment), false);
        if (viaSkin)
            f.skin->SetBiDiMode(TBiDiMode(mode));
        else
            label->SetBiDiMode(TBiDiMode(mode));
        // Set explicitly so that, in the row setting the skin's mode, plain does not inherit right
        // to left.
        plain->SetBiDiMode(bdLeftToRight);
        QCOMPARE(int(label->BiDiMode()), mode);
        label->SetCaption(QStringLiteral("abc 123!"));
        plain->SetCaption(looksLike);
        f.show();
        QCOMPARE(f.grab(first), f.grab(second));

        // A one-letter caption gives a small auto-sized geometry. A longer caption then widens it,
        // and the row says whether x or the right edge stayed put.
        label->SetCaption(QStringLiteral("a"));
        label->SetAutoSize(true);
        const QRect small = label->geometry();
        label->SetCaption(QStringLiteral("abcdef abcdef"));
        QVERIFY(label->width() > small.width());
        if (keepsRight)
            QCOMPARE(label->geometry().right(), small.right());
        else
            QCOMPARE(label->x(), small.x());
    }

    // With auto-size off, the label keeps 80 by 30 whatever the caption.
    void wrapsAndCutsOffWithoutAutoSize() {
        SkinForm f;
        TVsLabel label(f.skin);
        label.SetFont(testFont());
        label.SetAutoSize(false);
        label.SetWordWrap(true);
        label.SetBounds(10, 10, 80, 30);
        label.SetCaption(QStringLiteral("uno due tre quattro cinque sei sette otto nove dieci"));
        QCOMPARE(label.size(), QSize(80, 30));
        f.show();
        // All ink must lie inside the label's bounds, and be taller than one line, which shows
        // that it wrapped and that it was cut off.
        const QRect ink = inkBox(f.grab(QRect(0, 0, 200, 100)), kPaper);
        QVERIFY2(QRect(10, 10, 80, 30).contains(ink), qPrintable(QStringLiteral("ink %1,%2 %3x%4")
                                                                     .arg(ink.x())
                                                                     .arg(ink.y())
                                                                     .arg(ink.width())
                                                                     .arg(ink.height())));
        QVERIFY(ink.height() > QFontMetrics(testFont().ToQFont()).height());
    }

    void layoutPlacesTheTextVertically_data() {
        QTest::addColumn<int>("layout");
        QTest::newRow("top") << int(vlTop);
        QTest::newRow("centre") << int(vlCenter);
        QTest::newRow("bottom") << int(vlBottom);
    }
    // The layout under test is set before showing, then vlTop is set to measure the top position,
    // then the layout is set again. The measurements are taken after showing, so any offset
    // appears only if changing Layout repaints a visible label.
    void layoutPlacesTheTextVertically() {
        QFETCH(int, layout);
        SkinForm f;
        TVsLabel label(f.skin);
        label.SetFont(testFont());
        label.SetAutoSize(false);
        label.SetBounds(10, 10, 100, 60);
        label.SetLayout(TVsTextLayout(layout));
        label.SetCaption(QStringLiteral("Amen"));
        f.show();
        label.SetLayout(vlTop);
        const int lineHeight = QFontMetrics(testFont().ToQFont()).height();
        // Room is the label height less one line. Example: for a 14-pixel line it is 46, so bottom
        // expects 46 and centre expects 46 / 2 = 23, rounded down.
        const int room = 60 - lineHeight;
        const int expected = layout == vlTop ? 0 : layout == vlBottom ? room : room / 2;
        const QRect shown = inkBox(f.grab(QRect(10, 10, 100, 60)), kPaper);
        label.SetLayout(TVsTextLayout(layout));
        const QRect moved = inkBox(f.grab(QRect(10, 10, 100, 60)), kPaper);
        QCOMPARE(moved.top() - shown.top(), expected);
        // Changing Layout moves the text but never resizes the label.
        QCOMPARE(label.size(), QSize(100, 60));
    }

    // Both labels start at 10 by 10, and auto-size resizes them from their captions. Equal sizes
    // show that the ampersand takes no room. The same left ink edge and a lower bottom show that
    // it became an underline under V.
    void ampersandUnderlinesTheNextLetter() {
        SkinForm f;
        TVsLabel plain(f.skin);
        plain.SetFont(testFont());
        plain.SetBounds(10, 10, 10, 10);
        plain.SetCaption(QStringLiteral("Vita"));
        TVsLabel marked(f.skin);
        marked.SetFont(testFont());
        marked.SetBounds(10, 50, 10, 10);
        marked.SetCaption(QStringLiteral("&Vita"));
        QCOMPARE(marked.size(), plain.size());
        f.show();
        const QRect plainInk = inkBox(f.grab(plain.geometry()), kPaper);
        const QRect markedInk = inkBox(f.grab(marked.geometry()), kPaper);
        QCOMPARE(markedInk.left(), plainInk.left());
        QVERIFY(markedInk.bottom() > plainInk.bottom());
    }

    void disabledCaptionIsEmbossed() {
        SkinForm f;
        TVsLabel label(f.skin);
        label.SetFont(testFont());
        label.SetCaption(QStringLiteral("Pace"));
        label.move(10, 10);
        label.setEnabled(false);
        f.show();
        const QImage shown = f.grab(label.geometry());
        // The highlight copy is lighter than the paper, the shadow copy
        // darker, and neither is the caption's own colour.
        const auto brightness = [](QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); };
        const int paper = brightness(kPaper);
        int lights = 0, darks = 0, black = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                lights += brightness(pixel) > paper + 10;
                darks += brightness(pixel) < paper - 100;
                black += (pixel & 0xFFFFFF) == 0;
            }
        QVERIFY(lights > 0);
        QVERIFY(darks > 0);
        QCOMPARE(black, 0);
    }

    // What the label lays out of a caption is its start, as long as the
    // label's size asks and no longer however long the caption; readers of
    // the caption and assistive technology still get all of it.
    void longCaptionIsWholeForReadersAndBoundedForLayout() {
        // The skin picture is 425 by 296, which holds kVerseBounds. Three million characters test
        // that a huge caption is kept whole but laid out in part.
        SkinForm f(skinPicture(425, 296));
        TVsLabel* label = verseLabel(f.skin, kVerseBounds, vaCenter, true);
        const QString text = oneLine(3'000'000);
        label->SetCaption(text);
        f.show();

        QCOMPARE(label->Caption(), text);
        // The accessible name carries the whole caption, not the laid-out part.
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(label);
        QVERIFY(access);
        QCOMPARE(access->text(QAccessible::Name), text);

        const QString laidOut = label->LaidOutCaption();
        QVERIFY(laidOut.size() < text.size());
        QVERIFY(text.startsWith(laidOut));
        // A caption a tenth as long gives the same laid-out length, so the cut depends on the
        // label's size and not on the caption's length.
        label->SetCaption(oneLine(300'000));
        QCOMPARE(label->LaidOutCaption().size(), laidOut.size());
    }

    // An auto-sized label takes the size of what it lays out, which covers
    // all its parent shows and grows neither with the caption nor with being
    // sized again; fitting its text, it looks the same in every layout.
    void autoSizeOfALongCaptionCoversTheParent() {
        // Auto-size is on by default. With wrap and a width of 80, the long caption grows the
        // label downward past the skin's bottom but no wider.
        SkinForm f;
        TVsLabel label(f.skin);
        label.SetFont(testFont());
        label.SetWordWrap(true);
        label.SetBounds(10, 10, 80, 17);
        label.SetCaption(oneLine(2'000'000));
        const QSize size = label.size();
        QVERIFY(label.width() <= 80);
        QVERIFY(label.y() + label.height() > f.skin->height());
        // Re-sizing the label and setting a shorter caption that still overflows leave the size
        // unchanged: the bound is reached in both.
        label.AdjustBounds();
        QCOMPARE(label.size(), size);
        label.SetCaption(oneLine(200'000));
        QCOMPARE(label.size(), size);

        f.show();
        const QImage top = f.grab(QRect(10, 10, 80, 90));
        QVERIFY(inkBox(top, kPaper).isValid());
        // An auto-sized label fits its text exactly, so centring leaves no slack to move it, and
        // the pixels match.
        label.SetLayout(vlCenter);
        QCOMPARE(f.grab(QRect(10, 10, 80, 90)), top);
    }

    // Verses the label holds, or overflows by a little, look as DrawText
    // draws the whole caption.
    void verseLooksAsItsWholeTextDrawn_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("wrap");
        QTest::newRow("verse") << kVerse << kVerseBounds << int(vaCenter) << true;
        QTest::newRow("long verse") << kLongVerse << kVerseBounds << int(vaCenter) << true;
        QTest::newRow("long verse, left")
            << kLongVerse << kVerseBounds << int(vaLeftJustify) << true;
        QTest::newRow("reference") << QStringLiteral("1 Cronache 29:2") << QRect(231, 211, 134, 15)
                                   << int(vaRightJustify) << false;
        QTest::newRow("verse on one line")
            << kVerse << QRect(231, 211, 134, 15) << int(vaRightJustify) << false;
    }
    // The label's grab is compared with DrawText painting the full text, in the verse font, onto
    // paper of the label's size. inkBox must find ink, so two blank images cannot pass.
    void verseLooksAsItsWholeTextDrawn() {
        QFETCH(QString, text);
        QFETCH(QRect, bounds);
        QFETCH(int, alignment);
        QFETCH(bool, wrap);
        SkinForm f(skinPicture(425, 296));
        TVsLabel* label = verseLabel(f.skin, bounds, TVsAlignment(alignment), wrap);
        label->SetCaption(text);
        f.show();
        const QImage shown = f.grab(bounds);

        QImage whole(bounds.size(), QImage::Format_RGB32);
        whole.fill(kPaper);
        {
            QPainter painter(&whole);
            painter.setFont(verseFont().ToQFont());
            painter.setPen(Qt::black);
            // Maps the label alignment onto DrawText's flags. Anything other than centre or right
            // becomes DT_LEFT.
            const unsigned align = alignment == vaCenter         ? DT_CENTER
                                   : alignment == vaRightJustify ? DT_RIGHT
                                                                 : DT_LEFT;
            TRect r{0, 0, bounds.width(), bounds.height()};
            DrawText(painter, text, r, DT_EXPANDTABS | align | (wrap ? DT_WORDBREAK : 0));
        }
        QVERIFY(inkBox(shown, kPaper).isValid());
        QCOMPARE(shown, whole);
    }

    // A caption cut for layout looks as a start of it that runs past the
    // label as far does, which the label lays out whole: in every layout
    // the part left out changes nothing. A centred or bottom layout shows
    // nothing of a text over three heights, since the clipping rectangle
    // moves up with it: the cut text has to reach that far too.
    void cutCaptionLooksAsItsStart_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("start"); // three heights of lines and more, yet below any cut
        const QSize verse = kVerseBounds.size();
        const QString words = kVerse + u' ';
        QTest::newRow("top, centred")
            << int(vlTop) << int(vaCenter) << true << verse << words << 3000;
        QTest::newRow("top, right")
            << int(vlTop) << int(vaRightJustify) << true << verse << words << 3000;
        QTest::newRow("centre") << int(vlCenter) << int(vaCenter) << true << verse << words << 3000;
        QTest::newRow("bottom") << int(vlBottom) << int(vaLeftJustify) << true << verse << words
                                << 3000;
        QTest::newRow("one line") << int(vlTop) << int(vaLeftJustify) << false << verse << words
                                  << 3000;
        QTest::newRow("centre, thin")
            << int(vlCenter) << int(vaCenter) << true << QSize(150, 600) << kThin << 12000;
        QTest::newRow("bottom, thin")
            << int(vlBottom) << int(vaCenter) << true << QSize(150, 600) << kThin << 12000;
    }
    // Two labels of the same size sit side by side: one has a caption of two million characters
    // that gets cut, the other just the start. The skin is 20 + w + 20 + w + 20 wide and h + 40
    // high, so both labels fit with 20-pixel margins.
    void cutCaptionLooksAsItsStart() {
        QFETCH(int, layout);
        QFETCH(int, alignment);
        QFETCH(bool, wrap);
        QFETCH(QSize, size);
        QFETCH(QString, unit);
        QFETCH(int, start);
        SkinForm f(skinPicture(2 * size.width() + 60, size.height() + 40));
        const QRect cutBounds(QPoint(20, 20), size);
        const QRect startBounds(QPoint(size.width() + 40, 20), size);
        TVsLabel* cutLabel = verseLabel(f.skin, cutBounds, TVsAlignment(alignment), wrap);
        TVsLabel* startLabel = verseLabel(f.skin, startBounds, TVsAlignment(alignment), wrap);
        for (TVsLabel* label : {cutLabel, startLabel})
            label->SetLayout(TVsTextLayout(layout));
        cutLabel->SetCaption(oneLine(2'000'000, unit));
        startLabel->SetCaption(oneLine(start, unit));
        // This precondition makes the comparison meaningful: the short caption must be laid out
        // whole, and the long one must actually be cut.
        QCOMPARE(startLabel->LaidOutCaption(), startLabel->Caption());
        QVERIFY(cutLabel->LaidOutCaption() != cutLabel->Caption());
        f.show();
        // Equal grabs show that the dropped tail changes nothing drawn, whatever the layout and
        // alignment.
        QCOMPARE(f.grab(cutBounds), f.grab(startBounds));
    }

    // A caption too long for the label is drawn whole in a smaller size of
    // its font, as DrawText draws it in that size; without the flag it runs
    // off the label's bottom.
    void shrinkToFitDrawsTheWholeCaptionSmaller() {
        // DT_CALCRECT with a zero height measures the height the wrapped text needs at the verse
        // font's size. It must exceed 183 for shrinking to matter.
        SkinForm f(skinPicture(425, 296));
        TVsLabel* label = verseLabel(f.skin, kVerseBounds, vaCenter, true);
        label->SetCaption(kLongVerse);
        const unsigned flags = DT_EXPANDTABS | DT_CENTER | DT_WORDBREAK;
        TRect whole{0, 0, kVerseBounds.width(), 0};
        DrawText(verseFont().ToQFont(), kLongVerse, whole, flags | DT_CALCRECT);
        QVERIFY(whole.Height() > kVerseBounds.height());
        // Without ShrinkToFit, the fit keeps the label's own font.
        QCOMPARE(label->FittedCaption().Font, verseFont().ToQFont());

        label->SetShrinkToFit(true);
        // Shrunk is set and Ellipsized is not, and the text is the whole verse: only the font got
        // smaller. The caption itself is left untouched.
        const TFittedText fitted = label->FittedCaption();
        QVERIFY(fitted.Shrunk);
        QVERIFY(!fitted.Ellipsized);
        QCOMPARE(fitted.Text, kLongVerse);
        QCOMPARE(label->Caption(), kLongVerse);
        f.show();
        const QImage shown = f.grab(kVerseBounds);

        // The reference is drawn with the fit's smaller font and the same flags, so the label must
        // paint exactly what DrawText paints at that size.
        QImage expected(kVerseBounds.size(), QImage::Format_RGB32);
        expected.fill(kPaper);
        {
            QPainter painter(&expected);
            painter.setFont(fitted.Font);
            painter.setPen(Qt::black);
            TRect r{0, 0, kVerseBounds.width(), kVerseBounds.height()};
            DrawText(painter, kLongVerse, r, flags);
        }
        QCOMPARE(shown, expected);
    }

    // The fit kept for painting follows whatever it depends on.
    void fitFollowsCaptionSizeAndFont_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("taller") << 0;
        QTest::newRow("narrower") << 1;
        QTest::newRow("smaller font") << 2;
        QTest::newRow("shorter caption") << 3;
        QTest::newRow("no word wrap") << 4;
    }
    // Each row changes one input of the fit: 0 the height, 1 the width, 2 the font size, 3 the
    // caption and 4 the wrap. The picture is 600 high, so the taller bounds, ending at 432, still
    // lie on the skin.
    void fitFollowsCaptionSizeAndFont() {
        QFETCH(int, change);
        SkinForm f(skinPicture(425, 600));
        TVsLabel* label = verseLabel(f.skin, kVerseBounds, vaCenter, true);
        label->SetShrinkToFit(true);
        label->SetCaption(kLongVerse);
        const TFittedText before = label->FittedCaption();
        QVERIFY(before.Shrunk);
        switch (change) {
        case 0:
            label->SetBounds(59, 32, 307, 400);
            break;
        case 1:
            label->SetBounds(59, 32, 200, 183);
            break;
        case 2: {
            TFont font = verseFont();
            font.SetHeight(-11);
            label->SetFont(font);
            break;
        }
        case 3:
            label->SetCaption(kVerse);
            break;
        case 4:
            label->SetWordWrap(false);
            break;
        }
        // The flags are rebuilt from WordWrap, because row 4 turns wrapping off.
        const unsigned flags = DT_EXPANDTABS | DT_CENTER | (label->WordWrap() ? DT_WORDBREAK : 0);
        // The fit is recomputed from scratch with the label's current state and the same floor the
        // label uses. The kept fit must match it, and it must also differ from the first fit, so a
        // stale cache fails.
        const TFittedText now = FitTextToArea(label->Font().ToQFont(), label->Caption(),
                                              label->size(), flags, TVsLabel::kShrinkFloorPixels);
        const TFittedText kept = label->FittedCaption();
        QCOMPARE(kept.Font, now.Font);
        QCOMPARE(kept.Text, now.Text);
        QVERIFY(kept.Font != before.Font || kept.Text != before.Text);
    }

    // An auto-sized label has no area of its own to fit: it keeps its font.
    void autoSizedLabelDoesNotShrink() {
        SkinForm f;
        TVsLabel label(f.skin);
        label.SetFont(verseFont());
        label.SetShrinkToFit(true);
        label.SetCaption(kLongVerse);
        QCOMPARE(label.FittedCaption().Font, verseFont().ToQFont());
        QCOMPARE(label.FittedCaption().Text, label.LaidOutCaption());
    }

    void alignmentAndLayoutRepaintWithoutResizingWrapResizes() {
        SkinForm f;
        TVsLabel label(f.skin);
        label.SetFont(testFont());
        // Auto-size is still on, so setting the caption resizes the label from 60 wide to the
        // caption's width.
        label.SetBounds(10, 10, 60, 17);
        label.SetCaption(QStringLiteral("uno due tre quattro"));
        const QSize before = label.size();
        label.SetAlignment(vaCenter);
        label.SetLayout(vlBottom);
        QCOMPARE(label.size(), before);
        // Resets the width to 60 so that wrapping has that width to break against. Wrapping then
        // grows the height rather than the width.
        label.SetBounds(label.x(), label.y(), 60, label.height());
        label.SetWordWrap(true);
        QVERIFY(label.width() <= 60);
        QVERIFY(label.height() > before.height());
    }
};
ORVALIA_REGISTER_TEST(TestVsLabel)

#include "tst_vslabel.moc"
