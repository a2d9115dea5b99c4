#pragma once

// Composes a preview from its layer pictures the way the program's renderer does,
// at 32 bits per pixel: masks painted in the element's colour where black while the
// element is shown, inverse masks in 255 minus each component, colour layers copied
// with magenta left out, the conditional layer while the element's flag is 100, and
// the checkerboard wherever nothing is drawn. The asset generator uses it for the
// pictures that show a phone screen; the asset tests use it to check the previews.

#include "assets/TavikLayers.h"

#include <QImage>

#include <array>
#include <span>

namespace assets::tavik {

struct PreviewScheme {
    std::array<QRgb, 61> colours{}; // index = element number
    std::array<int, 61> flags{};    // stored opacity flags, 100 or 0
    std::array<bool, 61> shown{};   // ticks of the element list
};

// The built-in blue scheme, every element ticked whose flag is not 0.
PreviewScheme blueScheme();

QImage checkerboard();

// layers[j] is the picture of previewLayers(preview)[j].
QImage composePreview(int preview, std::span<const QImage> layers, const PreviewScheme& scheme);

} // namespace assets::tavik
