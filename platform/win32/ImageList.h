#pragma once

// Image lists: equal-sized images with an optional mask, drawn into DCs and handed out
// as icons.

#include "platform/win32/Gdi.h"

namespace win32 {

constexpr UINT ILC_MASK = 0x1;
constexpr UINT ILC_COLOR = 0x0;
constexpr UINT ILC_COLORDDB = 0xFE;
constexpr UINT ILC_COLOR4 = 0x4;
constexpr UINT ILC_COLOR8 = 0x8;
constexpr UINT ILC_COLOR16 = 0x10;
constexpr UINT ILC_COLOR24 = 0x18;
constexpr UINT ILC_COLOR32 = 0x20;

// The list has no background colour of its own, so every style draws through the
// mask; ILD_FOCUS and ILD_SELECTED do not tint the image.
constexpr UINT ILD_NORMAL = 0x0;
constexpr UINT ILD_TRANSPARENT = 0x1;
constexpr UINT ILD_FOCUS = 0x2;
constexpr UINT ILD_SELECTED = 0x4;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// A bitmap n images wide adds n images; returns the first one's index, -1 on failure.
// With ILC_MASK the mask's white pixels (Add) or the pixels of the key colour as the
// bitmap stores it (AddMasked) are transparent; without it images are opaque.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF key);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style);
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
BOOL DestroyIcon(HICON icon);

} // namespace win32
