#pragma once

// A small window of the runtime to look at and to drive in tests: a menu bar of menu
// controls whose Edit menu another handler has made owner-drawn (as the icon menu
// control does), a list with tick boxes, a preview picture and a label that tells the
// last command.

#include "platform/forms/CheckBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/win32/Messages.h"

#include <map>
#include <string>
#include <vector>

namespace forms::demo {

// A procedure in front of the form's own that takes a submenu's entries over: they
// become owner-drawn with their ids, states and item data kept, and it measures and
// draws them with icons and answers the letters typed in that menu.
class OwnerDrawnMenu {
public:
    OwnerDrawnMenu(win32::HWND host, win32::HMENU menu);
    ~OwnerDrawnMenu();

    std::vector<std::string> log; // "measure <id>", "draw <id> <state>"

private:
    struct Entry {
        QString caption;
        QString shortcut;
        bool separator = false;
    };

    static win32::LRESULT procedure(win32::HWND hwnd, win32::UINT message, win32::WPARAM wParam, win32::LPARAM lParam);
    void measure(win32::MEASUREITEMSTRUCT& item) const;
    void draw(const win32::DRAWITEMSTRUCT& item) const;
    win32::LRESULT menuChar(win32::WORD character, win32::HMENU menu) const;

    win32::HWND host_;
    win32::HMENU menu_;
    win32::LONG previous_ = 0;
    std::map<win32::UINT, Entry> entries_;
};

class frmDemo : public Form {
public:
    frmDemo();
    ~frmDemo() override;

    Menu mnuFileTOP{*this, "mnuFileTOP", "&File"};
    Menu mnuOpen{mnuFileTOP, "mnuOpen", "&Open...", "Ctrl+O"};
    Menu mnuRecentTOP{mnuFileTOP, "mnuRecentTOP", "Open &Recent"};
    ControlArray<Menu> mnuRecent{mnuRecentTOP, "mnuRecent", 2};
    Menu mnuSep1{mnuFileTOP, "mnuSep1", "-"};
    Menu mnuSave{mnuFileTOP, "mnuSave", "&Save", "Ctrl+S"};
    Menu mnuExit{mnuFileTOP, "mnuExit", "E&xit", "Ctrl+Q"};
    Menu mnuEditTOP{*this, "mnuEditTOP", "&Edit"};
    Menu mnuUndo{mnuEditTOP, "mnuUndo", "&Undo", "Ctrl+Z"};
    Menu mnuRedo{mnuEditTOP, "mnuRedo", "&Redo", "Ctrl+R"};
    Menu mnuSep2{mnuEditTOP, "mnuSep2", "-"};
    Menu mnuFlash{mnuEditTOP, "mnuFlash", "&Flash on select"};
    Menu mnuHelpTOP{*this, "mnuHelpTOP", "&Help"};
    Menu mnuAbout{mnuHelpTOP, "mnuAbout", "&About"};

    Frame frmItems{*this, "frmItems"};
    ListBox lstItem{frmItems, "lstItem"};
    Label lblLast{frmItems, "lblLast"};
    CheckBox chkLCD{frmItems, "chkLCD"};
    PictureBox picPrev{*this, "picPrev"};
    TextBox txtName{*this, "txtName"};

    // The commands as they arrived.
    std::vector<std::string> commands;
    OwnerDrawnMenu* editMenu() const { return editMenu_.get(); }

protected:
    void Form_Load() override;

private:
    void command(const std::string& name);
    void paintPreview();

    std::unique_ptr<OwnerDrawnMenu> editMenu_;
};

} // namespace forms::demo
