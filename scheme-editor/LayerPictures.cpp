#include "scheme-editor/LayerPictures.h"

#include "assets/TavikLayers.h"
#include "platform/win32/Gdi.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace tavik {
namespace {

// Every worker, and the thread that waits, takes the next picture still to do.
struct Decoding {
    // The bitmaps are made at the depth of the display when the decoding began.
    const int depth = win32::displayDepth();
    std::vector<QString> paths;
    std::vector<QImage> images;
    std::vector<win32::PreparedBitmap> bitmaps;
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;

    Decoding()
    {
        for (int preview = 0; preview < assets::tavik::PreviewCount; ++preview)
            for (const assets::tavik::TavikLayer& layer : assets::tavik::previewLayers(preview))
                paths.push_back(QString::fromLatin1(layer.path));
        images.resize(paths.size());
        bitmaps.resize(paths.size());
    }

    // Decodings nobody took (the program ended before its main window) stop at the
    // picture they are at.
    ~Decoding()
    {
        next = paths.size();
        for (std::thread& worker : workers)
            worker.join();
    }

    void work()
    {
        for (std::size_t at = next++; at < paths.size(); at = next++) {
            images[at] = QImage(paths[at]);
            bitmaps[at] = win32::prepareBitmap(images[at], depth);
        }
    }

    void start()
    {
        // A few threads: each picture is small, and the program's own start goes on
        // meanwhile.
        const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
        const unsigned count = std::min(4U, cores > 1 ? cores - 1 : 0U);
        for (unsigned i = 0; i < count; ++i)
            workers.emplace_back([this] { work(); });
    }

    std::vector<forms::StdPicture> finish()
    {
        work();
        for (std::thread& worker : workers)
            worker.join();
        workers.clear();
        // A depth forced since is the one the pictures' bitmaps are made at.
        const bool sameDepth = depth == win32::displayDepth();
        std::vector<forms::StdPicture> pictures;
        pictures.reserve(images.size());
        for (std::size_t at = 0; at < images.size(); ++at)
            pictures.push_back(sameDepth && bitmaps[at]
                                   ? forms::StdPicture(std::move(images[at]), win32::adoptBitmap(std::move(bitmaps[at])))
                                   : forms::StdPicture(std::move(images[at])));
        return pictures;
    }
};

std::unique_ptr<Decoding>& begun()
{
    static std::unique_ptr<Decoding> decoding;
    return decoding;
}

} // namespace

void beginDecodingLayerPictures()
{
    if (begun())
        return;
    begun() = std::make_unique<Decoding>();
    begun()->start();
}

std::vector<forms::StdPicture> takeLayerPictures()
{
    beginDecodingLayerPictures();
    const std::unique_ptr<Decoding> decoding = std::move(begun());
    return decoding->finish();
}

} // namespace tavik
