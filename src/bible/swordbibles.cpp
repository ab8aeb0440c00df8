#include "bible/swordbibles.h"

#include "bible/languagecode.h"
#include "bible/versetext.h"

#include <algorithm>
#include <cstring>
#include <localemgr.h>
#include <scsuutf8.h>
#include <set>
#include <swbuf.h>
#include <swmgr.h>
#include <swmodule.h>
#include <utf16utf8.h>
#include <versekey.h>
#include <versificationmgr.h>

using sword::SWModule;
using sword::VerseKey;
using sword::VersificationMgr;

namespace {

// How many entries tell whether a key deciphers a module: garbage from a
// wrong key shows in every entry, so a few are plenty.
constexpr int kKeyProbeEntries = 8;

bool isBible(const SWModule* module) {
    return module && std::strcmp(module->getType(), sword::SWMgr::MODTYPE_BIBLES) == 0;
}

// The current entry's raw text as UTF-8.
std::string rawEntry(SWModule& module) {
    sword::SWBuf& raw = module.getRawEntryBuf();
    switch (module.getEncoding()) {
    case sword::ENC_LATIN1:
        return windows1252ToUtf8(std::string_view(raw.c_str(), raw.length()));
    case sword::ENC_UTF16: {
        sword::SWBuf text(raw);
        sword::UTF16UTF8().processText(text);
        return std::string(text.c_str(), text.length());
    }
    case sword::ENC_SCSU: {
        sword::SWBuf text(raw);
        sword::SCSUUTF8().processText(text);
        return std::string(text.c_str(), text.length());
    }
    default:
        return std::string(raw.c_str(), raw.length());
    }
}

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (b >= 0xC2 && b <= 0xDF)
            length = 2;
        else if (b >= 0xE0 && b <= 0xEF)
            length = 3;
        else if (b >= 0xF0 && b <= 0xF4)
            length = 4;
        else if (b >= 0x80)
            return false;
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// Text a wrong key made: control characters no module text holds, or, in a
// module that declares UTF-8, bytes that are no UTF-8.
bool looksEnciphered(const SWModule& module, std::string_view raw) {
    for (const char c : raw) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r')
            return true;
    }
    return module.getEncoding() == sword::ENC_UTF8 && !isValidUtf8(raw);
}

// Whether an enciphered module's configured key gives readable text: of
// the first entries that hold anything, most must look deciphered. No entry
// at all counts as not unlocked.
bool keyWorks(SWModule& module) {
    int entries = 0;
    int garbled = 0;
    for (module.setPosition(sword::TOP); !module.popError() && entries < kKeyProbeEntries;
         module.increment()) {
        const sword::SWBuf& raw = module.getRawEntryBuf();
        if (raw.length() == 0)
            continue;
        ++entries;
        if (looksEnciphered(module, std::string_view(raw.c_str(), raw.length())))
            ++garbled;
    }
    return entries > 0 && garbled * 2 < entries;
}

// Enciphered modules name a CipherKey in their configuration, empty until
// the reader enters the key they were given.
bool isLocked(SWModule& module) {
    const char* key = module.getConfigEntry("CipherKey");
    if (!key)
        return false;
    return !*key || !keyWorks(module);
}

// The first of libsword's locales that holds book names in the module's
// language; English where there is none. libsword reads its locales beside
// the modules it finds first, so a library of one's own (SWORD_PATH) comes
// with none: then the ones installed with libsword are read too.
std::string localeFor(const SWModule& module) {
    const char* language = module.getLanguage();
    const std::vector<std::string> names = localeNames(language ? language : "");
    sword::LocaleMgr* locales = sword::LocaleMgr::getSystemLocaleMgr();
    for (int round = 0; round < 2; ++round) {
        // getLocale answers every name, with English for those it lacks.
        const sword::StringList available = locales->getAvailableLocales();
        for (const std::string& name : names)
            if (std::find(available.begin(), available.end(), name.c_str()) != available.end())
                return name;
        static bool installedRead = false;
        if (installedRead || names.empty())
            break;
        installedRead = true;
        locales->loadConfigDir(ORVALIA_SWORD_LOCALES);
    }
    return "en";
}

VerseKey& verseKey(SWModule& module) {
    auto* key = dynamic_cast<VerseKey*>(module.getKey());
    if (!key)
        throw EBibleError(TBibleFault::Error,
                          std::string(module.getName()) + " has no verse references");
    return *key;
}

// A book name as a reference may hold it: no "*", which would end the
// reference, and no control characters.
std::string bookName(const VerseKey& key) {
    std::string name;
    for (const char* c = key.getBookName(); c && *c; ++c)
        if (*c != '*' && static_cast<unsigned char>(*c) >= 0x20)
            name += *c;
    return name;
}

std::string reference(const VerseKey& key, int lastVerse) {
    // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) on a
    // literal added to a temporary string.
    std::string text = bookName(key);
    text.append(1, ' ').append(std::to_string(key.getChapter()));
    text.append(1, ':').append(std::to_string(key.getVerse()));
    if (lastVerse > key.getVerse())
        text.append(1, '-').append(std::to_string(lastVerse));
    return text;
}

bool sameChapter(const VerseKey& a, const VerseKey& b) {
    return a.getTestament() == b.getTestament() && a.getBook() == b.getBook() &&
           a.getChapter() == b.getChapter();
}

// Whether two verses of one chapter share their entry. libsword also calls
// verses without any entry linked, to each other and to the first entry
// of their file: those are not.
bool linked(const SWModule& module, const VerseKey& first, const VerseKey& second) {
    return sameChapter(first, second) && module.isLinked(&first, &second) &&
           module.hasEntry(&first) && module.hasEntry(&second);
}

// Whether any versification libsword knows has the book: what tells a
// book a Bible lacks from a name that is no book at all.
bool isKnownBook(const std::string& book) {
    VersificationMgr* systems = VersificationMgr::getSystemVersificationMgr();
    for (const sword::SWBuf& name : systems->getVersificationSystems()) {
        const VersificationMgr::System* system = systems->getVersificationSystem(name.c_str());
        if (system && system->getBookNumberByOSISName(book.c_str()) >= 0)
            return true;
    }
    return false;
}

// Places the key on the reference in the key's own versification; false
// when the versification has no such verse.
bool placeKey(VerseKey& key, const TVerseReference& verse) {
    const VersificationMgr::System* system =
        VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(
            key.getVersificationSystem());
    if (!system)
        return false;
    // Book numbers count from 1 here, and from 0 in getBook.
    const int number = system->getBookNumberByOSISName(verse.Book.c_str());
    if (number < 1)
        return false;
    const VersificationMgr::Book* book = system->getBook(number - 1);
    if (!book || verse.Chapter > book->getChapterMax() ||
        verse.Verse > book->getVerseMax(verse.Chapter))
        return false;
    const int oldTestamentBooks = system->getBMAX()[0];
    const bool old = number <= oldTestamentBooks;
    key.setTestament(old ? 1 : 2);
    key.setBook(static_cast<char>(old ? number : number - oldTestamentBooks));
    key.setChapter(verse.Chapter);
    key.setVerse(verse.Verse);
    return !key.popError() && verse.Book == key.getOSISBookName() &&
           key.getChapter() == verse.Chapter && key.getVerse() == verse.Verse;
}

bool givesAnyVerse(SWModule& module) {
    for (module.setPosition(sword::TOP); !module.popError(); module.increment())
        if (!cleanVerse(rawEntry(module)).empty())
            return true;
    return false;
}

} // namespace

TSwordBibles::TSwordBibles() : m_manager(std::make_unique<sword::SWMgr>()) {}

TSwordBibles::~TSwordBibles() = default;

std::vector<TBibleInfo> TSwordBibles::Bibles() const {
    std::vector<TBibleInfo> bibles;
    for (const auto& [name, module] : m_manager->getModules()) {
        if (!isBible(module))
            continue;
        TBibleInfo info;
        info.Name = name.c_str();
        const char* language = module->getLanguage();
        info.Language = isoLanguage(language ? language : "");
        info.Locked = isLocked(*module);
        const char* description = module->getDescription();
        const std::string_view text = description ? description : "";
        info.Description =
            cleanVerse(module->getEncoding() == sword::ENC_LATIN1 ? windows1252ToUtf8(text)
                                                                  : std::string(text));
        bibles.push_back(std::move(info));
    }
    std::sort(bibles.begin(), bibles.end(),
              [](const TBibleInfo& a, const TBibleInfo& b) { return a.Name < b.Name; });
    return bibles;
}

SWModule& TSwordBibles::openBible(const std::string& name) const {
    SWModule* module = m_manager->getModule(name.c_str());
    if (!module)
        throw EBibleError(TBibleFault::NoVerse, "no module named " + name + " is installed");
    if (!isBible(module))
        throw EBibleError(TBibleFault::Error,
                          name + " is not a Bible: it is a module of type " + module->getType());
    if (const char* key = module->getConfigEntry("CipherKey")) {
        if (!*key)
            throw EBibleError(TBibleFault::Locked,
                              name + " is locked: no key is configured for it (CipherKey)");
        if (!keyWorks(*module))
            throw EBibleError(TBibleFault::Locked,
                              name + " is locked: the key configured for it does not unlock it");
    }
    VerseKey& key = verseKey(*module);
    key.setLocale(localeFor(*module).c_str());
    key.setIntros(false);
    return *module;
}

std::vector<TVerseLine> TSwordBibles::WholeBible(const std::string& name) const {
    SWModule& module = openBible(name);
    VerseKey& key = verseKey(module);
    std::vector<TVerseLine> lines;
    lines.reserve(32 * 1024);
    VerseKey previous(key);
    bool havePrevious = false;
    bool previousWritten = false;
    VerseKey lineStart(key);
    for (module.setPosition(sword::TOP); !module.popError(); module.increment()) {
        if (havePrevious && linked(module, previous, key)) {
            if (previousWritten)
                lines.back().Reference = reference(lineStart, key.getVerse());
            previous.positionFrom(key);
            continue;
        }
        havePrevious = true;
        previous.positionFrom(key);
        std::string text = cleanVerse(rawEntry(module));
        previousWritten = !text.empty();
        if (!previousWritten)
            continue;
        lineStart.positionFrom(key);
        lines.push_back({reference(key, 0), std::move(text)});
    }
    if (lines.empty())
        throw EBibleError(TBibleFault::NoVerse,
                          name + " gives no verse: its data is missing, truncated or broken");
    return lines;
}

std::vector<TVerseLine>
TSwordBibles::Selection(const std::string& name,
                        const std::vector<TVerseReference>& references) const {
    SWModule& module = openBible(name);
    VerseKey& key = verseKey(module);
    std::vector<TVerseLine> lines;
    std::set<std::string> given;
    VerseKey wanted(key);
    for (const TVerseReference& verse : references) {
        if (!placeKey(wanted, verse)) {
            if (!isKnownBook(verse.Book))
                throw EBibleError(TBibleFault::Error, "selection line " +
                                                          std::to_string(verse.Line) + ": " +
                                                          verse.Book + " is no OSIS book name");
            continue;
        }
        // The first verse of the entry's run of linked verses, and its last,
        // as the whole Bible gives them.
        VerseKey first(wanted);
        while (first.getVerse() > 1) {
            VerseKey before(first);
            before.decrement();
            if (!linked(module, before, first))
                break;
            first.positionFrom(before);
        }
        VerseKey last(wanted);
        while (last.getVerse() < last.getVerseMax()) {
            VerseKey after(last);
            after.increment();
            if (!linked(module, last, after))
                break;
            last.positionFrom(after);
        }
        module.setKey(first);
        std::string text = cleanVerse(rawEntry(module));
        if (text.empty())
            continue;
        TVerseLine line{reference(first, last.getVerse()), std::move(text)};
        if (given.insert(line.Reference).second)
            lines.push_back(std::move(line));
    }
    if (lines.empty())
        throw EBibleError(TBibleFault::NoVerse,
                          givesAnyVerse(module)
                              ? name + " has none of the selection's verses"
                              : name + " gives no verse: its data is missing, truncated or broken");
    return lines;
}
