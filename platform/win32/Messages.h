#pragma once

// The window messages the programs send, receive and answer, their parameter values and
// the structures two of them carry.

#include "platform/win32/Handles.h"

#include <typeinfo>

namespace win32 {

constexpr UINT WM_CLOSE = 16;
constexpr UINT WM_WININICHANGE = 26;
constexpr UINT WM_DRAWITEM = 43;
constexpr UINT WM_MEASUREITEM = 44;
constexpr UINT WM_COMMAND = 273;
constexpr UINT WM_SYSCOMMAND = 274;
constexpr UINT WM_INITMENUPOPUP = 279;
constexpr UINT WM_MENUSELECT = 287;
constexpr UINT WM_MENUCHAR = 288;
constexpr UINT WM_MDISETMENU = 560;

// WM_SYSCOMMAND's wParam; its low four bits are the system's own and are ignored.
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_RESTORE = 0xF120;

// WM_MENUCHAR's answer: the action in the high word, the item's position in the low.
constexpr LRESULT MNC_IGNORE = 0;
constexpr WORD MNC_EXECUTE = 2;

// Owner-drawn control types, what a WM_DRAWITEM asks for, and item states.
constexpr UINT ODT_MENU = 1;
constexpr UINT ODA_DRAWENTIRE = 0x1;
constexpr UINT ODA_SELECT = 0x2;
constexpr UINT ODS_SELECTED = 0x1;
constexpr UINT ODS_GRAYED = 0x2;
constexpr UINT ODS_DISABLED = 0x4;
constexpr UINT ODS_CHECKED = 0x8;

struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    DWORD itemData = 0;
};

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = 0;
    HDC hDC = 0;
    RECT rcItem;
    DWORD itemData = 0;
};

namespace detail {
LPARAM lend(void* structure, const std::type_info& type);
void endLoan(LPARAM number);
void* borrowed(LPARAM number, const std::type_info& type);
} // namespace detail

// A structure that a message carries by address (WM_MEASUREITEM, WM_DRAWITEM) travels
// as a 32-bit number, since a parameter cannot hold an address. The sender lends the
// structure for as long as this object lives:
//
//     MessageStructure<MEASUREITEMSTRUCT> lent(mis);
//     SendMessageA(owner, WM_MEASUREITEM, 0, lent.param());
//
// and the receiver reads and changes it through messageStructure<MEASUREITEMSTRUCT>(lParam).
template <typename Structure>
class MessageStructure {
public:
    explicit MessageStructure(Structure& structure)
        : number_(detail::lend(&structure, typeid(Structure)))
    {
    }
    ~MessageStructure() { detail::endLoan(number_); }
    MessageStructure(const MessageStructure&) = delete;
    MessageStructure& operator=(const MessageStructure&) = delete;

    LPARAM param() const { return number_; }

private:
    LPARAM number_;
};

// The structure lent under that number, or nullptr once the loan is over or when the
// number names a structure of another type.
template <typename Structure>
Structure* messageStructure(LPARAM number)
{
    return static_cast<Structure*>(detail::borrowed(number, typeid(Structure)));
}

} // namespace win32
