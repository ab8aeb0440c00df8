// Feeds arbitrary bytes to the verse files. The line splitter must cut the
// text at its breaks only; SplitCard must give back the line it was handed;
// and a whole deal on a fuzzed library and deck must leave a deck that reads
// back as what it should hold: the old deck less its top line, or a new
// deck of library lines, one fewer than were dealt from.
//
// The deck is read as the deal reads it: a NUL spoils only its own line, and
// lines of spaces (dealt where they stood) are passed over.
//
// Input: one byte that says how many of the following bytes are the deck
// (a value of 255 means no deck file), then the deck, then the library.
#include "app/random.h"
#include "app/textlines.h"
#include "app/versedeck.h"
#include "framework/core/exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

void check(bool condition) {
    if (!condition)
        __builtin_trap();
}

void checkSplitter(QByteArrayView text) {
    const TLineViews lines = SplitLineViews(text);
    const qsizetype nul = text.indexOf('\0');
    const QByteArrayView kept = nul >= 0 ? text.first(nul) : text;
    qsizetype chars = 0;
    for (const QByteArrayView line : lines) {
        check(!line.contains('\r') && !line.contains('\n') && !line.contains('\0'));
        check(line.data() >= kept.data() && line.data() + line.size() <= kept.data() + kept.size());
        chars += line.size();
        const auto [reference, body] = SplitCard(line.toByteArray());
        check(!reference.contains('*'));
        check(line.contains('*') ? reference + '*' + body == line
                                 : reference.isEmpty() && body == line);
    }
    // Every byte kept is in a line or is part of a break.
    check(chars + std::count_if(kept.begin(), kept.end(),
                                [](char c) { return c == '\r' || c == '\n'; }) ==
          kept.size());
}

void write(const QString& name, QByteArrayView bytes) {
    QFile file(name);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    check(file.write(bytes.data(), bytes.size()) == bytes.size());
}

// The lines of a file as the deal reads it, decoded, or nothing for a file
// it cannot read. A deck's NUL spoils only its own line, and lines of
// spaces only, dealt where they stood, are passed over.
std::unique_ptr<QStringList> readLines(const QString& name, TNulRule nul = TNulRule::EndsText) {
    if (!QFileInfo(name).isFile())
        return nullptr;
    try {
        const TLineText text = ReadLineText(name, nul);
        auto lines = std::make_unique<QStringList>();
        for (const QByteArrayView line : text.Lines()) {
            const bool dealt =
                nul == TNulRule::SpoilsItsLine && !line.isEmpty() &&
                std::all_of(line.begin(), line.end(), [](char c) { return c == ' '; });
            if (!dealt)
                lines->append(DecodeText(line, text.Encoding()));
        }
        return lines;
    } catch (const Exception&) {
        return nullptr;
    }
}

bool isVerseLine(const QString& line) {
    return !line.isEmpty() && line.contains(u'*');
}

QTemporaryDir& folder() {
    // A folder in memory where there is one: every deal flushes its deck.
    static QTemporaryDir dir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/fuzz_deal-XXXXXX")
                                                       : QDir::tempPath() + "/fuzz_deal-XXXXXX");
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    const int deckSize = static_cast<unsigned char>(input[0]);
    const QByteArrayView rest = input.sliced(1);
    const bool hasDeck = deckSize != 255;
    const QByteArrayView deckBytes =
        rest.first(std::min<qsizetype>(hasDeck ? deckSize : 0, rest.size()));
    const QByteArrayView libraryBytes = rest.sliced(deckBytes.size());
    checkSplitter(deckBytes);
    checkSplitter(libraryBytes);

    const QString library = folder().filePath("VRDAT.VLN");
    const QString deck = folder().filePath("VCURR.IX");
    QFile::remove(deck);
    write(library, libraryBytes);
    if (hasDeck)
        write(deck, deckBytes);
    const std::unique_ptr<QStringList> before = readLines(deck, TNulRule::SpoilsItsLine);
    const std::unique_ptr<QStringList> libraryLines = readLines(library);

    SetUtcClock([] { return QTime(12, 34, 56, 789); });
    QStringList dealt;
    try {
        TVerseDeck(library, deck, [&](const QString& reference, const QString& text) {
            dealt = {reference, text};
        }).NextVerse();
    } catch (const Exception&) {
        check(false);
    }
    const std::unique_ptr<QStringList> after = readLines(deck, TNulRule::SpoilsItsLine);
    check(after != nullptr);

    if (before && !before->isEmpty() && isVerseLine(before->first())) {
        // Dealt from the stored deck.
        check(dealt.size() == 2 && dealt[0] + u'*' + dealt[1] == before->first());
        check(*after == before->mid(1));
        return 0;
    }
    // Reshuffled: a new deck of the library's verse lines, or of all its
    // lines when it has none, less the one dealt.
    check(libraryLines != nullptr);
    QStringList pool;
    std::copy_if(libraryLines->cbegin(), libraryLines->cend(), std::back_inserter(pool),
                 isVerseLine);
    if (pool.isEmpty())
        pool = *libraryLines;
    check(dealt.isEmpty() == pool.isEmpty());
    for (const QString& line : *after) {
        const qsizetype at = pool.indexOf(line);
        check(at >= 0);
        pool.removeAt(at);
    }
    // Left of the pool: the line dealt, and lines of spaces only (from a
    // library without verse lines), which a deck passes over.
    if (!dealt.isEmpty()) {
        const qsizetype at = pool.indexOf(dealt[0].isEmpty() && !pool.contains(u'*' + dealt[1])
                                              ? dealt[1]
                                              : dealt[0] + u'*' + dealt[1]);
        check(at >= 0);
        pool.removeAt(at);
    }
    check(std::all_of(pool.cbegin(), pool.cend(), [](const QString& line) {
        return !line.isEmpty() && line.count(u' ') == line.size();
    }));
    return 0;
}
