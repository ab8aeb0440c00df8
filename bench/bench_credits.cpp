// The credits panel of the about box (280 x 95, 37 lines, one pixel every
// 30 ms): the CPU time to compose one frame, and the whole process's CPU use
// over 10 s of scrolling with frames composed on the worker and shown by the
// main thread; each on a screen of device pixel ratio 1 and of ratio 2, and
// the frame also scrolling sideways, which composes every frame anew. Runs
// on Qt's offscreen platform with one screen of each ratio unless another
// platform is chosen.
#include "credits/secretpanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace {

QScreen* screenOfRatio(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == ratio)
            return screen;
    }
    return nullptr;
}

std::unique_ptr<TSecretPanel> aboutBoxPanel(QScreen* screen) {
    auto panel = std::make_unique<TSecretPanel>();
    panel->setScreen(screen);
    panel->setGeometry(QRect(screen->geometry().topLeft() + QPoint(40, 40), QSize(280, 95)));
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
    QScreen* const screen = screenOfRatio(qreal(state.range(0)));
    if (screen == nullptr) {
        state.SkipWithError("no screen of that device pixel ratio");
        return;
    }
    auto panel = aboutBoxPanel(screen);
    if (state.range(1) != 0)
        panel->SetScrollDirection(sdHorizontal);
    panel->SetInterval(0);
    panel->SetActive(true);
    for (auto _ : state)
        panel->ScrollStep(nullptr);
    panel->SetActive(false);
}
BENCHMARK(BM_ComposeFrame)
    ->ArgNames({"ratio", "sideways"})
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_ScrollTenSeconds(benchmark::State& state) {
    QScreen* const screen = screenOfRatio(qreal(state.range(0)));
    if (screen == nullptr) {
        state.SkipWithError("no screen of that device pixel ratio");
        return;
    }
    for (auto _ : state) {
        auto panel = aboutBoxPanel(screen);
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
BENCHMARK(BM_ScrollTenSeconds)
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Two offscreen screens side by side, scaled 1 and 2 by Qt's own scaling.
void useOffscreenScreens(const QTemporaryDir& folder) {
    const QString path = folder.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(R"({"screens": [
        {"name": "one", "x": 0, "y": 0, "width": 1000, "height": 800},
        {"name": "two", "x": 1000, "y": 0, "width": 1000, "height": 800}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
    qputenv("QT_SCREEN_SCALE_FACTORS", "one=1;two=2");
}

} // namespace

int main(int argc, char** argv) {
    const QTemporaryDir folder;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        useOffscreenScreens(folder);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
