// The preview's costs: loading the 82 layers, one colour change of an element that
// has masks in all seven scenes (alone, and with the heaviest scene redrawn after
// it), and the redraw of each scene over the background colour and over a
// background picture. Goal: the heaviest redraw takes at most 170 us, 1 % of a
// 60 Hz frame.
//
// bench_lumarq_preview --write-scenes <folder> writes each composed scene, three
// times enlarged, as scene_<n>.png (and scene_<n>_picture.png over a background
// picture) for looking at the pictures instead of measuring.
#include "bench/BenchSupport.h"

#include "assets/lumarqAssets.h"
#include "platform/dialogs/ScriptedDialogHost.h"
#include "platform/text/Process.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/Resources.h"
#include "theme-editor/Main.h"

#include <QCheckBox>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

lumarq::TMForm* form = nullptr;
QString backgroundFile;

// A wallpaper-like gradient, larger than the preview as users' pictures are.
QString writeBackground(const QString& folder)
{
    QImage image(240, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 240, 320);
    gradient.setColorAt(0, QColor(40, 120, 200));
    gradient.setColorAt(1, QColor(230, 180, 90));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    const QString path = QDir(folder).filePath(QStringLiteral("wallpaper.jpg"));
    image.save(path, "JPEG", 90);
    return path;
}

void useBackground(bool picture)
{
    form->LoadBackgroundImage(picture ? backgroundFile : QString());
    form->UseBackgroundImage->setChecked(true);
}

void BM_LoadScenes(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(lumarq::TScenes().Count());
}

void BM_SetElementColor(benchmark::State& state)
{
    // Element 7, the soft keys' background, has a mask in every scene.
    int step = 0;
    for (auto _ : state)
        form->SetElementColor(6, lumarq::MakeColor(step++ & 0xFF, 128, 64));
    form->SetElementColor(6, lumarq::DefaultColors[6]);
}

// A colour change seen at once: the heaviest scene redrawn with the changed masks.
void BM_SetElementColorAndDrawPreview(benchmark::State& state)
{
    form->CurrentScene = 3;
    useBackground(true);
    int step = 0;
    for (auto _ : state) {
        form->SetElementColor(6, lumarq::MakeColor(step++ & 0xFF, 128, 64));
        form->DrawPreview();
    }
    form->SetElementColor(6, lumarq::DefaultColors[6]);
}

void BM_DrawPreview(benchmark::State& state)
{
    form->CurrentScene = static_cast<int>(state.range(0));
    useBackground(state.range(1) != 0);
    for (auto _ : state)
        form->DrawPreview();
    state.SetLabel(state.range(1) ? "background picture" : "background colour");
}

BENCHMARK(BM_LoadScenes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetElementColor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetElementColorAndDrawPreview)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawPreview)->ArgsProduct({{1, 2, 3, 4, 5, 6, 7}, {0, 1}})->Unit(benchmark::kMicrosecond);

int writeScenes(const QString& folder)
{
    QDir().mkpath(folder);
    for (bool picture : {false, true}) {
        useBackground(picture);
        for (int scene = 1; scene <= 7; ++scene) {
            form->CurrentScene = scene;
            form->DrawPreview();
            const QImage& shot = form->PreviewImage->picture();
            const QString name = QStringLiteral("scene_%1%2.png").arg(scene).arg(picture ? "_picture" : "");
            if (!shot.scaled(shot.size() * 3).save(QDir(folder).filePath(name))) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
                return 1;
            }
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    text::prepareProcess();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vcl::Application app(argc, argv);
    initLumarqAssetsResource();
    vcl::setBitmapResourceFolder(QStringLiteral(":/lumarq/bitmaps"));
    dialogs::ScriptedDialogHost host;
    lumarq::TMForm window;
    form = &window;
    QTemporaryDir temporary;
    backgroundFile = writeBackground(temporary.path());

    if (argc == 3 && std::strcmp(argv[1], "--write-scenes") == 0)
        return writeScenes(QString::fromLocal8Bit(argv[2]));

    const auto times = bench::runAll(argc, argv);
    double heaviest = 0;
    for (const auto& [name, nanoseconds] : times)
        if (name.rfind("BM_DrawPreview/", 0) == 0)
            heaviest = std::max(heaviest, nanoseconds);
    if (heaviest > 0) {
        std::printf("heaviest scene redraw: %.1f us\n", heaviest / 1000);
        bench::reportRatio("heaviest scene redraw / 170 us", heaviest / 170000, 1.0);
    }
    return 0;
}
