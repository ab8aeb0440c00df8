#include "app/versedeck.h"

#include "app/random.h"
#include "framework/exceptions.h"

#include <QFile>
#include <QFileInfo>

#include <bit>
#include <chrono>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

bool isVerseLine(const QByteArray& line) {
    return !line.isEmpty() && line.contains('*');
}

#ifdef Q_OS_UNIX
// Copies of the program that deal at the same time would tear each other's
// deck. Each holds an advisory lock on the data folder itself for the whole
// deal, so they take turns without leaving any lock file behind.
class FolderLock {
public:
    explicit FolderLock(const QString& deckFileName) {
        const QByteArray folder = QFile::encodeName(QFileInfo(deckFileName).absolutePath());
        m_fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A folder that cannot be opened holds no deck; the deal itself
        // reports what is missing.
        if (m_fd < 0)
            return;
        using namespace std::chrono;
        const auto deadline = steady_clock::now() + seconds(10);
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (steady_clock::now() >= deadline) {
                ::close(m_fd);
                if (QFileInfo::exists(deckFileName))
                    throw EFOpenError(deckFileName);
                throw EFCreateError(deckFileName);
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

std::pair<QByteArray, QByteArray> SplitCard(const QByteArray& Line) {
    const qsizetype star = Line.indexOf('*');
    if (star < 0)
        return {QByteArray(), Line};
    return {Line.left(star), Line.mid(star + 1)};
}

TLines ShuffleLines(const TLines& lines) {
    // Lines not yet drawn are counted in a Fenwick tree, so the k-th of them
    // is found in O(log N) and a whole Bible shuffles in a blink.
    const auto n = static_cast<std::uint32_t>(lines.size());
    std::vector<std::uint32_t> tree(std::size_t{n} + 1);
    for (std::uint32_t i = 1; i <= n; ++i)
        tree[i] = i & (~i + 1);
    const std::uint32_t topStep = n == 0 ? 0 : std::bit_floor(n);

    TLines deck;
    deck.reserve(n);
    for (std::uint32_t remaining = n; remaining > 0; --remaining) {
        std::uint32_t rank = Random(remaining) + 1;
        std::uint32_t pos = 0;
        for (std::uint32_t step = topStep; step > 0; step >>= 1) {
            if (pos + step <= n && tree[pos + step] < rank) {
                pos += step;
                rank -= tree[pos];
            }
        }
        ++pos;
        deck.append(lines[pos - 1]);
        for (std::uint32_t i = pos; i <= n; i += i & (~i + 1))
            --tree[i];
    }
    return deck;
}

TVerseDeck::TVerseDeck(QString LibraryFileName, QString DeckFileName, TVerseEvent OnVerse)
    : LibraryFileName(std::move(LibraryFileName)), DeckFileName(std::move(DeckFileName)),
      OnVerse(std::move(OnVerse)) {}

void TVerseDeck::Deal(const QByteArray& line, TLines& rest) {
    const auto [reference, text] = SplitCard(line);
    if (OnVerse)
        OnVerse(reference, text);
    rest.removeFirst();
    SaveLines(DeckFileName, rest);
}

void TVerseDeck::NextVerse() {
    const FolderLock lock(DeckFileName);
    QFile::remove(SaveLinesTemporaryName(DeckFileName));

    if (QFileInfo(DeckFileName).isFile()) {
        TLines deck = LoadLines(DeckFileName);
        if (!deck.isEmpty() && isVerseLine(deck.first())) {
            Deal(deck.first(), deck);
            return;
        }
    }
    Reshuffle();
}

void TVerseDeck::Reshuffle() {
    // A deck marked read-only is kept, as the file system would keep it on
    // Windows; writing the new deck then fails and reports it.
    if (QFileInfo(DeckFileName).isFile() && !IsReadOnlyFile(DeckFileName))
        QFile::remove(DeckFileName);
    Randomize();
    const TLines deck = ShuffleLines(LoadLines(LibraryFileName));
    SaveLines(DeckFileName, deck);

    TLines stored = LoadLines(DeckFileName);
    if (!stored.isEmpty())
        Deal(stored.first(), stored);
}
