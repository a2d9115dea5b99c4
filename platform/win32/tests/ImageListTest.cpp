/*
 * Checks the image list functions by what they return and by the pixels they draw. The pixel tests
 * fill a list from one-row bitmaps, then have an index drawn over a blue surface and read two
 * pixels back, so blue in a result means the image let the background through. The last test
 * follows an icon taken from a list, which has to stay usable after the list is destroyed.
 */
#include "platform/win32/tests/GdiFixture.h"

#include <gtest/gtest.h>

namespace win32 {
namespace {

using namespace testing;

// Which pixels of a drawn 2 x 1 image show: drawn over blue.
std::vector<COLORREF> drawn(HIMAGELIST list, int index)
{
    const Surface s(Backend::Memory, 2, 1);
    s.fill(RECT{0, 0, 2, 1}, blue);
    EXPECT_TRUE(ImageList_Draw(list, index, s.dc(), 0, 0, ILD_TRANSPARENT));
    return {s.at(0, 0), s.at(1, 0)};
}

TEST(ImageLists, AStripAddsOneImagePerWidth)
{
    const HIMAGELIST list = ImageList_Create(2, 1, ILC_MASK, 4, 4);
    // Five pixels at an image width of 2 give two whole images, and the yellow pixel left over
    // belongs to none. The first add therefore returns 0 and fills indexes 0 and 1, and the second
    // starts at 2.
    const HBITMAP strip = bitmapOf({{red, green, white, black, yellow}});
    const HBITMAP mask = bitmapOf({{black, white, white, black, black}});
    EXPECT_EQ(ImageList_Add(list, strip, mask), 0);
    EXPECT_EQ(ImageList_Add(list, strip, 0), 2) << "indexes go on; no mask, nothing masked";
    EXPECT_EQ(drawn(list, 0), (std::vector<COLORREF>{red, blue})) << "white in the mask is transparent";
    // Image 1 is strip pixels 2 and 3: white under a white mask pixel shows the blue behind it,
    // black under a black one is drawn.
    EXPECT_EQ(drawn(list, 1), (std::vector<COLORREF>{blue, black}));
    EXPECT_EQ(drawn(list, 2), (std::vector<COLORREF>{red, green}));
    EXPECT_EQ(ImageList_Add(list, bitmapOf({{red}}), 0), -1) << "narrower than an image";
    EXPECT_EQ(ImageList_Add(0, strip, mask), -1);
    EXPECT_TRUE(ImageList_Destroy(list));
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_Add(list, strip, mask), -1) << "a destroyed list";
    DeleteObject(strip);
    DeleteObject(mask);
}

TEST(ImageLists, KeyColourAsTheBitmapStoresIt)
{
    for (const int d : {16, 32}) {
        SCOPED_TRACE(d);
        const DepthSetting depth(d);
        const HIMAGELIST list = ImageList_Create(2, 1, ILC_MASK | ILC_COLORDDB, 1, 1);
        const HBITMAP picture = bitmapOf({{RGB(250, 2, 250), magenta}});
        EXPECT_EQ(ImageList_AddMasked(list, picture, magenta), 0);
        // With 16 bits a channel keeps its top five or six bits: 250 >> 3 is 31 like 255 >> 3, and
        // 2 >> 3 is 0. The near colour is then stored as magenta and masked out too, while 32 bits
        // keep the two apart.
        const COLORREF nearMagenta = d == 16 ? blue : RGB(250, 2, 250);
        EXPECT_EQ(drawn(list, 0), (std::vector<COLORREF>{asRead(d, nearMagenta), asRead(d, blue)}));
        DeleteObject(picture);
        ImageList_Destroy(list);
    }
}

TEST(ImageLists, WithoutAMaskImagesAreOpaque)
{
    const HIMAGELIST list = ImageList_Create(2, 1, ILC_COLOR24, 1, 1);
    const HBITMAP picture = bitmapOf({{magenta, red}});
    EXPECT_EQ(ImageList_AddMasked(list, picture, magenta), 0);
    EXPECT_EQ(drawn(list, 0), (std::vector<COLORREF>{magenta, red}));
    DeleteObject(picture);
    ImageList_Destroy(list);
}

TEST(ImageLists, IconsAndSizes)
{
    const HIMAGELIST list = ImageList_Create(16, 24, ILC_MASK, 1, 1);
    int cx = 0;
    int cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 24);
    EXPECT_FALSE(ImageList_GetIconSize(list, nullptr, &cy));
    EXPECT_FALSE(ImageList_GetIconSize(0, &cx, &cy));
    EXPECT_EQ(ImageList_GetIcon(list, 0, 0), 0u) << "no image yet";
    const HBITMAP picture = CreateCompatibleBitmap(0, 16, 24);
    ImageList_Add(list, picture, 0);
    const HICON icon = ImageList_GetIcon(list, 0, 0);
    EXPECT_EQ(kindOf(icon), HandleKind::Icon);
    // The list goes before the icon is drawn, so the drawing below succeeds only if the icon does
    // not depend on it.
    ImageList_Destroy(list);
    const Surface s(Backend::Memory, 20, 30);
    EXPECT_TRUE(DrawStateA(s.dc(), 0, nullptr, static_cast<LPARAM>(icon), 0, 0, 0, 0, 0, DST_ICON))
        << "an icon outlives its list";
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_EQ(ImageList_Create(0, 16, ILC_MASK, 1, 1), 0u);
    DeleteObject(picture);
}

} // namespace
} // namespace win32
