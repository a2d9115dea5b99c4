#pragma once

// Menus: HMENU trees, a window's menu bar, popup menus and the window menu, and the
// messages they send the window that owns them.
//
// How the forms layer uses them:
// - SetMenu(hwnd, hmenu) attaches a menu bar to the window. When windowWidget(hwnd) is a
//   QMainWindow, the bar becomes its menu widget (QMainWindow::setMenuWidget);
//   otherwise it is a child placed across the top of the widget, and the widget's top
//   contents margin makes room for it. SetMenu(hwnd, 0) removes it. DrawMenuBar
//   measures the bar's entries again and repaints it. The bar and the window menu are
//   destroyed with the window.
// - Every message goes to the owner window through SendMessageA, so it runs through
//   the window's procedure chain: WM_INITMENUPOPUP before a popup opens (HIWORD(lParam)
//   TRUE for the window menu), WM_MEASUREITEM once per owner-drawn entry until the
//   entry is issued again or the bar is redrawn, WM_DRAWITEM whenever one is drawn,
//   WM_MENUSELECT on every change of the highlight and with MAKELONG(0, 0xFFFF) and
//   lParam 0 when the menus close, WM_MENUCHAR for a typed key that matches no
//   mnemonic of the open menu (the typed character itself, its UTF-16 unit, in the
//   low word of wParam, whatever the code page the texts are in). A chosen entry is
//   posted once the menus have closed: WM_COMMAND (its id, lParam 0), or
//   WM_SYSCOMMAND for an entry of the window menu.
// - Keys: while a menu is open or the bar is entered, every key is the menus'.
//   Otherwise, in a window with a menu bar or a window menu, Alt alone or F10 enters
//   the bar, Alt (with or without Shift) and a character opens the bar entry of that
//   mnemonic or goes nowhere, and Alt+Space opens the window menu; the control that
//   has the focus gets none of these. Ctrl+Alt is no Alt combination. Menu shortcuts
//   (accelerators) are the forms layer's own and run first, Alt combinations too.
//
// Handles live in their own number range (HandleKind::Menu), so a menu is never taken
// for a 16-bit command id and GetMenuItemCount tells the two apart. An entry that opens
// a submenu has the submenu's handle as its id. Texts are in the ANSI code page; "&"
// marks the mnemonic and a tab starts the shortcut column.

#include "platform/win32/Types.h"

namespace win32 {

// Entry flags of AppendMenuA, InsertMenuA, ModifyMenuA, RemoveMenu, EnableMenuItem and
// CheckMenuItem, and of the flags word of WM_MENUSELECT and WM_MENUCHAR.
constexpr UINT MF_BYCOMMAND = 0x0;
constexpr UINT MF_STRING = 0x0;
constexpr UINT MF_ENABLED = 0x0;
constexpr UINT MF_UNCHECKED = 0x0;
constexpr UINT MF_GRAYED = 0x1;
constexpr UINT MF_DISABLED = 0x2; // cannot be chosen, drawn as usual
constexpr UINT MF_CHECKED = 0x8;
constexpr UINT MF_POPUP = 0x10;
constexpr UINT MF_MENUBARBREAK = 0x20; // a new column with a line, or a new bar line
constexpr UINT MF_MENUBREAK = 0x40;    // a new column without a line, or a new bar line
constexpr UINT MF_HILITE = 0x80;
constexpr UINT MF_OWNERDRAW = 0x100;
constexpr UINT MF_BYPOSITION = 0x400;
constexpr UINT MF_SEPARATOR = 0x800;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_MOUSESELECT = 0x8000;

// GetMenuItemInfoA.
constexpr UINT MIIM_STATE = 0x1;
constexpr UINT MIIM_ID = 0x2;
constexpr UINT MIIM_SUBMENU = 0x4;
constexpr UINT MIIM_TYPE = 0x10;
constexpr UINT MIIM_DATA = 0x20;

constexpr UINT MFT_STRING = 0x0;
constexpr UINT MFT_MENUBARBREAK = 0x20;
constexpr UINT MFT_MENUBREAK = 0x40;
constexpr UINT MFT_OWNERDRAW = 0x100;
constexpr UINT MFT_SEPARATOR = 0x800;

constexpr UINT MFS_ENABLED = 0x0;
constexpr UINT MFS_GRAYED = 0x3;
constexpr UINT MFS_DISABLED = 0x3;
constexpr UINT MFS_CHECKED = 0x8;

// TrackPopupMenu. The point is the menu's left, centre or right and its top, middle or
// bottom; TPM_RIGHTBUTTON lets the right button choose as well as the left.
constexpr UINT TPM_LEFTBUTTON = 0x0;
constexpr UINT TPM_RIGHTBUTTON = 0x2;
constexpr UINT TPM_LEFTALIGN = 0x0;
constexpr UINT TPM_CENTERALIGN = 0x4;
constexpr UINT TPM_RIGHTALIGN = 0x8;
constexpr UINT TPM_TOPALIGN = 0x0;
constexpr UINT TPM_VCENTERALIGN = 0x10;
constexpr UINT TPM_BOTTOMALIGN = 0x20;
constexpr UINT TPM_RETURNCMD = 0x100;

struct MENUITEMINFOA {
    UINT cbSize = 0; // sizeof(MENUITEMINFOA)
    UINT fMask = 0;
    UINT fType = 0;  // MFT_ values
    UINT fState = 0; // MF_GRAYED, MF_DISABLED and MF_CHECKED as they were set
    UINT wID = 0;    // the submenu's handle for an entry that opens one
    HMENU hSubMenu = 0;
    HBITMAP hbmpChecked = 0; // not kept: always 0
    HBITMAP hbmpUnchecked = 0;
    DWORD dwItemData = 0;
    LPSTR dwTypeData = nullptr; // the caller's text buffer
    UINT cch = 0;               // in: the buffer's size; out: the characters copied
};

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and the submenus its entries open. FALSE for a handle that is no
// live menu (one destroyed before, a command id, 0), which changes nothing.
BOOL DestroyMenu(HMENU menu);

// idNewItem is the command id, or with MF_POPUP the submenu's handle. newItem is the
// text for MF_STRING; with MF_OWNERDRAW it carries the 32-bit item data as its value
// (reinterpret_cast<LPCSTR>(std::uintptr_t{data})); a separator takes none. MF_BYPOSITION
// is accepted on an append and means nothing there.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT idNewItem, LPCSTR newItem);
// Before the entry at a position (MF_BYPOSITION; a position past the end appends) or
// before the entry with a command id, searched through the submenus too.
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT idNewItem, LPCSTR newItem);
// Issues the entry anew with the flags, id or submenu and text or item data given; an
// owner-drawn entry is measured again. A submenu the entry opened and no longer opens
// is destroyed.
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT idNewItem, LPCSTR newItem);
// Takes the entry out of its menu; a submenu it opened stays alive.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Not Windows: while set, AppendMenuA and InsertMenuA fail as when the system has no
// room for another entry, and the menu stays as it was. For tests of error paths.
void failMenuInsertions(bool fail);

// Entries, separators included; -1 for anything that is not a live menu.
int GetMenuItemCount(HMENU menu);
// The command id at a 0-based position; 0xFFFFFFFF for an entry that opens a submenu or
// a position that does not exist.
UINT GetMenuItemID(HMENU menu, int position);
// Fills the fields fMask asks for (MIIM_STATE, MIIM_ID, MIIM_SUBMENU, MIIM_TYPE,
// MIIM_DATA). MIIM_TYPE copies a text entry's text into dwTypeData, at most cch - 1
// characters and a NUL, and sets cch to the characters copied (with no buffer: the
// text's length); a separator or owner-drawn entry has no text, cch 0. FALSE, the
// structure untouched, when the entry does not exist or cbSize is wrong.
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info);
// Only the state bits change: id, type, text and item data stay. Both return the
// previous state (MF_GRAYED | MF_DISABLED, or MF_CHECKED), 0xFFFFFFFF when the entry
// does not exist.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);

// The window's menu bar (see above); 0 when it has none.
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
BOOL DrawMenuBar(HWND hwnd);

// Shows the popup at screen pixels (x, y) and tracks it until an entry is chosen or the
// menu is dismissed, running the event loop meanwhile. Messages go to hwnd. With
// TPM_RETURNCMD the result is the chosen id (0 for none) and no WM_COMMAND is sent;
// otherwise the result tells whether an entry was chosen and WM_COMMAND is posted.
// Fails (0) while another menu is open. reserved and rect are not read.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND hwnd, const RECT* rect);

// The window menu of a top-level window with a frame: Restore, Move, Size, Minimize,
// Maximize, a separator and Close, with the SC_ commands as ids; entries may be added
// and removed. revert TRUE gives the window its standard menu back (the next call with
// FALSE gets a new copy) and returns 0. 0 for a window that has no window menu.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);

// Not Windows: true while a menu is open or the bar is entered. Every key is the
// menu's then, as the menu's own loop translates no accelerator.
bool menuTracking();

} // namespace win32
