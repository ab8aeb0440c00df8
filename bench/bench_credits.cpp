// The credits panel of the about box (280 x 95, 37 lines, one pixel every
// 30 ms): the CPU time to compose one frame, and the whole process's CPU use
// over 10 s of scrolling with frames composed on the worker and shown by the
// main thread. Runs on Qt's offscreen platform unless another is chosen.
#include "credits/secretpanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace {

std::unique_ptr<TSecretPanel> aboutBoxPanel() {
    auto panel = std::make_unique<TSecretPanel>();
    panel->resize(280, 95);
    panel->SetCycled(true);
    QStringList lines;
    for (int i = 1; i <= 37; ++i)
        lines.append(QStringLiteral("Riga %1 dei titoli di coda").arg(i));
    panel->SetLines(lines);
    return panel;
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One step with a frame: the offsets run through the whole roll, so rows
// entering, filling and leaving the picture are all measured.
void BM_ComposeFrame(benchmark::State& state) {
    auto panel = aboutBoxPanel();
    panel->SetInterval(0);
    panel->SetActive(true);
    for (auto _ : state)
        panel->ScrollStep(nullptr);
    panel->SetActive(false);
}
BENCHMARK(BM_ComposeFrame)->MeasureProcessCPUTime()->UseRealTime();

void BM_ScrollTenSeconds(benchmark::State& state) {
    for (auto _ : state) {
        auto panel = aboutBoxPanel();
        panel->show();
        QApplication::processEvents();
        const double before = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        panel->SetActive(true);
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        panel->SetActive(false);
        const double cpu = processCpuSeconds() - before;
        state.counters["cpu_percent_of_core"] = 100.0 * cpu / (double(wall.elapsed()) / 1000.0);
    }
}
BENCHMARK(BM_ScrollTenSeconds)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
