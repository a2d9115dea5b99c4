/*
 * Records which pixels each preview layer covers and answers pointer lookups from that record.
 * Marking a layer turns raw picture bits into one flag per pixel, and lookups walk the layers from
 * the top down. All of it shares one flat bit set, whose unchecked indexing relies on the range
 * test made first.
 */
#include "scheme-editor/HitMap.h"

#include <algorithm>

namespace tavik {

std::int16_t HitMap::operator()(int p, int j, int x, int y) const
{
    return inside(p, j, x, y) && cells_[cell(p, j, x, y)] ? 1 : 0;
}

void HitMap::clear()
{
    cells_.reset();
}

// Cells beyond the picture's usable area keep their earlier values until clear() is called.
void HitMap::markLayer(int p, int j, std::span<const std::uint8_t> bits, const BitmapGeometry& geometry)
{
    if (!inside(p, j, 0, 0) || (geometry.bitsPixel != 16 && geometry.bitsPixel != 24 && geometry.bitsPixel != 32))
        return;
    const int bytesPixel = geometry.bitsPixel / 8;
    // Only whole rows the bits hold, and only the pixels a row holds.
    const int width = std::min({geometry.width, Width, geometry.widthBytes / bytesPixel});
    const auto stride = static_cast<std::size_t>(std::max(geometry.widthBytes, 0));
    // The minimum is taken before narrowing to int, so a huge buffer cannot overflow; a partial
    // last row is dropped.
    const int rows = stride == 0 ? 0 : static_cast<int>(std::min<std::size_t>(bits.size() / stride, Height));
    const int height = std::min(geometry.height, rows);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = bits.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x)
            cells_[cell(p, j, x, y)] = !isHitMapMagenta(row + x * bytesPixel, geometry.bitsPixel);
    }
}

int HitMap::topLayer(int p, int count, int x, int y) const
{
    for (int j = std::min(count, Layers); j >= 1; --j)
        if ((*this)(p, j, x, y))
            return j;
    return 0;
}

bool HitMap::coveredAbove(int p, int j, int count, int x, int y) const
{
    // If layers 2 and 5 cover the pixel, this is true for j = 2 and false for j = 5.
    return topLayer(p, count, x, y) > j;
}

bool HitMap::inside(int p, int j, int x, int y)
{
    return p >= 0 && p < Previews && j >= 0 && j <= Layers && x >= 0 && x < Width && y >= 0 && y < Height;
}

std::size_t HitMap::cell(int p, int j, int x, int y)
{
    // Preview 1, layer 2, pixel (4, 3) gives ((1 * 51 + 2) * 80 + 3) * 101 + 4 = 428547.
    return ((static_cast<std::size_t>(p) * (Layers + 1) + static_cast<std::size_t>(j)) * Height
            + static_cast<std::size_t>(y))
        * Width
        + static_cast<std::size_t>(x);
}

bool isHitMapMagenta(const std::uint8_t* pixel, int bitsPixel)
{
    switch (bitsPixel) {
    case 16: {
        // Magenta is the word 0xF81F, low byte first; pure blue, 0x001F, also passes through lo =
        // 31.
        const std::uint8_t lo = pixel[0];
        const std::uint8_t hi = pixel[1];
        return lo == 31 || hi == 248 || (lo & hi) == 24;
    }
    case 24:
    case 32: // B, G, R, and a fourth byte that is not looked at
        return pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 255;
    default:
        return false;
    }
}

} // namespace tavik
