#pragma once

#include "bible/selection.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sword {
class SWMgr;
class SWModule;
} // namespace sword

// The Bibles installed as SWORD modules, read through libsword. Only the
// Bible helper program links this: libsword is GPL-2, keeps static buffers
// (it is not thread-safe) and costs the main program's start-up milliseconds
// just by being linked. One thread only, one manager per process.

// What keeps a Bible from giving its verses; the values are the helper's
// exit codes.
enum class TBibleFault {
    // A module that is no Bible, a selection that names no book.
    Error = 1,
    // Enciphered, with no key or a key that does not unlock it.
    Locked = 2,
    // Not installed, or no verse comes out of it (its data missing,
    // truncated or broken), or none of a selection's verses.
    NoVerse = 3,
};

class EBibleError : public std::runtime_error {
public:
    EBibleError(TBibleFault fault, const std::string& message)
        : std::runtime_error(message), m_fault(fault) {}
    TBibleFault Fault() const { return m_fault; }

private:
    TBibleFault m_fault;
};

struct TBibleInfo {
    std::string Name;
    // ISO 639-1 where the language has such a code (see isoLanguage).
    std::string Language;
    bool Locked = false;
    // One line: no tab, no line break.
    std::string Description;
};

// One line of a verse library: "Book C:V" in the Bible's language, and the
// verse. Verses the module keeps as one entry (linked verses) make one line
// with a range, "Book C:V-W".
struct TVerseLine {
    std::string Reference;
    std::string Text;
};

class TSwordBibles {
public:
    // Finds the installed modules as libsword does: SWORD_PATH, the system's
    // sword.conf, ~/.sword; and before all of those the working directory,
    // which the caller must have made a neutral one.
    TSwordBibles();
    ~TSwordBibles();
    TSwordBibles(const TSwordBibles&) = delete;
    TSwordBibles& operator=(const TSwordBibles&) = delete;

    // The Bible (text) modules, sorted by name in byte order.
    std::vector<TBibleInfo> Bibles() const;

    // Every verse of the Bible with a text, in its order. Raises EBibleError.
    std::vector<TVerseLine> WholeBible(const std::string& name) const;

    // The verses of the selection, in its order, less those the Bible lacks
    // (a book or verse its versification has not, or an empty entry); a
    // verse that shares its line with one already given is not repeated.
    // Raises EBibleError.
    std::vector<TVerseLine> Selection(const std::string& name,
                                      const std::vector<TVerseReference>& references) const;

private:
    sword::SWModule& openBible(const std::string& name) const;

    std::unique_ptr<sword::SWMgr> m_manager;
};
