// Dealing from a whole Bible: a reshuffle of 31,102 lines and a plain deal
// from a full deck, beside the floor of reading the library and writing it
// once (the durable way, as the deck is written).
#include "app/textlines.h"
#include "app/versedeck.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

const QString kBible = QStringLiteral(ORVALIA_SOURCE_DIR "/data/bible/riveduta1927.vln");

QByteArray readAll(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeAll(const QString& name, const QByteArray& bytes, bool durable) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(bytes);
    file.flush();
    if (durable)
        ::fsync(file.handle());
}

struct Folder {
    QTemporaryDir dir;
    QString library = dir.filePath("VRDAT.VLN");
    QString deck = dir.filePath("VCURR.IX");
    QByteArray bible = readAll(kBible);
    Folder() { writeAll(library, bible, false); }
};

void BM_ReadWriteFloor(benchmark::State& state) {
    Folder folder;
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
    Folder folder;
    TVerseDeck deck(folder.library, folder.deck, [](const QString&, const QString&) {});
    for (auto _ : state) {
        QFile::remove(folder.deck);
        deck.NextVerse();
    }
}
BENCHMARK(BM_ReshuffleAndDeal)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainDeal(benchmark::State& state) {
    Folder folder;
    TVerseDeck deck(folder.library, folder.deck, [](const QString&, const QString&) {});
    deck.NextVerse();
    for (auto _ : state)
        deck.NextVerse();
}
BENCHMARK(BM_PlainDeal)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShuffleOrder(benchmark::State& state) {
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
    const TLines lines = LoadLines(kBible);
    for (auto _ : state)
        SaveLines(folder.deck, lines);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
BENCHMARK_MAIN();
