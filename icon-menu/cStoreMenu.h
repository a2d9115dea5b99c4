#pragma once

// A stored item list of the menu control: the records that belonged to one MDI frame
// menu while another was current.

#include "icon-menu/tMenuItem.h"

#include <vector>

class cStoreMenu {
public:
    win32::HMENU MenuHandle() const { return menuHandle_; }
    void setMenuHandle(win32::HMENU handle) { menuHandle_ = handle; }
    // Kept for the host; the control reads it nowhere.
    const QString& StoreTag() const { return storeTag_; }
    void setStoreTag(const QString& tag) { storeTag_ = tag; }

    // A copy of the first count records; a count below 1 empties the store.
    void StoreItems(const std::vector<tMenuItem>& items, int count);
    // The list and its count become a copy of the stored records.
    void RestoreItems(std::vector<tMenuItem>& items, int& count) const;

private:
    win32::HMENU menuHandle_ = 0;
    QString storeTag_;
    std::vector<tMenuItem> items_;
};
