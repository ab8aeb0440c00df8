#include "bible/versetext.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Windows-1252's characters at 0x80-0x9F; 0 where the code page has none.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t windows1252(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0)
        return kWindows1252High[byte - 0x80];
    return byte;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point at text[i] and its length in bytes. A byte that does not
// start a valid, shortest UTF-8 sequence is one Windows-1252 character.
std::pair<char32_t, std::size_t> decodeAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const std::size_t left = text.size() - i;
    const unsigned char b0 = byte(0);
    if (b0 < 0x80)
        return {b0, 1};
    if (b0 >= 0xC2 && b0 <= 0xDF && left >= 2 && isContinuation(byte(1)))
        return {(char32_t(b0 & 0x1F) << 6) | (byte(1) & 0x3F), 2};
    if (b0 >= 0xE0 && b0 <= 0xEF && left >= 3 && isContinuation(byte(1)) &&
        isContinuation(byte(2))) {
        const char32_t c =
            (char32_t(b0 & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF))
            return {c, 3};
    }
    if (b0 >= 0xF0 && b0 <= 0xF4 && left >= 4 && isContinuation(byte(1)) &&
        isContinuation(byte(2)) && isContinuation(byte(3))) {
        const char32_t c = (char32_t(b0 & 0x07) << 18) | (char32_t(byte(1) & 0x3F) << 12) |
                           (char32_t(byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
        if (c >= 0x10000 && c <= 0x10FFFF)
            return {c, 4};
    }
    return {windows1252(b0), 1};
}

bool isSpace(char32_t c) {
    switch (c) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case ' ':
    case 0x85:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        // The typographic spaces, less the figure space (U+2007), which
        // like U+00A0 and U+202F is meant not to break.
        return c >= 0x2000 && c <= 0x200A && c != 0x2007;
    }
}

// Characters that are never text: controls, byte-order marks,
// non-characters, and the characters of markup wherever they come from
// (an entity, CDATA, an attribute).
bool isDropped(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFEFF || c == 0xFFFE || c == 0xFFFF ||
           c == '<' || c == '>' || c == '\\';
}

// Punctuation that a gap left by markup never separates from the word
// before it, or from the word after it.
bool isClosingPunctuation(char32_t c) {
    switch (c) {
    case ',':
    case '.':
    case ';':
    case ':':
    case '!':
    case '?':
    case ')':
    case ']':
    case '}':
    case 0x2019: // ’
    case 0x201D: // ”
    case 0x00BB: // »
    case 0x203A: // ›
    case 0x2026: // …
        return true;
    default:
        return false;
    }
}

bool isOpeningPunctuation(char32_t c) {
    switch (c) {
    case '(':
    case '[':
    case '{':
    case 0x2018: // ‘
    case 0x201C: // “
    case 0x201E: // „
    case 0x201A: // ‚
    case 0x00AB: // «
    case 0x2039: // ‹
    case 0x00BF: // ¿
    case 0x00A1: // ¡
        return true;
    default:
        return false;
    }
}

constexpr char32_t kPilcrow = 0x00B6;

// The line being made. Gaps are kept pending until the next character, so
// that none is left at either end and runs of them make one space.
class LineBuilder {
public:
    explicit LineBuilder(std::size_t capacity) { m_out.reserve(capacity); }

    void character(char32_t c) {
        if (isSpace(c)) {
            m_gap = Gap::Text;
            return;
        }
        if (c == kPilcrow) {
            markupGap();
            return;
        }
        if (isDropped(c))
            return;
        if (!m_out.empty() &&
            (m_gap == Gap::Text ||
             (m_gap == Gap::Markup && !isClosingPunctuation(c) && !isOpeningPunctuation(m_last))))
            m_out += ' ';
        m_gap = Gap::None;
        m_last = c;
        appendUtf8(m_out, c);
    }

    // Markup that parts words where it stands.
    void markupGap() {
        if (m_gap == Gap::None)
            m_gap = Gap::Markup;
    }

    std::string take() { return std::move(m_out); }

private:
    enum class Gap { None, Markup, Text };
    std::string m_out;
    Gap m_gap = Gap::None;
    char32_t m_last = 0;
};

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isNameCharacter(char c) {
    return isAsciiLetter(c) || isAsciiDigit(c) || c == ':' || c == '-' || c == '_' || c == '.';
}

// One tag: its name and attributes, as written between "<" and ">".
struct Tag {
    std::string_view name;
    std::string_view attributes;
    bool closing = false;
    bool empty = false; // <name … />

    // The value of an attribute, without entity decoding; absent is empty.
    std::string_view attribute(std::string_view wanted, bool* found = nullptr) const {
        std::size_t i = 0;
        const std::string_view a = attributes;
        while (i < a.size()) {
            while (i < a.size() && !isNameCharacter(a[i]))
                ++i;
            const std::size_t nameStart = i;
            while (i < a.size() && isNameCharacter(a[i]))
                ++i;
            const std::string_view name = a.substr(nameStart, i - nameStart);
            while (i < a.size() && a[i] == ' ')
                ++i;
            if (i >= a.size() || a[i] != '=')
                continue;
            ++i;
            while (i < a.size() && a[i] == ' ')
                ++i;
            std::string_view value;
            if (i < a.size() && (a[i] == '"' || a[i] == '\'')) {
                const char quote = a[i++];
                const std::size_t end = std::min(a.find(quote, i), a.size());
                value = a.substr(i, end - i);
                i = end + 1;
            } else {
                const std::size_t start = i;
                while (i < a.size() && a[i] != ' ')
                    ++i;
                value = a.substr(start, i - start);
            }
            if (name == wanted) {
                if (found)
                    *found = true;
                return value;
            }
        }
        if (found)
            *found = false;
        return {};
    }
};

// Where the tag that starts with the "<" at text[start] ends: the index
// after its ">". The ">" is looked for outside quoted attribute values,
// within a length no real tag reaches (so that a text full of unclosed
// quotes costs no more than linear time); a tag whose quotes never close
// ends at its first ">", and one without any ">" runs to the end of the
// text.
std::size_t tagEnd(std::string_view text, std::size_t start) {
    constexpr std::size_t kLongestTag = 4096;
    const std::size_t limit = std::min(text.size(), start + kLongestTag);
    char quote = 0;
    for (std::size_t i = start + 1; i < limit; ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    const std::size_t first = text.find('>', start + 1);
    return first == std::string_view::npos ? text.size() : first + 1;
}

bool startsTag(std::string_view text, std::size_t i) {
    if (text[i] != '<' || i + 1 >= text.size())
        return false;
    const char next = text[i + 1];
    return isAsciiLetter(next) || next == '/' || next == '!' || next == '?';
}

Tag parseTag(std::string_view text, std::size_t start, std::size_t end) {
    std::string_view inner = text.substr(start + 1, end - start - 1);
    if (!inner.empty() && inner.back() == '>')
        inner.remove_suffix(1);
    Tag tag;
    if (!inner.empty() && inner.front() == '/') {
        tag.closing = true;
        inner.remove_prefix(1);
    }
    if (!inner.empty() && inner.back() == '/') {
        tag.empty = true;
        inner.remove_suffix(1);
    }
    std::size_t nameEnd = 0;
    while (nameEnd < inner.size() && isNameCharacter(inner[nameEnd]))
        ++nameEnd;
    tag.name = inner.substr(0, nameEnd);
    tag.attributes = inner.substr(nameEnd);
    return tag;
}

// OSIS divisions that hold no Bible text: what a module may carry after a
// book's last verse or before its first.
bool isMatterDivision(std::string_view type) {
    static constexpr std::string_view kTypes[] = {
        "acknowledgement", "afterword", "annotant",        "appendix",    "article",   "back",
        "bibliography",    "colophon",  "commentary",      "concordance", "coverPage", "dedication",
        "devotional",      "epilogue",  "erratum",         "front",       "gazetteer", "glossary",
        "imprimatur",      "index",     "introduction",    "map",         "outline",   "preface",
        "publicationData", "summary",   "tableofContents", "titlePage"};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

// Elements whose text is no verse text.
bool isDroppedElement(const Tag& tag) {
    const std::string_view name = tag.name;
    if (name == "note" || name == "speaker" || name == "figure" || name == "RF" || name == "TS")
        return true;
    if (name == "title")
        return tag.attribute("canonical") != "true";
    if (name == "div") {
        const std::string_view headingClass = tag.attribute("class");
        return isMatterDivision(tag.attribute("type")) || headingClass == "sechead" ||
               headingClass == "title";
    }
    return false;
}

// Elements that part the words on either side of them.
bool isBlockElement(std::string_view name) {
    static constexpr std::string_view kNames[] = {
        "l",    "lg",   "lb",      "p",     "div",       "title",  "chapter", "verse",
        "list", "item", "br",      "head",  "closer",    "salute", "signed",  "table",
        "row",  "cell", "caption", "label", "milestone", "hr",     "pb",      "cb",
        "tr",   "td",   "th",      "li",    "ul",        "ol",     "CM",      "CL"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

class Cleaner {
public:
    explicit Cleaner(std::string_view raw) : m_raw(raw), m_line(raw.size()) {}

    std::string run() {
        std::size_t i = 0;
        while (i < m_raw.size()) {
            const char c = m_raw[i];
            if (c == '<')
                i = markup(i);
            else if (c == '&')
                i = entity(i, m_raw);
            else if (c == '\\')
                i = usfmMarker(i);
            else
                i = character(i, m_raw);
        }
        return m_line.take();
    }

private:
    std::size_t character(std::size_t i, std::string_view text) {
        const auto [c, length] = decodeAt(text, i);
        m_line.character(c);
        return i + length;
    }

    // Text that stands in markup (an attribute's quotation mark), with its
    // entities.
    void text(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size())
            i = text[i] == '&' ? entity(i, text) : character(i, text);
    }

    // "&…;" as the character it names. Unknown names are markup and go;
    // an "&" that starts no entity is text.
    std::size_t entity(std::size_t i, std::string_view text) {
        // No entity name is longer than this; looking no further keeps a
        // text of many ampersands linear.
        constexpr std::size_t kLongestEntity = 32;
        const std::size_t found = text.substr(i + 1, kLongestEntity).find(';');
        const std::size_t semicolon = found == std::string_view::npos ? found : i + 1 + found;
        if (semicolon == std::string_view::npos || semicolon == i + 1) {
            m_line.character('&');
            return i + 1;
        }
        const std::string_view body = text.substr(i + 1, semicolon - i - 1);
        if (body[0] == '#') {
            const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
            const std::string_view digits = body.substr(hex ? 2 : 1);
            std::uint32_t value = 0;
            for (const char d : digits) {
                int digit = -1;
                if (isAsciiDigit(d))
                    digit = d - '0';
                else if (hex && d >= 'a' && d <= 'f')
                    digit = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F')
                    digit = d - 'A' + 10;
                if (digit < 0) {
                    m_line.character('&');
                    return i + 1;
                }
                // Past the last code point the value only needs to stay so.
                if (value <= 0x10FFFF)
                    value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
            }
            if (!digits.empty() && value > 0 && value <= 0x10FFFF &&
                (value < 0xD800 || value > 0xDFFF))
                m_line.character(value);
            else if (digits.empty())
                m_line.character('&');
            return digits.empty() ? i + 1 : semicolon + 1;
        }
        if (!std::all_of(body.begin(), body.end(), [](char c) { return isNameCharacter(c); })) {
            m_line.character('&');
            return i + 1;
        }
        if (const char32_t c = namedEntity(body))
            m_line.character(c);
        return semicolon + 1;
    }

    static char32_t namedEntity(std::string_view name) {
        struct Named {
            std::string_view name;
            char32_t c;
        };
        static constexpr Named kNamed[] = {
            {"amp", '&'},      {"lt", '<'},        {"gt", '>'},        {"quot", '"'},
            {"apos", '\''},    {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018},
            {"rsquo", 0x2019}, {"sbquo", 0x201A},  {"ldquo", 0x201C},  {"rdquo", 0x201D},
            {"bdquo", 0x201E}, {"hellip", 0x2026}, {"lsaquo", 0x2039}, {"rsaquo", 0x203A},
            {"OElig", 0x0152}, {"oelig", 0x0153},  {"thinsp", 0x2009}, {"ensp", 0x2002},
            {"emsp", 0x2003},  {"zwnj", 0x200C},   {"zwj", 0x200D},    {"lrm", 0x200E},
            {"rlm", 0x200F},   {"dagger", 0x2020}, {"Dagger", 0x2021}, {"bull", 0x2022},
            {"prime", 0x2032}, {"Prime", 0x2033},  {"euro", 0x20AC},   {"trade", 0x2122}};
        for (const Named& entry : kNamed)
            if (entry.name == name)
                return entry.c;
        // HTML's names for U+00A0 to U+00FF, in order.
        static constexpr std::string_view kLatin1[] = {
            "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",
            "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",
            "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot",
            "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest",
            "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
            "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",
            "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",
            "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",
            "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
            "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
            "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
            "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
        for (std::size_t k = 0; k < std::size(kLatin1); ++k)
            if (kLatin1[k] == name)
                return static_cast<char32_t>(0xA0 + k);
        return 0;
    }

    // "\marker" or "\marker*" from USFM. A footnote or cross-reference
    // ("\f … \f*", "\fe … \fe*", "\x … \x*") goes with its text.
    std::size_t usfmMarker(std::size_t i) {
        std::size_t end = i + 1;
        while (end < m_raw.size() && isAsciiLetter(m_raw[end]))
            ++end;
        if (end == i + 1)
            return i + 1;
        while (end < m_raw.size() && isAsciiDigit(m_raw[end]))
            ++end;
        const std::string_view marker = m_raw.substr(i + 1, end - i - 1);
        if (end < m_raw.size() && m_raw[end] == '*')
            return end + 1;
        if (marker == "f" || marker == "fe" || marker == "x" || marker == "ef" || marker == "ex") {
            std::string closing(1, '\\');
            closing.append(marker).append(1, '*');
            const std::size_t close = m_raw.find(closing, end);
            m_line.markupGap();
            return close == std::string_view::npos ? m_raw.size() : close + closing.size();
        }
        m_line.markupGap();
        return end;
    }

    std::size_t markup(std::size_t i) {
        if (!startsTag(m_raw, i))
            return i + 1; // a lone "<" is no text either
        if (m_raw.substr(i, 4) == "<!--") {
            const std::size_t close = m_raw.find("-->", i + 4);
            return close == std::string_view::npos ? m_raw.size() : close + 3;
        }
        if (m_raw.substr(i, 9) == "<![CDATA[") {
            const std::size_t close = std::min(m_raw.find("]]>", i + 9), m_raw.size());
            std::size_t k = i + 9;
            while (k < close)
                k = character(k, m_raw);
            return std::min(close + 3, m_raw.size());
        }
        const std::size_t end = tagEnd(m_raw, i);
        if (m_raw[i + 1] == '!' || m_raw[i + 1] == '?')
            return end;
        const Tag tag = parseTag(m_raw, i, end);
        if (!tag.closing && isDroppedElement(tag)) {
            m_line.markupGap();
            return skipElement(tag, end);
        }
        if (tag.name == "q") {
            // A quotation's own mark, where the module gives it.
            if (!tag.closing)
                text(tag.attribute("marker"));
            return end;
        }
        if (tag.name == "milestone" && tag.attribute("type") == "cQuote") {
            text(tag.attribute("marker"));
            return end;
        }
        if (tag.name == "transChange") {
            // Words the translators added are whole words, but some modules
            // (the Reina-Valera 1909's) write them against the words around
            // them. A short object pronoun is the exception: Spanish and
            // Italian write it onto the verb before it ("oyéndo" + "lo").
            if (tag.closing || (!tag.empty && !isClitic(addedWord(end))))
                m_line.markupGap();
            return end;
        }
        if (isBlockElement(tag.name))
            m_line.markupGap();
        return end;
    }

    // The text of the element that starts at `from`, if it is one word
    // without markup inside.
    std::string_view addedWord(std::size_t from) const {
        const std::size_t end = m_raw.find('<', from);
        if (end == std::string_view::npos)
            return {};
        const std::string_view word = m_raw.substr(from, end - from);
        return word.find(' ') == std::string_view::npos ? word : std::string_view();
    }

    static bool isClitic(std::string_view word) {
        static constexpr std::string_view kPronouns[] = {
            "me",  "te", "se", "nos", "os", "lo", "la", "los", "las", "le",
            "les", "mi", "ti", "si",  "ci", "vi", "ne", "li",  "gli"};
        return std::find(std::begin(kPronouns), std::end(kPronouns), word) != std::end(kPronouns);
    }

    // Passes over a dropped element that starts before `from`: a container
    // up to its end tag (elements of the same name inside counted), a
    // milestone start (sID) up to its end (the eID of the same value), GBF's
    // <RF> and <TS> up to <Rf> and <Ts>. An element that never ends runs to
    // the end of the entry.
    std::size_t skipElement(const Tag& open, std::size_t from) const {
        bool hasStart = false;
        const std::string_view startId = open.attribute("sID", &hasStart);
        if (open.empty && !hasStart)
            return from;
        std::string_view gbfEnd;
        if (open.name == "RF")
            gbfEnd = "Rf";
        else if (open.name == "TS")
            gbfEnd = "Ts";
        int depth = 1;
        std::size_t i = from;
        while (true) {
            i = m_raw.find('<', i);
            if (i == std::string_view::npos)
                return m_raw.size();
            if (!startsTag(m_raw, i)) {
                ++i;
                continue;
            }
            const std::size_t end = tagEnd(m_raw, i);
            const Tag tag = parseTag(m_raw, i, end);
            if (!gbfEnd.empty()) {
                if (tag.name == gbfEnd)
                    return end;
            } else if (hasStart) {
                bool hasEnd = false;
                const std::string_view endId = tag.attribute("eID", &hasEnd);
                if (tag.name == open.name && hasEnd && endId == startId)
                    return end;
            } else if (tag.name == open.name && !tag.empty) {
                depth += tag.closing ? -1 : 1;
                if (depth == 0)
                    return end;
            }
            i = end;
        }
    }

    std::string_view m_raw;
    LineBuilder m_line;
};

} // namespace

std::string cleanVerse(std::string_view raw) {
    return Cleaner(raw).run();
}

std::string windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char byte : text)
        if (const char32_t c = windows1252(static_cast<unsigned char>(byte)); c != 0 || byte == 0)
            appendUtf8(out, c);
    return out;
}
