#pragma once

// A window whose menus the icon menu control takes over as Tavik's main window has
// them: icons from an image list keyed by the menu controls' names, the flat highlight
// style and the 500 x 1 popup background, with a disabled, a checked and a default
// entry. Beyond Tavik's menus, Columns has entries in three columns ("|", "^") whose
// longest caption by characters is the narrowest, and an entry the control disabled;
// Style switches the highlight style; Tools can have the control take the menus over
// again. The tests drive it offscreen; icon_menu_demo shows it under a display.

#include "icon-menu/IconMenu.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"

#include <string>
#include <vector>

namespace iconmenu::demo {

class frmIconMenu : public forms::Form {
public:
    frmIconMenu();

    forms::Menu mnuSouborTOP{*this, "mnuSouborTOP", "&File"};
    forms::Menu mnuNovyIco{mnuSouborTOP, "mnuNovyIco", "&New"};
    forms::Menu mnuBlueIco{mnuNovyIco, "mnuBlueIco", "&Blue", "Ctrl+N"};
    forms::Menu mnuRedIco{mnuNovyIco, "mnuRedIco", "&Red"};
    forms::Menu mnuGreenIco{mnuNovyIco, "mnuGreenIco", "&Green"};
    forms::Menu mnuOtevritIco{mnuSouborTOP, "mnuOtevritIco", "&Open...", "Ctrl+O"};
    forms::Menu mnuOtevritPosledniIco{mnuSouborTOP, "mnuOtevritPosledniIco", "Open r&ecent"};
    forms::Menu mnuRecent1Ico{mnuOtevritPosledniIco, "mnuRecent1Ico", "&1 blue.col"};
    forms::Menu mnuRecent2Ico{mnuOtevritPosledniIco, "mnuRecent2Ico", "&2 (none)"};
    forms::Menu mnuSep3{mnuSouborTOP, "mnuSep3", "-"};
    forms::Menu mnuUlozitIco{mnuSouborTOP, "mnuUlozitIco", "&Save", "Ctrl+S"};
    forms::Menu mnuSaveAsIco{mnuSouborTOP, "mnuSaveAsIco", "Save &as..."};
    forms::Menu mnuSep{mnuSouborTOP, "mnuSep", "-"};
    forms::Menu mnuKonecIco{mnuSouborTOP, "mnuKonecIco", "E&xit", "Ctrl+Q"};
    forms::Menu mnuEditTOP{*this, "mnuEditTOP", "&Edit"};
    forms::Menu mnuUndoIco{mnuEditTOP, "mnuUndoIco", "&Undo", "Ctrl+Z"};
    forms::Menu mnuRedoIco{mnuEditTOP, "mnuRedoIco", "&Redo", "Ctrl+R"};
    forms::Menu mnuSep1{mnuEditTOP, "mnuSep1", "-"};
    forms::Menu mnuAutoRedraw{mnuEditTOP, "mnuAutoRedraw", "Redraw &automatically"};
    forms::Menu mnuToolsTOP{*this, "mnuToolsTOP", "&Tools"};
    forms::Menu mnuLanguageIco{mnuToolsTOP, "mnuLanguageIco", "&Language"};
    forms::Menu mnuCzechIco{mnuLanguageIco, "mnuCzechIco", "Če&ština"};
    forms::Menu mnuEnglishIco{mnuLanguageIco, "mnuEnglishIco", "&English"};
    forms::Menu mnuDeutschIco{mnuLanguageIco, "mnuDeutschIco", "&Deutsch"};
    forms::Menu mnuAsoIco{mnuToolsTOP, "mnuAsoIco", "&Associate *.col"};
    forms::Menu mnuTakeOverAgain{mnuToolsTOP, "mnuTakeOverAgain", "Take the menus &over again"};
    forms::Menu mnuNapovedaTOP{*this, "mnuNapovedaTOP", "&Help"};
    forms::Menu mnuLinksIco{mnuNapovedaTOP, "mnuLinksIco", "&Links"};
    forms::Menu mnuSep5{mnuNapovedaTOP, "mnuSep5", "-"};
    forms::Menu mnuAboutIco{mnuNapovedaTOP, "mnuAboutIco", "&About"};
    forms::Menu mnuColumnsTOP{*this, "mnuColumnsTOP", "&Columns"};
    forms::Menu mnuFirstColumn{mnuColumnsTOP, "mnuFirstColumn", "&First column", "Ctrl+1"};
    forms::Menu mnuThinLetters{mnuColumnsTOP, "mnuThinLetters", "&i, j, l, t, f, r", "Ctrl+4"};
    forms::Menu mnuSecondColumn{mnuColumnsTOP, "mnuSecondColumn", "|&Second column", "Ctrl+2"};
    forms::Menu mnuDisabled{mnuColumnsTOP, "mnuDisabled", "&Disabled", "Ctrl+5"};
    forms::Menu mnuThirdColumn{mnuColumnsTOP, "mnuThirdColumn", "^&Third column", "Ctrl+3"};
    forms::Menu mnuStyleTOP{*this, "mnuStyleTOP", "&Style"};
    forms::Menu mnuStandardStyle{mnuStyleTOP, "mnuStandardStyle", "&Standard highlight"};
    forms::Menu mnuButtonStyle{mnuStyleTOP, "mnuButtonStyle", "&Button highlight"};
    forms::Menu mnuFlatStyle{mnuStyleTOP, "mnuFlatStyle", "&Flat highlight"};

    forms::Label lblLast{*this, "lblLast"};
    forms::PictureBox picBackground{*this, "picBackground"};
    forms::ImageList ilsIcons{*this, "ilsIcons"};
    IconMenu ctlMenu{*this, "ctlMenu", forms::PropertyBag{{"HighlightCheckedItems", false}, {"TickIconIndex", 0}}};

    // The menu commands and the control's Click events, as they arrived.
    std::vector<std::string> commands;

protected:
    void Form_Load() override;

private:
    void command(const std::string& name);
    // The control's records for the menus, with their icons and the default entry.
    void takeOverMenus();
    void useStyle(std::int32_t style);
};

} // namespace iconmenu::demo
