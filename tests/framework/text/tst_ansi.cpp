/*
 * Checks that AnsiToString and StringToAnsi convert between Windows-1252 bytes and QString in both
 * directions, that every byte from 1 to 255 survives a round trip, and that characters outside the
 * code page become '?'.
 */
#include "common/testregistry.h"
#include "framework/text/ansi.h"

#include <QTest>

class TestAnsi : public QObject {
    Q_OBJECT
private slots:
    void decodesWindows1252_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Giovanni 3:16") << QStringLiteral("Giovanni 3:16");
        QTest::newRow("latin-1 accents")
            << QByteArray("citt\xe0 \xe8 cos\xec") << QStringLiteral("città è così");
        QTest::newRow("curly quotes and dashes")
            << QByteArray("\x93s\xec\x94 \x96 l\x92uomo \x85") << QStringLiteral("“sì” – l’uomo …");
        QTest::newRow("euro and oe") << QByteArray("\x80\x9c") << QStringLiteral("€œ");
        // An unassigned byte maps to the code point of the same value, so it comes back unchanged.
        QTest::newRow("unassigned byte") << QByteArray("\x81") << QString(QChar(0x81));
    }
    void decodesWindows1252() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(AnsiToString(bytes), text);
        QCOMPARE(StringToAnsi(text), bytes);
    }

    void everyByteRoundTrips() {
        QByteArray all;
        // Starts at 1, which leaves NUL out of the round trip.
        for (int b = 1; b < 256; ++b)
            all.append(static_cast<char>(b));
        QCOMPARE(StringToAnsi(AnsiToString(all)), all);
    }

    void unrepresentableBecomesQuestionMark() {
        QCOMPARE(StringToAnsi(QStringLiteral("α€")), QByteArray("?\x80"));
    }
};
ORVALIA_REGISTER_TEST(TestAnsi)

#include "tst_ansi.moc"
