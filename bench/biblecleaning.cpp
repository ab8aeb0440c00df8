// The Bible helper's cleaner beside libsword's own plain text, on the
// installed SWORD Bibles: how many verses of each hold markup, control
// characters or glued words either way, and the processor time of each.
//
//   biblecleaning [MODULE…]      (all installed Bibles when none is named)
//
// "libsword" is stripText() with every option filter off (footnotes,
// Strong's numbers, headings, cross-references, morphology, red letters);
// "ours" is cleanVerse() on the raw entry.

#include "bible/versetext.h"

#include <QRegularExpression>
#include <QString>
#include <cstdio>
#include <ctime>
#include <string>
#include <swmgr.h>
#include <swmodule.h>
#include <unistd.h>
#include <vector>
#include <versekey.h>

namespace {

struct Faults {
    int verses = 0;
    int markup = 0;    // < or >
    int backslash = 0; // USFM left in
    int control = 0;   // control characters, tabs, line breaks
    int pilcrow = 0;   // the KJV's ¶
    int glued = 0;     // a small letter against a capital, punctuation against a letter
    int spacing = 0;   // double spaces, spaces at either end
    std::size_t longest = 0;
    double seconds = 0;

    void count(const std::string& text) {
        if (text.empty())
            return;
        ++verses;
        static const QRegularExpression control(QStringLiteral("[\\x{0}-\\x{1F}\\x{7F}]"));
        static const QRegularExpression glue(QStringLiteral("\\p{Ll}\\p{Lu}|[,;:!?]\\p{L}"));
        static const QRegularExpression spaces(QStringLiteral("  |^ | $"));
        const QString line = QString::fromStdString(text);
        markup += line.contains('<') || line.contains('>');
        backslash += line.contains('\\');
        this->control += control.match(line).hasMatch();
        pilcrow += line.contains(QChar(0xB6));
        glued += glue.match(line).hasMatch();
        spacing += spaces.match(line).hasMatch();
        longest = std::max(longest, text.size());
    }
};

double processorSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

void report(const char* name, const char* way, const Faults& f) {
    std::printf("%-14s %-9s %6d %7d %6d %7d %7d %6d %7d %7zu %6.2f\n", name, way, f.verses,
                f.markup, f.backslash, f.control, f.pilcrow, f.glued, f.spacing, f.longest,
                f.seconds);
}

} // namespace

int main(int argc, char** argv) {
    if (chdir("/") != 0)
        return 1;
    sword::SWMgr manager;
    for (const char* option : {"Footnotes", "Strong's Numbers", "Headings", "Cross-references",
                               "Morphological Tags", "Words of Christ in Red", "Lemmas"})
        manager.setGlobalOption(option, "Off");
    std::vector<std::string> names(argv + 1, argv + argc);
    if (names.empty())
        for (const auto& [name, module] : manager.getModules())
            if (std::string(module->getType()) == sword::SWMgr::MODTYPE_BIBLES)
                names.push_back(name.c_str());
    std::printf("%-14s %-9s %6s %7s %6s %7s %7s %6s %7s %7s %6s\n", "module", "text", "verses",
                "markup", "\\", "control", "pilcrow", "glued", "spacing", "longest", "cpu s");
    for (const std::string& name : names) {
        sword::SWModule* module = manager.getModule(name.c_str());
        if (!module)
            continue;
        Faults theirs;
        Faults ours;
        double start = processorSeconds();
        for (module->setPosition(sword::TOP); !module->popError(); module->increment())
            theirs.count(module->stripText());
        theirs.seconds = processorSeconds() - start;
        start = processorSeconds();
        for (module->setPosition(sword::TOP); !module->popError(); module->increment()) {
            const sword::SWBuf& raw = module->getRawEntryBuf();
            ours.count(cleanVerse(std::string_view(raw.c_str(), raw.length())));
        }
        ours.seconds = processorSeconds() - start;
        report(name.c_str(), "libsword", theirs);
        report(name.c_str(), "ours", ours);
    }
    return 0;
}
