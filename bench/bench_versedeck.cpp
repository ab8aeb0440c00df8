// Dealing from a whole Bible: a reshuffle of 31,102 lines and a plain deal
// from a full deck, for a library in each encoding read, beside the floor of
// reading the library and writing it once (the durable way, as the deck is
// written).
#include "app/textlines.h"
#include "app/versedeck.h"
#include "framework/text/ansi.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

const QString kBible = QStringLiteral(ORVALIA_SOURCE_DIR "/data/bible/riveduta1927.vln");

// Returns an empty array when the file cannot be opened, so a missing Bible yields an empty
// library instead of an error.
QByteArray readAll(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A file that cannot be opened is skipped without notice. When durable, flush() first hands
// QFile's buffer to the system, and fsync then waits until those bytes reach the disk; without the
// flush, fsync could miss bytes still held in QFile's buffer.
void writeAll(const QString& name, const QByteArray& bytes, bool durable) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(bytes);
    file.flush();
    if (durable)
        ::fsync(file.handle());
}

// The whole Bible as Windows-1252 (as shipped), UTF-8 and UTF-16 editors save it.
enum Encoding { kAnsi, kUtf8, kUtf16 };

// Decodes the Windows-1252 bytes through AnsiToString and encodes them again; UTF-16 is
// little-endian with a byte-order mark, and any other value, kAnsi included, returns the input
// bytes unchanged.
QByteArray encoded(const QByteArray& ansi, int encoding) {
    const QString text = AnsiToString(ansi);
    if (encoding == kUtf8)
        return text.toUtf8();
    if (encoding == kUtf16)
        return QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)(text);
    return ansi;
}

const char* encodingName(int encoding) {
    return encoding == kUtf8 ? "UTF-8" : encoding == kUtf16 ? "UTF-16 LE" : "Windows-1252";
}

// Member order matters: dir is declared first, so the temporary folder exists before library and
// deck are built from it. Only the library is written here.
struct Folder {
    QTemporaryDir dir;
    QString library = dir.filePath("VRDAT.VLN");
    QString deck = dir.filePath("VCURR.IX");
    QByteArray bible;
    explicit Folder(int encoding = kAnsi) : bible(encoded(readAll(kBible), encoding)) {
        writeAll(library, bible, false);
    }
};

void BM_ReadWriteFloor(benchmark::State& state) {
    Folder folder;
    // Arg(1) measures with fsync and Arg(0) without it.
    const bool durable = state.range(0) != 0;
    for (auto _ : state) {
        const QByteArray bytes = readAll(folder.library);
        writeAll(folder.deck, bytes, durable);
        benchmark::DoNotOptimize(bytes.size());
    }
    state.SetLabel(durable ? "read + write + fsync" : "read + write");
}
BENCHMARK(BM_ReadWriteFloor)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReshuffleAndDeal(benchmark::State& state) {
    Folder folder(static_cast<int>(state.range(0)));
    // The callback takes two strings and ignores both.
    TVerseDeck deck(folder.library, folder.deck, [](const QString&, const QString&) {});
    for (auto _ : state) {
        // Deleting the deck file each iteration means every timed call starts with no deck file.
        QFile::remove(folder.deck);
        deck.NextVerse();
    }
    state.SetLabel(encodingName(static_cast<int>(state.range(0))));
}
// DenseRange runs arguments 0, 1 and 2, one for each Encoding value.
BENCHMARK(BM_ReshuffleAndDeal)
    ->DenseRange(kAnsi, kUtf16)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PlainDeal(benchmark::State& state) {
    Folder folder(static_cast<int>(state.range(0)));
    TVerseDeck deck(folder.library, folder.deck, [](const QString&, const QString&) {});
    // This first call is untimed, so every timed call finds a deck already written.
    deck.NextVerse();
    for (auto _ : state)
        deck.NextVerse();
    state.SetLabel(encodingName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PlainDeal)->DenseRange(kAnsi, kUtf16)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShuffleOrder(benchmark::State& state) {
    // 31102 is the Bible's line count, so the order is the same size as a full deck.
    for (auto _ : state)
        benchmark::DoNotOptimize(ShuffleOrder(31102).size());
}
BENCHMARK(BM_ShuffleOrder)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {
void BM_Load(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadLines(kBible).size());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_Save(benchmark::State& state) {
    Folder folder;
    // The lines are loaded once, outside the loop, so only the saving is timed.
    const TLines lines = LoadLines(kBible);
    for (auto _ : state)
        SaveLines(folder.deck, lines);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
BENCHMARK_MAIN();
