// The icon menu control on the main window: its looks, the takeover of the menus and
// the items' icons.

#include "scheme-editor/frmMain.h"

#include "platform/forms/Errors.h"

namespace tavik {

// The items whose names hold "Ico" have an icon under their own name; the menu bar's
// have none, whatever their names hold.
void frmMain::InitMenu()
{
    ctlMenu.setBackgroundPicture(picBackground.Picture());
    ctlMenu.setImageList(&ilsIcons);
    ctlMenu.setHighlightStyle(IconMenu::HighlightStyleFlat);
    ctlMenu.SubClassMenu(this);
    const std::int16_t count = ctlMenu.Count();
    for (std::int32_t index = 1; index <= count; ++index) {
        const QString key = ctlMenu.MenuKey(index);
        if (key.contains(QLatin1String("TOP")))
            continue;
        if (key.contains(QLatin1String("Ico")))
            ctlMenu.setItemIcon(index, ilsIcons.ListImages(key).Index() - 1);
    }
}

void frmMain::RefreshMenu()
{
    forms::resumeNext([this] { ctlMenu.setBackgroundPicture(picBackground.Picture()); });
    forms::resumeNext([this] { ctlMenu.setImageList(&ilsIcons); });
    forms::resumeNext([this] { ctlMenu.setHighlightStyle(IconMenu::HighlightStyleFlat); });
}

} // namespace tavik
