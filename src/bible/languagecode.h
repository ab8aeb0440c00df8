#pragma once

#include <string>
#include <string_view>
#include <vector>

// Language tags as SWORD modules give them in their Lang= entry: "en",
// "eng", "pt-BR", "zh_Hans", "grc". Pure functions.

// The language as an ISO 639-1 two-letter code where the language has one
// ("en" for "en", "eng" and "en-US"; "de" for "ger"), else the tag's own
// primary code in lower case ("grc"). Empty for an empty or unusable tag.
std::string isoLanguage(std::string_view tag);

// The names of libsword's locales that may hold the language's book names,
// best first: the tag's own language and region or script ("pt_BR"), then
// the language alone ("pt"). libsword falls back to English names, silently,
// for a name it has no locale of (it reads "it_IT" as an unknown locale, not
// as Italian): the caller takes the first one that exists.
std::vector<std::string> localeNames(std::string_view tag);
