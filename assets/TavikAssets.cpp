// Tavik's pictures: the preview layers, backgrounds, palettes, menu icons, flags,
// splash, dialog and button pictures. Every picture is checked here against the
// rules the program relies on, so a drawing mistake stops the build.
#include "assets/TavikDrawing.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace assets::tavik {
namespace {

using PreviewDrawing = void (*)(PreviewSheets&);

// The position in this table is the preview number that also goes to previewLayers(), so an entry
// out of order would have its sheets matched against another preview's layers.
constexpr PreviewDrawing PreviewDrawings[PreviewCount] = {
    drawPreview0, drawPreview1, drawPreview2, drawPreview3, drawPreview4,
    drawPreview5, drawPreview6, drawPreview7, drawPreview8, drawPreview9,
};

// Layers are reported counting from 1; layer 0 stands for a complaint about the preview as a
// whole. Ending with status 1 is what stops the build.
[[noreturn]] void fail(int preview, int layer, const char* what)
{
    std::fprintf(stderr, "preview %d, layer %d: %s\n", preview, layer, what);
    std::exit(1);
}

bool only(const QImage& image, const std::function<bool(QRgb)>& allowed)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!allowed(image.pixel(x, y)))
                return false;
    return true;
}

bool drawsSomething(const QImage& image)
{
    return !only(image, [](QRgb c) { return c == Magenta; });
}

// The name under which a preview's drawing keeps the picture of layer j.
std::string sheetName(std::span<const TavikLayer> layers, std::size_t j)
{
    const TavikLayer& layer = layers[j];
    switch (layerKind(layer)) {
    case LayerKind::Mask: {
        // The count runs up to and including layer j, so mask layers tagged 3, 5, 3 are named "3",
        // "5" and "3#2". PreviewSheets::mask() builds its names by the same rule, and the two must
        // change together.
        int occurrence = 0;
        for (std::size_t i = 0; i <= j; ++i)
            if (std::string_view(layers[i].tag) == layer.tag)
                ++occurrence;
        return occurrence > 1 ? std::string(layer.tag) + "#" + std::to_string(occurrence) : layer.tag;
    }
    case LayerKind::Inverse:
    case LayerKind::Conditional:
        return layer.key;
    case LayerKind::Colour:
        break;
    }
    return "P";
}

void check(int preview, int number, const TavikLayer& layer, const QImage& image)
{
    // This has to come first: a picture that is magenta all over would pass each of the colour
    // checks below.
    if (!drawsSomething(image))
        fail(preview, number, "draws nothing");
    switch (layerKind(layer)) {
    case LayerKind::Mask:
    case LayerKind::Inverse: {
        // The band of element 2 on the standby screen is white: it counts for
        // pointing but paints nothing.
        const QRgb ink = preview == 0 && number == 5 ? White : Black;
        if (!only(image, [ink](QRgb c) { return c == ink || c == Magenta; }))
            fail(preview, number, "a mask holds other colours than its ink and magenta");
        break;
    }
    case LayerKind::Conditional:
        if (!only(image, [](QRgb c) { return c == LightCyan || c == Magenta; }))
            fail(preview, number, "the conditional layer holds other colours than light cyan");
        break;
    case LayerKind::Colour:
        // Exact magenta is let through as the transparent colour. A near miss such as (255, 0,
        // 248) is refused, because it packs to the same 16-bit word, 0xF81F.
        if (!only(image, [](QRgb c) { return c == Magenta || !readsAsMagentaAt16(c); }))
            fail(preview, number, "a colour reads as magenta at 16 bits per pixel");
        break;
    }
}

} // namespace

std::vector<QImage> drawPreviewLayers(int preview)
{
    PreviewSheets sheets;
    PreviewDrawings[preview](sheets);
    const auto layers = previewLayers(preview);
    std::vector<QImage> images;
    for (std::size_t j = 0; j < layers.size(); ++j) {
        const int number = int(j) + 1;
        const std::string name = sheetName(layers, j);
        if (j == 0) {
            // The element that fills the whole screen.
            if (sheets.sheets.contains(name))
                fail(preview, number, "the all-black first layer is drawn by the generator");
            images.push_back(Canvas(PreviewWidth, PreviewHeight, Black).image);
            continue;
        }
        const auto found = sheets.sheets.find(name);
        if (found == sheets.sheets.end())
            fail(preview, number, ("no picture drawn for " + name).c_str());
        check(preview, number, layers[j], found->second.image);
        // The picture is copied out before the erase, which destroys the canvas that found points
        // to. Erasing also makes a second layer of the same name fail as not drawn.
        images.push_back(found->second.image);
        sheets.sheets.erase(found);
    }
    // Each matched sheet has been erased, so what remains was drawn under a name no layer asks
    // for, such as a wrong element number.
    if (!sheets.sheets.empty())
        fail(preview, 0, ("a picture for no layer: " + sheets.sheets.begin()->first).c_str());
    return images;
}

void drawLayers(Output& out)
{
    for (int preview = 0; preview < PreviewCount; ++preview) {
        const std::vector<QImage> images = drawPreviewLayers(preview);
        const auto layers = previewLayers(preview);
        // images has one entry per layer, since drawPreviewLayers() either returns a picture for
        // each of them or ends the process.
        for (std::size_t j = 0; j < layers.size(); ++j)
            addResource(out, layers[j].path, images[j]);
    }
}

} // namespace assets::tavik

namespace assets {

void drawTavik(Output& out)
{
    tavik::drawLayers(out);
    tavik::drawPalettes(out);
    tavik::drawIcons(out);
    tavik::drawPictures(out);
}

} // namespace assets
