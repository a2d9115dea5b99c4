/*
 * Checks the colour conversions of the previews and the fill that paints a colour wherever a mask
 * is black. The conversions are compared with worked values. The fill is compared with a plain
 * pixel-by-pixel version over generated bitmaps of several depths, widths and row lengths, and is
 * then given geometries for which it must leave the preview alone.
 */
#include "scheme-editor/PreviewFill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace tavik {
namespace {

// Takes ints so that the tables below need no casts; each channel must lie in 0 to 255, as the
// cast to a byte would wrap others.
ColorValue rgb(int red, int green, int blue)
{
    return win32::RGB(static_cast<win32::BYTE>(red), static_cast<win32::BYTE>(green), static_cast<win32::BYTE>(blue));
}

// Red and blue lose three bits, green two. So (8, 4, 8) keeps a 1 in each channel, 0x0800 + 0x0020
// + 0x0001 = 0x0821, while (7, 3, 7) falls to 0.
TEST(PreviewColours, SixteenBitWordsLoseTheLowBits)
{
    const struct {
        ColorValue colour;
        std::uint16_t word;
    } cases[] = {
        {rgb(255, 255, 255), 0xFFFF}, {rgb(8, 4, 8), 0x0821},   {rgb(7, 3, 7), 0x0000},
        {rgb(0, 0, 0), 0x0000},       {rgb(255, 0, 255), 0xF81F}, {rgb(0, 0, 128), 0x0010},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rgb565(c.colour), c.word) << std::hex << c.colour;
}

// Each channel is scaled into its own range: red 81 to 235, green 25 to 235, blue 95 to 208. For
// blue 128 that is 95 + 128 * 113 / 255 = 151.72, which must give 152; cutting off the fraction
// would give 151.
TEST(PreviewColours, LcdColoursRoundToTheNearestWholeNumber)
{
    const struct {
        ColorValue colour;
        ColorValue shown;
    } cases[] = {
        {rgb(255, 0, 0), rgb(235, 25, 95)},
        {rgb(0, 0, 0), rgb(81, 25, 95)},
        {rgb(255, 255, 255), rgb(235, 235, 208)},
        // 158.30, 130.41 and 151.72
        {rgb(128, 128, 128), rgb(158, 130, 152)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lcdColour(c.colour), c.shown) << std::hex << c.colour;
}

// Each channel becomes 255 minus itself, so blue 128 turns into 127 and the two zeros into 255.
TEST(PreviewColours, InverseIsTheComplementOfEachChannel)
{
    EXPECT_EQ(inverseColour(rgb(0, 0, 128)), rgb(255, 255, 127));
    EXPECT_EQ(inverseColour(rgb(255, 255, 255)), rgb(0, 0, 0));
}

// Mask and preview share one geometry and have the same size, so one byte offset serves both.
struct Bitmaps {
    BitmapGeometry geometry;
    std::vector<std::uint8_t> mask;
    std::vector<std::uint8_t> preview;
};

// A mask of black pixels, pixels black in all but one byte and other colours, over
// a preview of noise; the bytes after each row's pixels, the bitmap's own and
// `padding` more, are noise too.
Bitmaps randomBitmaps(int width, int height, int bitsPixel, int padding, unsigned seed)
{
    Bitmaps bitmaps;
    // A row is rounded up to whole 16-bit words before the padding is added: 101 pixels of 24 bits
    // are 303 bytes, stored in 304.
    bitmaps.geometry = {width, height, (width * bitsPixel + 15) / 16 * 2 + padding, bitsPixel};
    const auto size = static_cast<std::size_t>(bitmaps.geometry.widthBytes * height);
    // A fixed seed gives the same bitmaps on each run, so a failing case can be repeated.
    std::mt19937 random(seed);
    bitmaps.mask.resize(size);
    bitmaps.preview.resize(size);
    const int bytes = bitsPixel / 8;
    // The groups run through the whole buffer without regard to rows, so at 24 bits a group need
    // not coincide with a pixel of a later row. The bound in the inner loop stops the last group
    // at the buffer's end.
    for (std::size_t i = 0; i < size; i += static_cast<std::size_t>(bytes)) {
        // About a quarter of the groups are black, a quarter have a single byte of 1, and the rest
        // are noise. The single 1 catches a fill that tests only some of a pixel's bytes.
        const unsigned kind = random() % 4;
        const int notBlack = static_cast<int>(random() % static_cast<unsigned>(bytes));
        for (int b = 0; b < bytes && i + static_cast<std::size_t>(b) < size; ++b)
            bitmaps.mask[i + static_cast<std::size_t>(b)] = kind == 0 ? 0
                : kind == 1                                           ? (b == notBlack ? 1 : 0)
                                                                      : static_cast<std::uint8_t>(random());
    }
    for (std::uint8_t& byte : bitmaps.preview)
        byte = static_cast<std::uint8_t>(random());
    return bitmaps;
}

// The fill pixel by pixel, as the bits are laid out.
std::vector<std::uint8_t> filledOnePixelAtATime(const Bitmaps& bitmaps, ColorValue colour)
{
    std::vector<std::uint8_t> preview = bitmaps.preview;
    const BitmapGeometry& g = bitmaps.geometry;
    const int bytes = g.bitsPixel / 8;
    const std::uint16_t word = rgb565(colour);
    // Pixels lie in memory with the low byte first: a 16-bit word as low then high byte, the
    // deeper ones as blue, green, red. At 32 bits a fourth byte of 0 is written too.
    const std::uint8_t pixel16[] = {static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)};
    const std::uint8_t pixel24[] = {win32::GetBValue(colour), win32::GetGValue(colour), win32::GetRValue(colour), 0};
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * g.widthBytes + x * bytes);
            // At 32 bits the fourth byte of the mask is not looked at.
            const int looked = bytes == 4 ? 3 : bytes;
            bool black = true;
            for (int b = 0; b < looked; ++b)
                black = black && bitmaps.mask[at + static_cast<std::size_t>(b)] == 0;
            if (black)
                std::memcpy(preview.data() + at, bytes == 2 ? pixel16 : pixel24, static_cast<std::size_t>(bytes));
        }
    return preview;
}

TEST(FillMaskedPixels, PaintsTheBlackPixelsAtEachDepth)
{
    const ColorValue colour = rgb(0x12, 0x9A, 0xFE);
    // The preview's size, and widths that leave every part of a row's vector steps;
    // rows that end with their pixels run on as one, the others each on their own.
    for (int bitsPixel : {16, 24, 32})
        for (int padding : {0, 6})
            for (int width : {101, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 48}) {
                SCOPED_TRACE(testing::Message() << bitsPixel << " bits, " << width << " wide, " << padding
                                                << " bytes more");
                // Only the preview's own width gets its 80 rows; three rows are enough to show an
                // error in stepping from one row to the next.
                const Bitmaps bitmaps = randomBitmaps(width, width == 101 ? 80 : 3, bitsPixel, padding,
                                                      static_cast<unsigned>(width + padding));
                std::vector<std::uint8_t> preview = bitmaps.preview;
                FillMaskedPixels(bitmaps.mask.data(), preview.data(), bitmaps.geometry, colour);
                // The whole buffers are compared, so a byte changed in the padding after a row
                // fails as well.
                EXPECT_EQ(preview, filledOnePixelAtATime(bitmaps, colour));
            }
}

TEST(FillMaskedPixels, ChangesNothingWhereItCannot)
{
    const struct {
        const char* what;
        BitmapGeometry geometry;
    } cases[] = {
        {"8 bits per pixel", {101, 80, 102, 8}},
        {"1 bit per pixel", {101, 80, 14, 1}},
        {"rows too short for their pixels", {101, 80, 200, 16}},
        {"no width", {0, 80, 304, 24}},
        {"a negative height", {101, -1, 304, 24}},
    };
    // An all-zero mask would let every pixel be painted, and white differs from the 0x55 of the
    // preview, so any write shows. Both buffers have room for 80 rows at 32 bits.
    std::vector<std::uint8_t> mask(404 * 80, 0);
    for (const auto& c : cases) {
        std::vector<std::uint8_t> preview(404 * 80, 0x55);
        FillMaskedPixels(mask.data(), preview.data(), c.geometry, rgb(255, 255, 255));
        EXPECT_EQ(preview, std::vector<std::uint8_t>(404 * 80, 0x55)) << c.what;
    }
}

} // namespace
} // namespace tavik
