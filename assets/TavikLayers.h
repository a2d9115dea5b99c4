#pragma once

// Tavik's ten preview layer lists: for each preview the layers in drawing order
// (bottom first), each with the Tag and Key its image list holds and the resource
// of its 101 x 80 picture. The program builds its image lists from this table and
// the asset generator draws the pictures for it.

#include <span>
#include <string_view>

namespace assets::tavik {

inline constexpr int PreviewCount = 10;
inline constexpr int PreviewWidth = 101;
inline constexpr int PreviewHeight = 80;

struct TavikLayer {
    const char* tag; // element number of a mask layer, "" otherwise
    const char* key; // "neg" + element for an inverse mask, "n26" for the conditional layer
    const char* path;
};

// The layers of preview 0..9; an empty list for any other number.
std::span<const TavikLayer> previewLayers(int preview);

enum class LayerKind { Mask, Inverse, Conditional, Colour };

// The kind as the renderer decides it: Tag first, then a Key beginning with "neg",
// then any other Key.
constexpr LayerKind layerKind(const TavikLayer& layer)
{
    if (*layer.tag != '\0')
        return LayerKind::Mask;
    if (std::string_view(layer.key).starts_with("neg"))
        return LayerKind::Inverse;
    if (*layer.key != '\0')
        return LayerKind::Conditional;
    return LayerKind::Colour;
}

// The element a layer shows: the Tag's number, the number after "neg", or the number
// from the Key's second character on; 0 for a colour layer.
int layerElement(const TavikLayer& layer);

} // namespace assets::tavik
