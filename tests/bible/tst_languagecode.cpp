/*
 * Table-driven Qt tests for two language-tag helpers. isoLanguage should reduce a tag to its
 * two-letter code where one exists, and localeNames should list locale names from the most
 * specific to the bare language. Each _data slot fills columns, and QTest runs the matching slot
 * once per row.
 */
#include "bible/languagecode.h"
#include "common/testregistry.h"

#include <QStringList>
#include <QTest>

class TestLanguageCode : public QObject {
    Q_OBJECT
private slots:
    void givesIso6391_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("language");
        // Each row is tag=expected, split at '='. An empty right side means the tag yields no
        // language, as with the too short, too long, digit-bearing and dash-led tags. The bare =
        // row tests the empty tag.
        const QStringList rows = {
            "en=en",    "es=es",      "eng=en",  "spa=es",  "ita=it", "ger=de",
            "deu=de",   "fre=fr",     "fra=fr",  "EN=en",   "Eng=en", "en-US=en",
            "pt_BR=pt", "zh-Hans=zh", "grc=grc", "haw=haw", "=",      " it =it",
            "x=",       "e1=",        "engl=",   "-en=",
        };
        for (const QString& row : rows) {
            const QStringList parts = row.split('=');
            // The empty tag gets a readable row name; its data column still stays empty.
            QTest::newRow(qPrintable(parts[0].isEmpty() ? QStringLiteral("(empty)") : parts[0]))
                << parts[0] << parts[1];
        }
    }
    void givesIso6391() {
        QFETCH(QString, tag);
        QFETCH(QString, language);
        // The case-folding and trimming rows expect the tag to be normalised: Eng and EN give en,
        // and a tag padded with spaces gives it.
        QCOMPARE(QString::fromStdString(isoLanguage(tag.toStdString())), language);
    }

    void namesLocales_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("language") << "it" << QStringList{"it"};
        QTest::newRow("three letters") << "ita" << QStringList{"it"};
        // The most specific name comes first, with an underscore and normalised case, followed by
        // the bare language.
        QTest::newRow("region") << "pt-BR" << QStringList{"pt_BR", "pt"};
        QTest::newRow("region in lower case") << "en_us" << QStringList{"en_US", "en"};
        QTest::newRow("script") << "zh-hans" << QStringList{"zh_Hans", "zh"};
        // An empty tag gives an empty list rather than an error.
        QTest::newRow("no language") << "" << QStringList{};
    }
    void namesLocales() {
        QFETCH(QString, tag);
        QFETCH(QStringList, names);
        QStringList got;
        for (const std::string& name : localeNames(tag.toStdString()))
            got << QString::fromStdString(name);
        QCOMPARE(got, names);
    }
};

ORVALIA_REGISTER_TEST(TestLanguageCode)
#include "tst_languagecode.moc"
