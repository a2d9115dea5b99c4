// Tavik's previews at 16, 24 and 32 bits per pixel, with the built-in blue scheme:
// - the composing of all ten (RedrawPreview "all", 143 layers), beside a memcpy of as
//   many bytes as it reads and writes: each mask layer read, the preview's bits out
//   and back for it, and each picture layer read, copied as it moves them between
//   buffers of a layer's size. Goal: at most 8 x that memcpy. The same bytes in one
//   run of memcpy are printed beside it;
// - the composing and the repaint of the shown window that the user waits for;
// - the masked fill of one 101 x 80 layer beside a memcpy of its bytes. Goal: at most
//   4 x that memcpy.
// The redraw of the ten previews has a goal of its own: at most 1 ms.
//
// Each depth runs in a main window of its own, made with WIN32_DISPLAY_DEPTH set.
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
#include <string>
#include <vector>

namespace {

constexpr int depths[] = {16, 24, 32};

tavik::frmMain* window = nullptr;
int windowDepth = 0;

void settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

// The main window shown at the depth, the blue scheme's elements ticked.
void useDepth(int depth)
{
    if (depth == windowDepth)
        return;
    if (window)
        forms::resetProgram();
    setenv("WIN32_DISPLAY_DEPTH", std::to_string(depth).c_str(), 1);
    forms::dispatch([] {
        window = &forms::form<tavik::frmMain>();
        tavik::applyBuiltInScheme(window->Scheme, tavik::BuiltInScheme::Blue, QStringLiteral("English"));
        const tavik::ElementTicks ticks = tavik::ticksFromFlags(window->Scheme.ItemFlags);
        for (int row = 0; row < tavik::ElementCount; ++row)
            window->lstItem.setSelected(row, ticks[static_cast<std::size_t>(row)]);
        window->Show();
    });
    settle();
    windowDepth = depth;
}

// The layers the composing of all ten draws, as the renderer decides: a mask layer
// when its element is ticked, the conditional layer while its flag is set, every
// other picture layer.
struct DrawnLayer {
    int preview;
    int layer; // in the preview's list, from 0
    bool mask;
};

std::vector<DrawnLayer> drawnLayers()
{
    const auto ticked = [](const char* element) {
        const int number = std::atoi(element);
        return number >= 1 && number <= window->lstItem.ListCount() && window->lstItem.Selected(number - 1);
    };
    std::vector<DrawnLayer> drawn;
    for (int preview = 0; preview < 10; ++preview) {
        int index = 0;
        for (const assets::tavik::TavikLayer& layer : assets::tavik::previewLayers(preview)) {
            const std::string key = layer.key;
            if (*layer.tag) {
                if (ticked(layer.tag))
                    drawn.push_back({preview, index, true});
            } else if (key.starts_with("neg")) {
                if (ticked(layer.key + 3))
                    drawn.push_back({preview, index, true});
            } else if (key.empty()
                       || window->Scheme.ItemFlags[static_cast<std::size_t>(std::atoi(layer.key + 1))] == 100) {
                drawn.push_back({preview, index, false});
            }
            ++index;
        }
    }
    return drawn;
}

std::size_t layerBytes()
{
    win32::BITMAP bitmap;
    win32::GetObjectA(window->picPrev(0).Image().Handle(), sizeof bitmap, &bitmap);
    return static_cast<std::size_t>(bitmap.bmWidthBytes) * static_cast<std::size_t>(bitmap.bmHeight);
}

// What the composing reads and writes: each mask layer read and the preview's bits
// out and back for it, each picture layer read.
std::size_t composedBytes()
{
    std::size_t layers = 0;
    for (const DrawnLayer& drawn : drawnLayers())
        layers += drawn.mask ? 3 : 1;
    return layers * layerBytes();
}

void BM_Compose(benchmark::State& state)
{
    useDepth(static_cast<int>(state.range(0)));
    for (auto _ : state)
        forms::dispatch([] { window->RedrawPreview(QStringLiteral("all")); });
}

void BM_ComposeAndRepaint(benchmark::State& state)
{
    useDepth(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        forms::dispatch([] { window->RedrawPreview(QStringLiteral("all")); });
        QCoreApplication::processEvents();
    }
}

// Those bytes copied as the composing moves them, between buffers of a layer's size:
// a buffer for every layer and every preview, and the two the mask and the
// preview's bits go out to.
void BM_MemcpyOfComposedBytes(benchmark::State& state)
{
    useDepth(static_cast<int>(state.range(0)));
    const std::size_t bytes = layerBytes();
    const std::vector<DrawnLayer> drawn = drawnLayers();
    std::vector<std::vector<std::uint8_t>> layers(143, std::vector<std::uint8_t>(bytes, 0x5A));
    std::vector<std::vector<std::uint8_t>> previews(10, std::vector<std::uint8_t>(bytes, 0xA5));
    std::vector<std::uint8_t> maskOut(bytes, 0);
    std::vector<std::uint8_t> previewOut(bytes, 0);
    std::vector<std::size_t> firstLayer(10, 0);
    for (int preview = 1; preview < 10; ++preview)
        firstLayer[static_cast<std::size_t>(preview)] =
            firstLayer[static_cast<std::size_t>(preview - 1)] + assets::tavik::previewLayers(preview - 1).size();
    for (auto _ : state) {
        for (const DrawnLayer& layer : drawn) {
            const auto& from = layers[firstLayer[static_cast<std::size_t>(layer.preview)]
                                      + static_cast<std::size_t>(layer.layer)];
            auto& to = previews[static_cast<std::size_t>(layer.preview)];
            if (layer.mask) {
                std::memcpy(maskOut.data(), from.data(), bytes);
                std::memcpy(previewOut.data(), to.data(), bytes);
                std::memcpy(to.data(), previewOut.data(), bytes);
            } else {
                std::memcpy(to.data(), from.data(), bytes);
            }
        }
        benchmark::DoNotOptimize(previews.data());
        benchmark::ClobberMemory();
    }
}

// As many bytes in one run.
void BM_MemcpyInOneRun(benchmark::State& state)
{
    useDepth(static_cast<int>(state.range(0)));
    const std::size_t bytes = composedBytes();
    std::vector<std::uint8_t> from(bytes, 0x5A);
    std::vector<std::uint8_t> to(bytes, 0xA5);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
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

// Each depth's three in a row, so that its window is made once.
void registerAll()
{
    for (const int depth : depths) {
        benchmark::RegisterBenchmark("BM_Compose", BM_Compose)->Arg(depth)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_ComposeAndRepaint", BM_ComposeAndRepaint)
            ->Arg(depth)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_MemcpyOfComposedBytes", BM_MemcpyOfComposedBytes)
            ->Arg(depth)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_MemcpyInOneRun", BM_MemcpyInOneRun)->Arg(depth)->Unit(benchmark::kMicrosecond);
    }
    for (const int depth : depths) {
        benchmark::RegisterBenchmark("BM_FillMaskedPixels", BM_FillMaskedPixels)->Arg(depth);
        benchmark::RegisterBenchmark("BM_Memcpy", BM_Memcpy)->Arg(depth);
    }
}

const double* find(const std::map<std::string, double>& times, const char* name, int depth)
{
    const auto found = times.find(std::string(name) + "/" + std::to_string(depth));
    return found == times.end() ? nullptr : &found->second;
}

} // namespace

int main(int argc, char** argv)
{
    text::prepareProcess();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    initTavikAssetsResource();
    dialogs::ScriptedDialogHost host;
    registerAll();

    const auto times = bench::runAll(argc, argv);
    for (const int depth : depths) {
        const double* compose = find(times, "BM_Compose", depth);
        const double* repaint = find(times, "BM_ComposeAndRepaint", depth);
        const double* copy = find(times, "BM_MemcpyOfComposedBytes", depth);
        const double* oneRun = find(times, "BM_MemcpyInOneRun", depth);
        if (compose && copy) {
            useDepth(depth);
            std::printf("at %d bits: composing the ten previews %.1f us; memcpy of the %.0f KiB it reads and writes "
                        "%.1f us as it moves them",
                        depth, *compose / 1000, static_cast<double>(composedBytes()) / 1024, *copy / 1000);
            if (oneRun)
                std::printf(", %.1f us in one run", *oneRun / 1000);
            std::printf("\n");
            bench::reportRatio(("composing / memcpy at " + std::to_string(depth) + " bits").c_str(), *compose / *copy,
                               8.0);
            bench::reportRatio(("redraw of the ten previews / 1 ms at " + std::to_string(depth) + " bits").c_str(),
                               *compose / 1e6, 1.0);
        }
        if (repaint)
            std::printf("at %d bits: composing and repainting the ten previews %.1f us\n", depth, *repaint / 1000);
    }
    for (const int depth : depths) {
        const double* fill = find(times, "BM_FillMaskedPixels", depth);
        const double* copy = find(times, "BM_Memcpy", depth);
        if (!fill || !copy)
            continue;
        std::printf("fill at %d bits: %.0f ns, memcpy of its bytes: %.0f ns\n", depth, *fill, *copy);
        bench::reportRatio(("fill / memcpy at " + std::to_string(depth) + " bits").c_str(), *fill / *copy, 4.0);
    }
    forms::resetProgram();
    return 0;
}
