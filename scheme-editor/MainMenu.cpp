#include "scheme-editor/MainMenu.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/frmMain.h"

#include "platform/forms/Basic.h"
#include "platform/forms/Errors.h"
#include "platform/forms/Menu.h"

namespace tavik {

QString recentItemKey(std::size_t slot)
{
    return QStringLiteral("mnuRecent%1Ico").arg(slot);
}

forms::Menu& menuItem(frmMain& window, const QString& key)
{
    for (forms::Control* control : window.Controls()) {
        if (control->Name() != key)
            continue;
        if (auto* item = dynamic_cast<forms::Menu*>(control))
            return *item;
    }
    forms::raiseError(forms::errSubscriptOutOfRange);
}

// A path without any folder, as a command line may give it, is its own file name.
void captionRecentItems(frmMain& window)
{
    for (std::size_t slot = 1; slot < RecentFiles.size(); ++slot) {
        if (RecentFiles[slot].isEmpty())
            continue;
        forms::Menu& item = menuItem(window, recentItemKey(slot));
        item.setCaption(forms::GetFileName(RecentFiles[slot]));
        item.setVisible(true);
    }
}

} // namespace tavik
