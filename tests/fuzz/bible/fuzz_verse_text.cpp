// Feeds arbitrary bytes to the Bible helper's text functions. Whatever a
// module's entry holds, the cleaner must give one line a verse library can
// hold: valid UTF-8, no markup characters, no control characters, no tab or
// line break, single spaces between words and none at either end, and no
// more than a bounded growth over its input. The Windows-1252 reader must
// give valid UTF-8; the selection reader and the language tags must not
// fail on any input.
#include "bible/languagecode.h"
#include "bible/selection.h"
#include "bible/versetext.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition)
        __builtin_trap();
}

// Checks the text is valid UTF-8 and returns its code points.
std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> points;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t length = b < 0x80   ? 1
                             : b < 0xC2 ? 0
                             : b < 0xE0 ? 2
                             : b < 0xF0 ? 3
                             : b < 0xF5 ? 4
                                        : 0;
        check(length != 0 && i + length <= text.size());
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            check((next & 0xC0) == 0x80);
            c = (c << 6) | (next & 0x3F);
        }
        check(length == 1 || c >= (length == 2 ? 0x80u : length == 3 ? 0x800u : 0x10000u));
        check(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF));
        points.push_back(c);
        i += length;
    }
    return points;
}

void checkVerse(std::string_view raw) {
    const std::string text = cleanVerse(raw);
    // Each input byte gives at most one character of three bytes (a
    // Windows-1252 byte read as UTF-8), and a gap a space.
    check(text.size() <= 4 * raw.size());
    const std::vector<char32_t> points = codePoints(text);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        check(c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0xFEFF);
        check(c != '<' && c != '>' && c != '\\');
        if (c == ' ')
            check(i > 0 && i + 1 < points.size() && points[i + 1] != ' ');
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkVerse(bytes);
    codePoints(windows1252ToUtf8(bytes));

    std::vector<TVerseReference> references;
    std::string error;
    if (parseSelection(bytes, references, error)) {
        for (const TVerseReference& reference : references)
            check(!reference.Book.empty() && reference.Chapter >= 1 && reference.Verse >= 1 &&
                  reference.Line >= 1);
    } else {
        check(!error.empty());
    }

    const std::string language = isoLanguage(bytes.substr(0, 16));
    check(language.empty() || language.size() == 2 || language.size() == 3);
    for (const std::string& name : localeNames(bytes.substr(0, 16)))
        check(!name.empty());
    return 0;
}
