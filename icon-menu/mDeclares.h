#pragma once

// Drawing procedures of the menu control: image-list icons, plain and disabled, and a
// picture tiled over a rectangle.

#include "platform/win32/Types.h"

namespace mDeclares {

// ImageList_Draw, transparent, plus ILD_SELECTED and ILD_FOCUS when asked.
void ImageListDrawIcon(win32::HDC hdc, win32::HIMAGELIST hIml, int index, int x, int y, bool selected, bool focus);
// The image as an embossed (disabled) icon of size x size pixels.
void ImageListDrawIconDisabled(win32::HDC hdc, win32::HIMAGELIST hIml, int index, int x, int y, int size);
// Covers the rectangle with copies of the tile, on a grid that starts at (0, 0) of
// the DC, so neighbouring rectangles continue one pattern. A tile without size draws
// nothing.
void TileArea(win32::HDC hdc, int x, int y, int width, int height, win32::HDC source, int tileWidth, int tileHeight);

} // namespace mDeclares
