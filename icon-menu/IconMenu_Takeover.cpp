// IconMenu takes its host's menus over and answers the host window's menu messages:
// records for every entry, owner-drawn entries, the events, the stored item lists of
// MDI frame menus and the popup menu shown on demand.

#include "icon-menu/IconMenu.h"

#include "icon-menu/MSubclass.h"
#include "platform/forms/Basic.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/text/CodePage.h"
#include "platform/win32/Menu.h"
#include "platform/win32/Window.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The messages hooked on the host window, in the order they are attached.
constexpr std::array<win32::UINT, 8> HookedMessages{
    win32::WM_MENUSELECT, win32::WM_MEASUREITEM, win32::WM_DRAWITEM,     win32::WM_COMMAND,
    win32::WM_MENUCHAR,   win32::WM_SYSCOMMAND,  win32::WM_INITMENUPOPUP, win32::WM_WININICHANGE,
};

constexpr std::array<std::int32_t, 6> StandardSystemCommands{
    win32::SC_SIZE, win32::SC_MOVE, win32::SC_MINIMIZE, win32::SC_MAXIMIZE, win32::SC_CLOSE, win32::SC_RESTORE,
};

constexpr win32::UINT WholeEntry = win32::MIIM_STATE | win32::MIIM_ID | win32::MIIM_SUBMENU | win32::MIIM_TYPE
    | win32::MIIM_DATA;
// The text buffer of an entry read whole: 128 characters, 127 announced.
constexpr int TextBufferSize = 128;

bool isStandardSystemCommand(std::int32_t id)
{
    return std::find(StandardSystemCommands.begin(), StandardSystemCommands.end(), id) != StandardSystemCommands.end();
}

struct MenuEntry {
    win32::MENUITEMINFOA info;
    QString text;
};

MenuEntry readEntry(win32::HMENU hMenu, int position, win32::UINT mask)
{
    MenuEntry entry;
    char buffer[TextBufferSize] = {};
    entry.info.cbSize = sizeof(entry.info);
    entry.info.fMask = mask;
    entry.info.dwTypeData = buffer;
    entry.info.cch = TextBufferSize - 1;
    if (!win32::GetMenuItemInfoA(hMenu, static_cast<win32::UINT>(position - 1), win32::TRUE, &entry.info))
        entry.info = win32::MENUITEMINFOA{};
    if (mask & win32::MIIM_TYPE)
        entry.text = text::fromAnsi(QByteArray(buffer, static_cast<int>(entry.info.cch)));
    entry.info.dwTypeData = nullptr;
    return entry;
}

// A menu control of the form, as the takeover gives keys and tags by it.
struct MenuControl {
    QString name;
    QString tag;
    std::optional<int> index;
    bool visible = true;
};

std::vector<MenuControl> menuControlsOf(const forms::Form& form)
{
    std::vector<MenuControl> controls;
    for (forms::Control* control : form.Controls())
        if (const auto* menu = dynamic_cast<forms::Menu*>(control))
            controls.push_back({menu->Name(), menu->Tag(),
                                menu->isArrayMember() ? std::optional<int>(menu->Index()) : std::nullopt,
                                menu->Visible()});
    return controls;
}

} // namespace

void IconMenu::AttachMessages(win32::HWND hwnd)
{
    for (const win32::UINT message : HookedMessages)
        MSubclass::AttachMessage(*this, hwnd, message);
}

void IconMenu::DetachMessages()
{
    if (HostWnd == 0)
        return;
    for (const win32::UINT message : HookedMessages)
        MSubclass::DetachMessage(*this, HostWnd, message);
    if (MDIClientWnd != 0)
        MSubclass::DetachMessage(*this, MDIClientWnd, win32::WM_MDISETMENU);
    HostWnd = 0;
}

void IconMenu::SubClassMenu(forms::Form* oForm, bool bLeaveTopLevelMenus)
{
    std::vector<tMenuItem> earlier;
    earlier.swap(MenuItems);
    LeaveTopLevel = bLeaveTopLevelMenus;
    if (HostWnd == 0)
        return;
    const std::vector<MenuControl> controls = oForm ? menuControlsOf(*oForm) : std::vector<MenuControl>{};
    SubclassMenuLevel(win32::GetMenu(HostWnd), 0, earlier);
    // The walk visits the entries in the order of the form's menu controls, parents
    // before their children; invisible controls have no entry.
    size_t next = 0;
    for (tMenuItem& record : MenuItems) {
        while (next < controls.size() && !controls[next].visible)
            ++next;
        if (next >= controls.size())
            break;
        const MenuControl& control = controls[next++];
        record.sKey = control.index ? control.name + u'(' + QString::number(*control.index) + u')' : control.name;
        record.sTag = control.tag;
    }
    if (MDIClientWnd == 0) {
        if (Parent().isMDIForm())
            MDIClientWnd = win32::GetWindow(HostWnd, win32::GW_CHILD);
        if (MDIClientWnd != 0) {
            FrameMenu = win32::GetMenu(HostWnd);
            MSubclass::AttachMessage(*this, MDIClientWnd, win32::WM_MDISETMENU);
        }
    }
    win32::DrawMenuBar(HostWnd);
}

void IconMenu::SubclassMenuLevel(win32::HMENU hMenu, std::int32_t lParentID, const std::vector<tMenuItem>& earlier)
{
    const int count = win32::GetMenuItemCount(hMenu);
    for (int position = 1; position <= count; ++position) {
        const win32::HMENU submenu = ConvertMenuItem(hMenu, position, lParentID, earlier);
        if (submenu)
            SubclassMenuLevel(submenu, static_cast<std::int32_t>(submenu), earlier);
    }
}

win32::HMENU IconMenu::ConvertMenuItem(win32::HMENU hMenu, int position, std::int32_t lParentID,
                                      const std::vector<tMenuItem>& earlier)
{
    const MenuEntry entry = readEntry(hMenu, position, WholeEntry);
    MenuItems.emplace_back();
    const std::int32_t index = ItemCount();
    tMenuItem& record = item(index);
    record.bFromForm = true;
    record.lIconIndex = -1;
    record.bChecked = entry.info.fState & win32::MF_CHECKED;
    record.bEnabled = isEnabledState(entry.info.fState);
    record.hMenu = hMenu;
    record.lID = record.lMenuID = static_cast<std::int32_t>(entry.info.wID);
    record.lParentID = lParentID;
    ParseCaption(index, entry.text, entry.info.fType & win32::MFT_SEPARATOR);
    // An owner-drawn entry has no text of its own: one the control drew before keeps
    // the caption it had.
    if (entry.info.fType & win32::MFT_OWNERDRAW) {
        const auto drawn = std::find_if(earlier.begin(), earlier.end(), [&](const tMenuItem& before) {
            return before.hMenu == hMenu && before.lMenuID == record.lMenuID;
        });
        if (drawn != earlier.end()) {
            record.sCaption = drawn->sCaption;
            record.sShortcut = drawn->sShortcut;
            record.sAccelerator = drawn->sAccelerator;
            record.iShiftMask = drawn->iShiftMask;
            record.iKeyCode = drawn->iKeyCode;
            record.bMenuBarBreak = drawn->bMenuBarBreak;
            record.bMenuBreak = drawn->bMenuBreak;
        }
    }
    makeOwnerDrawn(hMenu, position, index, entry.info.hSubMenu != 0, lParentID);
    return entry.info.hSubMenu;
}

// The entry at that position becomes the record's owner-drawn entry, its id (or
// submenu) kept and given as the owner-draw data too.
void IconMenu::makeOwnerDrawn(win32::HMENU hMenu, int position, std::int32_t index, bool hasSubmenu, std::int32_t lParentID)
{
    if (lParentID == 0 && LeaveTopLevel)
        return;
    const win32::UINT flags = ItemMenuFlags(index) | win32::MF_OWNERDRAW | (hasSubmenu ? win32::MF_POPUP : 0)
        | win32::MF_BYPOSITION;
    const std::int32_t id = item(index).lMenuID;
    win32::ModifyMenuA(hMenu, static_cast<win32::UINT>(position - 1), flags, static_cast<win32::UINT>(id), ownerData(id));
}

void IconMenu::CheckForNewItems()
{
    for (tMenuItem& record : MenuItems)
        record.bPresent = false;
    ScanMenuForNewItems(win32::GetMenu(HostWnd), 0);
    std::erase_if(MenuItems, [](const tMenuItem& record) { return !record.bPresent; });
}

void IconMenu::ScanMenuForNewItems(win32::HMENU hMenu, std::int32_t lParentID)
{
    // What the host gave the last new entry of this level is the next one's start.
    std::int32_t lItemData = 0;
    QString sHelptext;
    QString sTag;
    const int count = win32::GetMenuItemCount(hMenu);
    for (int position = 1; position <= count; ++position) {
        const win32::MENUITEMINFOA ids = readEntry(hMenu, position, win32::MIIM_ID | win32::MIIM_SUBMENU).info;
        const auto id = static_cast<std::int32_t>(ids.wID);
        if (const std::optional<std::int32_t> known = FindItemByMenuID(id)) {
            item(*known).bPresent = true;
        } else {
            const MenuEntry entry = readEntry(hMenu, position, WholeEntry);
            QString sCaption = entry.info.fType & win32::MFT_SEPARATOR ? QStringLiteral("-") : entry.text;
            QString sKey;
            std::int32_t iIcon = -1;
            RequestNewMenuDetails(sCaption, sKey, iIcon, lItemData, sHelptext, sTag);
            ValidateKey(sKey);
            const std::int32_t index = appendRecord(sCaption, id);
            tMenuItem& record = item(index);
            record.sKey = sKey;
            record.sTag = sTag;
            record.sHelpText = sHelptext;
            record.lIconIndex = iIcon;
            record.lItemData = lItemData;
            record.lParentID = lParentID;
            record.bChecked = entry.info.fState & win32::MF_CHECKED;
            record.bEnabled = isEnabledState(entry.info.fState);
            record.bPresent = true;
            record.hMenu = hMenu;
            makeOwnerDrawn(hMenu, position, index, ids.hSubMenu != 0, lParentID);
        }
        if (ids.hSubMenu)
            ScanMenuForNewItems(ids.hSubMenu, static_cast<std::int32_t>(ids.hSubMenu));
    }
}

void IconMenu::UnsubclassMenu()
{
    DestroyCreatedMenus(FrameMenu);
}

std::int32_t IconMenu::ShowPopupMenu(forms::Windowed& objTo, const ItemKey& vKeyParent, float x, float y,
                                    std::int32_t eOptions)
{
    const win32::HMENU popup = hPopupMenu(vKeyParent);
    if (popup == 0)
        return 0;
    const auto flags = static_cast<win32::UINT>(eOptions) | win32::TPM_RETURNCMD;
    win32::POINT point;
    forms::resumeNext([&] {
        if (const auto* scaled = dynamic_cast<const forms::Scalable*>(&objTo)) {
            point.x = forms::CLng(scaled->ScaleX(x, scaled->ScaleMode(), forms::vbPixels));
            point.y = forms::CLng(scaled->ScaleY(y, scaled->ScaleMode(), forms::vbPixels));
        } else {
            point.x = forms::CLng(x) / forms::CLng(forms::Screen::TwipsPerPixelX());
            point.y = forms::CLng(y) / forms::CLng(forms::Screen::TwipsPerPixelY());
        }
    });
    win32::BOOL chosen = 0;
    forms::resumeNext([&] {
        win32::ClientToScreen(objTo.hwnd(), &point);
        chosen = win32::TrackPopupMenu(popup, flags, point.x, point.y, 0, HostWnd, nullptr);
    });
    forms::resumeNext([&] {
        if (chosen == 0)
            return;
        std::int32_t index = IndexForMenuID(chosen);
        if (index != 0)
            Click(index);
    });
    return 0;
}

win32::LRESULT IconMenu::WindowProc(win32::HWND hwnd, win32::UINT iMsg, win32::WPARAM wParam, win32::LPARAM lParam)
{
    (void)hwnd;
    win32::LRESULT answer = 0;
    forms::dispatchMessage([&] { answer = HandleMessage(iMsg, wParam, lParam); });
    return answer;
}

win32::LRESULT IconMenu::HandleMessage(win32::UINT iMsg, win32::WPARAM wParam, win32::LPARAM lParam)
{
    switch (iMsg) {
    case win32::WM_WININICHANGE:
        settingsChanged();
        return 0;
    case win32::WM_DRAWITEM:
        if (const auto* ds = win32::messageStructure<win32::DRAWITEMSTRUCT>(lParam))
            DrawMenuItem(*ds);
        return 0;
    case win32::WM_MEASUREITEM: {
        auto* measured = win32::messageStructure<win32::MEASUREITEMSTRUCT>(lParam);
        if (!measured || measured->CtlType != win32::ODT_MENU)
            return 0;
        win32::MEASUREITEMSTRUCT copy = *measured;
        MeasureMenuItem(static_cast<std::int32_t>(copy.itemID), copy.itemWidth, copy.itemHeight);
        *measured = copy;
        return 1;
    }
    case win32::WM_COMMAND:
        if (lParam == 0)
            HandleMenuCommand(win32::LOWORD(wParam));
        return 0;
    case win32::WM_SYSCOMMAND:
        if (IsSystemMenuCommand(static_cast<std::int32_t>(wParam))) {
            auto command = static_cast<std::int32_t>(wParam);
            SystemMenuClick(command);
        }
        return 0;
    case win32::WM_INITMENUPOPUP:
        if (win32::HIWORD(static_cast<win32::DWORD>(lParam)) == 0)
            RaiseInitPopupMenu(static_cast<win32::HMENU>(wParam));
        return 0;
    case win32::WM_MENUSELECT: {
        const auto menu = static_cast<win32::HMENU>(lParam);
        const win32::WORD id = win32::LOWORD(wParam);
        bool found = false;
        const int count = win32::GetMenuItemCount(menu);
        for (int position = 0; position < count && !found; ++position)
            found = win32::GetMenuItemID(menu, position) == id;
        if (found)
            HandleMenuSelect(id);
        else
            RaiseMenuExit();
        return 0;
    }
    case win32::WM_MENUCHAR:
        if (win32::HIWORD(wParam) & win32::MF_SYSMENU)
            return 0;
        return HandleMenuChar(static_cast<win32::HMENU>(lParam), win32::LOWORD(wParam));
    case win32::WM_MDISETMENU:
        if (wParam != 0 && wParam != FrameMenu)
            switchFrameMenu(static_cast<win32::HMENU>(wParam));
        return 0;
    default:
        return 0;
    }
}

// New fonts or metrics: the menu font again, and every entry measured again.
void IconMenu::settingsChanged()
{
    // UpdateMenuFont clears the font cache once the menu font is no longer selected.
    UpdateMenuFont();
    for (std::int32_t index = 1; index <= ItemCount(); ++index)
        ReplaceItem(index);
    WinIniChange();
}

void IconMenu::HandleMenuCommand(std::int32_t id)
{
    if (isStandardSystemCommand(id))
        return;
    std::int32_t index = IndexForMenuID(id);
    if (index != 0)
        Click(index);
}

bool IconMenu::IsSystemMenuCommand(std::int32_t id) const
{
    return isStandardSystemCommand(id) || (id >= FirstSystemMenuID && id < nextSystemMenuID_);
}

void IconMenu::HandleMenuSelect(std::int32_t id)
{
    if (const std::int32_t index = IndexForMenuID(id); index != 0) {
        std::int32_t itemNumber = index;
        bool enabled = item(index).bEnabled;
        bool separator = item(index).sCaption == u'-';
        ItemHighlight(itemNumber, enabled, separator);
        // The handler may have changed the list; the flag goes to the record it was read from.
        if (index <= ItemCount() && item(index).lMenuID == id)
            item(index).bEnabled = enabled;
        return;
    }
    if (!IsSystemMenuCommand(id))
        return;
    win32::MENUITEMINFOA info;
    info.cbSize = sizeof(info);
    info.fMask = win32::MIIM_STATE;
    win32::GetMenuItemInfoA(win32::GetSystemMenu(HostWnd, win32::FALSE), static_cast<win32::UINT>(id), win32::FALSE, &info);
    std::int32_t itemNumber = id;
    bool enabled = isEnabledState(info.fState);
    bool separator = false;
    SystemMenuItemHighlight(itemNumber, enabled, separator);
}

void IconMenu::RaiseMenuExit()
{
    MenuExit();
}

void IconMenu::RaiseInitPopupMenu(win32::HMENU hMenu)
{
    for (std::int32_t last = ItemCount(); last >= 1; --last) {
        if (item(last).hMenu != hMenu)
            continue;
        const std::int32_t owner = item(last).lParentID;
        for (std::int32_t index = last; index >= 1; --index) {
            if (item(index).lMenuID == owner) {
                std::int32_t parentItemNumber = index;
                InitPopupMenu(parentItemNumber);
                return;
            }
        }
        return;
    }
}

win32::LRESULT IconMenu::HandleMenuChar(win32::HMENU hMenu, win32::WORD character) const
{
    // The menus send the typed character itself, whatever the code page; letters are
    // compared in upper case, as the system compares mnemonics.
    const QString letter(QChar(character).toUpper());
    for (std::int32_t index = 1; index <= ItemCount(); ++index) {
        if (item(index).hMenu != hMenu || item(index).sAccelerator != letter)
            continue;
        return (lastPosition(index) - 1) | static_cast<win32::LRESULT>(win32::MNC_EXECUTE) << 16;
    }
    return win32::MNC_IGNORE;
}

void IconMenu::switchFrameMenu(win32::HMENU newFrameMenu)
{
    cStoreMenu* current = nullptr;
    const cStoreMenu* next = nullptr;
    for (const std::unique_ptr<cStoreMenu>& store : MenuStores) {
        if (!current && store->MenuHandle() == FrameMenu)
            current = store.get();
        if (!next && store->MenuHandle() == newFrameMenu)
            next = store.get();
    }
    if (!current) {
        current = MenuStores.emplace_back(std::make_unique<cStoreMenu>()).get();
        current->setMenuHandle(FrameMenu);
    }
    current->StoreItems(MenuItems, ItemCount());
    FrameMenu = newFrameMenu;
    if (next) {
        int count = 0;
        next->RestoreItems(MenuItems, count);
    } else {
        MenuItems.clear();
        NewMDIMenu();
    }
}
