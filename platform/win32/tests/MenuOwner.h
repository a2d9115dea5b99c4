/*
 * Stands in for an application window on the receiving end of the menu code. The constructor ties
 * a window procedure to the widget, and that procedure turns menu messages into log lines, answers
 * requests for sizes from a table, and paints entries with GDI calls. Tests fill the tables of
 * names, sizes and captions beforehand, then compare the log or the recorded drawings. take()
 * empties the log alone; the drawings pile up for the life of the window.
 */
#pragma once

// A main window that owns menus, as a form does. It records the menu messages it
// receives as short lines ("select file 2 hilite|mouse"), answers WM_MEASUREITEM with
// fixed sizes, records and paints every WM_DRAWITEM, and answers WM_MENUCHAR as the
// test tells it. Commands it receives go on to DefWindowProcA, like a form's.

#include "platform/win32/Gdi.h"
#include "platform/win32/Menu.h"
#include "platform/win32/Metrics.h"
#include "platform/win32/Window.h"

#include <QMainWindow>
#include <QPaintEvent>
#include <QPainter>

#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace win32::testing {

// The item data an owner-drawn entry carries, as the menu functions take it.
inline LPCSTR itemData(DWORD data)
{
    // The pointer is just a carrier for a 32-bit number and must not be read through. Going by way
    // of uintptr_t widens the number to pointer size first.
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(data));
}

// Copied out of the DRAWITEMSTRUCT, which is good only while its message is handled. The order of
// the fields matters: procedure() fills them by position. The menu comes from hwndItem, which
// carries the menu's handle when the entry belongs to a menu.
struct DrawnItem {
    UINT id = 0;
    UINT state = 0;
    UINT action = 0;
    RECT rect;
    HMENU menu = 0;
    HDC dc = 0;
};

class MenuOwner : public QMainWindow {
public:
    MenuOwner()
    {
        // Gives the window something below the bar to receive keys; the fixture sends its
        // keystrokes here.
        setCentralWidget(new QWidget(this));
        hwnd_ = createWindow(this, [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            return procedure(hwnd, message, wParam, lParam);
        });
    }

    HWND hwnd() const { return hwnd_; }

    // Menus and ids appear in the log by these names.
    void name(HANDLE handle, const std::string& name) { names_[handle] = name; }
    // The size WM_MEASUREITEM answers for an entry; others get defaultSize.
    void size(UINT id, SIZE size) { sizes_[id] = size; }
    // An entry without a caption is painted as face and stripe alone, which keeps text out of
    // pixel checks.
    void caption(UINT id, const std::string& text) { captions_[id] = text; }
    SIZE defaultSize{80, 20};
    // Its result is returned as the answer to WM_MENUCHAR. While unset the answer is 0,
    // MNC_IGNORE, which discards the character.
    std::function<LRESULT(WORD character, WORD flags, HMENU menu)> menuChar;

    std::vector<std::string> log;
    std::vector<DrawnItem> drawn;

    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    // A number without a name is logged in decimal, so an unexpected id still shows up in a failed
    // comparison.
    std::string nameOf(HANDLE handle) const
    {
        const auto it = names_.find(handle);
        return it != names_.end() ? it->second : std::to_string(handle);
    }

private:
    // The table's order fixes the order of the words, so expected strings must follow it: 0x8081
    // gives "grayed|hilite|mouse". Bits outside the table are dropped, and when nothing is left
    // the result is "0".
    static std::string flagNames(UINT flags)
    {
        static const std::pair<UINT, const char*> known[] = {
            {MF_GRAYED, "grayed"},   {MF_DISABLED, "disabled"},   {MF_CHECKED, "checked"},
            {MF_POPUP, "popup"},     {MF_HILITE, "hilite"},       {MF_OWNERDRAW, "ownerdraw"},
            {MF_SEPARATOR, "separator"}, {MF_SYSMENU, "sysmenu"}, {MF_MOUSESELECT, "mouse"},
        };
        std::string names;
        for (const auto& [bit, name] : known)
            if (flags & bit)
                names += (names.empty() ? "" : "|") + std::string(name);
        return names.empty() ? "0" : names;
    }

    static std::string stateNames(UINT state)
    {
        static const std::pair<UINT, const char*> known[] = {
            {ODS_GRAYED, "grayed"}, {ODS_DISABLED, "disabled"}, {ODS_CHECKED, "checked"}, {ODS_SELECTED, "selected"}};
        std::string names;
        for (const auto& [bit, name] : known)
            if (state & bit)
                names += (names.empty() ? "" : "|") + std::string(name);
        return names.empty() ? "0" : names;
    }

    LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        // The low word is the entry's position in its parent, and a non-zero high word marks the
        // window menu, hence "init windowmenu 0 window".
        case WM_INITMENUPOPUP:
            log.push_back("init " + nameOf(wParam) + " " + std::to_string(LOWORD(static_cast<DWORD>(lParam)))
                          + (HIWORD(static_cast<DWORD>(lParam)) ? " window" : ""));
            return 0;
        case WM_MENUSELECT:
            // Flags of 0xFFFF with no menu are how Windows reports that the menu has closed.
            // Otherwise the low word is a command id, or a position when the entry opens a
            // submenu, so such an entry appears as a plain number.
            if (HIWORD(wParam) == 0xFFFF && lParam == 0)
                log.push_back("select closed");
            else
                log.push_back("select " + nameOf(static_cast<HANDLE>(lParam)) + " " + nameOf(LOWORD(wParam)) + " "
                              + flagNames(HIWORD(wParam)));
            return 0;
        case WM_MEASUREITEM:
            if (auto* mis = messageStructure<MEASUREITEMSTRUCT>(lParam)) {
                log.push_back("measure " + nameOf(mis->itemID));
                const auto it = sizes_.find(mis->itemID);
                // An entry that opens a submenu is looked up by the submenu's handle, which serves
                // as its id.
                const SIZE answer = it == sizes_.end() ? defaultSize : it->second;
                mis->itemWidth = static_cast<UINT>(answer.cx);
                mis->itemHeight = static_cast<UINT>(answer.cy);
            }
            return 1;
        case WM_DRAWITEM:
            if (auto* dis = messageStructure<DRAWITEMSTRUCT>(lParam)) {
                log.push_back("draw " + nameOf(dis->itemID) + " " + stateNames(dis->itemState));
                drawn.push_back({dis->itemID, dis->itemState, dis->itemAction, dis->rcItem, dis->hwndItem, dis->hDC});
                paint(*dis);
            }
            return 0;
        case WM_MENUCHAR: {
            std::ostringstream line;
            line << "char " << static_cast<char>(LOWORD(wParam)) << " " << flagNames(HIWORD(wParam)) << " "
                 << nameOf(static_cast<HANDLE>(lParam));
            log.push_back(line.str());
            // Logged first, so the line is there whatever the test's function answers.
            return menuChar ? menuChar(LOWORD(wParam), HIWORD(wParam), static_cast<HMENU>(lParam)) : 0;
        }
        case WM_COMMAND:
            // A menu command has 0 in the high word of wParam, so the whole value can be looked up
            // as the id. A control would pass its own handle in lParam.
            log.push_back("command " + nameOf(wParam) + (lParam ? " from a control" : ""));
            return 0;
        case WM_SYSCOMMAND:
            log.push_back("syscommand " + nameOf(wParam));
            // Passed on after logging, because the default procedure is what turns SC_CLOSE into
            // WM_CLOSE.
            return DefWindowProcA(hwnd, message, wParam, lParam);
        case WM_CLOSE:
            log.push_back("close");
            return DefWindowProcA(hwnd, message, wParam, lParam);
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
        }
    }

    // A light face, the highlight when selected, and the caption in grey when disabled.
    void paint(const DRAWITEMSTRUCT& dis)
    {
        MENUITEMINFOA type;
        // The draw state has no bit for separators, so the type is asked of the menu by id. If the
        // lookup fails, the entry is painted as an ordinary one.
        type.cbSize = sizeof type;
        type.fMask = MIIM_TYPE;
        if (GetMenuItemInfoA(dis.hwndItem, dis.itemID, FALSE, &type) && (type.fType & MFT_SEPARATOR)) {
            const HBRUSH face = CreateSolidBrush(RGB(255, 250, 230));
            FillRect(dis.hDC, &dis.rcItem, face);
            DeleteObject(face);
            RECT line{dis.rcItem.left + 4, dis.rcItem.top + 2, dis.rcItem.right - 4, dis.rcItem.top + 4};
            DrawEdge(dis.hDC, &line, EDGE_ETCHED, BF_TOP);
            return;
        }
        const bool selected = dis.itemState & ODS_SELECTED;
        const bool disabled = dis.itemState & (ODS_GRAYED | ODS_DISABLED);
        const HBRUSH face = CreateSolidBrush(selected ? GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 250, 230));
        FillRect(dis.hDC, &dis.rcItem, face);
        // FillRect is done with the brush once it returns, so the brush is freed right away and
        // none pile up over many redraws.
        DeleteObject(face);
        const RECT stripe{dis.rcItem.left, dis.rcItem.top, dis.rcItem.left + 4, dis.rcItem.bottom};
        const HBRUSH mark = CreateSolidBrush(dis.itemState & ODS_CHECKED ? RGB(0, 160, 0) : RGB(200, 120, 0));
        FillRect(dis.hDC, &stripe, mark);
        DeleteObject(mark);
        const auto caption = captions_.find(dis.itemID);
        if (caption == captions_.end())
            return;
        RECT text{dis.rcItem.left + 8, dis.rcItem.top + 2, dis.rcItem.right, dis.rcItem.bottom};
        SetBkMode(dis.hDC, TRANSPARENT);
        // Disabled is tested before selected, so a grey entry keeps its grey text under the
        // highlight.
        SetTextColor(dis.hDC, disabled ? GetSysColor(COLOR_GRAYTEXT) : selected ? RGB(255, 255, 255) : RGB(90, 40, 0));
        DrawTextA(dis.hDC, caption->second.c_str(), -1, &text, DT_LEFT);
    }

    HWND hwnd_ = 0;
    std::map<HANDLE, std::string> names_;
    std::map<UINT, SIZE> sizes_;
    std::map<UINT, std::string> captions_;
};

} // namespace win32::testing
