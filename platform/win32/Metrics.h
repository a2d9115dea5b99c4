#pragma once

// System metrics, colours and parameters, taken from the desktop: its fonts, its
// palette, its style and the primary screen.

#include "platform/win32/Gdi.h"

namespace win32 {

constexpr int SM_CYMENU = 15;

constexpr int COLOR_MENU = 4;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_GRAYTEXT = 16;
constexpr int COLOR_3DHILIGHT = 20;

constexpr UINT SPI_GETICONTITLELOGFONT = 0x1F;
constexpr UINT SPI_GETNONCLIENTMETRICS = 0x29;
constexpr UINT SPI_GETWORKAREA = 48;

struct NONCLIENTMETRICSA {
    UINT cbSize = 0;
    int iBorderWidth = 0;
    int iScrollWidth = 0;
    int iScrollHeight = 0;
    int iCaptionWidth = 0;
    int iCaptionHeight = 0;
    LOGFONTA lfCaptionFont;
    int iSmCaptionWidth = 0;
    int iSmCaptionHeight = 0;
    LOGFONTA lfSmCaptionFont;
    int iMenuWidth = 0;
    int iMenuHeight = 0;
    LOGFONTA lfMenuFont;
    LOGFONTA lfStatusFont;
    LOGFONTA lfMessageFont;
};
static_assert(sizeof(NONCLIENTMETRICSA) == 340);

// SM_CYMENU, the height of a menu bar; 0 for the others.
int GetSystemMetrics(int index);
// The COLOR_ values above; 0 for the others.
DWORD GetSysColor(int index);
// A shared brush that always paints the colour's current value; 0 for other values.
HBRUSH GetSysColorBrush(int index);
// SPI_GETNONCLIENTMETRICS (size and cbSize 340), SPI_GETICONTITLELOGFONT (size 60 or
// 0), SPI_GETWORKAREA (a RECT). Returns FALSE for anything else.
BOOL SystemParametersInfoA(UINT action, UINT size, void* data, UINT flags);

// Twips (1/1440 inch) per screen pixel across and down.
double screenTwipsPerPixelX();
double screenTwipsPerPixelY();

} // namespace win32
