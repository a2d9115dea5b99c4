#pragma once

// A window whose menus the icon menu control takes over as Tavik's main window has
// them: icons from an image list keyed by the menu controls' names, the flat highlight
// style and the 500 x 1 popup background, with a disabled, a checked and a default
// entry. The tests drive it offscreen; icon_menu_demo shows it under a display.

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
    forms::Menu mnuNapovedaTOP{*this, "mnuNapovedaTOP", "&Help"};
    forms::Menu mnuLinksIco{mnuNapovedaTOP, "mnuLinksIco", "&Links"};
    forms::Menu mnuSep5{mnuNapovedaTOP, "mnuSep5", "-"};
    forms::Menu mnuAboutIco{mnuNapovedaTOP, "mnuAboutIco", "&About"};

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
};

} // namespace iconmenu::demo
