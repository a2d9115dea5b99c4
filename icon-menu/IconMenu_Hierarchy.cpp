// IconMenu's members that walk the item tree and translate between an item and its
// path of menu positions from the menu bar down. They change nothing.

#include "icon-menu/IconMenu.h"

#include "platform/forms/Basic.h"
#include "platform/win32/Menu.h"

// Walks the item records by their ids: an entry's lParentID is matched against another entry's
// lMenuID, so a step up or down is a search of the list, not an index read. Keys go through
// MenuIndex, which raises an error for an unknown one, while 0 means "no such entry" in the
// results because indices start at 1. IndexForMenuHierarchy goes the other way, from positions in
// the system's menus back to a record.
std::int32_t IconMenu::Parent(const ItemKey& vKey) const
{
    const std::int32_t lParentID = item(MenuIndex(vKey)).lParentID;
    // The menu bar's entries have no parent, even when some entry has no id (0) either.
    return lParentID == 0 ? 0 : IndexForMenuID(lParentID);
}

// A menu bar entry is its own ultimate parent. For File > Recent > a.txt, asking for a.txt starts
// at Recent and climbs once to File, whose parent id is 0.
std::int32_t IconMenu::UltimateParent(const ItemKey& vKey) const
{
    const std::int32_t index = MenuIndex(vKey);
    std::int32_t ancestor = Parent(index);
    if (ancestor == 0)
        return index;
    // Parents that loop would climb for ever; no path is longer than the list.
    for (std::int32_t steps = 0; item(ancestor).lParentID != 0 && steps < ItemCount(); ++steps) {
        const std::int32_t above = IndexForMenuID(item(ancestor).lParentID);
        if (above == 0)
            return 0;
        ancestor = above;
    }
    return ancestor;
}

// First means first in the list, not topmost in the menu: InsertItem shows an entry higher up but
// still adds its record at the list's end.
std::int32_t IconMenu::FirstChild(const ItemKey& vKey) const
{
    const std::int32_t lMenuID = item(MenuIndex(vKey)).lMenuID;
    // An entry without an id has no children: 0 is the menu bar's parent id.
    if (lMenuID == 0)
        return 0;
    for (std::int32_t index = 1; index <= ItemCount(); ++index)
        if (item(index).lParentID == lMenuID)
            return index;
    return 0;
}

bool IconMenu::HasChildren(const ItemKey& vKey) const
{
    return FirstChild(vKey) != 0;
}

// The entry itself is counted, so the result is at least 1.
std::int32_t IconMenu::SiblingCount(const ItemKey& vKey) const
{
    const std::int32_t lParentID = item(MenuIndex(vKey)).lParentID;
    return static_cast<std::int32_t>(std::count_if(MenuItems.begin(), MenuItems.end(),
                                                   [lParentID](const tMenuItem& record) { return record.lParentID == lParentID; }));
}

std::int32_t IconMenu::NextSibling(const ItemKey& vKey) const
{
    const std::int32_t index = MenuIndex(vKey);
    for (std::int32_t next = index + 1; next <= ItemCount(); ++next)
        if (item(next).lParentID == item(index).lParentID)
            return next;
    return 0;
}

std::int32_t IconMenu::PositionInMenu(const ItemKey& vKey) const
{
    MenuIndex(vKey);
    return 0;
}

QString IconMenu::HierarchyPath(const ItemKey& vKey, std::int32_t lStartLevel, const QString& sSeparator) const
{
    std::vector<std::int32_t> positions;
    std::vector<QString> captions;
    GetItemHierarchy(MenuIndex(vKey), positions, captions);
    if (lStartLevel < 1)
        forms::raiseError(forms::errSubscriptOutOfRange);
    QString path;
    // Level 1 is the menu bar. With captions File, Recent, a.txt, start level 2 and separator "/",
    // the loop builds "Recent/a.txt/" and the last separator is cut off. A start level beyond the
    // depth gives an empty path.
    for (auto level = static_cast<size_t>(lStartLevel); level <= captions.size(); ++level)
        path += captions[level - 1] + sSeparator;
    if (!path.isEmpty())
        path.chop(sSeparator.size());
    return path;
}

void IconMenu::GetHierarchyForIndexPosition(const ItemKey& vKey, std::vector<std::int32_t>& lHierarchy) const
{
    std::vector<QString> captions;
    GetItemHierarchy(MenuIndex(vKey), lHierarchy, captions);
}

std::int32_t IconMenu::IndexForMenuHierarchy(const std::vector<std::int32_t>& lHierarchy) const
{
    win32::HMENU menu = win32::GetMenu(HostWnd);
    std::int32_t found = 0;
    for (size_t level = 0; level < lHierarchy.size(); ++level) {
        found = IndexAtMenuPosition(menu, lHierarchy[level]);
        if (found == 0)
            return 0;
        // A submenu is needed just when another level follows, so the last position may name a
        // plain entry. {2, 3} opens the bar's second entry and finds the third one inside.
        if (level + 1 < lHierarchy.size()) {
            menu = submenuOf(item(found));
            if (menu == 0)
                return 0;
        }
    }
    return found;
}

std::int32_t IconMenu::IndexForMenuHierarchyParamArray(const std::vector<QVariant>& vHierarchy) const
{
    std::vector<std::int32_t> positions;
    for (const QVariant& argument : vHierarchy) {
        // Text is tested first because a string variant also counts as convertible to double and
        // would otherwise take the numeric branch.
        if (argument.typeId() == QMetaType::QString)
            positions.push_back(forms::CLng(argument.toString()));
        else if (argument.canConvert<double>() && argument.isValid())
            positions.push_back(forms::CLng(argument.toDouble()));
        else
            forms::raiseError(forms::errTypeMismatch);
    }
    return IndexForMenuHierarchy(positions);
}
