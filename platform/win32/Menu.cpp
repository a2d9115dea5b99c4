// Menu trees: making, changing and reading entries.

#include "platform/win32/MenuObjects.h"

#include "platform/win32/Messages.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace win32 {
namespace detail {

HandleTable<Menu>& menus()
{
    // Built on the first call and shared by every function here, so no menu can be added before
    // the table exists.
    static HandleTable<Menu> table(HandleKind::Menu);
    return table;
}

// The pointer is borrowed from the table and is good only while the handle stays in it, so look it
// up again after anything that may destroy menus. Command ids share the parameter with handles:
// 100 is 0x00000064, while handles here start at 0x02000001, so a small id finds nothing.
Menu* menuOf(HMENU menu)
{
    return menus().get(menu);
}

namespace {

std::map<int, MenuObserver>& observers()
{
    static std::map<int, MenuObserver> map;
    return map;
}

// An entry and the menu that holds it.
struct Found {
    // The menu that really holds the entry, which for a search by command may be a submenu of the
    // one asked about. The pointer and index hold only until that menu's entries change or it is
    // destroyed; the handle can still be used afterwards.
    HMENU menu = 0;
    Menu* object = nullptr;
    size_t index = 0;

    explicit operator bool() const { return object != nullptr; }
    MenuItem& item() const { return object->items[index]; }
};

// Searching by command looks into the submenus first, as the system does: an entry
// that opens a submenu answers for its own id only when nothing below has that id.
Found findByCommand(HMENU menu, UINT id, std::set<HMENU>& visited)
{
    Menu* object = menuOf(menu);
    // One submenu may hang under several entries; the shared set has it searched once and ends the
    // recursion.
    if (!object || !visited.insert(menu).second)
        return {};
    Found fallback;
    for (size_t i = 0; i < object->items.size(); ++i) {
        const MenuItem& item = object->items[i];
        if (item.submenu) {
            const Found below = findByCommand(item.submenu, id, visited);
            if (below)
                return below;
            // Only remembered, not returned: a later entry, or one inside a later submenu, may
            // still match and goes first. The earliest such entry is kept.
            if (item.id == id && !fallback)
                fallback = Found{menu, object, i};
        } else if (item.id == id) {
            return Found{menu, object, i};
        }
    }
    return fallback;
}

Found find(HMENU menu, UINT item, UINT flags)
{
    // MF_BYCOMMAND is 0, so a search by command is simply the absence of this bit. A position
    // counts in this menu alone and never descends.
    if (flags & MF_BYPOSITION) {
        Menu* object = menuOf(menu);
        if (!object || item >= object->items.size())
            return {};
        return Found{menu, object, item};
    }
    std::set<HMENU> visited;
    return findByCommand(menu, item, visited);
}

bool reaches(HMENU from, HMENU target, std::set<HMENU>& visited)
{
    // Comparing before looking anything up makes a menu reach itself, which is how makeItem
    // refuses a menu as its own submenu.
    if (from == target)
        return true;
    const Menu* object = menuOf(from);
    if (!object || !visited.insert(from).second)
        return false;
    return std::any_of(object->items.begin(), object->items.end(),
                       [&](const MenuItem& item) { return item.submenu && reaches(item.submenu, target, visited); });
}

// The entry the flags describe, or nothing when they name a submenu that is no live
// menu or that would hold the menu itself.
std::optional<MenuItem> makeItem(HMENU menu, UINT flags, UINT id, LPCSTR newItem)
{
    MenuItem item;
    // MF_ and MFT_ bits have the same values, so masking is enough to sort them: MF_POPUP |
    // MF_CHECKED, 0x18, gives type 0 and state 0x8.
    item.type = flags & (MFT_SEPARATOR | MFT_OWNERDRAW | MFT_MENUBREAK | MFT_MENUBARBREAK);
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    item.id = id;
    if (flags & MF_POPUP) {
        std::set<HMENU> visited;
        if (!menuOf(id) || reaches(id, menu, visited))
            return std::nullopt;
        item.submenu = id;
    }
    // For an owner-drawn entry the pointer is a number, cut to 32 bits and not read as text.
    // Otherwise the text is copied, so the caller's buffer may go; null leaves it empty.
    if (item.ownerDrawn())
        item.data = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(newItem));
    else if (!item.separator() && newItem)
        item.text = QByteArray(newItem);
    return item;
}

// Read by AppendMenuA and InsertMenuA but not by ModifyMenuA. createWindowMenu appends too, so
// while this is set its menu comes back empty.
bool insertionsFail = false;

void destroy(HMENU menu)
{
    // Holds the menu past its removal from the table, as its entries are still walked below.
    // Removing the handle first makes a second visit to the same menu return at once.
    const std::shared_ptr<Menu> object = menus().shared(menu);
    if (!object)
        return;
    menus().remove(menu);
    for (const MenuItem& item : object->items)
        if (item.submenu)
            destroy(item.submenu);
    // Submenus are reported before the menu that opened them, and by then menuOf gives nullptr for
    // the handle.
    menuChanged(menu);
}

UINT stateBits(const MenuItem& item, UINT mask)
{
    return item.state & mask;
}

} // namespace

int observeMenus(MenuObserver observer)
{
    static int next = 0;
    observers().emplace(++next, std::move(observer));
    return next;
}

void stopObservingMenus(int observer)
{
    observers().erase(observer);
}

void menuChanged(HMENU menu)
{
    // Copied, since an observer may stop observing while it is told.
    const std::map<int, MenuObserver> current = observers();
    // The copy is walked but the live map decides: an observer removed by an earlier one is
    // skipped, and one added meanwhile first hears of the next change.
    for (const auto& [number, observer] : current)
        if (observers().count(number))
            observer(menu);
}

HMENU createWindowMenu()
{
    const HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenuA(menu, MF_STRING, SC_MOVE, "&Move");
    AppendMenuA(menu, MF_STRING, SC_SIZE, "&Size");
    AppendMenuA(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenuA(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    return menu;
}

} // namespace detail

using namespace detail;

HMENU CreateMenu()
{
    return menus().add(std::make_shared<Menu>());
}

HMENU CreatePopupMenu()
{
    auto menu = std::make_shared<Menu>();
    menu->popup = true;
    return menus().add(menu);
}

BOOL DestroyMenu(HMENU menu)
{
    if (!menuOf(menu))
        return FALSE;
    destroy(menu);
    return TRUE;
}

void failMenuInsertions(bool fail)
{
    insertionsFail = fail;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT idNewItem, LPCSTR newItem)
{
    Menu* object = menuOf(menu);
    if (!object || insertionsFail)
        return FALSE;
    std::optional<MenuItem> item = makeItem(menu, flags, idNewItem, newItem);
    if (!item)
        return FALSE;
    object->items.push_back(std::move(*item));
    menuChanged(menu);
    return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT idNewItem, LPCSTR newItem)
{
    if (insertionsFail)
        return FALSE;
    HMENU target = menu;
    size_t index = 0;
    if (flags & MF_BYPOSITION) {
        const Menu* object = menuOf(menu);
        if (!object)
            return FALSE;
        // In a menu of three entries, position 7 becomes 3, which is the end.
        index = std::min<size_t>(position, object->items.size());
    } else {
        const Found found = find(menu, position, flags);
        if (!found)
            return FALSE;
        // The new entry goes beside the one found, perhaps in a submenu, so makeItem must check
        // for loops against that menu and not the one passed in.
        target = found.menu;
        index = found.index;
    }
    std::optional<MenuItem> item = makeItem(target, flags, idNewItem, newItem);
    if (!item)
        return FALSE;
    Menu* object = menuOf(target);
    object->items.insert(object->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(*item));
    menuChanged(target);
    return TRUE;
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT idNewItem, LPCSTR newItem)
{
    const Found found = find(menu, position, flags);
    if (!found)
        return FALSE;
    // Made before the entry is touched, so a refused submenu leaves everything as it was.
    std::optional<MenuItem> item = makeItem(found.menu, flags, idNewItem, newItem);
    if (!item)
        return FALSE;
    MenuItem& entry = found.item();
    // Only an owner-drawn entry brings new item data; any other keeps what the old entry had.
    if (!item->ownerDrawn())
        item->data = entry.data;
    // Taken before the entry is overwritten, and 0 when the same submenu is issued again, which
    // must survive. The destruction waits until the entry no longer names it, since observers are
    // told during it.
    const HMENU dropped = entry.submenu != item->submenu ? entry.submenu : 0;
    entry = std::move(*item);
    if (dropped)
        DestroyMenu(dropped);
    menuChanged(found.menu);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    const Found found = find(menu, position, flags);
    if (!found)
        return FALSE;
    found.object->items.erase(found.object->items.begin() + static_cast<std::ptrdiff_t>(found.index));
    menuChanged(found.menu);
    return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
    const Menu* object = menuOf(menu);
    return object ? static_cast<int>(object->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    const Menu* object = menuOf(menu);
    if (!object || position < 0 || static_cast<size_t>(position) >= object->items.size())
        return 0xFFFFFFFF;
    const MenuItem& item = object->items[static_cast<size_t>(position)];
    // Differs from GetMenuItemInfoA, which reports the submenu's handle as the id of such an
    // entry.
    return item.submenu ? 0xFFFFFFFF : item.id;
}

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info)
{
    if (!info || info->cbSize != sizeof(MENUITEMINFOA))
        return FALSE;
    const Found found = find(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!found)
        return FALSE;
    const MenuItem& entry = found.item();
    if (info->fMask & MIIM_STATE)
        info->fState = entry.state;
    if (info->fMask & MIIM_ID)
        info->wID = entry.id;
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = entry.submenu;
    if (info->fMask & MIIM_DATA)
        info->dwItemData = entry.data;
    if (info->fMask & MIIM_TYPE) {
        info->fType = entry.type;
        const auto length = static_cast<UINT>(entry.text.size());
        // A size of 0 has to be caught here, as cch - 1 would wrap around. With "&Move", 5
        // characters, a size of 4 copies "&Mo" and a NUL and sets cch to 3; no buffer sets it to
        // 5.
        if (!info->dwTypeData || info->cch == 0) {
            info->cch = length;
        } else {
            const UINT copied = std::min(length, info->cch - 1);
            std::memcpy(info->dwTypeData, entry.text.constData(), copied);
            info->dwTypeData[copied] = '\0';
            info->cch = copied;
        }
    }
    return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check)
{
    const Found found = find(menu, item, check);
    if (!found)
        return 0xFFFFFFFF;
    MenuItem& entry = found.item();
    const DWORD previous = stateBits(entry, MF_CHECKED);
    // The same word selects the entry and carries the new state. Without MF_CHECKED the mark is
    // cleared: state 0x9 becomes 0x1, and 0x8 is returned.
    entry.state = (entry.state & ~MF_CHECKED) | (check & MF_CHECKED);
    menuChanged(found.menu);
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    const Found found = find(menu, item, enable);
    if (!found)
        return static_cast<BOOL>(0xFFFFFFFF);
    MenuItem& entry = found.item();
    const UINT bits = MF_GRAYED | MF_DISABLED;
    const auto previous = static_cast<BOOL>(stateBits(entry, bits));
    // Both bits are replaced together: a grayed, checked entry, 0x9, given MF_DISABLED becomes
    // 0xA, and 0x1 is returned. A return of 0 means the entry was enabled.
    entry.state = (entry.state & ~bits) | (enable & bits);
    menuChanged(found.menu);
    return previous;
}

} // namespace win32
