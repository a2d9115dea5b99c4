#include "scheme-editor/HitMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace tavik;

namespace {

// 2.5 MB: kept off the stack.
std::unique_ptr<HitMap> emptyMap()
{
    return std::make_unique<HitMap>();
}

TEST(HitMap, MagentaByTheTestOfEachDepth)
{
    const struct {
        const char* name;
        int bitsPixel;
        std::vector<std::uint8_t> pixel;
        bool magenta;
    } cases[] = {
        {"16: magenta 0xF81F", 16, {0x1F, 0xF8}, true},
        {"16: blue, low byte 31", 16, {0x1F, 0x00}, true},
        {"16: red, high byte 248", 16, {0x00, 0xF8}, true},
        {"16: low and high 24", 16, {0x18, 0x18}, true},
        {"16: low and high 24, other bits", 16, {0x99, 0x5A}, true},
        {"16: black", 16, {0x00, 0x00}, false},
        {"16: white", 16, {0xFF, 0xFF}, false},
        {"16: low 30, high 240", 16, {0x1E, 0xF0}, false},
        {"24: magenta", 24, {0xFF, 0x00, 0xFF}, true},
        {"24: green 1", 24, {0xFF, 0x01, 0xFF}, false},
        {"24: black", 24, {0x00, 0x00, 0x00}, false},
        {"32: magenta", 32, {0xFF, 0x00, 0xFF, 0x00}, true},
        {"32: magenta, fourth byte set", 32, {0xFF, 0x00, 0xFF, 0x7F}, true},
        {"32: blue 254", 32, {0xFE, 0x00, 0xFF, 0x00}, false},
        {"8: no pixel is", 8, {0xFF, 0x00, 0xFF, 0x00}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isHitMapMagenta(c.pixel.data(), c.bitsPixel), c.magenta) << c.name;
}

// Row padding belongs to no pixel, and a layer marks only its own cells.
TEST(HitMap, ALayerMarksEveryPixelThatIsNotMagenta)
{
    const BitmapGeometry geometry{101, 80, 304, 24};
    // Magenta everywhere, each row's pixels at bytes 0 to 302 from its start, and five
    // pixels of green 1.
    std::vector<std::uint8_t> bits(304 * 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 101; ++x) {
            std::uint8_t* pixel = &bits[static_cast<std::size_t>(y) * 304 + static_cast<std::size_t>(x) * 3];
            pixel[0] = 0xFF;
            pixel[1] = 0x00;
            pixel[2] = 0xFF;
        }
    for (const auto& [x, y] : {std::pair{0, 0}, {100, 0}, {0, 79}, {100, 79}, {50, 40}})
        bits[static_cast<std::size_t>(y) * 304 + static_cast<std::size_t>(x) * 3 + 1] = 0x01;
    // Padding bytes that would read as covered if taken for a pixel.
    for (int y = 0; y < 80; ++y)
        bits[static_cast<std::size_t>(y) * 304 + 303] = 0x00;

    auto map = emptyMap();
    map->markLayer(3, 7, bits, geometry);
    int covered = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 101; ++x)
            covered += (*map)(3, 7, x, y);
    EXPECT_EQ(covered, 5);
    EXPECT_EQ((*map)(3, 7, 100, 79), 1);
    EXPECT_EQ((*map)(3, 6, 100, 79), 0);
    EXPECT_EQ((*map)(2, 7, 100, 79), 0);
    EXPECT_EQ((*map)(4, 7, 100, 79), 0);
    // Outside the map nothing is covered.
    for (const auto& [p, j, x, y] : {std::tuple{3, 7, 101, 0}, {3, 7, 0, 80}, {3, 7, -1, 0}, {10, 7, 0, 0},
                                     {3, 51, 0, 0}, {-1, 7, 0, 0}})
        EXPECT_EQ((*map)(p, j, x, y), 0) << p << "/" << j << " " << x << "," << y;
}

// Bits shorter than the geometry say mark only the rows they hold.
TEST(HitMap, ShortBitsMarkOnlyTheirWholeRows)
{
    const BitmapGeometry geometry{101, 80, 202, 16};
    const std::vector<std::uint8_t> black(202 * 10 + 100, 0x00);
    auto map = emptyMap();
    map->markLayer(0, 1, black, geometry);
    EXPECT_EQ((*map)(0, 1, 100, 9), 1);
    EXPECT_EQ((*map)(0, 1, 0, 10), 0);
    // A layer beyond the map's 50, or another depth, marks nothing.
    const std::vector<std::uint8_t> all(202 * 80, 0x00);
    map->markLayer(0, 51, all, geometry);
    map->markLayer(1, 1, all, {101, 80, 101, 8});
    EXPECT_EQ((*map)(0, 51, 0, 0), 0);
    EXPECT_EQ((*map)(1, 1, 0, 0), 0);
}

TEST(HitMap, TheTopmostCoveringLayerIsFound)
{
    const BitmapGeometry geometry{101, 80, 404, 32};
    const std::vector<std::uint8_t> black(404 * 80, 0x00);
    std::vector<std::uint8_t> corner(404 * 80, 0x00);
    for (std::size_t i = 0; i < corner.size(); i += 4) {
        corner[i] = 0xFF;
        corner[i + 2] = 0xFF;
    }
    corner[0] = 0x00; // pixel (0, 0)
    auto map = emptyMap();
    map->markLayer(5, 1, black, geometry);
    map->markLayer(5, 3, corner, geometry);
    EXPECT_EQ(map->topLayer(5, 3, 0, 0), 3);
    EXPECT_EQ(map->topLayer(5, 3, 1, 0), 1);
    // Layers above the count are not looked at.
    EXPECT_EQ(map->topLayer(5, 2, 0, 0), 1);
    EXPECT_EQ(map->topLayer(6, 3, 0, 0), 0);
    EXPECT_TRUE(map->coveredAbove(5, 1, 3, 0, 0));
    EXPECT_FALSE(map->coveredAbove(5, 1, 3, 1, 0));
    EXPECT_FALSE(map->coveredAbove(5, 3, 3, 0, 0));
    map->clear();
    EXPECT_EQ(map->topLayer(5, 3, 0, 0), 0);
}

} // namespace
