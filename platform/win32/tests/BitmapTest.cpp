/*
 * Checks the bytes, sizes and colours of GDI bitmaps at 8, 16, 24 and 32 bits a pixel, and how
 * pictures and resource files become such bitmaps. A DepthSetting puts a display depth in force
 * for its scope, so it has to be made before the bitmap or surface that is to take that depth.
 * Most tests then write through one route, such as SetPixel, SetBitmapBits or an image, and read
 * back through another. bitsOf supplies the raw bytes for these comparisons.
 */
#include "platform/win32/tests/GdiFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace win32 {
namespace {

using namespace testing;
using Bytes = std::vector<BYTE>;

// Sizes the buffer from the bitmap's own description, row padding included. The 0xAA filling makes
// a byte that GetBitmapBits leaves untouched show up, as the tests expect padding to read 0.
Bytes bitsOf(HBITMAP bitmap)
{
    BITMAP bm;
    GetObjectA(bitmap, sizeof bm, &bm);
    Bytes bits(static_cast<size_t>(bm.bmWidthBytes * bm.bmHeight), 0xAA);
    EXPECT_EQ(GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data()), static_cast<LONG>(bits.size()));
    return bits;
}

struct LayoutCase {
    const char* name;
    int depth;
    COLORREF colour;
    Bytes pixel; // the bytes of one pixel
    COLORREF read; // as GetPixel reads it, and SetPixel returns it
};

// At 16 bits a pixel reads as its RGB565 fields at the top of their bytes, the low
// bits zero, as the original platform reads them.
TEST(BitmapBits, PixelLayoutAtEachDepth)
{
    // The 16-bit values are 5, 6 and 5 bits wide, stored low byte first. (8, 4, 8) gives fields 1,
    // 1, 1, so 0x0800 + 0x20 + 1 = 0x0821, or bytes 21 08. (0x12, 0x34, 0x56) gives 2, 13, 10, so
    // 0x11AA; shifted back up, the fields read 0x10, 0x34, 0x50.
    const std::vector<LayoutCase> cases = {
        {"16: white is 0xFFFF", 16, white, {0xFF, 0xFF}, RGB(248, 252, 248)},
        {"16: (8, 4, 8) is 0x0821", 16, RGB(8, 4, 8), {0x21, 0x08}, RGB(8, 4, 8)},
        {"16: (7, 3, 7) is 0, as black", 16, RGB(7, 3, 7), {0x00, 0x00}, black},
        {"16: magenta is 0xF81F", 16, magenta, {0x1F, 0xF8}, RGB(248, 0, 248)},
        {"16: red in the high bits", 16, red, {0x00, 0xF8}, RGB(248, 0, 0)},
        {"16: green in the middle", 16, green, {0xE0, 0x07}, RGB(0, 252, 0)},
        {"16: each field's top bits", 16, RGB(0x12, 0x34, 0x56), {0xAA, 0x11}, RGB(0x10, 0x34, 0x50)},
        {"24: blue, green, red", 24, RGB(1, 2, 3), {3, 2, 1}, RGB(1, 2, 3)},
        {"32: blue, green, red, 0", 32, RGB(1, 2, 3), {3, 2, 1, 0}, RGB(1, 2, 3)},
        {"32: white", 32, white, {0xFF, 0xFF, 0xFF, 0}, white},
        {"8: magenta on the palette", 8, magenta, {0xE3}, magenta},
        {"8: white", 8, white, {0xFF}, white},
        {"8: red", 8, red, {0xE0}, red},
        {"black is all zero at 8", 8, black, {0}, black},
        {"black is all zero at 16", 16, black, {0, 0}, black},
        {"black is all zero at 24", 24, black, {0, 0, 0}, black},
        {"black is all zero at 32", 32, black, {0, 0, 0, 0}, black},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DepthSetting depth(c.depth);
        const Surface s(Backend::Memory, 1, 1);
        // SetPixel returns the colour as stored, not as asked for, so it must agree with the
        // GetPixel that follows.
        EXPECT_EQ(SetPixel(s.dc(), 0, 0, c.colour), c.read);
        EXPECT_EQ(GetPixel(s.dc(), 0, 0), c.read);
        Bytes bits = bitsOf(s.bitmap());
        // Cuts off the row padding: at 8 bits the single pixel sits in a row of 2 bytes, at 24
        // bits in a row of 4.
        bits.resize(c.pixel.size());
        EXPECT_EQ(bits, c.pixel);
    }
}

struct GeometryCase {
    int depth;
    LONG stride101;
};

// Rows are rounded up to an even number of bytes. 101 pixels take 101 bytes at 8 bits, stored as
// 102, and 303 at 24 bits, stored as 304; at 16 and 32 bits the row is even already.
TEST(BitmapBits, RowsAreWholeWords)
{
    for (const GeometryCase& c : std::vector<GeometryCase>{{8, 102}, {16, 202}, {24, 304}, {32, 404}}) {
        SCOPED_TRACE(c.depth);
        const DepthSetting depth(c.depth);
        // With no DC given, the bitmap takes the display depth in force.
        const HBITMAP bitmap = CreateCompatibleBitmap(0, 101, 80);
        BITMAP bm;
        // A null buffer asks for the size needed. A buffer one byte short gets 0, not a partial
        // description.
        EXPECT_EQ(GetObjectA(bitmap, 0, nullptr), 24) << "the size asked for";
        EXPECT_EQ(GetObjectA(bitmap, 23, &bm), 0) << "a short buffer";
        ASSERT_EQ(GetObjectA(bitmap, 24, &bm), 24);
        EXPECT_EQ(bm.bmType, 0);
        EXPECT_EQ(bm.bmWidth, 101);
        EXPECT_EQ(bm.bmHeight, 80);
        EXPECT_EQ(bm.bmWidthBytes, c.stride101);
        EXPECT_EQ(bm.bmPlanes, 1);
        EXPECT_EQ(bm.bmBitsPixel, c.depth);
        EXPECT_EQ(bm.bmBits, 0u);
        EXPECT_EQ(bitsOf(bitmap).size(), static_cast<size_t>(c.stride101 * 80));
        DeleteObject(bitmap);
    }
}

// Three pixels of 3 bytes make 9, padded to 10. The pixel at (2, 1) therefore starts at 10 + 2 * 3
// = 16, and byte 19 is padding.
TEST(BitmapBits, RowsTopToBottomWithPaddingAtTheEnd)
{
    const DepthSetting depth(24);
    const Surface s(Backend::Memory, 3, 2);
    SetPixel(s.dc(), 0, 0, RGB(1, 2, 3));
    SetPixel(s.dc(), 2, 1, RGB(4, 5, 6));
    const Bytes expected = {3, 2, 1, 0, 0, 0, 0, 0, 0, /* padding */ 0,
                            0, 0, 0, 0, 0, 0, 6, 5, 4, /* padding */ 0};
    EXPECT_EQ(bitsOf(s.bitmap()), expected);
}

TEST(BitmapBits, WrittenBitsAreWhatTheDcShows)
{
    for (const int d : {8, 16, 24, 32}) {
        SCOPED_TRACE(d);
        const DepthSetting depth(d);
        const Surface s(Backend::Window, 3, 2);
        // Starting from the bitmap's own bits leaves the other pixels as they were, which the
        // check of (1, 1) relies on.
        Bytes bits = bitsOf(s.bitmap());
        // The last pixel of the last row made white; every byte of it is 0xFF but the
        // fourth at 32 bits, which is 0.
        const size_t bytesPerPixel = static_cast<size_t>(std::max(1, d / 8));
        // Steps back over the padding byte, which rows of 3 pixels have only at 8 and 24 bits,
        // then over one pixel. At 24 bits that is 20 - 1 - 3 = 16, at 8 bits 8 - 1 - 1 = 6.
        const size_t last = bits.size() - (d == 24 || d == 8 ? 1 : 0) - bytesPerPixel;
        for (size_t i = 0; i < bytesPerPixel; ++i)
            bits[last + i] = d == 32 && i == 3 ? 0 : 0xFF;
        EXPECT_EQ(SetBitmapBits(s.bitmap(), static_cast<DWORD>(bits.size()), bits.data()), static_cast<LONG>(bits.size()));
        // asRead gives the colour as the depth returns it; at 16 bits white comes back as (248,
        // 252, 248).
        EXPECT_EQ(s.at(2, 1), asRead(d, white));
        EXPECT_EQ(s.at(1, 1), black);
        EXPECT_EQ(bitsOf(s.bitmap()), bits) << "read back unchanged";
    }
}

// Whether a bitmap's rows are copied in one run or row by row (its rows as long as
// the stored image's or not), the bits read back are those written, with the bytes
// after each row's pixels 0 and, at 32 bits, every fourth byte 0.
TEST(BitmapBits, WrittenBitsReadBackAtEveryWidth)
{
    for (const int d : {16, 24, 32})
        for (const int width : {1, 2, 3, 5}) {
            SCOPED_TRACE(::testing::Message() << d << " bits, " << width << " wide");
            const DepthSetting depth(d);
            const Surface s(Backend::Memory, width, 2);
            BITMAP bm;
            ASSERT_EQ(GetObjectA(s.bitmap(), sizeof bm, &bm), 24);
            const auto stride = static_cast<size_t>(bm.bmWidthBytes);
            const size_t used = static_cast<size_t>(width * d / 8);
            Bytes written(stride * 2);
            // Steps of 7, wrapping at 256, give every byte of these small buffers a different
            // value, so a shifted or swapped row cannot pass unnoticed.
            for (size_t i = 0; i < written.size(); ++i)
                written[i] = static_cast<BYTE>(0x11 + 7 * i);
            Bytes expected = written;
            // Padding and the unused fourth byte are written with non-zero values but must read
            // back as 0. At 24 bits and width 1, bytes 0 to 2 of each 4-byte row are kept and byte
            // 3 is cleared.
            for (size_t i = 0; i < expected.size(); ++i)
                if (i % stride >= used || (d == 32 && i % 4 == 3))
                    expected[i] = 0;
            ASSERT_EQ(SetBitmapBits(s.bitmap(), static_cast<DWORD>(written.size()), written.data()),
                      static_cast<LONG>(written.size()));
            EXPECT_EQ(bitsOf(s.bitmap()), expected);
            // At 16 bits a pixel is packed fields, not one byte per colour, so this check is for
            // 24 and 32 bits. The bytes lie blue, green, red, hence the reversed indexes. At 24
            // bits and width 5 the last pixel starts at 16 + 15 - 3 = 28.
            if (d != 16) {
                const BYTE* last = expected.data() + stride + used - static_cast<size_t>(d / 8);
                EXPECT_EQ(s.at(width - 1, 1), RGB(last[2], last[1], last[0]));
            }
        }
}

// The count limits the copy in both directions: 4 bytes are exactly one pixel here, so only (0, 0)
// turns blue and its red neighbour stays. A request for 100 bytes returns 16, which is 2 * 2
// pixels of 4 bytes.
TEST(BitmapBits, ShortBuffersCoverOnlyTheirBytes)
{
    const DepthSetting depth(32);
    const Surface s(Backend::Memory, 2, 2);
    s.fill(RECT{0, 0, 2, 2}, red);
    Bytes head(4, 0xAA);
    EXPECT_EQ(GetBitmapBits(s.bitmap(), 4, head.data()), 4);
    EXPECT_EQ(head, (Bytes{0, 0, 0xFF, 0}));
    const Bytes blueFirst = {0xFF, 0, 0, 0};
    EXPECT_EQ(SetBitmapBits(s.bitmap(), 4, blueFirst.data()), 4);
    EXPECT_EQ(s.at(0, 0), blue);
    EXPECT_EQ(s.at(1, 0), red);
    Bytes more(100, 0);
    EXPECT_EQ(GetBitmapBits(s.bitmap(), 100, more.data()), 16) << "no more than the bitmap holds";
    EXPECT_EQ(GetBitmapBits(0, 4, head.data()), 0);
    EXPECT_EQ(SetBitmapBits(0, 4, blueFirst.data()), 0);
}

// The bitmap handle stays valid across a resize while the size behind it changes. At 3 by 2 the
// bits take 3 * 4 * 2 = 24 bytes, at 5 by 2 they take 40. A caller still holding the old count
// must get 24 bytes copied, not 40.
TEST(BitmapBits, AWindowsBitsFollowItsSizeWithinTheBuffer)
{
    const DepthSetting depth(32);
    TestHostWindow host(nullptr);
    host.resize(3, 2);
    const HBITMAP bitmap = windowBitmap(host.hwnd());
    BITMAP bm;
    ASSERT_EQ(GetObjectA(bitmap, sizeof bm, &bm), 24);
    ASSERT_EQ(bm.bmWidthBytes * bm.bmHeight, 24);
    // Grown after its size was asked: a buffer of the old size gets no more than it holds.
    host.resize(5, 2);
    Bytes bits(24, 0xAA);
    EXPECT_EQ(GetBitmapBits(bitmap, 24, bits.data()), 24);
    EXPECT_EQ(SetBitmapBits(bitmap, 24, bits.data()), 24);
    ASSERT_EQ(GetObjectA(bitmap, sizeof bm, &bm), 24);
    EXPECT_EQ(bm.bmWidth, 5);
}

// Black and magenta must come back exactly at every depth. At 16 bits bitmapImage gives magenta as
// (255, 0, 255), although GetPixel reads it as (248, 0, 248).
TEST(BitmapBits, PicturesKeepBlackAndMagentaExact)
{
    for (const int d : {8, 16, 24, 32}) {
        SCOPED_TRACE(d);
        const DepthSetting depth(d);
        QImage picture(3, 1, QImage::Format_ARGB32);
        picture.setPixel(0, 0, qRgb(0, 0, 0));
        picture.setPixel(1, 0, qRgb(255, 0, 255));
        // White with zero opacity: if the alpha were merely dropped, this would come back white.
        picture.setPixel(2, 0, qRgba(255, 255, 255, 0));
        const HBITMAP bitmap = createBitmapFromImage(picture);
        const QImage back = bitmapImage(bitmap);
        EXPECT_EQ(back.pixel(0, 0), qRgb(0, 0, 0));
        EXPECT_EQ(back.pixel(1, 0), qRgb(255, 0, 255));
        EXPECT_EQ(back.pixel(2, 0), qRgb(0, 0, 0)) << "transparent parts become black";
        BITMAP bm;
        GetObjectA(bitmap, sizeof bm, &bm);
        EXPECT_EQ(bm.bmBitsPixel, d);
        DeleteObject(bitmap);
    }
    const DepthSetting depth(16);
    QImage dark(2, 1, QImage::Format_RGB32);
    dark.setPixel(0, 0, qRgb(8, 4, 8));
    dark.setPixel(1, 0, qRgb(7, 3, 7));
    const HBITMAP bitmap = createBitmapFromImage(dark);
    Bytes bits = bitsOf(bitmap);
    // Both pixels follow the rounding seen with SetPixel: (8, 4, 8) becomes 0x0821 and (7, 3, 7)
    // falls to 0.
    EXPECT_EQ(bits, (Bytes{0x21, 0x08, 0x00, 0x00})) << "a loaded picture is rounded as the display rounds";
    DeleteObject(bitmap);
    EXPECT_EQ(createBitmapFromImage(QImage()), 0u);
    EXPECT_TRUE(bitmapImage(0).isNull());
}

// An opaque picture of any format, on rows with and without padding, is stored as the
// painter stores the same picture with an alpha channel at full opacity.
TEST(BitmapBits, AnOpaquePictureIsStoredAsPaintingItWould)
{
    QImage pixels(7, 3, QImage::Format_RGB32);
    // A fixed seed gives the same picture in each run. The multiplication wraps at 32 bits, and
    // the shift leaves 24 bits of colour, so the alpha byte stays 0xFF.
    quint32 seed = 12345;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            seed = seed * 1103515245 + 12345;
            pixels.setPixel(x, y, 0xFF000000 | seed >> 8);
        }
    pixels.setPixel(0, 0, qRgb(255, 0, 255));
    pixels.setPixel(1, 0, qRgb(7, 3, 7));
    for (const int d : {16, 24, 32}) {
        const DepthSetting depth(d);
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_RGB16}) {
            SCOPED_TRACE(::testing::Message() << d << " bits, format " << format);
            // At 24 bits a row of 7 pixels is 21 bytes and padded to 22, while a row of 6 is 18
            // and needs no padding.
            for (const int width : {7, 6}) {
                const QImage picture = pixels.copy(0, 0, width, 3).convertToFormat(format);
                // Converted from picture and not from pixels, so both bitmaps start from the same
                // colours even after RGB16 has rounded them.
                const QImage reference = picture.convertToFormat(QImage::Format_ARGB32);
                const HBITMAP expected = createBitmapFromImage(reference);
                const HBITMAP stored = createBitmapFromImage(picture);
                EXPECT_EQ(bitsOf(stored), bitsOf(expected)) << width;
                EXPECT_EQ(bitmapImage(stored), bitmapImage(expected)) << width;
                // Made on a thread of its own and given its handle here, it is the same.
                PreparedBitmap prepared;
                // The join comes before prepared is read, so the two threads do not touch it at
                // the same time.
                std::thread([&] { prepared = prepareBitmap(picture, d); }).join();
                const HBITMAP adopted = adoptBitmap(std::move(prepared));
                EXPECT_EQ(bitmapImage(adopted), bitmapImage(expected)) << width;
                EXPECT_EQ(bitsOf(adopted), bitsOf(expected)) << width;
                DeleteObject(adopted);
                DeleteObject(stored);
                DeleteObject(expected);
            }
        }
    }
}

// What only the painter takes is not prepared.
TEST(BitmapBits, PicturesWithAlphaOrAtEightBitsAreNotPrepared)
{
    QImage opaque(2, 2, QImage::Format_RGB32);
    opaque.fill(qRgb(1, 2, 3));
    EXPECT_TRUE(prepareBitmap(opaque, 24));
    EXPECT_FALSE(prepareBitmap(opaque, 8));
    EXPECT_FALSE(prepareBitmap(opaque.convertToFormat(QImage::Format_ARGB32), 24));
    EXPECT_FALSE(prepareBitmap(QImage(), 24));
    EXPECT_EQ(adoptBitmap(PreparedBitmap()), 0u);
}

TEST(DisplayDepth, ForcedOrTheScreens)
{
    for (const int d : {8, 16, 24, 32}) {
        const DepthSetting depth(d);
        EXPECT_EQ(displayDepth(), d);
    }
    // 12 is not taken as a display depth, so the screen's own is reported.
    const DepthSetting unusual(12);
    EXPECT_EQ(displayDepth(), 32) << "the offscreen screen's depth";
}

// The DC's selected bitmap decides the depth, not the display. It was made while 16 was in force,
// so a bitmap compatible with the DC has 16 bits even though 24 is in force by then; without a DC
// the result has 24.
TEST(CompatibleBitmaps, TakeTheDepthOfTheDcsBitmap)
{
    const HDC dc = CreateCompatibleDC(0);
    HBITMAP sixteen = 0;
    {
        const DepthSetting depth(16);
        sixteen = CreateCompatibleBitmap(dc, 4, 4);
        SelectObject(dc, sixteen);
    }
    const DepthSetting depth(24);
    BITMAP bm;
    const HBITMAP compatible = CreateCompatibleBitmap(dc, 2, 2);
    GetObjectA(compatible, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 16);
    const HBITMAP screen = CreateCompatibleBitmap(0, 0, 0);
    GetObjectA(screen, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 24);
    // Zero and negative sizes differ: 0 by 0 becomes one pixel, while a width of -1 is refused
    // with 0.
    EXPECT_EQ(bm.bmWidth, 1) << "an empty size gives one pixel";
    EXPECT_EQ(CreateCompatibleBitmap(0, -1, 3), 0u);
    EXPECT_EQ(CreateCompatibleBitmap(0x03FFFFFF, 3, 3), 0u) << "a stale DC";
    // The DC goes first because the 16-bit bitmap is still selected into it, and GDI does not
    // delete a selected bitmap.
    DeleteDC(dc);
    for (const HBITMAP bitmap : {sixteen, compatible, screen})
        EXPECT_TRUE(DeleteObject(bitmap));
}

// Writes a small picture under a number and under a name, so that tests can load it both ways. Its
// greys 128, 192 and 223 are the three that LR_LOADMAP3DCOLORS replaces with the desktop's shadow,
// face and light colours.
class BitmapResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QImage checker(2, 2, QImage::Format_RGB32);
        checker.fill(qRgb(192, 192, 192));
        checker.setPixel(0, 0, qRgb(128, 128, 128));
        checker.setPixel(1, 1, qRgb(223, 223, 223));
        ASSERT_TRUE(checker.save(folder.filePath(QStringLiteral("49.png"))));
        ASSERT_TRUE(checker.save(folder.filePath(QStringLiteral("FACE.png"))));
        setResourceFolder(folder.path());
    }
    // Keeps later tests from looking in this folder, which QTemporaryDir removes along with the
    // fixture.
    void TearDown() override { setResourceFolder(QString()); }

    QTemporaryDir folder;
    PureColourPalette palette;
};

// A width and height of 0 keep the picture's own 2 by 2; given sizes stretch it, each side on its
// own, to 4 by 6.
TEST_F(BitmapResources, LoadedAtNaturalSizeAndDisplayDepth)
{
    const DepthSetting depth(16);
    const HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(0, MAKEINTRESOURCEA(49), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(bitmap, 0u);
    BITMAP bm;
    GetObjectA(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(bm.bmBitsPixel, 16);
    const HBITMAP named = static_cast<HBITMAP>(LoadImageA(0, "FACE", IMAGE_BITMAP, 4, 6, 0));
    GetObjectA(named, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmHeight, 6);
    DeleteObject(bitmap);
    DeleteObject(named);
}

TEST_F(BitmapResources, ThreeDColoursMapToTheDesktops)
{
    const HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(0, MAKEINTRESOURCEA(49), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    const QImage image = bitmapImage(bitmap);
    // Each of the three greys is checked once: (0, 0) held 128, (1, 0) the 192 filling and (1, 1)
    // held 223.
    EXPECT_EQ(image.pixel(0, 0), qColour(PureColourPalette::shadow).rgb());
    EXPECT_EQ(image.pixel(1, 0), qColour(PureColourPalette::face).rgb());
    EXPECT_EQ(image.pixel(1, 1), qColour(PureColourPalette::light).rgb());
    DeleteObject(bitmap);
}

// Each call spoils one thing, the number, the name, the type or the pointer, and must answer 0.
// Resource 49 does exist, so the wrong type alone causes that refusal.
TEST_F(BitmapResources, MissingOnesGiveZero)
{
    EXPECT_EQ(LoadImageA(0, MAKEINTRESOURCEA(48), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS), 0u);
    EXPECT_EQ(LoadImageA(0, "NONE", IMAGE_BITMAP, 0, 0, 0), 0u);
    EXPECT_EQ(LoadImageA(0, MAKEINTRESOURCEA(49), 1, 0, 0, 0), 0u) << "bitmaps only";
    EXPECT_EQ(LoadImageA(0, nullptr, IMAGE_BITMAP, 0, 0, 0), 0u);
    setResourceFolder(QString());
    EXPECT_EQ(LoadImageA(0, MAKEINTRESOURCEA(49), IMAGE_BITMAP, 0, 0, 0), 0u) << "no folder";
}

} // namespace
} // namespace win32
