#include "app/versedeck.h"

#include "app/random.h"
#include "framework/core/exceptions.h"
#include "framework/io/filelock.h"
#include "framework/io/filetimes.h"
#include "framework/io/replacefile.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <bit>
#include <chrono>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

bool isVerseLine(QByteArrayView line) {
    return !line.isEmpty() && line.contains('*');
}

// A line dealt in a folder that takes no new file: blanked where it stands.
bool isDealtMark(QByteArrayView line) {
    return !line.isEmpty() &&
           std::all_of(line.begin(), line.end(), [](char c) { return c == ' '; });
}

// The lines a new deck is dealt from: the verse lines, or every line of a
// library that has none, which is then dealt as it always was.
TLineViews dealableLines(const TLineViews& library) {
    TLineViews verses;
    std::copy_if(library.cbegin(), library.cend(), std::back_inserter(verses), isVerseLine);
    return verses.isEmpty() ? library : verses;
}

// Whether the same file stands under both names.
bool sameFile(const QString& a, const QString& b) {
#ifdef Q_OS_UNIX
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
#else
    const QFileInfo first(a);
    return first.exists() && first.canonicalFilePath() == QFileInfo(b).canonicalFilePath();
#endif
}

// Whether the deck's name shares its file with some other name: a symbolic
// link, or a file with more than one name. Such a file may be anything.
bool sharedFile(const QString& deckName) {
    if (QFileInfo(deckName).isSymLink())
        return true;
#ifdef Q_OS_UNIX
    struct stat st {};
    return ::stat(QFile::encodeName(deckName).constData(), &st) == 0 && st.st_nlink > 1;
#else
    return false;
#endif
}

// Whether a file reads as a deck: verse lines and dealt lines, nothing else.
bool readsAsDeck(const TLineViews& lines) {
    return std::all_of(lines.cbegin(), lines.cend(),
                       [](QByteArrayView line) { return isVerseLine(line) || isDealtMark(line); });
}

// Keeps the deck's lines that are lines of the library, each no more often
// than the library holds it, in their order; true when any was dropped.
template <class LibraryKey, class DeckKey>
bool keepLinesOf(TLineViews& deck, const TLineViews& library, LibraryKey libraryKey,
                 DeckKey deckKey) {
    QHash<decltype(libraryKey(QByteArrayView())), int> left;
    for (const QByteArrayView line : library)
        ++left[libraryKey(line)];
    const qsizetype before = deck.size();
    deck.removeIf([&](QByteArrayView line) {
        const auto found = left.find(deckKey(line));
        if (found == left.end() || found.value() == 0)
            return true;
        --found.value();
        return false;
    });
    return deck.size() != before;
}

// The same for a deck and its library as files. A library that cannot be read
// judges nothing.
bool keepLibraryLines(TLineViews& deck, TTextEncoding deckEncoding, const QString& libraryFile) {
    try {
        const TLineText library = ReadLineText(libraryFile);
        const TTextEncoding libraryEncoding = library.Encoding();
        if (libraryEncoding == deckEncoding) {
            const auto bytes = [](QByteArrayView line) { return line; };
            return keepLinesOf(deck, library.Lines(), bytes, bytes);
        }
        return keepLinesOf(
            deck, library.Lines(),
            [&](QByteArrayView line) { return DecodeText(line, libraryEncoding); },
            [&](QByteArrayView line) { return DecodeText(line, deckEncoding); });
    } catch (const EStreamError&) {
        return false;
    }
}

// Whether the deck can deal its top line by blanking it where it stands:
// its lines are the file's own bytes, and without the line they read back in
// the same encoding (Windows-1252 text that would then pass for UTF-8 must be
// written anew, marked).
bool blankable(const TLineText& deck, QByteArrayView top) {
    if (deck.FileOffset(top) < 0)
        return false;
    if (deck.Encoding() != TTextEncoding::teAnsi)
        return true;
    QByteArray after = deck.Bytes();
    after.replace(top.data() - deck.Bytes().constData(), top.size(), QByteArray(top.size(), ' '));
    return ReadsAsAnsi(after);
}

} // namespace

std::pair<QByteArray, QByteArray> SplitCard(const QByteArray& Line) {
    const qsizetype star = Line.indexOf('*');
    if (star < 0)
        return {QByteArray(), Line};
    return {Line.left(star), Line.mid(star + 1)};
}

std::vector<std::uint32_t> ShuffleOrder(std::uint32_t count) {
    // Lines not yet drawn are marked in 64-bit words, and a Fenwick tree
    // counts them per word. A draw descends the small tree to the word that
    // holds the line of the drawn rank, then finds the bit inside the word:
    // O(log N) a draw, and a whole Bible shuffles in about a millisecond.
    const std::uint32_t words = (count + 63) / 64;
    std::vector<std::uint64_t> marks(words, ~std::uint64_t{0});
    if (count % 64 != 0)
        marks.back() = (std::uint64_t{1} << (count % 64)) - 1;

    // Padded to a power of two with counts no rank can pass, so the descent
    // needs no bounds test.
    const std::size_t size = std::bit_ceil(std::size_t{words} + 1);
    std::vector<std::uint32_t> tree(size, UINT32_MAX);
    for (std::uint32_t i = 1; i <= words; ++i)
        tree[i] = 0;
    for (std::uint32_t i = 1; i <= words; ++i) {
        tree[i] += static_cast<std::uint32_t>(std::popcount(marks[i - 1]));
        const std::uint32_t parent = i + (i & (~i + 1));
        if (parent <= words)
            tree[parent] += tree[i];
    }

    std::vector<std::uint32_t> order;
    order.reserve(count);
    for (std::uint32_t remaining = count; remaining > 0; --remaining) {
        std::uint32_t rank = Random(remaining) + 1;
        std::uint32_t word = 0;
        for (auto step = static_cast<std::uint32_t>(size / 2); step > 0; step >>= 1) {
            const std::uint32_t below = tree[word + step];
            const bool pass = below < rank;
            word += pass ? step : 0;
            rank -= pass ? below : 0;
        }
        std::uint64_t bits = marks[word];
        std::uint32_t bit = 0;
        for (std::uint32_t width = 32; width > 0; width >>= 1) {
            const std::uint64_t low = bits & ((std::uint64_t{1} << width) - 1);
            const auto lowCount = static_cast<std::uint32_t>(std::popcount(low));
            if (rank > lowCount) {
                rank -= lowCount;
                bits >>= width;
                bit += width;
            } else {
                bits = low;
            }
        }
        marks[word] &= ~(std::uint64_t{1} << bit);
        order.push_back(word * 64 + bit);
        for (std::uint32_t i = word + 1; i <= words; i += i & (~i + 1))
            --tree[i];
    }
    return order;
}

TVerseDeck::TVerseDeck(QString LibraryFileName, QString DeckFileName, TVerseEvent OnVerse)
    : LibraryFileName(std::move(LibraryFileName)), DeckFileName(std::move(DeckFileName)),
      OnVerse(std::move(OnVerse)) {}

void TVerseDeck::NextVerse() {
    // A deck kept behind a symbolic link is written beside the file the link
    // points to, and the link stays.
    const QString deckFile = FinalTarget(DeckFileName);
    if (sameFile(deckFile, LibraryFileName))
        throw EDeckIsLibraryError(DeckFileName);
    const TFileLock lock(deckFile, std::chrono::seconds(10));
    if (lock.State() == TFileLock::lsBusy)
        throw EDeckBusyError(DeckFileName);
    if (lock.State() == TFileLock::lsLocked)
        RemoveStrayReplacements(deckFile);

    if (QFileInfo(deckFile).isFile()) {
        TLineText deck = ReadLineText(DeckFileName, TNulRule::SpoilsItsLine);
        if (sharedFile(DeckFileName) && !readsAsDeck(deck.Lines()))
            throw ENotADeckError(DeckFileName, deckFile);
        if (!ChangedAfterWritten(LibraryFileName, deckFile) && Deal(deck))
            return;
    }
    Reshuffle();
}

bool TVerseDeck::Deal(TLineText& deck) {
    const QString deckFile = FinalTarget(DeckFileName);
    TLineViews& lines = deck.Lines();
    lines.removeIf(isDealtMark);
    // Only a deck written over in place can be torn.
    const bool inPlace = !FolderTakesNewFiles(deckFile);
    const bool repaired = inPlace && keepLibraryLines(lines, deck.Encoding(), LibraryFileName);
    if (lines.isEmpty() || !isVerseLine(lines.first()))
        return false;

    const QByteArrayView top = lines.takeFirst();
    const auto [reference, text] = SplitCard(top.toByteArray());
    if (OnVerse)
        OnVerse(DecodeText(reference, deck.Encoding()), DecodeText(text, deck.Encoding()));
    if (!inPlace) {
        try {
            SaveLines(DeckFileName, lines, deck.Encoding(), TReplaceMode::WholeOnly);
            return true;
        } catch (const EFolderDeniesNewFiles&) {
        }
    }
    // Lines dropped as torn are gone from the file only once it is written
    // anew.
    if (!repaired && blankable(deck, top))
        OverwriteInPlace(deckFile, deck.FileOffset(top), QByteArray(top.size(), ' '));
    else
        SaveLines(DeckFileName, lines, deck.Encoding());
    return true;
}

void TVerseDeck::Reshuffle() {
    // A deck marked read-only is kept, as the file system would keep it on
    // Windows; writing the new deck then fails and reports it. Whatever is
    // not a regular file is never removed: writing refuses it.
    const QString deckFile = FinalTarget(DeckFileName);
    if (QFileInfo(deckFile).isFile() && !IsReadOnlyFile(deckFile))
        QFile::remove(deckFile);
    Randomize();
    const TLineText library = ReadLineText(LibraryFileName);
    TLineViews deck = ShuffleLines(dealableLines(library.Lines()));
    if (!deck.isEmpty()) {
        // Shown before the new deck is written, so that a deck that cannot
        // be saved still shows the first verse of the new round.
        const auto [reference, text] = SplitCard(deck.takeFirst().toByteArray());
        if (OnVerse)
            OnVerse(DecodeText(reference, library.Encoding()),
                    DecodeText(text, library.Encoding()));
    }
    SaveLines(DeckFileName, deck, library.Encoding());
}
