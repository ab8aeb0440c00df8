// The run of credit lines on its own, without a panel: its arithmetic, and
// frames drawn from the strip against frames composed one by one.
#include "common/testregistry.h"
#include "credits/creditsroll.h"
#include "creditstestfont.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTest>

namespace {

QString g_family;

// The about box's text area: 272 x 87 at (4, 4) inside a 280 x 95 panel with
// a lowered bevel of width 1, shown at `ratio`.
CreditsRoll::Setup aboutBoxSetup(const QStringList& lines, qreal ratio = 1.0) {
    CreditsRoll::Setup setup;
    setup.lines = lines;
    setup.font = QFont(g_family);
    setup.font.setPixelSize(11);
    setup.textColor = Qt::black;
    setup.background = Qt::white;
    setup.firstLine = CreditsRoll::FirstNonBlank(lines);
    setup.linePitch = CreditsRoll::LinePitchOf(setup.font, setup.textStyle);
    setup.textArea = QRect(QPoint(4, 4), QPoint(275, 90));
    setup.innerArea = QRect(QPoint(1, 1), QPoint(278, 93));
    setup.ratio = ratio;
    const auto edge = [ratio](int logical) { return qRound(logical * ratio); };
    setup.deviceArea = QRect(QPoint(edge(4), edge(4)), QPoint(edge(276) - 1, edge(91) - 1));
    return setup;
}

void plainFill(QPainter& painter, const QRect& rect) {
    painter.fillRect(rect, painter.brush());
}

} // namespace

class TestCreditsRoll : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        g_family = creditsTestFamily();
        QVERIFY(!g_family.isEmpty());
    }

    // Frames copied from the strip are the frames composing gives, at every
    // offset of a run, for each alignment and text style, with lines that
    // are blank, accented, tabbed and too long. (Moved here from the panel's
    // tests, which now keep only what the panel adds: the alignment changed
    // in mid-run.)
    void stripBandsEqualComposedFrames_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("textStyle");
        QTest::newRow("centred") << int(taCenter) << int(bvNone);
        QTest::newRow("left") << int(taLeftJustify) << int(bvNone);
        QTest::newRow("right") << int(taRightJustify) << int(bvNone);
        QTest::newRow("space style") << int(taCenter) << int(bvSpace);
        QTest::newRow("lowered style") << int(taCenter) << int(bvLowered);
    }
    void stripBandsEqualComposedFrames() {
        QFETCH(int, alignment);
        QFETCH(int, textStyle);
        const QStringList lines{
            "",        "Orvalia - versione 1.0", "",           "È così: àèìòù ©",
            "a\tb\tc", QString(300, u'W'),       "Riga g y j", "",
            ""};
        CreditsRoll::Setup setup = aboutBoxSetup(lines);
        setup.alignment = TAlignment(alignment);
        setup.textStyle = TBevelCut(textStyle);
        setup.linePitch = CreditsRoll::LinePitchOf(setup.font, setup.textStyle);
        const CreditsRoll stripped(setup);
        setup.plainBackground = false;
        const CreditsRoll composed(setup);
        QCOMPARE(stripped.Strip().isNull(), textStyle == bvLowered);
        QVERIFY(composed.Strip().isNull());
        QCOMPARE(composed.StripRow(10), -1);
        QCOMPARE(stripped.ScrollLimit(), composed.ScrollLimit());
        QImage fromStrip;
        QImage drawn;
        for (int offset = 0; offset <= stripped.ScrollLimit(); ++offset) {
            stripped.Render(offset, fromStrip, plainFill);
            composed.Render(offset, drawn, plainFill);
            if (fromStrip != drawn)
                QFAIL(qPrintable(QStringLiteral("frames differ at offset %1").arg(offset)));
        }
    }

    // The run's length and the frames' size, for both directions, and a run
    // that has nothing to draw.
    void runArithmetic_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QRect>("textArea");
        QTest::addColumn<int>("scrollLimit");
        QTest::addColumn<QSize>("deviceSize");
        const QRect about(QPoint(4, 4), QPoint(275, 90));
        QTest::newRow("vertical, about box") << QStringList{"", "A", "B", ""} << int(sdVertical)
                                             << about << 3 * 13 + 87 << QSize(272, 87);
        QTest::newRow("no lines") << QStringList{} << int(sdVertical) << about << 87
                                  << QSize(272, 87);
        QTest::newRow("horizontal")
            << QStringList{"WW", "W"} << int(sdHorizontal) << about << -1 << QSize(272, 87);
        QTest::newRow("no text area")
            << QStringList{"A"} << int(sdVertical) << QRect() << 13 << QSize(0, 0);
    }
    void runArithmetic() {
        QFETCH(QStringList, lines);
        QFETCH(int, direction);
        QFETCH(QRect, textArea);
        QFETCH(int, scrollLimit);
        QFETCH(QSize, deviceSize);
        CreditsRoll::Setup setup = aboutBoxSetup(lines);
        setup.direction = TScrollDirection(direction);
        setup.textArea = textArea;
        const CreditsRoll roll(setup);
        if (scrollLimit < 0)
            scrollLimit = QFontMetrics(setup.font).horizontalAdvance("WW") + textArea.width();
        QCOMPARE(roll.ScrollLimit(), scrollLimit);
        QCOMPARE(roll.DeviceSize(), deviceSize);
        QImage picture;
        roll.Render(1, picture, plainFill);
        QCOMPARE(picture.size(), deviceSize);
        // Only a vertical run with something to draw has a strip.
        QCOMPARE(!roll.Strip().isNull(),
                 direction == sdVertical && !lines.isEmpty() && !textArea.isEmpty());
    }
};

ORVALIA_REGISTER_TEST(TestCreditsRoll)
#include "tst_creditsroll.moc"
