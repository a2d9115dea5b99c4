#pragma once

// The objects behind menu handles, shared by the units of the menu manager. Not for
// callers.

#include "platform/win32/Menu.h"
#include "platform/win32/Handles.h"

#include <QByteArray>

class QWidget;

#include <functional>
#include <optional>
#include <vector>

namespace win32::detail {

struct MenuItem {
    UINT type = MFT_STRING; // MFT_ bits
    UINT state = 0;         // MF_GRAYED, MF_DISABLED, MF_CHECKED
    UINT id = 0;
    HMENU submenu = 0;
    DWORD data = 0;
    QByteArray text; // ANSI; empty for separators and owner-drawn entries
    // An owner-drawn entry's answer to WM_MEASUREITEM, kept until the entry is issued
    // again or its menu bar is redrawn.
    std::optional<SIZE> measured;

    bool separator() const { return type & MFT_SEPARATOR; }
    // An owner-drawn separator is measured and drawn by its owner and stays a separator.
    bool ownerDrawn() const { return type & MFT_OWNERDRAW; }
    // A disabled entry can be highlighted but not chosen; a separator neither.
    bool inert() const { return state & (MF_GRAYED | MF_DISABLED); }
};

struct Menu {
    bool popup = false;
    std::vector<MenuItem> items;
};

HandleTable<Menu>& menus();
Menu* menuOf(HMENU menu);

// What shows a menu hears of every change to it, so it can measure and draw again.
// Observers are called after the change, with the menu's handle; a destroyed menu is
// reported too (menuOf gives nullptr then).
using MenuObserver = std::function<void(HMENU)>;
int observeMenus(MenuObserver observer);
void stopObservingMenus(int observer);
void menuChanged(HMENU menu);

// A new window menu with the standard entries.
HMENU createWindowMenu();

// From the window layer: the HWND a widget was given, 0 for none.
HWND windowOfWidget(const QWidget* widget);
// Every window's keys pass the menus first (Alt, F10, Alt+Space); createWindow calls it.
void watchMenuKeys();

} // namespace win32::detail
