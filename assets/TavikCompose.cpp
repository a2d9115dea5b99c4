/*
 * Builds a preview picture by painting its layers one after another over a grey and white
 * checkerboard, so later layers cover earlier ones. The layer table gives each picture its kind
 * and element, and the scheme gives that element's colour, flag and tick. Masks are painted with a
 * colour, while the other kinds are copied with magenta left out.
 */
#include "assets/TavikCompose.h"

#include "assets/TavikBuiltInSchemes.h"

namespace assets::tavik {
namespace {

constexpr QRgb MagentaPixel = 0xFFFF00FF;

// The alpha byte is masked off before the test for black. Rows are read directly without bounds
// checks, so the mask must be 32 bits per pixel and at least as large as the target.
void paintMask(QImage& target, const QImage& mask, QRgb colour)
{
    for (int y = 0; y < target.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < target.width(); ++x)
            if ((from[x] & 0xFFFFFF) == 0)
                to[x] = colour;
    }
}

void copyTransparent(QImage& target, const QImage& picture)
{
    for (int y = 0; y < target.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < target.width(); ++x)
            if ((from[x] | 0xFF000000) != MagentaPixel)
                to[x] = from[x] | 0xFF000000;
    }
}

} // namespace

PreviewScheme blueScheme()
{
    PreviewScheme scheme;
    for (int element = 1; element <= 60; ++element) {
        // Elements count from 1 and the table from 0; index 0 of the scheme's arrays keeps its
        // zero defaults.
        const BuiltInSchemeElement& entry = BlueScheme[static_cast<std::size_t>(element - 1)];
        scheme.colours[element] = qRgb(entry.red, entry.green, entry.blue);
        scheme.flags[element] = entry.transparent ? 0 : 100;
        scheme.shown[element] = scheme.flags[element] != 0;
    }
    return scheme;
}

QImage checkerboard()
{
    QImage image(PreviewWidth, PreviewHeight, QImage::Format_RGB32);
    // Squares of 8 pixels: (0, 0) gives an even sum and grey, (8, 0) gives 1 and white.
    for (int y = 0; y < PreviewHeight; ++y)
        for (int x = 0; x < PreviewWidth; ++x)
            image.setPixel(x, y, (x / 8 + y / 8) % 2 == 0 ? qRgb(204, 204, 204) : qRgb(255, 255, 255));
    return image;
}

QImage composePreview(int preview, std::span<const QImage> layers, const PreviewScheme& scheme)
{
    QImage result = checkerboard();
    const auto table = previewLayers(preview);
    for (std::size_t j = 0; j < table.size() && j < layers.size(); ++j) {
        // The two painting helpers read pixels as 32-bit words, which this conversion guarantees.
        const QImage layer = layers[j].convertToFormat(QImage::Format_RGB32);
        const int element = layerElement(table[j]);
        const QRgb colour = scheme.colours[static_cast<std::size_t>(element)];
        switch (layerKind(table[j])) {
        case LayerKind::Mask:
            if (scheme.shown[static_cast<std::size_t>(element)])
                paintMask(result, layer, colour);
            break;
        case LayerKind::Inverse:
            // An element coloured (0, 0, 192) is painted here as (255, 255, 63).
            if (scheme.shown[static_cast<std::size_t>(element)])
                paintMask(result, layer, qRgb(255 - qRed(colour), 255 - qGreen(colour), 255 - qBlue(colour)));
            break;
        case LayerKind::Conditional:
            // The stored flag decides here, not the tick, so unticking the element leaves this
            // layer visible.
            if (scheme.flags[static_cast<std::size_t>(element)] == 100)
                copyTransparent(result, layer);
            break;
        case LayerKind::Colour:
            copyTransparent(result, layer);
            break;
        }
    }
    return result;
}

} // namespace assets::tavik
