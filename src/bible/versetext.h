#pragma once

#include <string>
#include <string_view>

// The text of one verse as a reader sees it, made from a SWORD module's raw
// entry. Pure functions of their input: no libsword, no state, safe on any
// thread.
//
// Why our own cleaner and not libsword's plain-text filters: those keep
// markup in their output in the Debian modules (Strong's numbers written
// as "<H2416>" where an attribute holds two numbers, a stray "\nd" left by
// the KJV's conversion), glue words together where a footnote stood
// ("Godcreated" in the WEB), let a glossary that follows the last verse of a
// book into that verse, and either drop psalm titles with the other headings
// or keep them on a line of their own. They are also slow: a whole Bible
// through them takes seconds, the raw entries a tenth of that.

// Cleans one raw module entry into one line of plain text. The entry may be
// OSIS, ThML, GBF or plain text, in UTF-8; the same rules serve them all, as
// their markup never clashes:
// - markup is removed; the text of inline elements (words with Strong's
//   numbers, added words, divine names, quotations) stays;
// - footnotes and cross-references (OSIS and ThML <note>, GBF <RF>…<Rf>),
//   headings that are not canonical (OSIS <title> without
//   canonical="true", ThML headings, GBF <TS>…<Ts>), speakers' labels and
//   the non-biblical matter some modules put after a book's last verse
//   (glossaries, introductions, colophons) are removed with their text;
// - canonical titles (the psalm titles the Hebrew text carries) stay, set
//   apart from the verse by a space;
// - where removed markup stood between two words, they stay two words: the
//   gap becomes a space, except before closing punctuation or after opening
//   punctuation;
// - quotation marks given as markup (an OSIS marker attribute) are put in;
// - character entities are decoded; a decoded "<", ">" or "\" is dropped;
// - USFM markers left in the text ("\nd", "\wj*") are removed, a USFM
//   footnote ("\f … \f*") with its text; the KJV's paragraph sign "¶" is
//   removed;
// - control characters, byte-order marks and stray "<", ">" and "\" are
//   removed; invalid UTF-8 bytes are read as Windows-1252;
// - every run of white space becomes one space, with none at either end.
// The result holds no markup, no tab, no line break and no control
// character, and is empty when the entry had no verse text.
std::string cleanVerse(std::string_view raw);

// Text in Windows-1252 (the real code page of modules that declare
// Latin-1) as UTF-8. Bytes the code page leaves undefined are dropped.
std::string windows1252ToUtf8(std::string_view text);
