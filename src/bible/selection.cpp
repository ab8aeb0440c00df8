/*
 * Turns a selection text into verse references, one line at a time. parseSelection drops a leading
 * UTF-8 byte-order mark, splits at CR LF, LF or CR, trims each line and skips blank and "#" lines.
 * It hands every other line to parseReference, which checks the book with isBookIdentifier and
 * reads chapter and verse with parseNumber. The first bad line stops the parse, and references
 * read before it stay in the vector.
 */
#include "bible/selection.h"

#include <charconv>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// OSIS book identifiers: an optional digit, a letter, then letters and
// digits ("Gen", "1Cor", "EsthGr", "3Macc").
bool isBookIdentifier(std::string_view book) {
    std::size_t i = 0;
    if (i < book.size() && isDigit(book[i]))
        ++i;
    if (i >= book.size() || !isLetter(book[i]))
        return false;
    for (; i < book.size(); ++i)
        if (!isLetter(book[i]) && !isDigit(book[i]))
            return false;
    return true;
}

// A number from 1 to 9999, the whole of the text.
bool parseNumber(std::string_view text, int& number) {
    // Four digits at most keeps from_chars from overflowing. A sign or zero fails the final check,
    // while leading zeros pass: "0012" gives 12.
    if (text.empty() || text.size() > 4)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && number >= 1;
}

bool parseReference(std::string_view line, TVerseReference& reference) {
    // Only a space ends the book, so "John\t3:16" fails, while extra spaces before the chapter are
    // trimmed away.
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos)
        return false;
    const std::string_view book = line.substr(0, space);
    const std::string_view place = trimmed(line.substr(space + 1));
    const std::size_t colon = place.find(':');
    // On failure Chapter may already hold a value, but Book is left untouched.
    if (!isBookIdentifier(book) || colon == std::string_view::npos ||
        !parseNumber(place.substr(0, colon), reference.Chapter) ||
        !parseNumber(place.substr(colon + 1), reference.Verse))
        return false;
    reference.Book = std::string(book);
    return true;
}

} // namespace

bool parseSelection(std::string_view text, std::vector<TVerseReference>& references,
                    std::string& error) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        // Blank and comment lines are counted too, so messages name the file's own line numbers.
        ++number;
        // Lines end in CR LF, LF or CR.
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = trimmed(text.substr(0, end));
        // For "a\r\nb", end is 1 and next becomes 3 after the LF, leaving "b".
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end != std::string_view::npos && text[end] == '\r' && next < text.size() &&
            text[next] == '\n')
            ++next;
        text.remove_prefix(next);
        if (line.empty() || line.front() == '#')
            continue;
        TVerseReference reference;
        if (line.find('\0') != std::string_view::npos || !parseReference(line, reference)) {
            // The quoted line is cut to its first 80 bytes.
            error = "line " + std::to_string(number) + ": \"" + std::string(line.substr(0, 80)) +
                    "\" is no reference of the form BOOK CHAPTER:VERSE (e.g. John 3:16)";
            return false;
        }
        reference.Line = number;
        references.push_back(std::move(reference));
    }
    return true;
}
