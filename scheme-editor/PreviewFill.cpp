#include "scheme-editor/PreviewFill.h"

#include <cmath>
#include <cstring>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TAVIK_X86_VECTORS 1
#endif

// A redraw of all ten previews paints 124 mask layers, so the rows go through the
// processor's vector unit where it has one; plain loops do every row elsewhere.

namespace tavik {
namespace {

std::uint8_t redOf(ColorValue colour)
{
    return static_cast<std::uint8_t>(colour & 0xFF);
}

std::uint8_t greenOf(ColorValue colour)
{
    return static_cast<std::uint8_t>(colour >> 8 & 0xFF);
}

std::uint8_t blueOf(ColorValue colour)
{
    return static_cast<std::uint8_t>(colour >> 16 & 0xFF);
}

// One bitmap's rows as the fill walks them.
struct Rows {
    const std::uint8_t* mask;
    std::uint8_t* preview;
    std::size_t stride;
    int width;
    int height;

    const std::uint8_t* maskRow(int y) const { return mask + static_cast<std::size_t>(y) * stride; }
    std::uint8_t* previewRow(int y) const { return preview + static_cast<std::size_t>(y) * stride; }
};

// Pixel by pixel: the pixel's bytes as the depth stores them, of which the first
// `looked` must be 0 in the mask.
void fillPixels(const Rows& rows, int bytes, int looked, const std::uint8_t* pixel)
{
    for (int y = 0; y < rows.height; ++y) {
        const std::uint8_t* mask = rows.maskRow(y);
        std::uint8_t* preview = rows.previewRow(y);
        for (int x = 0; x < rows.width; ++x) {
            const std::uint8_t* in = mask + x * bytes;
            bool black = true;
            for (int b = 0; b < looked; ++b)
                black = black && in[b] == 0;
            if (black)
                std::memcpy(preview + x * bytes, pixel, static_cast<std::size_t>(bytes));
        }
    }
}

#ifdef TAVIK_X86_VECTORS

__m128i load(const std::uint8_t* bytes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

void store(std::uint8_t* bytes, __m128i value)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), value);
}

// The colour where the mask is all ones, the preview's bytes elsewhere.
__m128i blend(__m128i preview, __m128i mask, __m128i colour)
{
    return _mm_or_si128(_mm_andnot_si128(mask, preview), _mm_and_si128(mask, colour));
}

// Each row in steps of `Step` pixels. A row that does not divide ends with a step
// back over pixels already done, which paints them again the same; it is worked out
// from the row as it was, before the other steps are stored, so that no load waits
// on a store that half overlaps it. Inlined into each caller, so that the blend is
// compiled with its caller's vector instructions.
template <int Step, int Bytes, typename Pixels, typename Blend>
__attribute__((always_inline)) inline void fillSteps(const Rows& rows, Blend blend)
{
    // Copied out: the stores through byte pointers could change anything in memory.
    const std::size_t stride = rows.stride;
    const int width = rows.width;
    const int lastStep = (width - Step) * Bytes;
    const bool tail = width % Step != 0;
    const std::uint8_t* mask = rows.mask;
    std::uint8_t* preview = rows.preview;
    for (int y = 0; y < rows.height; ++y, mask += stride, preview += stride) {
        Pixels last{};
        if (tail)
            last = blend(mask + lastStep, preview + lastStep);
        for (int x = 0; x + Step <= width; x += Step)
            blend(mask + x * Bytes, preview + x * Bytes).store(preview + x * Bytes);
        if (tail)
            last.store(preview + lastStep);
    }
}

struct Vector {
    __m128i value;
    void store(std::uint8_t* bytes) const { ::tavik::store(bytes, value); }
};

// Eight pixels at a time.
void fillVectors16(const Rows& rows, std::uint16_t word)
{
    const __m128i colour = _mm_set1_epi16(static_cast<short>(word));
    fillSteps<8, 2, Vector>(rows, [colour](const std::uint8_t* mask, const std::uint8_t* preview) {
        const __m128i black = _mm_cmpeq_epi16(load(mask), _mm_setzero_si128());
        return Vector{blend(load(preview), black, colour)};
    });
}

// Four pixels at a time; the mask's fourth bytes are not looked at.
void fillVectors32(const Rows& rows, std::uint32_t value)
{
    const __m128i colour = _mm_set1_epi32(static_cast<int>(value));
    const __m128i lowThree = _mm_set1_epi32(0x00FFFFFF);
    fillSteps<4, 4, Vector>(rows, [colour, lowThree](const std::uint8_t* mask, const std::uint8_t* preview) {
        const __m128i black = _mm_cmpeq_epi32(_mm_and_si128(load(mask), lowThree), _mm_setzero_si128());
        return Vector{blend(load(preview), black, colour)};
    });
}

// Twice as many pixels at a time on processors with 256-bit vectors.
struct WideVector {
    __m256i value;
    __attribute__((target("avx2"))) void store(std::uint8_t* bytes) const
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes), value);
    }
};

__attribute__((target("avx2"))) __m256i loadWide(const std::uint8_t* bytes)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

__attribute__((target("avx2"))) void fillWideVectors16(const Rows& rows, std::uint16_t word)
{
    const __m256i colour = _mm256_set1_epi16(static_cast<short>(word));
    fillSteps<16, 2, WideVector>(rows, [colour](const std::uint8_t* mask, const std::uint8_t* preview)
                                           __attribute__((target("avx2"))) {
                                               const __m256i black =
                                                   _mm256_cmpeq_epi16(loadWide(mask), _mm256_setzero_si256());
                                               return WideVector{_mm256_blendv_epi8(loadWide(preview), colour, black)};
                                           });
}

__attribute__((target("avx2"))) void fillWideVectors32(const Rows& rows, std::uint32_t value)
{
    const __m256i colour = _mm256_set1_epi32(static_cast<int>(value));
    const __m256i lowThree = _mm256_set1_epi32(0x00FFFFFF);
    fillSteps<8, 4, WideVector>(
        rows, [colour, lowThree](const std::uint8_t* mask, const std::uint8_t* preview) __attribute__((target("avx2"))) {
            const __m256i black =
                _mm256_cmpeq_epi32(_mm256_and_si256(loadWide(mask), lowThree), _mm256_setzero_si256());
            return WideVector{_mm256_blendv_epi8(loadWide(preview), colour, black)};
        });
}

// Four 3-byte pixels at the start of the vector: all ones over each black pixel's
// three bytes, the last four bytes 0.
__attribute__((target("ssse3"), always_inline)) inline __m128i blackOfFour(__m128i pixels)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128);
    const __m128i gather = _mm_setr_epi8(0, 0, 0, 4, 4, 4, 8, 8, 8, 12, 12, 12, -128, -128, -128, -128);
    const __m128i black = _mm_cmpeq_epi32(_mm_shuffle_epi8(pixels, spread), _mm_setzero_si128());
    return _mm_shuffle_epi8(black, gather);
}

// Sixteen 3-byte pixels, 48 bytes in three vectors.
struct Vectors3 {
    __m128i first;
    __m128i second;
    __m128i third;
    void store(std::uint8_t* bytes) const
    {
        ::tavik::store(bytes, first);
        ::tavik::store(bytes + 16, second);
        ::tavik::store(bytes + 32, third);
    }
};

__attribute__((target("ssse3"), always_inline)) inline Vectors3 blendSixteen(const std::uint8_t* in,
                                                                              const std::uint8_t* out,
                                                                              const Vectors3& colour)
{
    const __m128i m0 = load(in);
    const __m128i m1 = load(in + 16);
    const __m128i m2 = load(in + 32);
    const __m128i b0 = blackOfFour(m0);
    const __m128i b1 = blackOfFour(_mm_alignr_epi8(m1, m0, 12));
    const __m128i b2 = blackOfFour(_mm_alignr_epi8(m2, m1, 8));
    const __m128i b3 = blackOfFour(_mm_srli_si128(m2, 4));
    return {blend(load(out), _mm_or_si128(b0, _mm_slli_si128(b1, 12)), colour.first),
            blend(load(out + 16), _mm_or_si128(_mm_srli_si128(b1, 4), _mm_slli_si128(b2, 8)), colour.second),
            blend(load(out + 32), _mm_or_si128(_mm_srli_si128(b2, 8), _mm_slli_si128(b3, 4)), colour.third)};
}

// Compiled twice: the 256-bit processors run the same steps in their shorter
// three-operand instructions.
__attribute__((target("ssse3"), always_inline)) inline void fillRows24(const Rows& rows, const std::uint8_t* bgr)
{
    std::uint8_t pattern[48];
    for (int i = 0; i < 16; ++i)
        std::memcpy(pattern + 3 * i, bgr, 3);
    const Vectors3 colour{load(pattern), load(pattern + 16), load(pattern + 32)};
    fillSteps<16, 3, Vectors3>(rows, [&colour](const std::uint8_t* mask, const std::uint8_t* preview)
                                         __attribute__((target("ssse3"))) { return blendSixteen(mask, preview, colour); });
}

__attribute__((target("ssse3"))) void fillVectors24(const Rows& rows, const std::uint8_t* bgr)
{
    fillRows24(rows, bgr);
}

__attribute__((target("avx2"))) void fillWideVectors24(const Rows& rows, const std::uint8_t* bgr)
{
    fillRows24(rows, bgr);
}

bool hasShuffles()
{
    static const bool supported = __builtin_cpu_supports("ssse3");
    return supported;
}

bool hasWideVectors()
{
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported;
}

// Whether the vector code takes this depth at this width.
bool vectorsFit(int bitsPixel, int width)
{
    switch (bitsPixel) {
    case 16:
        return width >= 8;
    case 24:
        return width >= 16 && hasShuffles();
    default:
        return width >= 4;
    }
}

void fillVectors(const Rows& rows, int bitsPixel, std::uint16_t word, std::uint32_t value, const std::uint8_t* bgr)
{
    switch (bitsPixel) {
    case 16:
        return hasWideVectors() && rows.width >= 16 ? fillWideVectors16(rows, word) : fillVectors16(rows, word);
    case 24:
        return hasWideVectors() ? fillWideVectors24(rows, bgr) : fillVectors24(rows, bgr);
    default:
        return hasWideVectors() && rows.width >= 8 ? fillWideVectors32(rows, value) : fillVectors32(rows, value);
    }
}

#else

bool vectorsFit(int, int)
{
    return false;
}

void fillVectors(const Rows&, int, std::uint16_t, std::uint32_t, const std::uint8_t*) {}

#endif

} // namespace

void FillMaskedPixels(const std::uint8_t* MaskBits, std::uint8_t* PreviewBits, const BitmapGeometry& Geometry,
                      ColorValue Colour)
{
    const int depth = Geometry.bitsPixel;
    if (!MaskBits || !PreviewBits || Geometry.width <= 0 || Geometry.height <= 0)
        return;
    if ((depth != 16 && depth != 24 && depth != 32) || Geometry.widthBytes / (depth / 8) < Geometry.width)
        return;
    Rows rows{MaskBits, PreviewBits, static_cast<std::size_t>(Geometry.widthBytes), Geometry.width, Geometry.height};
    // Rows without bytes after their pixels run on as one: no step back at their ends.
    const std::int64_t bytes = std::int64_t{Geometry.widthBytes} * Geometry.height;
    if (Geometry.widthBytes == Geometry.width * (depth / 8) && bytes <= std::numeric_limits<int>::max()) {
        rows.width = Geometry.width * Geometry.height;
        rows.stride = rows.stride * static_cast<std::size_t>(Geometry.height);
        rows.height = 1;
    }
    const std::uint16_t word = rgb565(Colour);
    const std::uint32_t value = static_cast<std::uint32_t>(redOf(Colour)) << 16
        | static_cast<std::uint32_t>(greenOf(Colour)) << 8 | blueOf(Colour);
    // As the depth stores it: the little-endian word, or B, G, R and a 0.
    const std::uint8_t pixel[4] = {depth == 16 ? static_cast<std::uint8_t>(word & 0xFF) : blueOf(Colour),
                                   depth == 16 ? static_cast<std::uint8_t>(word >> 8) : greenOf(Colour),
                                   redOf(Colour), 0};
    if (vectorsFit(depth, rows.width))
        fillVectors(rows, depth, word, value, pixel);
    else
        fillPixels(rows, depth / 8, depth == 32 ? 3 : depth / 8, pixel);
}

std::uint16_t rgb565(ColorValue colour)
{
    return static_cast<std::uint16_t>((redOf(colour) & 0xF8) << 8 | (greenOf(colour) & 0xFC) << 3 | blueOf(colour) >> 3);
}

ColorValue lcdColour(ColorValue colour)
{
    const auto mapped = [](std::uint8_t channel, double range, double base) {
        return static_cast<ColorValue>(std::lround(channel * range / 255.0 + base));
    };
    return mapped(redOf(colour), 154, 81) | mapped(greenOf(colour), 210, 25) << 8 | mapped(blueOf(colour), 113, 95) << 16;
}

ColorValue inverseColour(ColorValue colour)
{
    return 0xFFFFFF - (colour & 0xFFFFFF);
}

} // namespace tavik
