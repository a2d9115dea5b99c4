// IconMenu's members for the host window's system menu. Its entries stay the system's
// and have no records; a chosen appended entry raises SystemMenuClick.

#include "icon-menu/IconMenu.h"

#include "platform/text/CodePage.h"
#include "platform/win32/Menu.h"

std::int32_t IconMenu::SystemMenuCount() const
{
    const win32::HMENU menu = win32::GetSystemMenu(HostWnd, win32::FALSE);
    return menu ? win32::GetMenuItemCount(menu) : 0;
}

QString IconMenu::SystemMenuCaption(std::int32_t lPosition) const
{
    const win32::HMENU menu = win32::GetSystemMenu(HostWnd, win32::FALSE);
    if (!menu)
        return {};
    char buffer[128] = {};
    win32::MENUITEMINFOA info;
    info.cbSize = sizeof(info);
    info.fMask = win32::MIIM_TYPE;
    info.dwTypeData = buffer;
    info.cch = sizeof(buffer) - 1;
    // A position that does not exist has no text.
    if (!win32::GetMenuItemInfoA(menu, static_cast<win32::UINT>(lPosition - 1), win32::TRUE, &info))
        return {};
    return text::fromAnsi(QByteArray(buffer, static_cast<int>(info.cch)));
}

void IconMenu::SystemMenuRemoveItem(std::int32_t lPosition)
{
    if (const win32::HMENU menu = win32::GetSystemMenu(HostWnd, win32::FALSE))
        win32::RemoveMenu(menu, static_cast<win32::UINT>(lPosition - 1), win32::MF_BYPOSITION);
}

std::int32_t IconMenu::SystemMenuAppendItem(const QString& sCaption)
{
    const win32::HMENU menu = win32::GetSystemMenu(HostWnd, win32::FALSE);
    if (!menu)
        return 0;
    const std::int32_t id = nextSystemMenuID_;
    const QByteArray caption = text::toAnsi(sCaption);
    const bool appended = sCaption == u'-'
        ? win32::AppendMenuA(menu, win32::MF_SEPARATOR, static_cast<win32::UINT>(id), nullptr)
        : win32::AppendMenuA(menu, win32::MF_STRING, static_cast<win32::UINT>(id), caption.constData());
    // An id handed out names an entry: a failed append keeps it for the next one.
    if (!appended)
        return 0;
    ++nextSystemMenuID_;
    return id;
}

void IconMenu::SystemMenuRestore()
{
    win32::GetSystemMenu(HostWnd, win32::TRUE);
    nextSystemMenuID_ = FirstSystemMenuID;
}
