#include "scheme-editor/HitMap.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace tavik {
namespace {

template <int BitsPixel>
bool magentaAt(const std::uint8_t* pixel)
{
    if constexpr (BitsPixel == 16) {
        const std::uint8_t lo = pixel[0];
        const std::uint8_t hi = pixel[1];
        return lo == 31 || hi == 248 || (lo & hi) == 24;
    } else {
        // B, G, R, and at 32 bits a fourth byte that is not looked at
        return pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 255;
    }
}

// Bit i for pixel i of the run: set where the pixel is not magenta. At 24 and 32 bits
// a pixel's three bytes are compared as one word, read whole where four bytes are
// there to read.
template <int BitsPixel>
std::uint64_t coveredRun(const std::uint8_t* pixels, int count)
{
    std::uint64_t run = 0;
    if constexpr (BitsPixel == 16) {
        for (int i = 0; i < count; ++i)
            run |= static_cast<std::uint64_t>(!magentaAt<16>(pixels + i * 2)) << i;
    } else {
        constexpr int bytes = BitsPixel / 8;
        const int whole = BitsPixel == 32 ? count : count - 1;
        int i = 0;
        for (; i < whole; ++i) {
            std::uint32_t word;
            std::memcpy(&word, pixels + i * bytes, 4);
            run |= static_cast<std::uint64_t>((qFromLittleEndian(word) & 0xFFFFFF) != 0xFF00FF) << i;
        }
        for (; i < count; ++i)
            run |= static_cast<std::uint64_t>(!magentaAt<BitsPixel>(pixels + i * bytes)) << i;
    }
    return run;
}

} // namespace

std::int16_t HitMap::operator()(int p, int j, int x, int y) const
{
    if (!inside(p, j, x, y))
        return 0;
    const std::size_t at = cell(p, j, x, y);
    return static_cast<std::int16_t>(words_[at / 64] >> (at % 64) & 1);
}

void HitMap::clear()
{
    words_.fill(0);
}

void HitMap::store(std::size_t at, int count, std::uint64_t value)
{
    const std::uint64_t mask = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    value &= mask;
    const std::size_t word = at / 64;
    const int shift = static_cast<int>(at % 64);
    words_[word] = (words_[word] & ~(mask << shift)) | value << shift;
    // The run's upper part, when it goes on into the next word.
    if (shift + count > 64) {
        const int low = 64 - shift;
        words_[word + 1] = (words_[word + 1] & ~(mask >> low)) | value >> low;
    }
}

void HitMap::markLayer(int p, int j, std::span<const std::uint8_t> bits, const BitmapGeometry& geometry)
{
    if (!inside(p, j, 0, 0) || (geometry.bitsPixel != 16 && geometry.bitsPixel != 24 && geometry.bitsPixel != 32))
        return;
    const int bytesPixel = geometry.bitsPixel / 8;
    // Only whole rows the bits hold, and only the pixels a row holds.
    const int width = std::min({geometry.width, Width, geometry.widthBytes / bytesPixel});
    const auto stride = static_cast<std::size_t>(std::max(geometry.widthBytes, 0));
    const int rows = stride == 0 ? 0 : static_cast<int>(std::min<std::size_t>(bits.size() / stride, Height));
    const int height = std::min(geometry.height, rows);
    // A row at a time, in runs of up to 64 pixels.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = bits.data() + static_cast<std::size_t>(y) * stride;
        const std::size_t first = cell(p, j, 0, y);
        for (int x = 0; x < width; x += 64) {
            const int count = std::min(64, width - x);
            const std::uint8_t* pixels = row + static_cast<std::size_t>(x) * static_cast<std::size_t>(bytesPixel);
            const std::uint64_t run = geometry.bitsPixel == 16 ? coveredRun<16>(pixels, count)
                : geometry.bitsPixel == 24                     ? coveredRun<24>(pixels, count)
                                                               : coveredRun<32>(pixels, count);
            store(first + static_cast<std::size_t>(x), count, run);
        }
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
    case 16:
        return magentaAt<16>(pixel);
    case 24:
        return magentaAt<24>(pixel);
    case 32:
        return magentaAt<32>(pixel);
    default:
        return false;
    }
}

} // namespace tavik
