/*
 * Copies records in and out by value, so later edits to either list leave the other as it was.
 */
#include "icon-menu/cStoreMenu.h"

#include <algorithm>

void cStoreMenu::StoreItems(const std::vector<tMenuItem>& items, int count)
{
    // Five asked of three records stores three.
    const auto kept = static_cast<size_t>(std::clamp<int>(count, 0, static_cast<int>(items.size())));
    items_.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(kept));
}

void cStoreMenu::RestoreItems(std::vector<tMenuItem>& items, int& count) const
{
    items = items_;
    count = static_cast<int>(items_.size());
}
