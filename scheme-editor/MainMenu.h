#pragma once

// The main window's menu items as the program addresses them: by key, the item's
// name, as the icon menu control does once it has taken the menu over.

#include <QString>

#include <cstddef>
#include <functional>

namespace forms {
class Menu;
}

namespace tavik {

class frmMain;

// "mnuRecent1Ico" to "mnuRecent5Ico" for the recent-file slots 1 to 5.
QString recentItemKey(std::size_t slot);
// The window's own menu item of that name.
forms::Menu& menuItem(frmMain& window, const QString& key);
// Captions the item as the menu shows it: through the icon menu control once it has
// taken the menus over (the window's own items are then no longer shown), else the
// window's own item.
void setMenuCaption(frmMain& window, const QString& key, const QString& caption);

// Each recent-file item whose slot holds a file shows the file's name; the items of
// empty slots keep their captions.
void captionRecentItems(frmMain& window);

// Gives set the key and caption of each item the language captions, in menu order:
// every item but the separators and the three languages, a recent-file item only
// while its slot is empty. Nothing for a word other than "Czech", "English" and
// "Deutsch".
void forEachMenuCaption(const QString& word, const std::function<void(const QString& key, const QString& caption)>& set);

} // namespace tavik
