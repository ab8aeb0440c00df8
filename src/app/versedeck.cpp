#include "app/versedeck.h"

#include "app/random.h"
#include "framework/exceptions.h"
#include "framework/filetimes.h"
#include "framework/replacefile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <chrono>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

bool isVerseLine(QByteArrayView line) {
    return !line.isEmpty() && line.contains('*');
}

// The lines a new deck is dealt from: the verse lines, or every line of a
// library that has none, which is then dealt as it always was.
TLineViews dealableLines(const TLineViews& library) {
    TLineViews verses;
    std::copy_if(library.cbegin(), library.cend(), std::back_inserter(verses), isVerseLine);
    return verses.isEmpty() ? library : verses;
}

#ifdef Q_OS_UNIX
TLockCall& lockCall() {
    static TLockCall call;
    return call;
}

int lockFolder(int fd) {
    return lockCall() ? lockCall()(fd, LOCK_EX | LOCK_NB) : ::flock(fd, LOCK_EX | LOCK_NB);
}

// Copies of the program that deal at the same time would tear each other's
// deck. Each holds an advisory lock on the data folder itself for the whole
// deal, so they take turns without leaving any lock file behind.
class FolderLock {
public:
    explicit FolderLock(const QString& deckFileName) {
        const QString folder = QFileInfo(deckFileName).absolutePath();
        m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A folder that cannot be opened holds no deck; the deal itself
        // reports what is missing.
        if (m_fd < 0)
            return;
        using namespace std::chrono;
        const auto deadline = steady_clock::now() + seconds(10);
        while (lockFolder(m_fd) != 0) {
            if (errno == EINTR)
                continue;
            // Only "would block" means another copy holds the lock. A file
            // system without locks (some network mounts) says so otherwise;
            // there the deal goes on unlocked, as plain file sharing would.
            if (errno != EWOULDBLOCK)
                return;
            if (steady_clock::now() >= deadline) {
                ::close(m_fd);
                throw EDeckBusyError(folder);
            }
            std::this_thread::sleep_for(milliseconds(10));
        }
    }
    ~FolderLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd = -1;
};
#else
// Elsewhere the file system's own sharing rules keep copies apart.
class FolderLock {
public:
    explicit FolderLock(const QString&) {}
};
#endif

} // namespace

void SetFolderLockCall(TLockCall call) {
#ifdef Q_OS_UNIX
    lockCall() = std::move(call);
#else
    Q_UNUSED(call);
#endif
}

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

void TVerseDeck::Deal(TLineText& deck) {
    const auto [reference, text] = SplitCard(deck.Lines().first().toByteArray());
    if (OnVerse)
        OnVerse(DecodeText(reference, deck.Encoding()), DecodeText(text, deck.Encoding()));
    deck.Lines().removeFirst();
    SaveLines(DeckFileName, deck.Lines(), deck.Encoding());
}

void TVerseDeck::NextVerse() {
    const FolderLock lock(DeckFileName);
    // A deck kept behind a symbolic link is written beside the file the link
    // points to, and the link stays.
    const QString deckFile = FinalTarget(DeckFileName);
    QFile::remove(ReplacementFileName(deckFile));

    // A library replaced or edited since the deck was last written starts a
    // new round at once: the deck holds the old library's lines.
    if (QFileInfo(deckFile).isFile() && !ChangedAfterWritten(LibraryFileName, deckFile)) {
        TLineText deck = ReadLineText(DeckFileName);
        if (!deck.Lines().isEmpty() && isVerseLine(deck.Lines().first())) {
            Deal(deck);
            return;
        }
    }
    Reshuffle();
}

void TVerseDeck::Reshuffle() {
    // A deck marked read-only is kept, as the file system would keep it on
    // Windows; writing the new deck then fails and reports it. Whatever is
    // not a regular file is never removed: writing refuses it.
    const QString deckFile = FinalTarget(DeckFileName);
    if (QFileInfo(deckFile).isFile() && !IsReadOnlyFile(deckFile))
        QFile::remove(deckFile);
    Randomize();
    {
        const TLineText library = ReadLineText(LibraryFileName);
        SaveLines(DeckFileName, ShuffleLines(dealableLines(library.Lines())), library.Encoding());
    }
    TLineText stored = ReadLineText(DeckFileName);
    if (!stored.Lines().isEmpty())
        Deal(stored);
}
