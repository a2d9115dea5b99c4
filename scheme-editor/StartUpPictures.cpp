#include "scheme-editor/StartUpPictures.h"

#include "assets/TavikLayers.h"
#include "assets/tavikAssets.h"
#include "platform/win32/Gdi.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

namespace tavik {
namespace {

// In the order the windows ask for them while they are made; the layers after them.
std::vector<const char*> picturePaths()
{
    std::vector<const char*> paths = {
        assets::tavik::SplashPath,           assets::tavik::ProgramIconPath, assets::tavik::FlashHelpButtonPath,
        assets::tavik::RefreshButtonPath,    assets::tavik::PaletteY44Path,  assets::tavik::Palette256Path,
        assets::tavik::Palette16BitPath,     assets::tavik::ColorMixedButtonPath,
        assets::tavik::MenuBackgroundPath,
    };
    for (const assets::tavik::MenuIcon& icon : assets::tavik::menuIcons())
        paths.push_back(icon.path);
    paths.push_back(assets::tavik::CheckerboardPath);
    return paths;
}

// Every worker, and the GUI thread while it waits, takes the next picture still to do.
struct Decoding {
    // Bitmaps are made at the depth of the display when the decoding began.
    const int depth = win32::displayDepth();
    std::vector<const char*> paths = picturePaths();
    const std::size_t firstLayer = paths.size();
    std::vector<QImage> images;
    std::vector<win32::PreparedBitmap> bitmaps;
    std::unique_ptr<std::atomic<bool>[]> done;
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;

    Decoding()
    {
        for (int preview = 0; preview < assets::tavik::PreviewCount; ++preview)
            for (const assets::tavik::TavikLayer& layer : assets::tavik::previewLayers(preview))
                paths.push_back(layer.path);
        images.resize(paths.size());
        bitmaps.resize(paths.size());
        done = std::make_unique<std::atomic<bool>[]>(paths.size());
    }

    // The workers stop at the picture they are at.
    ~Decoding()
    {
        next = paths.size();
        for (std::thread& worker : workers)
            worker.join();
    }

    bool decodeOne()
    {
        const std::size_t at = next++;
        if (at >= paths.size())
            return false;
        images[at] = QImage(QString::fromLatin1(paths[at]));
        if (at >= firstLayer)
            bitmaps[at] = win32::prepareBitmap(images[at], depth);
        done[at].store(true, std::memory_order_release);
        done[at].notify_all();
        return true;
    }

    void start()
    {
        // A few threads: each picture is small, and the program's own start goes on
        // meanwhile.
        const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
        const unsigned count = std::min(4U, cores > 1 ? cores - 1 : 0U);
        for (unsigned i = 0; i < count; ++i)
            workers.emplace_back([this] {
                while (decodeOne()) {
                }
            });
    }

    void waitFor(std::size_t at)
    {
        while (!done[at].load(std::memory_order_acquire))
            if (!decodeOne())
                done[at].wait(false, std::memory_order_acquire);
    }

    std::vector<forms::StdPicture> finish()
    {
        while (decodeOne()) {
        }
        for (std::thread& worker : workers)
            worker.join();
        workers.clear();
        // A depth forced since is the one the pictures' bitmaps are made at.
        const bool sameDepth = depth == win32::displayDepth();
        std::vector<forms::StdPicture> layers;
        layers.reserve(paths.size() - firstLayer);
        for (std::size_t at = firstLayer; at < paths.size(); ++at)
            layers.push_back(sameDepth && bitmaps[at]
                                 ? forms::StdPicture(std::move(images[at]), win32::adoptBitmap(std::move(bitmaps[at])))
                                 : forms::StdPicture(std::move(images[at])));
        return layers;
    }
};

std::unique_ptr<Decoding>& begun()
{
    static std::unique_ptr<Decoding> decoding;
    return decoding;
}

} // namespace

void beginDecodingStartUpPictures()
{
    if (begun())
        return;
    // A decoding nobody took (the program ended before its main window) stops with
    // the application, before Qt's own statics that the decoders use are gone.
    static const bool stopsWithTheApplication = [] {
        qAddPostRoutine([] { begun().reset(); });
        return true;
    }();
    (void)stopsWithTheApplication;
    begun() = std::make_unique<Decoding>();
    begun()->start();
}

forms::StdPicture startUpPicture(const char* path)
{
    beginDecodingStartUpPictures();
    Decoding& decoding = *begun();
    for (std::size_t at = 0; at < decoding.firstLayer; ++at) {
        if (std::strcmp(decoding.paths[at], path) != 0)
            continue;
        decoding.waitFor(at);
        if (decoding.images[at].isNull())
            break;
        return forms::StdPicture(decoding.images[at]);
    }
    return forms::LoadPicture(QString::fromLatin1(path));
}

std::vector<forms::StdPicture> takeLayerPictures()
{
    beginDecodingStartUpPictures();
    const std::unique_ptr<Decoding> decoding = std::move(begun());
    return decoding->finish();
}

} // namespace tavik
