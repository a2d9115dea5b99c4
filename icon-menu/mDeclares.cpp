/*
 * Draws into a DC the caller supplies and keeps no state between calls. The icon procedures go
 * through an image list, and TileArea copies blocks from a second DC that holds the tile.
 */
#include "icon-menu/mDeclares.h"

#include "platform/win32/ImageList.h"

#include <algorithm>

namespace mDeclares {

void ImageListDrawIcon(win32::HDC hdc, win32::HIMAGELIST hIml, int index, int x, int y, bool selected, bool focus)
{
    win32::UINT style = win32::ILD_TRANSPARENT;
    if (selected)
        style |= win32::ILD_SELECTED;
    if (focus)
        style |= win32::ILD_FOCUS;
    win32::ImageList_Draw(hIml, index, hdc, x, y, style);
}

void ImageListDrawIconDisabled(win32::HDC hdc, win32::HIMAGELIST hIml, int index, int x, int y, int size)
{
    const win32::HICON icon = win32::ImageList_GetIcon(hIml, index, 0);
    if (!icon)
        return;
    win32::DrawStateA(hdc, 0, nullptr, static_cast<win32::LPARAM>(icon), 0, x, y, size, size,
                      win32::DST_ICON | win32::DSS_DISABLED);
    // ImageList_GetIcon creates a new icon that belongs to the caller, so each drawing would leak
    // one without this.
    win32::DestroyIcon(icon);
}

void TileArea(win32::HDC hdc, int x, int y, int width, int height, win32::HDC source, int tileWidth, int tileHeight)
{
    if (tileWidth <= 0 || tileHeight <= 0)
        return;
    // Coordinates left of or above the DC's origin still fall on the grid.
    const int firstSourceX = ((x % tileWidth) + tileWidth) % tileWidth;
    // The remainder of a negative number is negative in C++: y = -2 with height 5 gives -2, and
    // adding 5 makes it row 3.
    const int firstSourceY = ((y % tileHeight) + tileHeight) % tileHeight;
    int sourceY = firstSourceY;
    // Only the first row and column can start inside the tile. For x = 4, width 11 and tile width
    // 3, the columns are 2, 3, 3 and 3 pixels wide.
    for (int top = y; top < y + height;) {
        const int rowHeight = std::min(tileHeight - sourceY, y + height - top);
        int sourceX = firstSourceX;
        for (int left = x; left < x + width;) {
            const int columnWidth = std::min(tileWidth - sourceX, x + width - left);
            win32::BitBlt(hdc, left, top, columnWidth, rowHeight, source, sourceX, sourceY, win32::SRCCOPY);
            left += columnWidth;
            sourceX = 0;
        }
        top += rowHeight;
        sourceY = 0;
    }
}

} // namespace mDeclares
