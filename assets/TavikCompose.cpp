#include "assets/TavikCompose.h"

namespace assets::tavik {
namespace {

constexpr QRgb MagentaPixel = 0xFFFF00FF;

// Colours of elements 1 to 60 in the blue scheme; elements 35 and 45 are
// transparent.
constexpr int Blue[60][3] = {
    {0, 0, 128}, {255, 255, 255}, {255, 255, 255}, {0, 0, 192}, {255, 255, 255},
    {255, 255, 255}, {0, 0, 192}, {64, 64, 64}, {255, 255, 255}, {160, 0, 0},
    {0, 0, 0}, {32, 160, 192}, {0, 0, 0}, {32, 0, 192}, {0, 0, 0},
    {255, 255, 255}, {0, 0, 128}, {0, 0, 64}, {0, 32, 128}, {0, 0, 0},
    {255, 255, 255}, {64, 192, 192}, {32, 32, 192}, {96, 224, 0}, {0, 0, 0},
    {192, 128, 0}, {0, 0, 128}, {32, 0, 192}, {64, 192, 192}, {0, 0, 0},
    {255, 255, 255}, {255, 255, 255}, {0, 0, 128}, {0, 32, 128}, {192, 0, 0},
    {255, 255, 255}, {0, 0, 192}, {0, 32, 128}, {64, 192, 192}, {0, 0, 128},
    {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {0, 32, 128}, {192, 0, 0},
    {0, 160, 192}, {0, 0, 192}, {224, 128, 0}, {255, 255, 255}, {255, 255, 255},
    {0, 192, 192}, {0, 0, 0}, {0, 0, 0}, {0, 32, 192}, {0, 0, 0},
    {0, 32, 128}, {0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {0, 0, 0},
};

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
        const int* rgb = Blue[element - 1];
        scheme.colours[element] = qRgb(rgb[0], rgb[1], rgb[2]);
        scheme.flags[element] = element == 35 || element == 45 ? 0 : 100;
        scheme.shown[element] = scheme.flags[element] != 0;
    }
    return scheme;
}

QImage checkerboard()
{
    QImage image(PreviewWidth, PreviewHeight, QImage::Format_RGB32);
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
        const QImage layer = layers[j].convertToFormat(QImage::Format_RGB32);
        const int element = layerElement(table[j]);
        const QRgb colour = scheme.colours[static_cast<std::size_t>(element)];
        switch (layerKind(table[j])) {
        case LayerKind::Mask:
            if (scheme.shown[static_cast<std::size_t>(element)])
                paintMask(result, layer, colour);
            break;
        case LayerKind::Inverse:
            if (scheme.shown[static_cast<std::size_t>(element)])
                paintMask(result, layer, qRgb(255 - qRed(colour), 255 - qGreen(colour), 255 - qBlue(colour)));
            break;
        case LayerKind::Conditional:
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
