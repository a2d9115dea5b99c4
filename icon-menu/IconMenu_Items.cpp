// IconMenu's item interface: the properties of an item, and making, issuing again and
// removing items.

#include "icon-menu/IconMenu.h"

#include "platform/forms/Basic.h"
#include "platform/forms/Program.h"
#include "platform/win32/Menu.h"
#include "platform/win32/Metrics.h"

// Reads and writes the fields of item records, and for captions, states and some icon changes
// passes the change on to the system's menu. New items are checked first, then recorded by
// newRecord, then placed in the menu by AppendToWindowsMenu or InsertIntoWindowsMenu. The menu has
// the last word on whether an entry is ticked or enabled, so those states are read back from it
// into the record. Indices returned here hold until a removal shifts the list.
std::int16_t IconMenu::Count() const
{
    return forms::checkedInteger(ItemCount());
}

QString IconMenu::MenuKey(std::int32_t lIndex) const
{
    return item(lIndex).sKey;
}

void IconMenu::setMenuKey(std::int32_t lIndex, QString sKey)
{
    // ValidateKey may change its argument: a blank key becomes empty, which is why the checked
    // copy is stored.
    ValidateKey(sKey);
    item(lIndex).sKey = sKey;
}

QString IconMenu::MenuTag(const ItemKey& vKey) const
{
    return item(MenuIndex(vKey)).sTag;
}

void IconMenu::setMenuTag(const ItemKey& vKey, const QString& sTag)
{
    item(MenuIndex(vKey)).sTag = sTag;
}

bool IconMenu::MenuDefault(const ItemKey& vKey) const
{
    return item(MenuIndex(vKey)).bDefault;
}

// The flag is kept in the record alone; the system's entry is not issued again.
void IconMenu::setMenuDefault(const ItemKey& vKey, bool bState)
{
    item(MenuIndex(vKey)).bDefault = bState;
}

QString IconMenu::Caption(const ItemKey& vKey) const
{
    return item(MenuIndex(vKey)).sCaption;
}

void IconMenu::setCaption(const ItemKey& vKey, const QString& sCaption)
{
    const std::int32_t index = MenuIndex(vKey);
    ReplaceItem(index, sCaption);
    // The menu's other entries are issued again too, so the whole menu is measured anew.
    const win32::HMENU menu = item(index).hMenu;
    // Without further arguments ReplaceItem keeps an entry's text and state and puts it back at
    // its old position, so the loop leaves the menu's order alone.
    for (std::int32_t other = 1; other <= ItemCount(); ++other)
        if (other != index && item(other).hMenu == menu)
            ReplaceItem(other);
}

// Not const, because the record is brought up to date with the menu. An entry the menu cannot find
// reads as state 0, which counts as enabled.
bool IconMenu::Enabled(const ItemKey& vKey)
{
    const std::int32_t index = MenuIndex(vKey);
    item(index).bEnabled = isEnabledState(readState(index));
    return item(index).bEnabled;
}

void IconMenu::setEnabled(const ItemKey& vKey, bool bEnabled)
{
    const std::int32_t index = MenuIndex(vKey);
    // The record is written first because ModifyItemState builds the new flags from it.
    item(index).bEnabled = bEnabled;
    // Both bits, as the form's own menu controls set them.
    constexpr win32::UINT disabled = win32::MF_GRAYED | win32::MF_DISABLED;
    ModifyItemState(index, bEnabled ? 0 : disabled, bEnabled ? disabled : 0);
}

bool IconMenu::Checked(const ItemKey& vKey)
{
    const std::int32_t index = MenuIndex(vKey);
    item(index).bChecked = readState(index) & win32::MF_CHECKED;
    return item(index).bChecked;
}

void IconMenu::setChecked(const ItemKey& vKey, bool bChecked)
{
    const std::int32_t index = MenuIndex(vKey);
    item(index).bChecked = bChecked;
    ModifyItemState(index, bChecked ? win32::MF_CHECKED : 0, bChecked ? 0 : win32::MF_CHECKED);
}

QString IconMenu::HelpText(const ItemKey& vKey) const
{
    return item(MenuIndex(vKey)).sHelpText;
}

void IconMenu::setHelpText(const ItemKey& vKey, const QString& sHelptext)
{
    item(MenuIndex(vKey)).sHelpText = sHelptext;
}

std::int32_t IconMenu::ItemIcon(const ItemKey& vKey) const
{
    return item(MenuIndex(vKey)).lIconIndex;
}

void IconMenu::setItemIcon(const ItemKey& vKey, std::int32_t lIconIndex)
{
    const std::int32_t index = MenuIndex(vKey);
    // A negative index means no icon. On the menu bar, going from -1 to 3 issues the entry again,
    // while going from 3 to 5 just changes the record.
    const bool hadIcon = item(index).lIconIndex >= 0;
    item(index).lIconIndex = lIconIndex;
    // A menu bar entry is wider with an icon: it is measured again. A popup entry's
    // width does not depend on its icon.
    if (hadIcon != (lIconIndex >= 0) && IsTopLevelItem(item(index)))
        ReplaceItem(index);
}

std::int32_t IconMenu::ItemData(const ItemKey& vKey) const
{
    return item(MenuIndex(vKey)).lItemData;
}

void IconMenu::setItemData(const ItemKey& vKey, std::int32_t lItemData)
{
    item(MenuIndex(vKey)).lItemData = lItemData;
}

// Gives 0 when the entry opens no submenu.
win32::HMENU IconMenu::hPopupMenu(const ItemKey& vKey) const
{
    return submenuOf(item(MenuIndex(vKey)));
}

std::int32_t IconMenu::IDForIndex(const ItemKey& vKey) const
{
    return item(MenuIndex(vKey)).lMenuID;
}

// The work area leaves out the taskbar. If it can't be read, the screen's height in twips is
// turned into pixels, for example 16200 / 15 = 1080, with a divisor of at least 1. The last
// division rounds down, so a partly visible row does not count.
std::int32_t IconMenu::MenuItemsPerScreen() const
{
    win32::RECT area;
    std::int32_t height = 0;
    if (win32::SystemParametersInfoA(win32::SPI_GETWORKAREA, 0, &area, 0))
        height = area.bottom - area.top;
    else
        height = forms::CLng(forms::Screen::Height()) / std::max(1, forms::CLng(forms::Screen::TwipsPerPixelY()));
    return height / RowHeight;
}

std::int32_t IconMenu::AddItem(const QString& sCaption, QString sKey, const QString& sHelptext, std::int32_t lItemData,
                              std::int32_t lParentIndex, std::int32_t lIconIndex, bool bChecked, bool bEnabled)
{
    ValidateKey(sKey);
    // The parent is checked before anything changes.
    const std::int32_t lParentID = lParentIndex == 0 ? 0 : item(lParentIndex).lMenuID;
    const std::int32_t index = newRecord(sCaption, sKey, sHelptext, lItemData, lIconIndex, bChecked, bEnabled);
    // Must be set before AppendToWindowsMenu, which picks the target menu by it and may change it
    // to the handle of a newly made submenu.
    item(index).lParentID = lParentID;
    AppendToWindowsMenu(index);
    return index;
}

// The new entry gets the parent of the entry it is put before. Its record still goes to the end of
// the list, so list order and menu order can differ afterwards.
std::int32_t IconMenu::InsertItem(const QString& sCaption, const ItemKey& vKeyBefore, QString sKey, const QString& sHelptext,
                                 std::int32_t lItemData, std::int32_t lIconIndex, bool bChecked, bool bEnabled)
{
    ValidateKey(sKey);
    const std::int32_t before = MenuIndex(vKeyBefore);
    const std::int32_t lParentID = item(before).lParentID;
    // A parent id other than 0 has to name a record; otherwise the call fails before anything is
    // added.
    if (lParentID != 0 && IndexForMenuID(lParentID) == 0)
        forms::raiseError(forms::errSubscriptOutOfRange, forms::errorSource(QStringLiteral(".cIconMenu")));
    // Its place is found before the record is made, so a broken path changes nothing.
    lastPosition(before);
    const std::int32_t index = newRecord(sCaption, sKey, sHelptext, lItemData, lIconIndex, bChecked, bEnabled);
    item(index).lParentID = lParentID;
    InsertIntoWindowsMenu(index, before);
    return index;
}

// Takes the entry out of its menu and inserts it again at the same position, which makes Windows
// ask for the size of the owner-drawn entry anew. Arguments left out keep their present values.
std::int32_t IconMenu::ReplaceItem(const ItemKey& vKey, const std::optional<QString>& sCaption,
                                  const std::optional<QString>& sHelptext, std::optional<std::int32_t> lItemData,
                                  std::optional<std::int32_t> lIconIndex, std::optional<bool> bChecked,
                                  std::optional<bool> bEnabled)
{
    const std::int32_t index = MenuIndex(vKey);
    if (sCaption)
        ParseCaption(index, *sCaption, *sCaption == u'-');
    tMenuItem& record = item(index);
    if (sHelptext)
        record.sHelpText = *sHelptext;
    if (lItemData)
        record.lItemData = *lItemData;
    if (lIconIndex)
        record.lIconIndex = *lIconIndex;
    // What is not given keeps the entry's state as its menu has it: the host may have
    // ticked or disabled the entry itself (its menu control's Checked or Enabled)
    // since the record was last written.
    if (const std::optional<win32::UINT> state = entryState(index)) {
        record.bChecked = *state & win32::MF_CHECKED;
        record.bEnabled = isEnabledState(*state);
    }
    // Applied after the menu's state has been read, so that a value the caller gives wins over it.
    if (bChecked)
        record.bChecked = *bChecked;
    if (bEnabled)
        record.bEnabled = *bEnabled;
    // Position and submenu have to be read while the entry is still in the menu; after RemoveMenu
    // neither could be found. RemoveMenu detaches a submenu without destroying it, so its handle
    // can be attached again below.
    const std::int32_t position = lastPosition(index);
    const win32::HMENU submenu = submenuOf(record);
    win32::RemoveMenu(record.hMenu, static_cast<win32::UINT>(record.lMenuID), win32::MF_BYCOMMAND);
    const win32::UINT flags = ItemMenuFlags(index) | win32::MF_OWNERDRAW | win32::MF_BYPOSITION;
    // Positions count from 1 here but from 0 in Windows: position 3 is inserted at 2.
    win32::InsertMenuA(record.hMenu, static_cast<win32::UINT>(position - 1), flags, static_cast<win32::UINT>(record.lID),
                       ownerData(record.lID));
    // The entry was just inserted under lID, so it is found by that id. MF_POPUP then attaches the
    // submenu, whose handle takes the place of the id.
    if (submenu)
        win32::ModifyMenuA(record.hMenu, static_cast<win32::UINT>(record.lID), (flags & ~win32::MF_BYPOSITION) | win32::MF_POPUP,
                           submenu, ownerData(record.lMenuID));
    // Windows does not repaint a changed menu bar by itself.
    if (record.hMenu == win32::GetMenu(HostWnd))
        win32::DrawMenuBar(HostWnd);
    return 0;
}

void IconMenu::RemoveItem(const ItemKey& vKey)
{
    RemoveItemAt(MenuIndex(vKey));
}

std::int32_t IconMenu::ClearSubMenusOfItem(const ItemKey& vKey)
{
    const std::int32_t index = MenuIndex(vKey);
    const auto submenu = static_cast<win32::HMENU>(item(index).lMenuID);
    // Runs backwards because a removal moves later records down. One removal can take a whole
    // branch with it, so the index is compared with the shrunken count before it is used.
    for (std::int32_t child = ItemCount(); child >= 1; --child)
        if (child <= ItemCount() && item(child).hMenu == submenu)
            RemoveItemAt(child);
    // Looked up again by id, since removals may have moved the entry's own record.
    return IndexForMenuID(static_cast<std::int32_t>(submenu));
}

// Empties the records; the entries in the system's menus are not touched.
void IconMenu::Clear()
{
    MenuItems.clear();
}

void IconMenu::EnsureMenuSeparators(win32::HMENU hMenu)
{
    // Nothing to tidy: separators stay where the host put them.
    (void)hMenu;
}
