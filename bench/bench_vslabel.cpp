// The verse label of the main window (307 x 183, centred, word-wrapped, the
// verse font at 15 pixels) painted over its skin into an image, for a usual
// verse and for one-line verses of 50 KB, 2 MB and 50 MB; beside it, for the
// shorter ones, DrawText given the whole caption in the same rectangle, which
// is what painting cost before the label bounded the text it lays out. At the
// end each median is set against the usual verse's of the same benchmark.
// Runs on Qt's offscreen platform unless another is chosen.
#include "framework/paint/drawtext.h"
#include "skin/vscomposer.h"
#include "skin/vsgraphics.h"
#include "skin/vslabel.h"
#include "skin/vsskin.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

const QString kVerse = QStringLiteral(
    "Poich\u00e9 Iddio ha tanto amato il mondo, che ha dato il suo unigenito Figliuolo, "
    "affinch\u00e9 chiunque crede in lui non perisca, ma abbia vita eterna.");

struct Size {
    const char* name;
    qsizetype characters; // 0: the verse alone
};
constexpr Size kSizes[] = {
    {"usual verse", 0},
    {"50 KB", 50 * 1000},
    {"2 MB", 2 * 1000 * 1000},
    {"50 MB", 50 * 1000 * 1000},
};

// One line of the library: the verse over and over, Windows-1252 having one
// byte to a character.
QString caption(qsizetype characters) {
    if (characters == 0)
        return kVerse;
    QString text;
    text.reserve(characters);
    while (text.size() < characters)
        text += kVerse + u' ';
    text.truncate(characters);
    return text;
}

// The main window's skin and verse label, the skin one colour of parchment.
struct VerseWindow {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TVsComposer* composer = new TVsComposer(form.get());
    TVsSkin* skin = new TVsSkin(form.get());
    TVsLabel* label = new TVsLabel(skin);

    VerseWindow() {
        QImage picture(425, 296, QImage::Format_RGB32);
        picture.fill(qRgb(238, 225, 190));
        TVsGraphic graphic;
        graphic.SetName(QStringLiteral("bible.bmp"));
        graphic.Bitmap().SetImage(picture);
        composer->Graphics()->Add(&graphic);
        skin->SetBounds(0, 0, 425, 296);
        skin->SetGraphicName(QStringLiteral("bible.bmp"));
        skin->SetComposer(composer);

        TFont font;
        font.SetName(QStringLiteral("Dutch766 BT"));
        font.SetHeight(-15);
        font.SetStyle(fsItalic);
        font.SetColor(4591104);
        label->SetAutoSize(false);
        label->SetBounds(59, 32, 307, 183);
        label->SetAlignment(vaCenter);
        label->SetWordWrap(true);
        label->SetParentFont(false);
        label->SetFont(font);
        form->resize(425, 296);
        form->show();
        QApplication::processEvents();
    }
};

VerseWindow& window() {
    static VerseWindow shared;
    return shared;
}

void BM_PaintLabel(benchmark::State& state) {
    const Size& size = kSizes[state.range(0)];
    VerseWindow& w = window();
    w.label->SetCaption(caption(size.characters));
    QImage image(w.label->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        w.form->render(&image, QPoint(), QRegion(w.label->geometry()));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(size.name);
}
BENCHMARK(BM_PaintLabel)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawWholeCaption(benchmark::State& state) {
    const Size& size = kSizes[state.range(0)];
    VerseWindow& w = window();
    const QString text = caption(size.characters);
    QImage image(w.label->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(qRgb(238, 225, 190));
        QPainter painter(&image);
        painter.setFont(w.label->Font().ToQFont());
        painter.setPen(QColor(0, 14, 70));
        TRect r{0, 0, w.label->Width(), w.label->Height()};
        DrawText(painter, text, r, DT_EXPANDTABS | DT_WORDBREAK | DT_CENTER);
    }
    state.SetLabel(size.name);
}
// 50 MB this way takes minutes an iteration.
BENCHMARK(BM_DrawWholeCaption)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console's report, then each benchmark's medians (its times, without
// repetitions) against the usual verse's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that saved reports stay plain text.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || run.run_type == Run::RT_Iteration)
                m_times[run.run_name.function_name][std::stoi(run.run_name.args)] =
                    run.GetAdjustedRealTime();
        }
    }

    void Finalize() override {
        std::printf("\nAgainst the usual verse (median over median):\n");
        for (const auto& [function, times] : m_times) {
            const auto usual = times.find(0);
            if (usual == times.end() || usual->second <= 0)
                continue;
            for (const auto& [index, time] : times)
                std::printf("  %-22s %-12s %10.3f ms  %8.1f x\n", function.c_str(),
                            kSizes[index].name, time, time / usual->second);
        }
        ConsoleReporter::Finalize();
    }

private:
    std::map<std::string, std::map<int, double>> m_times;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (QFontDatabase::addApplicationFont(ORVALIA_SOURCE_DIR "/data/sample/DUT766I.TTF") < 0)
        std::fprintf(stderr, "the verse font is missing: a substitute face is measured\n");
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
