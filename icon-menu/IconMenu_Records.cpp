// IconMenu's item records: lookup by key and by menu id, ids, caption parsing, the
// entry flags, and the entries the records mirror in the system's menus.

#include "icon-menu/IconMenu.h"

#include "platform/forms/Basic.h"
#include "platform/text/CodePage.h"
#include "platform/win32/Menu.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

namespace {

// Keeps the list of item records and the system's menus in step. A record has two ids that start
// out equal: lID stays, while lMenuID, by which children name their parent, becomes the submenu's
// handle once the entry is given one. Adding runs from appendRecord, which allots the id and
// parses the caption, to the members that append or insert the entry. Removing marks a whole
// branch, destroys its menus, then erases the records. References to records do not outlive a
// change in the list's length.
[[noreturn]] void raiseNoSuchItem()
{
    forms::raiseError(forms::errSubscriptOutOfRange, forms::errorSource(QStringLiteral(".cIconMenu")));
}

// A key's index before the list's range is applied: the nearest whole number, halves
// to the even one; none outside 32 bits.
std::optional<std::int32_t> wholeIndex(double number)
{
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. The range is tested before
    // the cast because converting a double that does not fit is undefined.
    const double rounded = std::nearbyint(number);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min()
        || rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

// The whole number at the start of the text, as the language's Val reads it: blanks
// skipped, 0 when there is none.
long leadingNumber(const QString& text)
{
    long value = 0;
    for (const QChar character : text) {
        if (character == u' ')
            continue;
        // The limit stops the loop well before a long can overflow: once the value is above
        // 100000, no further digit is taken.
        if (!character.isDigit() || value > 100000)
            break;
        value = value * 10 + character.digitValue();
    }
    return value;
}

} // namespace

// Packs a number into the pointer-sized argument that Windows keeps as item data for owner-drawn
// entries; it is not an address to read from. Going through the unsigned type keeps a negative
// value from being sign-extended to 64 bits.
win32::LPCSTR IconMenu::ownerData(std::int32_t value)
{
    return reinterpret_cast<win32::LPCSTR>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(value)));
}

// Indices run from 1, so index 1 is MenuItems[0] and 0 raises an error. The reference is lost when
// the list grows or shrinks.
tMenuItem& IconMenu::item(std::int32_t index)
{
    if (index < 1 || index > ItemCount())
        forms::raiseError(forms::errSubscriptOutOfRange);
    return MenuItems[static_cast<size_t>(index - 1)];
}

const tMenuItem& IconMenu::item(std::int32_t index) const
{
    // The cast lets both versions share one range check; the other version changes nothing itself,
    // and the result is const again.
    return const_cast<IconMenu*>(this)->item(index);
}

// A number is taken as a list index, text as a key compared exactly, case included. No match gives
// -1.
std::int32_t IconMenu::IndexForKey(const ItemKey& key) const
{
    if (key.number()) {
        const std::optional<std::int32_t> index = wholeIndex(*key.number());
        return index && *index >= 1 && *index <= ItemCount() ? *index : -1;
    }
    for (std::int32_t index = 1; index <= ItemCount(); ++index)
        if (item(index).sKey == key.text())
            return index;
    return -1;
}

// Turns "not found" into an error, so callers can use the result as a valid index without testing
// it.
std::int32_t IconMenu::MenuIndex(const ItemKey& vKey) const
{
    const std::int32_t index = IndexForKey(vKey);
    if (index < 0)
        raiseNoSuchItem();
    return index;
}

bool IconMenu::MenuExists(const ItemKey& vKey) const
{
    return IndexForKey(vKey) >= 0;
}

// Blank keys become empty and skip the test, so several entries may go without a key. Other keys
// must be unique, and are compared untrimmed: "a" and " a" are two keys.
void IconMenu::ValidateKey(QString& sKey) const
{
    if (forms::Trim(sKey).isEmpty()) {
        sKey.clear();
        return;
    }
    if (std::any_of(MenuItems.begin(), MenuItems.end(), [&sKey](const tMenuItem& record) { return record.sKey == sKey; }))
        forms::raiseError(forms::errKeyInUse, forms::errorSource(QStringLiteral(".cIconMenu")));
}

std::int32_t IconMenu::IndexForMenuID(std::int32_t lMenuID) const
{
    return FindItemByMenuID(lMenuID).value_or(0);
}

// The first match in list order wins. An id of 0 can match an entry without an id, so callers that
// mean "menu bar" by 0 test for it beforehand.
std::optional<std::int32_t> IconMenu::FindItemByMenuID(std::int32_t lMenuID) const
{
    for (std::int32_t index = 1; index <= ItemCount(); ++index)
        if (item(index).lMenuID == lMenuID)
            return index;
    return std::nullopt;
}

std::int32_t IconMenu::NextFreeID()
{
    // Expects the new record to be in the list already. With 3 records and LastItemID 2, the first
    // candidate is 3; with LastItemID 7 it is 8. The loop then skips ids in use.
    if (LastItemID >= ItemCount())
        ++LastItemID;
    else
        LastItemID = ItemCount();
    while (!IsIDFree(LastItemID))
        ++LastItemID;
    return LastItemID;
}

bool IconMenu::IsIDFree(std::int32_t id) const
{
    return !FindItemByMenuID(id);
}

// Splits a caption into its parts. "|&Open\tCtrl+O" sets bMenuBarBreak and leaves the caption
// "&Open", the accelerator "O" and the shortcut "Ctrl+O". Without a tab the shortcut fields keep
// their values, and a separator changes nothing but the caption.
void IconMenu::ParseCaption(std::int32_t index, QString sCaption, bool separator)
{
    tMenuItem& record = item(index);
    if (separator) {
        record.sCaption = QStringLiteral("-");
        return;
    }
    ExtractCaptionMarker(sCaption, u'|', record.bMenuBarBreak);
    ExtractCaptionMarker(sCaption, u'^', record.bMenuBreak);
    QString text = sCaption;
    if (const qsizetype tab = sCaption.indexOf(u'\t'); tab >= 0) {
        text = sCaption.left(tab);
        ParseShortcut(index, sCaption.mid(tab + 1));
    }
    record.sAccelerator = GetAccelerator(text);
    record.sCaption = text;
}

// A single marker sets the flag and is cut out. If the marker appears doubled anywhere, the text
// stays as it is, both characters included, and the flag is cleared.
void IconMenu::ExtractCaptionMarker(QString& sCaption, QChar marker, bool& flag)
{
    if (!sCaption.contains(marker) || sCaption.contains(QString(2, marker))) {
        flag = false;
        return;
    }
    flag = true;
    sCaption.remove(sCaption.indexOf(marker), 1);
}

// Uses the first ampersand: "E&xit" gives "X". With no ampersand, or one at the very end, the
// result is empty.
QString IconMenu::GetAccelerator(const QString& sCaption)
{
    const qsizetype amp = sCaption.indexOf(u'&');
    if (amp < 0 || amp == sCaption.size() - 1)
        return {};
    // One character's upper case ("ß" stays itself), as a typed letter is compared.
    return QString(sCaption[amp + 1].toUpper());
}

void IconMenu::ParseShortcut(std::int32_t index, const QString& sShortcut)
{
    tMenuItem& record = item(index);
    // Cleared first so that nothing of an earlier shortcut is left when the new text sets just
    // some of the fields.
    record.iShiftMask = 0;
    record.iKeyCode = 0;
    record.sShortcut = sShortcut;
    if (sShortcut.isEmpty())
        return;
    // The mask adds up Shift as 1 and Ctrl as 2, so "Ctrl+Shift+S" gives 3 and, from the part
    // after the last plus sign, the key code 83.
    const bool ctrl = sShortcut.contains(QLatin1String("Ctrl"));
    const bool shift = sShortcut.contains(QLatin1String("Shift"));
    if (ctrl)
        record.iShiftMask = 2;
    if (shift)
        record.iShiftMask = static_cast<std::int16_t>(record.iShiftMask + 1);
    // Without Ctrl or Shift a function key is looked for: "F5" gives 5 + 111 = 116.
    if (!ctrl && !shift) {
        // F1 to F12 are the key codes 112 to 123.
        if (const qsizetype f = sShortcut.indexOf(u'F'); f >= 0)
            record.iKeyCode = static_cast<std::int16_t>(leadingNumber(sShortcut.mid(f + 1)) + 111);
        return;
    }
    const QString key = sShortcut.mid(sShortcut.lastIndexOf(u'+') + 1);
    if (key.size() == 1)
        record.iKeyCode = static_cast<std::int16_t>(key[0].unicode());
}

bool IconMenu::isSeparator(const tMenuItem& record)
{
    return forms::Trim(record.sCaption) == u'-';
}

// Either bit alone makes an entry disabled, as a host may set one without the other.
bool IconMenu::isEnabledState(win32::UINT state)
{
    return (state & (win32::MF_GRAYED | win32::MF_DISABLED)) == 0;
}

// Builds the flags from the record alone, without asking the menu. Enabled and unticked are the
// absence of a bit, so they add nothing; callers add the owner-draw, popup and position bits.
win32::UINT IconMenu::ItemMenuFlags(std::int32_t index) const
{
    const tMenuItem& record = item(index);
    win32::UINT flags = 0;
    if (record.bChecked)
        flags |= win32::MF_CHECKED;
    if (!record.bEnabled)
        flags |= win32::MF_GRAYED;
    if (isSeparator(record))
        flags |= win32::MF_SEPARATOR;
    if (record.bMenuBarBreak)
        flags |= win32::MF_MENUBARBREAK;
    if (record.bMenuBreak)
        flags |= win32::MF_MENUBREAK;
    return flags;
}

// Finds the entry by id, not by position. The result 0 stands both for an entry without a submenu
// and for one the menu doesn't have.
win32::HMENU IconMenu::submenuOf(const tMenuItem& record) const
{
    win32::MENUITEMINFOA info;
    info.cbSize = sizeof(info);
    info.fMask = win32::MIIM_SUBMENU;
    if (!win32::GetMenuItemInfoA(record.hMenu, static_cast<win32::UINT>(record.lMenuID), win32::FALSE, &info))
        return 0;
    return info.hSubMenu;
}

// No value means the entry was not found, which differs from state 0, an enabled and unticked
// entry. ReplaceItem relies on this to keep the record's own state when the menu has none to
// offer.
std::optional<win32::UINT> IconMenu::entryState(std::int32_t index) const
{
    const tMenuItem& record = item(index);
    win32::MENUITEMINFOA info;
    info.cbSize = sizeof(info);
    info.fMask = win32::MIIM_STATE;
    if (!win32::GetMenuItemInfoA(record.hMenu, static_cast<win32::UINT>(record.lMenuID), win32::FALSE, &info))
        return std::nullopt;
    return info.fState;
}

win32::UINT IconMenu::readState(std::int32_t index) const
{
    return entryState(index).value_or(0);
}

void IconMenu::ModifyItemState(std::int32_t index, win32::UINT set, win32::UINT clear)
{
    const tMenuItem& record = item(index);
    win32::UINT flags = ItemMenuFlags(index) | win32::MF_OWNERDRAW;
    // ModifyMenu replaces the entry's whole set of flags, so the popup bit has to be given again
    // or the entry would stop opening its submenu. For such an entry lMenuID is passed as the
    // submenu's handle.
    if (submenuOf(record))
        flags |= win32::MF_POPUP;
    // The bits to clear are taken off last and so win over both the record's flags and the bits to
    // set.
    flags = ((flags & ~win32::MF_BYPOSITION) | set) & ~clear;
    win32::ModifyMenuA(record.hMenu, static_cast<win32::UINT>(record.lMenuID), flags,
                       static_cast<win32::UINT>(record.lMenuID), ownerData(record.lMenuID));
}

std::int32_t IconMenu::appendRecord(const QString& sCaption, std::optional<std::int32_t> id)
{
    MenuItems.emplace_back();
    const std::int32_t index = ItemCount();
    // A new id is allocated once the record is in the list, still without an id.
    const std::int32_t lMenuID = id ? *id : NextFreeID();
    item(index).lID = item(index).lMenuID = lMenuID;
    ParseCaption(index, sCaption, sCaption == u'-');
    // The mnemonic is read from the whole caption given, its shortcut text included.
    item(index).sAccelerator = GetAccelerator(sCaption);
    return index;
}

// Fills in a record without touching the system's menus; the caller sets lParentID and places the
// entry. The key must have passed ValidateKey already.
std::int32_t IconMenu::newRecord(const QString& sCaption, const QString& sKey, const QString& sHelptext,
                                std::int32_t lItemData, std::int32_t lIconIndex, bool bChecked, bool bEnabled)
{
    const std::int32_t index = appendRecord(sCaption, std::nullopt);
    // Taken after appendRecord because growing the list may move the records in memory.
    tMenuItem& record = item(index);
    record.sHelpText = sHelptext;
    record.lIconIndex = lIconIndex;
    record.lItemData = lItemData;
    record.bChecked = bChecked;
    record.bEnabled = bEnabled;
    record.sKey = sKey;
    record.bAddedByCode = true;
    return index;
}

void IconMenu::AppendToWindowsMenu(std::int32_t index)
{
    const bool onBar = item(index).lParentID == 0;
    win32::HMENU target = 0;
    if (onBar) {
        target = win32::GetMenu(HostWnd);
    } else if (const std::int32_t parent = IndexForMenuID(item(index).lParentID); parent != 0) {
        target = submenuOf(item(parent));
        if (target == 0) {
            // The parent's first child: the parent's entry now opens a menu of our own.
            target = win32::CreatePopupMenu();
            if (target != 0) {
                // Remembered together with the current FrameMenu, so that DestroyCreatedMenus can
                // pick out the menus made for one frame menu.
                CreatedMenus.push_back({target, FrameMenu});
                tMenuItem& owner = item(parent);
                const win32::UINT flags = (ItemMenuFlags(parent) & ~win32::MF_BYPOSITION) | win32::MF_POPUP | win32::MF_OWNERDRAW;
                // The parent's entry is found by its old id, so lMenuID may change only after this
                // call.
                win32::ModifyMenuA(owner.hMenu, static_cast<win32::UINT>(owner.lMenuID), flags, target, ownerData(owner.lMenuID));
                // Windows uses a submenu's handle as its entry's id. If the parent had id 4 and
                // the new handle is 9001, the parent's lMenuID and this child's lParentID both
                // become 9001, which keeps the link between them.
                owner.lMenuID = static_cast<std::int32_t>(target);
                item(index).lParentID = static_cast<std::int32_t>(target);
            }
        }
    }
    tMenuItem& record = item(index);
    // The record gets its hMenu just when Windows has accepted the entry; with no target menu
    // nothing is appended.
    if (target != 0
        && win32::AppendMenuA(target, ItemMenuFlags(index) | win32::MF_OWNERDRAW | win32::MF_BYPOSITION,
                              static_cast<win32::UINT>(record.lID), ownerData(record.lID)))
        record.hMenu = target;
    if (onBar)
        win32::DrawMenuBar(HostWnd);
}

void IconMenu::InsertIntoWindowsMenu(std::int32_t index, std::int32_t before)
{
    const win32::HMENU target = item(before).lParentID != 0 ? item(before).hMenu : win32::GetMenu(HostWnd);
    // Counted from 1: before an entry at position 3 the new one goes in at Windows' position 2,
    // and the old entry moves to 4.
    const std::int32_t position = lastPosition(before);
    tMenuItem& record = item(index);
    if (target != 0
        && win32::InsertMenuA(target, static_cast<win32::UINT>(position - 1),
                              ItemMenuFlags(index) | win32::MF_OWNERDRAW | win32::MF_BYPOSITION,
                              static_cast<win32::UINT>(record.lID), ownerData(record.lID)))
        record.hMenu = target;
}

// Detaches the entry, then removes its record and those of all entries below it. The indices of
// later records shift, so callers must look theirs up again.
void IconMenu::RemoveItemAt(std::int32_t index)
{
    tMenuItem& record = item(index);
    const bool removed = win32::RemoveMenu(record.hMenu, static_cast<win32::UINT>(record.lMenuID), win32::MF_BYCOMMAND);
    record.bDeleted = true;
    std::vector<win32::HMENU> handles;
    MarkChildrenDeleted(record.lMenuID, handles);
    for (const win32::HMENU handle : handles) {
        win32::DestroyMenu(handle);
        // Forgotten once destroyed, so that DestroyCreatedMenus does not destroy the handle a
        // second time.
        std::erase_if(CreatedMenus, [handle](const CreatedMenu& created) { return created.menu == handle; });
    }
    if (!removed && handles.empty())
        return;
    std::erase_if(MenuItems, [](const tMenuItem& kept) { return kept.bDeleted; });
    LastItemID = ItemCount();
    // GetMenuItemCount fails for an id that is not a menu handle, so only ordinary ids raise
    // LastItemID. If ids 2 and 9 and a submenu's handle remain, it ends at 9 and the large handle
    // value is passed over.
    for (const tMenuItem& kept : MenuItems)
        if (win32::GetMenuItemCount(static_cast<win32::HMENU>(kept.lMenuID)) < 0)
            LastItemID = std::max(LastItemID, kept.lMenuID);
}

void IconMenu::MarkChildrenDeleted(std::int32_t lParentID, std::vector<win32::HMENU>& handles)
{
    // Ids already walked are not walked again, so a list whose parents loop ends. No
    // record is the child of an entry without an id (another program's separator, say):
    // the parent id 0 is the menu bar's.
    std::set<std::int32_t> walked;
    const std::function<void(std::int32_t)> mark = [&](std::int32_t parentID) {
        if (parentID == 0 || !walked.insert(parentID).second)
            return;
        for (std::int32_t child = 1; child <= ItemCount(); ++child) {
            if (item(child).lParentID != parentID)
                continue;
            item(child).bDeleted = true;
            // This is the menu the child sits in, which is its parent's submenu. A child's own
            // submenu is collected when the walk reaches that child's children.
            AddUniqueHandle(item(child).hMenu, handles);
            mark(item(child).lMenuID);
        }
    };
    mark(lParentID);
}

// Siblings share one menu, so three children add one handle and the menu is destroyed once.
void IconMenu::AddUniqueHandle(win32::HMENU handle, std::vector<win32::HMENU>& handles)
{
    if (std::find(handles.begin(), handles.end(), handle) == handles.end())
        handles.push_back(handle);
}

// A frameMenu of 0 destroys all the created menus, another value just those made under it. The
// loop runs backwards so that erasing moves entries it has already visited.
void IconMenu::DestroyCreatedMenus(win32::HMENU frameMenu)
{
    for (auto created = CreatedMenus.size(); created-- > 0;) {
        if (frameMenu != 0 && CreatedMenus[created].frameMenu != frameMenu)
            continue;
        win32::DestroyMenu(CreatedMenus[created].menu);
        CreatedMenus.erase(CreatedMenus.begin() + static_cast<std::ptrdiff_t>(created));
    }
}

// Climbs from the entry to the menu bar, then reverses both lists, so the first element belongs to
// the bar and the last to the entry itself. The two lists stay equally long and hold at least one
// element on return.
void IconMenu::GetItemHierarchy(std::int32_t index, std::vector<std::int32_t>& positions, std::vector<QString>& captions) const
{
    positions.clear();
    captions.clear();
    std::int32_t current = index;
    for (;;) {
        // A parent id that names no record breaks the path (item(0) fails); so does a
        // path longer than the list, which can only loop.
        if (static_cast<std::int32_t>(positions.size()) >= ItemCount())
            forms::raiseError(forms::errSubscriptOutOfRange);
        const tMenuItem& record = item(current);
        positions.push_back(PositionInParentMenu(record.hMenu, current));
        captions.push_back(record.sCaption);
        if (record.lParentID == 0)
            break;
        current = IndexForMenuID(record.lParentID);
    }
    std::reverse(positions.begin(), positions.end());
    std::reverse(captions.begin(), captions.end());
}

// Searches the menu for the entry's id and counts from 1; 0 means it is not there. If several
// positions carry the id, the last one wins. For a bad handle the count is -1 and the loop does
// not run.
std::int32_t IconMenu::PositionInParentMenu(win32::HMENU hMenu, std::int32_t index) const
{
    const tMenuItem& record = item(index);
    const int count = win32::GetMenuItemCount(hMenu);
    std::int32_t found = 0;
    for (int position = 0; position < count; ++position) {
        win32::MENUITEMINFOA info;
        info.cbSize = sizeof(info);
        info.fMask = win32::MIIM_ID;
        if (win32::GetMenuItemInfoA(hMenu, static_cast<win32::UINT>(position), win32::TRUE, &info)
            && static_cast<std::int32_t>(info.wID) == record.lMenuID && record.hMenu == hMenu)
            found = position + 1;
    }
    return found;
}

// Walks the whole path although one position is wanted, so a broken chain of parents raises an
// error here. InsertItem depends on that for its early check.
std::int32_t IconMenu::lastPosition(std::int32_t index) const
{
    std::vector<std::int32_t> positions;
    std::vector<QString> captions;
    GetItemHierarchy(index, positions, captions);
    return positions.back();
}

std::int32_t IconMenu::IndexAtMenuPosition(win32::HMENU hMenu, std::int32_t position) const
{
    win32::MENUITEMINFOA info;
    info.cbSize = sizeof(info);
    info.fMask = win32::MIIM_ID;
    if (!win32::GetMenuItemInfoA(hMenu, static_cast<win32::UINT>(position - 1), win32::TRUE, &info))
        return 0;
    // The id and the menu must both match, because the same id may occur in another menu. An entry
    // the system shows but no record describes gives 0.
    for (std::int32_t index = 1; index <= ItemCount(); ++index)
        if (item(index).lMenuID == static_cast<std::int32_t>(info.wID) && item(index).hMenu == hMenu)
            return index;
    return 0;
}
