// The menus a window owns: its menu bar and its window menu.

#include "platform/win32/MenuObjects.h"

#include "platform/win32/Window.h"

#include <QWidget>

#include <map>

namespace win32 {
namespace {

struct WindowMenus {
    HMENU bar = 0;
    HMENU windowMenu = 0;
};

std::map<HWND, WindowMenus>& windowMenus()
{
    static std::map<HWND, WindowMenus> map;
    return map;
}

bool hasWindowMenu(const QWidget* widget)
{
    return widget && widget->isWindow() && !(widget->windowFlags() & Qt::FramelessWindowHint);
}

// The window's entry, made on first use and dropped with the window, whose menus go
// with it.
WindowMenus* menusOf(HWND hwnd)
{
    QWidget* widget = windowWidget(hwnd);
    if (!widget)
        return nullptr;
    auto it = windowMenus().find(hwnd);
    if (it == windowMenus().end()) {
        it = windowMenus().emplace(hwnd, WindowMenus{}).first;
        QObject::connect(widget, &QObject::destroyed, [hwnd] {
            const auto gone = windowMenus().find(hwnd);
            if (gone == windowMenus().end())
                return;
            const WindowMenus menus = gone->second;
            windowMenus().erase(gone);
            DestroyMenu(menus.bar);
            DestroyMenu(menus.windowMenu);
        });
    }
    return &it->second;
}

} // namespace

HMENU GetMenu(HWND hwnd)
{
    const WindowMenus* menus = menusOf(hwnd);
    return menus && detail::menuOf(menus->bar) ? menus->bar : 0;
}

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    WindowMenus* menus = menusOf(hwnd);
    if (!menus || (menu && !detail::menuOf(menu)))
        return FALSE;
    menus->bar = menu;
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd)
{
    return menusOf(hwnd) ? TRUE : FALSE;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    WindowMenus* menus = menusOf(hwnd);
    if (!menus || !hasWindowMenu(windowWidget(hwnd)))
        return 0;
    if (revert) {
        DestroyMenu(menus->windowMenu);
        menus->windowMenu = 0;
        return 0;
    }
    if (!detail::menuOf(menus->windowMenu))
        menus->windowMenu = detail::createWindowMenu();
    return menus->windowMenu;
}

BOOL TrackPopupMenu(HMENU, UINT, int, int, int, HWND, const RECT*)
{
    return 0; // tracking comes with the popup windows
}

} // namespace win32
