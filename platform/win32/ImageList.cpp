/*
 * Cuts bitmap strips into equal cells kept as ARGB32 images in a table of handles, then paints a
 * cell into a device context or hands it out as an icon. Both ways of adding share one cutter and
 * differ only in the test that picks transparent pixels. Transparency ends up in the alpha of each
 * image, so drawing needs no separate mask.
 */
#include "platform/win32/ImageList.h"

#include "platform/win32/GdiObjects.h"

#include <vector>

namespace win32 {
namespace {

struct ImageList {
    int cx = 0;
    int cy = 0;
    bool masked = false;
    std::vector<QImage> images; // ARGB32, the mask as alpha
};

HandleTable<ImageList>& imageLists()
{
    static HandleTable<ImageList> table(HandleKind::ImageList);
    return table;
}

// The pointer leads into the list's vector, so it holds only until the list is added to or
// destroyed.
const QImage* imageAt(HIMAGELIST list, int index)
{
    const ImageList* found = imageLists().get(list);
    if (!found || index < 0 || index >= static_cast<int>(found->images.size()))
        return nullptr;
    return &found->images[static_cast<size_t>(index)];
}

// Cuts the strip into images; transparent(x, y) tells which pixels the mask drops.
template <typename Transparent>
int addStrip(HIMAGELIST list, HBITMAP image, Transparent transparent)
{
    ImageList* target = imageLists().get(list);
    detail::Bitmap* strip = detail::bitmaps().get(image);
    // A strip narrower than one cell fails here, so the index returned at the end belongs to an
    // image that was really added.
    if (!target || !strip || strip->pixels().width() < target->cx)
        return -1;
    const QImage& pixels = strip->pixels();
    const int first = static_cast<int>(target->images.size());
    // Only whole cells are cut: with cx 16 a strip 40 wide gives cells at 0 and 16, and the last 8
    // columns are dropped.
    for (int left = 0; left + target->cx <= pixels.width(); left += target->cx) {
        QImage piece = pixels.copy(left, 0, target->cx, target->cy).convertToFormat(QImage::Format_ARGB32);
        // Rows below the strip's bottom edge are cleared without asking the mask, so transparent
        // is called only for points inside the strip.
        if (target->masked)
            for (int y = 0; y < piece.height(); ++y)
                for (int x = 0; x < piece.width(); ++x)
                    if (y >= pixels.height() || transparent(left + x, y))
                        piece.setPixel(x, y, 0);
        target->images.push_back(piece);
    }
    return first;
}

} // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int)
{
    if (cx <= 0 || cy <= 0)
        return 0;
    auto list = std::make_shared<ImageList>();
    list->cx = cx;
    list->cy = cy;
    // The colour depth bits have no effect, as the images are ARGB32 whatever the flags say.
    list->masked = flags & ILC_MASK;
    return imageLists().add(list);
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    return imageLists().remove(list) ? TRUE : FALSE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    detail::Bitmap* maskBitmap = detail::bitmaps().get(mask);
    // With no live mask the image is null and valid() is false everywhere, so no mask pixel drops
    // anything; points beyond a mask smaller than the strip stay opaque the same way.
    const QImage maskPixels = maskBitmap ? maskBitmap->pixels() : QImage();
    return addStrip(list, image, [&maskPixels](int x, int y) {
        return maskPixels.valid(x, y) && (maskPixels.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    });
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF key)
{
    detail::Bitmap* strip = detail::bitmaps().get(image);
    if (!strip)
        return -1;
    // The alpha byte is cut off on both sides of the comparison, so only the colour decides.
    const QRgb keyed = detail::storedColour(strip->depth, key) & 0xFFFFFF;
    const QImage& pixels = strip->pixels();
    return addStrip(list, image, [&pixels, keyed](int x, int y) { return (pixels.pixel(x, y) & 0xFFFFFF) == keyed; });
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT)
{
    const QImage* image = imageAt(list, index);
    const detail::DeviceContext* dc = detail::deviceContext(hdc);
    detail::Bitmap* surface = dc ? detail::bitmapOf(*dc) : nullptr;
    if (!image || !surface)
        return FALSE;
    detail::SurfacePainter paint(*surface);
    paint.painter().drawImage(x, y, *image);
    paint.touched(QRect(QPoint(x, y), image->size()));
    return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT)
{
    const QImage* image = imageAt(list, index);
    if (!image)
        return 0;
    // The icon gets its own QImage value, so it outlives the list it came from.
    auto icon = std::make_shared<detail::Icon>();
    icon->image = *image;
    return detail::icons().add(icon);
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    const ImageList* found = imageLists().get(list);
    // Both outputs are required: if either is null, neither is written.
    if (!found || !cx || !cy)
        return FALSE;
    *cx = found->cx;
    *cy = found->cy;
    return TRUE;
}

BOOL DestroyIcon(HICON icon)
{
    return detail::icons().remove(icon) ? TRUE : FALSE;
}

} // namespace win32
