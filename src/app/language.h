#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The language the interface speaks. Italian is the language every text of
// the interface is written in; English and Spanish are its translations.
// The error texts that the framework raises are written in English, in a
// catalogue of their own (see framework/core/errortext.h), and shown translated.
//
// One language is spoken in a run, chosen from the locale at start: the
// program's texts, its error texts and Qt's own texts (the buttons of a
// message box, the names of keys) all come from that one language, so that
// a desktop in a language the program does not speak shows no buttons in
// that language beside English texts.

// The shipped languages, by their two-letter codes: Italian first.
QStringList ShippedLanguages();

// The language of the locale, as programs translated with gettext read it:
// the first entry of LANGUAGE (a colon-separated list of preferences) that
// is shipped; when none is, the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty. An entry or a locale counts by its language part, the
// part before '_', '.' or '@' ("es_MX.UTF-8" is Spanish): a shipped language
// is spoken as it is, anything else ("C", "POSIX", "de_DE") and no locale at
// all give English, the language most readers share.
QString ChooseInterfaceLanguage(const QProcessEnvironment& environment);

// The language spoken now: Italian until SetInterfaceLanguage says
// otherwise.
QString InterfaceLanguage();

// Speaks `language`, one of ShippedLanguages(), from now on: installs its
// catalogues of the interface and of the error texts, and Qt's own
// translations into it where the system has them, in place of those of the
// language spoken before. Needs the application object; main thread only,
// before the windows whose texts it changes are made. An empty language
// removes every catalogue: each text as it is written, Italian for the
// interface and English for the errors, as before the first call.
void SetInterfaceLanguage(const QString& language);

// A text of the interface's catalogue in the given shipped language,
// whichever language is spoken: for files that carry every language at
// once (the autostart entry). `source` is the Italian text.
QString TranslatedInto(const QString& language, const char* context, const char* source);
