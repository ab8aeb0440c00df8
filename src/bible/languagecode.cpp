/*
 * Turns language tags into a lower-case ISO code and into candidate locale names. split trims
 * surrounding whitespace and cuts out the primary code and the first subtag at '-' or '_'.
 * isoLanguage lower-cases the primary code, accepts only two or three letters, and maps a
 * three-letter code to its two-letter one through kCodes by binary search. localeNames builds on
 * isoLanguage and adds a "language_subtag" name ahead of the bare language.
 */
#include "bible/languagecode.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

struct CodePair {
    std::string_view three;
    std::string_view two;
};

// Must stay sorted ascending by three, because isoLanguage searches it with lower_bound and would
// miss entries in an unsorted table.
constexpr CodePair kCodes[] = {
#include "bible/languagecodes.inc"
};

// Lower-cases byte by byte; the cast to unsigned char keeps bytes above 127 out of tolower's
// undefined negative range.
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool isLetters(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// The tag's primary code and the subtag after it, if any.
std::pair<std::string_view, std::string_view> split(std::string_view tag) {
    while (!tag.empty() && std::isspace(static_cast<unsigned char>(tag.front())))
        tag.remove_prefix(1);
    while (!tag.empty() && std::isspace(static_cast<unsigned char>(tag.back())))
        tag.remove_suffix(1);
    // For example, " pt-BR " is trimmed to "pt-BR" and cut into "pt" and "BR"; for "zh_Hans_CN"
    // the rest is cut again, so the subtag is "Hans" and "CN" is ignored.
    const std::size_t cut = tag.find_first_of("-_");
    if (cut == std::string_view::npos)
        return {tag, {}};
    std::string_view rest = tag.substr(cut + 1);
    rest = rest.substr(0, rest.find_first_of("-_"));
    return {tag.substr(0, cut), rest};
}

} // namespace

std::string isoLanguage(std::string_view tag) {
    const std::string primary = lower(split(tag).first);
    // "e", "engl" or "e1" give an empty result.
    if (!isLetters(primary) || primary.size() < 2 || primary.size() > 3)
        return {};
    if (primary.size() == 3) {
        const auto found = std::lower_bound(
            std::begin(kCodes), std::end(kCodes), primary,
            [](const CodePair& pair, const std::string& code) { return pair.three < code; });
        // A three-letter code not in the table, such as "grc", falls through and is returned as it
        // stands.
        if (found != std::end(kCodes) && found->three == primary)
            return std::string(found->two);
    }
    return primary;
}

std::vector<std::string> localeNames(std::string_view tag) {
    const std::string language = isoLanguage(tag);
    if (language.empty())
        return {};
    std::vector<std::string> names;
    const std::string_view second = split(tag).second;
    // A subtag that is not all letters, such as "419" in "es-419", adds no name, so only "es" is
    // returned.
    if (isLetters(second)) {
        // Regions are upper case in locale names (pt_BR), scripts
        // capitalised (zh_Hans).
        std::string subtag = lower(second);
        // Two letters are taken as a region, longer ones as a script: "pt-br" gives "pt_BR" and
        // "zh-hans" gives "zh_Hans".
        if (subtag.size() == 2)
            std::transform(subtag.begin(), subtag.end(), subtag.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        else
            subtag[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(subtag[0])));
        names.push_back(language + "_" + subtag);
    }
    // The bare language is always the last name, after the more specific one if any.
    names.push_back(language);
    return names;
}
