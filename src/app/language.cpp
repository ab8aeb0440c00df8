#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

namespace {

const QString kSource = QStringLiteral("it");
const QString kFallback = QStringLiteral("en");

// The language part of a locale name or of an entry of LANGUAGE:
// "es_MX.UTF-8@euro" -> "es".
QString languagePart(const QString& locale) {
    qsizetype end = locale.size();
    for (const QChar separator : {u'_', u'.', u'@'}) {
        const qsizetype at = locale.indexOf(separator);
        if (at >= 0 && at < end)
            end = at;
    }
    return locale.left(end).toLower();
}

QString& spoken() {
    static QString language = kSource;
    return language;
}

// The translators installed for the language spoken, so that the next
// language can take their place.
std::vector<std::unique_ptr<QTranslator>>& installed() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

void install(const QString& fileName, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(fileName, folder) && QCoreApplication::installTranslator(translator.get()))
        installed().push_back(std::move(translator));
}

} // namespace

QStringList ShippedLanguages() {
    return {kSource, QStringLiteral("en"), QStringLiteral("es")};
}

QString ChooseInterfaceLanguage(const QProcessEnvironment& environment) {
    const QStringList shipped = ShippedLanguages();
    const QStringList preferences =
        environment.value(QStringLiteral("LANGUAGE")).split(u':', Qt::SkipEmptyParts);
    for (const QString& preference : preferences) {
        const QString language = languagePart(preference);
        if (shipped.contains(language))
            return language;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString locale = environment.value(QLatin1String(name));
        if (locale.isEmpty())
            continue;
        const QString language = languagePart(locale);
        return shipped.contains(language) ? language : kFallback;
    }
    return kFallback;
}

QString InterfaceLanguage() {
    return spoken();
}

void SetInterfaceLanguage(const QString& language) {
    for (const auto& translator : installed())
        QCoreApplication::removeTranslator(translator.get());
    installed().clear();
    if (language.isEmpty()) {
        spoken() = kSource;
        return;
    }
    spoken() = ShippedLanguages().contains(language) ? language : kFallback;
    const QString catalogues = QStringLiteral(":/i18n");
    // Italian is the interface's own language, English the error texts'.
    if (spoken() != kSource)
        install(QStringLiteral("orvalia_") + spoken(), catalogues);
    if (spoken() != QLatin1String("en"))
        install(QStringLiteral("errors_") + spoken(), catalogues);
    install(QStringLiteral("qtbase_") + spoken(),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString TranslatedInto(const QString& language, const char* context, const char* source) {
    QTranslator translator;
    if (language != kSource &&
        translator.load(QStringLiteral("orvalia_") + language, QStringLiteral(":/i18n"))) {
        const QString text = translator.translate(context, source);
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(source);
}
