#include "app/commandline.h"
#include "app/language.h"
#include "common/testregistry.h"

#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void init() { qputenv("XDG_DATA_HOME", "/srv/dati"); }
    void cleanup() { qunsetenv("XDG_DATA_HOME"); }

    // Which arguments the program answers without starting, and with what:
    // "" is no answer (the program starts as it always has).
    void answers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("answer");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("version") << QStringList{"--version"} << "version";
        QTest::newRow("help") << QStringList{"--help"} << "help";
        QTest::newRow("after Qt's own")
            << QStringList{"-platform", "offscreen", "--help"} << "help";
        QTest::newRow("the first decides") << QStringList{"--version", "--help"} << "version";
        QTest::newRow("Qt's own alone") << QStringList{"-platform", "offscreen"} << "";
        QTest::newRow("not ours") << QStringList{"--versione", "-h", "-v", "help"} << "";
    }
    void answers() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, answer);
        const std::optional<QString> text = CommandLineAnswer(arguments);
        QCOMPARE(text.has_value(), !answer.isEmpty());
        if (answer == "version")
            QCOMPARE(*text, QStringLiteral("Orvalia " ORVALIA_PROJECT_VERSION "\n"));
        if (answer == "help")
            QVERIFY2(text->startsWith(QStringLiteral("Uso: orvalia")), qPrintable(*text));
    }

    // The help says, in Italian, what the program does, names both options
    // and the data folder the program reads, and ends its last line.
    void helpSaysWhatAndWhere() {
        const QString help = CommandLineAnswer({"--help"}).value();
        for (const char* part : {"versetto della Bibbia", "--help", "--version",
                                 "Cartella dei dati", "/srv/dati/ovrel/"})
            QVERIFY2(help.contains(QString::fromUtf8(part)), part);
        QVERIFY(help.endsWith(u'\n'));
        for (const QString& line : help.split(u'\n'))
            QVERIFY2(line.size() <= 80, qPrintable(line));
    }

    // Translated, the help keeps its usage line, its options, the data
    // folder and lines within 80 columns.
    void helpInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("usage");
        QTest::newRow("English") << "en"
                                 << "Usage: orvalia [--help | --version]";
        QTest::newRow("Spanish") << "es"
                                 << "Uso: orvalia [--help | --version]";
    }
    void helpInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, usage);
        SetInterfaceLanguage(language);
        const QString help = CommandLineAnswer({"--help"}).value();
        SetInterfaceLanguage(QString());
        QVERIFY2(help.startsWith(usage + u'\n'), qPrintable(help));
        for (const char* part : {"  --help  ", "  --version  ", "/srv/dati/ovrel/"})
            QVERIFY2(help.contains(QLatin1String(part)), part);
        QVERIFY(help.endsWith(u'\n'));
        for (const QString& line : help.split(u'\n'))
            QVERIFY2(line.size() <= 80, qPrintable(line));
    }
};
ORVALIA_REGISTER_TEST(TestCommandLine)

#include "tst_commandline.moc"
