// Tavik's previews: the redraw of all ten (143 layers) with the built-in blue scheme,
// and the masked fill of one 101 x 80 layer at 16, 24 and 32 bits per pixel beside a
// memcpy of as many bytes. Goals: the full redraw in at most 1 ms, the fill at least
// a quarter of memcpy's speed.
//
// The display depth is the screen's; WIN32_DISPLAY_DEPTH=16 measures the redraw at
// 16 bits per pixel.
#include "bench/BenchSupport.h"

#include "assets/tavikAssets.h"
#include "platform/dialogs/ScriptedDialogHost.h"
#include "platform/forms/Program.h"
#include "platform/text/Process.h"
#include "platform/win32/Gdi.h"
#include "scheme-editor/BuiltInSchemes.h"
#include "scheme-editor/PreviewFill.h"
#include "scheme-editor/frmMain.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

tavik::frmMain* window = nullptr;

void BM_RedrawAllPreviews(benchmark::State& state)
{
    for (auto _ : state)
        forms::dispatch([] { window->RedrawPreview(QStringLiteral("all")); });
}

// A layer of the preview's geometry: a band of black across magenta, as masks are.
struct Layer {
    tavik::BitmapGeometry geometry;
    std::vector<std::uint8_t> mask;
    std::vector<std::uint8_t> preview;

    explicit Layer(int bitsPixel)
        : geometry{101, 80, (101 * bitsPixel + 15) / 16 * 2, bitsPixel}
        , mask(static_cast<std::size_t>(geometry.widthBytes * geometry.height), 0xFF)
        , preview(mask.size(), 0x80)
    {
        for (int y = 20; y < 50; ++y)
            std::memset(mask.data() + y * geometry.widthBytes + 10 * bitsPixel / 8, 0, 60 * bitsPixel / 8);
    }
};

void BM_FillMaskedPixels(benchmark::State& state)
{
    Layer layer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tavik::FillMaskedPixels(layer.mask.data(), layer.preview.data(), layer.geometry, 0x804020);
        benchmark::DoNotOptimize(layer.preview.data());
        benchmark::ClobberMemory();
    }
}

void BM_Memcpy(benchmark::State& state)
{
    Layer layer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::memcpy(layer.preview.data(), layer.mask.data(), layer.mask.size());
        benchmark::DoNotOptimize(layer.preview.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_RedrawAllPreviews)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillMaskedPixels)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Memcpy)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char** argv)
{
    text::prepareProcess();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    initTavikAssetsResource();
    dialogs::ScriptedDialogHost host;
    forms::dispatch([] {
        window = &forms::form<tavik::frmMain>();
        tavik::applyBuiltInScheme(window->Scheme, tavik::BuiltInScheme::Blue, QStringLiteral("English"));
        const tavik::ElementTicks ticks = tavik::ticksFromFlags(window->Scheme.ItemFlags);
        for (int row = 0; row < tavik::ElementCount; ++row)
            window->lstItem.setSelected(row, ticks[static_cast<std::size_t>(row)]);
    });

    const auto times = bench::runAll(argc, argv);
    if (const auto redraw = times.find("BM_RedrawAllPreviews"); redraw != times.end()) {
        std::printf("redraw of the ten previews: %.1f us at %d bits per pixel\n", redraw->second / 1000,
                    win32::displayDepth());
        bench::reportRatio("redraw of the ten previews / 1 ms", redraw->second / 1e6, 1.0);
    }
    for (const char* depth : {"16", "24", "32"}) {
        const auto fill = times.find(std::string("BM_FillMaskedPixels/") + depth);
        const auto copy = times.find(std::string("BM_Memcpy/") + depth);
        if (fill == times.end() || copy == times.end())
            continue;
        std::printf("fill at %s bits: %.0f ns, memcpy of its bytes: %.0f ns\n", depth, fill->second, copy->second);
        const std::string label = std::string("fill / memcpy at ") + depth + " bits";
        bench::reportRatio(label.c_str(), fill->second / copy->second, 4.0);
    }
    forms::resetProgram();
    return 0;
}
