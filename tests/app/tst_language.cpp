/*
 * Checks how the interface language is chosen from a given set of environment variables, and which
 * languages ship. Each data row pairs variables with the expected two-letter code, and together
 * the rows fix the precedence (LANGUAGE entries first, then LC_ALL, LC_MESSAGES and LANG). They
 * also show that empty values are passed over and that only the language part counts, in any case,
 * before a territory, codeset or modifier. Anything unshipped or unset ends in English.
 */
#include "app/language.h"
#include "common/testregistry.h"

#include <QTest>

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    // Environments, one variable a pair ("NAME=value"; "NAME=" is set and
    // empty), and the language the interface then speaks.
    void chooses_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("language");
        QTest::newRow("nothing set") << QStringList{} << "en";
        QTest::newRow("Italian") << QStringList{"LANG=it_IT.UTF-8"} << "it";
        QTest::newRow("Swiss Italian") << QStringList{"LANG=it_CH.UTF-8"} << "it";
        QTest::newRow("English") << QStringList{"LANG=en_US.UTF-8"} << "en";
        QTest::newRow("Spanish") << QStringList{"LANG=es_ES.UTF-8"} << "es";
        QTest::newRow("Mexican Spanish") << QStringList{"LANG=es_MX.UTF-8"} << "es";
        QTest::newRow("language alone") << QStringList{"LANG=es"} << "es";
        QTest::newRow("modifier") << QStringList{"LANG=it_IT@euro"} << "it";
        QTest::newRow("modifier without territory") << QStringList{"LANG=es@valencia"} << "es";
        QTest::newRow("German") << QStringList{"LANG=de_DE.UTF-8"} << "en";
        QTest::newRow("C") << QStringList{"LANG=C"} << "en";
        QTest::newRow("C.UTF-8") << QStringList{"LANG=C.UTF-8"} << "en";
        QTest::newRow("POSIX") << QStringList{"LANG=POSIX"} << "en";
        QTest::newRow("upper case") << QStringList{"LANG=IT_IT.UTF-8"} << "it";
        QTest::newRow("Estonian is not Spanish") << QStringList{"LANG=et_EE.UTF-8"} << "en";
        // Only an exact language code matches, so the three letters ita match no shipped code and
        // the fallback applies.
        QTest::newRow("Italian spelt longer") << QStringList{"LANG=ita"} << "en";
        QTest::newRow("LC_MESSAGES before LANG")
            << QStringList{"LANG=it_IT.UTF-8", "LC_MESSAGES=es_ES.UTF-8"} << "es";
        QTest::newRow("LC_ALL before LC_MESSAGES")
            << QStringList{"LC_MESSAGES=es_ES.UTF-8", "LC_ALL=it_IT.UTF-8"} << "it";
        QTest::newRow("LC_ALL before LANG") << QStringList{"LANG=es_ES.UTF-8", "LC_ALL=C"} << "en";
        QTest::newRow("empty LC_ALL passed over")
            << QStringList{"LC_ALL=", "LANG=es_ES.UTF-8"} << "es";
        QTest::newRow("empty LC_MESSAGES passed over")
            << QStringList{"LC_MESSAGES=", "LANG=it_IT.UTF-8"} << "it";
        // The first non-empty one of LC_ALL, LC_MESSAGES and LANG decides alone: an unshipped
        // value there gives English instead of falling through to LANG.
        QTest::newRow("an unshipped LC_MESSAGES decides")
            << QStringList{"LC_MESSAGES=de_DE.UTF-8", "LANG=it_IT.UTF-8"} << "en";
        QTest::newRow("other categories do not count")
            << QStringList{"LC_CTYPE=it_IT.UTF-8", "LC_TIME=es_ES.UTF-8"} << "en";
        QTest::newRow("LANGUAGE before all")
            << QStringList{"LANGUAGE=es", "LC_ALL=it_IT.UTF-8"} << "es";
        // LANGUAGE entries are tried left to right and the first shipped one wins: de and fr_FR
        // are skipped, it is taken, and LANG does not decide.
        QTest::newRow("LANGUAGE's first shipped entry")
            << QStringList{"LANGUAGE=de:fr_FR:it:es", "LANG=es_ES.UTF-8"} << "it";
        QTest::newRow("LANGUAGE entry with territory")
            << QStringList{"LANGUAGE=es_AR:en", "LANG=it_IT.UTF-8"} << "es";
        QTest::newRow("LANGUAGE with empty entries")
            << QStringList{"LANGUAGE=::en_GB:", "LANG=it_IT.UTF-8"} << "en";
        // A LANGUAGE with no shipped entry is passed over as a whole, unlike LC_ALL or
        // LC_MESSAGES, and the other variables then decide.
        QTest::newRow("LANGUAGE with nothing shipped")
            << QStringList{"LANGUAGE=de:fr", "LANG=es_ES.UTF-8"} << "es";
        QTest::newRow("LANGUAGE with nothing shipped, nothing else")
            << QStringList{"LANGUAGE=de:fr"} << "en";
        QTest::newRow("empty LANGUAGE") << QStringList{"LANGUAGE=", "LANG=es_ES.UTF-8"} << "es";
    }
    void chooses() {
        QFETCH(QStringList, environment);
        QFETCH(QString, language);
        // A default-constructed QProcessEnvironment is empty, so the test's own environment cannot
        // leak into a row.
        QProcessEnvironment variables;
        for (const QString& pair : environment) {
            // Splitting at the first '=' makes "NAME=" insert NAME with an empty value, which the
            // empty-value rows need: set, not absent.
            const qsizetype equals = pair.indexOf(u'=');
            variables.insert(pair.left(equals), pair.mid(equals + 1));
        }
        QCOMPARE(ChooseInterfaceLanguage(variables), language);
    }

    // The order is checked as well as the members.
    void shipsItalianFirst() { QCOMPARE(ShippedLanguages(), (QStringList{"it", "en", "es"})); }
};
ORVALIA_REGISTER_TEST(TestLanguage)

#include "tst_language.moc"
