#pragma once

// The previews' hit map: for every layer of every preview, whether the layer's
// picture covers each pixel, so that the element under the pointer is found without
// reading colours. One bit per pixel and layer.

#include "scheme-editor/PreviewFill.h"

#include <array>
#include <cstdint>
#include <span>

namespace tavik {

class HitMap {
public:
    static constexpr int Previews = 10;
    // Layers 1 to 50 of a preview; layer 0 is never used.
    static constexpr int Layers = 50;
    static constexpr int Width = 101;
    static constexpr int Height = 80;

    // 1 where layer j of preview p covers pixel (x, y), 0 elsewhere and outside the map.
    std::int16_t operator()(int p, int j, int x, int y) const;
    void clear();

    // Takes layer j of preview p from the raw bits of its picture at the display's
    // depth: every pixel that is not magenta by that depth's test is covered.
    void markLayer(int p, int j, std::span<const std::uint8_t> bits, const BitmapGeometry& geometry);

    // The topmost of layers 1 to count that covers the pixel; 0 when none does.
    int topLayer(int p, int count, int x, int y) const;
    // Whether any of the layers above j, up to count, covers the pixel.
    bool coveredAbove(int p, int j, int count, int x, int y) const;

private:
    static constexpr std::size_t Cells = static_cast<std::size_t>(Previews) * (Layers + 1) * Width * Height;

    static bool inside(int p, int j, int x, int y);
    static std::size_t cell(int p, int j, int x, int y);
    // The low count bits of value into the cells from at on.
    void store(std::size_t at, int count, std::uint64_t value);

    // The cells one after another, 64 to a word from its low bit up.
    std::array<std::uint64_t, (Cells + 63) / 64> words_{};
};

// Whether a pixel of raw bitmap bits counts as magenta for the hit map. At 16 bits
// per pixel, with lo and hi the bytes of its word, that is lo = 31, hi = 248 or
// (lo and hi) = 24, which takes some colours other than magenta too; at 24 the bytes
// 255, 0, 255; at 32 the low three bytes so. No pixel of another depth is.
bool isHitMapMagenta(const std::uint8_t* pixel, int bitsPixel);

} // namespace tavik
