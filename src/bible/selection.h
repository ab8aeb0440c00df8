#pragma once

#include <string>
#include <string_view>
#include <vector>

// A selection of verses by standard book identifiers, kept apart from any
// one Bible's language: one reference a line, "BOOK CHAPTER:VERSE", with
// the book as its OSIS identifier ("John 3:16", "Ps 23:1", "1Cor 13:4").
// Lines end in CR LF, LF or CR. Blank lines and lines that start with "#"
// are passed over; white space around a line is ignored; a UTF-8 byte-order
// mark at the start is allowed.

struct TVerseReference {
    std::string Book;
    int Chapter = 0;
    int Verse = 0;
    // Where the reference stands in its file, from 1, for messages.
    int Line = 0;
};

// The most a selection file may hold: far more than any list of verses,
// and little enough to read whole without concern.
constexpr std::size_t kMaxSelectionBytes = 4 * 1024 * 1024;

// Reads a selection's text, in its order. On a line that is no reference
// it stops, returns false and says in error which line and why.
bool parseSelection(std::string_view text, std::vector<TVerseReference>& references,
                    std::string& error);
