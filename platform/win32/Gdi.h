#pragma once

// Drawing over QImage: device contexts, pens, brushes, fonts, bitmaps at the display
// depth and the calls that draw with them. Coordinates are pixels; a RECT leaves out
// its right and bottom edges.

#include "platform/win32/Handles.h"

#include <memory>

class QImage;
class QString;

namespace win32 {
namespace detail {
struct Bitmap;
}

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr DWORD SRCCOPY = 0x00CC0020;

constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;

constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_TOP = 0x0;
constexpr UINT DT_CALCRECT = 0x400;

// DrawEdge: the four borders, how they combine into edges, and which sides get one.
constexpr UINT BDR_RAISEDOUTER = 0x1;
constexpr UINT BDR_SUNKENOUTER = 0x2;
constexpr UINT BDR_RAISEDINNER = 0x4;
constexpr UINT BDR_SUNKENINNER = 0x8;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x1;
constexpr UINT BF_TOP = 0x2;
constexpr UINT BF_RIGHT = 0x4;
constexpr UINT BF_BOTTOM = 0x8;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;

constexpr UINT DST_ICON = 0x3;
constexpr UINT DSS_DISABLED = 0x20;

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT LR_LOADMAP3DCOLORS = 0x1000;

constexpr BYTE DEFAULT_CHARSET = 1;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;

constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
    LONG lfHeight = 0; // < 0: character height in pixels; > 0: cell height; 0: default
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0; // 100 to 900, 0 = normal
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    CHAR lfFaceName[LF_FACESIZE] = {}; // in the ANSI code page, NUL-terminated
};
static_assert(sizeof(LOGFONTA) == 60);

// The 24-byte record GetObjectA gives for a bitmap. A device-dependent bitmap has
// no address for its bits: bmBits is 0.
struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0; // bytes per row: a whole number of 16-bit words
    WORD bmPlanes = 0;
    WORD bmBitsPixel = 0;
    DWORD bmBits = 0;
};
static_assert(sizeof(BITMAP) == 24);

// The depth of new bitmaps: the variable WIN32_DISPLAY_DEPTH when it is 8, 16, 24 or
// 32, otherwise the screen's depth (rounded up to one of those).
int displayDepth();

// Device contexts. A new memory DC holds a 1 x 1 bitmap at the display depth;
// hdc 0 means the screen. A window's own DC (windowDC) cannot be deleted.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// Returns the object of the same kind that it replaces, 0 on failure. A bitmap can be
// selected into one memory DC at a time and into no window DC.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Refused while the object is selected into a DC. The defaults a DC starts with and
// the system-colour brushes are shared: deleting them succeeds and changes nothing.
BOOL DeleteObject(HGDIOBJ object);
// Bitmaps only: fills a BITMAP (24 bytes) and returns 24; with no buffer, the size.
int GetObjectA(HGDIOBJ object, int size, void* buffer);

HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
// The brush copies the bitmap; its tiles line up with the DC's origin.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HFONT CreateFontIndirectA(const LOGFONTA* logFont);

int SetBkMode(HDC hdc, int mode);
COLORREF SetTextColor(HDC hdc, COLORREF colour);

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
// Left-aligned lines (split at line breaks), clipped to the rectangle. "&" underlines
// the next character and takes no width, "&&" is one "&". DT_CALCRECT draws nothing
// and sets right and bottom to the text's extent. Returns the text's height.
int DrawTextA(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format);
BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags);
// DST_ICON, plain or with DSS_DISABLED (embossed); cx and cy 0 take the icon's size.
using DRAWSTATEPROC = BOOL (*)(HDC, LPARAM, WPARAM, int, int);
BOOL DrawStateA(HDC hdc, HBRUSH brush, DRAWSTATEPROC output, LPARAM data, WPARAM extra,
                int x, int y, int cx, int cy, UINT flags);
BOOL BitBlt(HDC dest, int x, int y, int cx, int cy, HDC source, int sourceX, int sourceY, DWORD rop);
// Copies every pixel whose colour, as the source stores it, differs from the key
// (stretching when the sizes differ).
BOOL TransparentBlt(HDC dest, int x, int y, int cx, int cy, HDC source, int sourceX, int sourceY,
                    int sourceCx, int sourceCy, UINT key);
// The colour a pixel holds, as its bitmap stores it: at 16 bits each RGB565 field at
// the top of its byte with the low bits zero, so white reads 248, 252, 248.
COLORREF GetPixel(HDC hdc, int x, int y);
// Returns the colour the pixel got, as GetPixel reads it.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);

// Device-dependent bitmaps. The bits are rows from top to bottom at bmWidthBytes;
// a pixel is 16 bits (little-endian RGB565), 24 (B, G, R), 32 (B, G, R, 0) or 8 (an
// index R << 5 | G << 2 | B into a palette of 8 reds, 8 greens and 4 blues).
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits);

// LoadImageA finds the program's bitmap resources as <folder>/<name>.png, an integer
// resource by its number (49.png). hInstance is not read: the program is one module.
void setResourceFolder(const QString& folder);
LPCSTR MAKEINTRESOURCEA(WORD id);
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);

// A picture as a bitmap at the display depth, converted as the display would store it
// (pure black and magenta stay exact; transparent parts become black), and a bitmap
// back as a picture.
HBITMAP createBitmapFromImage(const QImage& image);
QImage bitmapImage(HBITMAP bitmap);

// An opaque picture made into a bitmap of that depth as createBitmapFromImage makes
// it, on any thread, and given a handle on the GUI thread later; empty for a picture
// with an alpha channel or a depth other than 16, 24 and 32, which only
// createBitmapFromImage takes.
class PreparedBitmap {
public:
    PreparedBitmap() = default;
    explicit operator bool() const { return bitmap_ != nullptr; }

private:
    friend PreparedBitmap prepareBitmap(const QImage& image, int depth);
    friend HBITMAP adoptBitmap(PreparedBitmap prepared);
    std::shared_ptr<detail::Bitmap> bitmap_;
};
PreparedBitmap prepareBitmap(const QImage& image, int depth);
// 0 for an empty one.
HBITMAP adoptBitmap(PreparedBitmap prepared);

} // namespace win32
