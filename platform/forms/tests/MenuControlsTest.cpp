/*
 * Builds a form whose menu comes from nested Menu members and checks the resulting entries through
 * Win32 menu calls. entryAt reads one entry, tree flattens the whole bar into strings, and
 * takeOver rewrites the entries as owner-drawn, as a foreign handler would. The tests change a
 * control and then compare the entry behind it. Positions count just the visible entries, so
 * hiding or showing a control shifts those after it.
 */
#include "platform/forms/tests/FormsFixture.h"

#include "platform/forms/Menu.h"
#include "platform/text/CodePage.h"
#include "platform/win32/Menu.h"

#include <cstdint>

namespace forms {
namespace {

using namespace win32;

class frmMain : public Form {
public:
    frmMain()
    {
        // The hidden control takes no position, so in the first submenu mnuRecent(0) stands at 2
        // and mnuRecent(1) at 3.
        mnuHidden.setVisible(false);
        for (Menu& recent : mnuRecent)
            recent.setCaption("(none)");
    }
    // Declaration order is menu order. A parent must also be declared before its children, because
    // they receive a reference to it while they are constructed.
    Menu mnuSouborTOP{*this, "mnuSouborTOP", "Soubor"};
    Menu mnuNovyIco{mnuSouborTOP, "mnuNovyIco", "Nový"};
    Menu mnuBlueIco{mnuNovyIco, "mnuBlueIco", "Modrá", "Ctrl+N"};
    Menu mnuRedIco{mnuNovyIco, "mnuRedIco", "Červená"};
    Menu mnuOtevritIco{mnuSouborTOP, "mnuOtevritIco", "Otevřít", "Ctrl+O"};
    Menu mnuHidden{mnuSouborTOP, "mnuHidden", "Hidden"};
    ControlArray<Menu> mnuRecent{mnuSouborTOP, "mnuRecent", 2};
    // A caption of a single dash makes the entry a separator.
    Menu mnuSep3{mnuSouborTOP, "mnuSep3", "-"};
    Menu mnuKonecIco{mnuSouborTOP, "mnuKonecIco", "Konec", "Ctrl+Q"};
    Menu mnuEditTOP{*this, "mnuEditTOP", "Úpravy"};
    Menu mnuUndoIco{mnuEditTOP, "mnuUndoIco", "Zpět", "Ctrl+Z"};
    Menu mnuRedoIco{mnuEditTOP, "mnuRedoIco", "Znovu", "Ctrl+R"};
};

struct EntryInfo {
    UINT type = 0;
    UINT state = 0;
    UINT id = 0;
    HMENU submenu = 0;
    DWORD data = 0;
    std::string text;
};

EntryInfo entryAt(HMENU menu, int position)
{
    char buffer[128] = {};
    MENUITEMINFOA info;
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE | MIIM_DATA;
    info.dwTypeData = buffer;
    // One byte of the 128 stays free for the terminating zero. After the call cch holds the length
    // of the text, which is why the conversion below uses it.
    info.cch = 127;
    EXPECT_TRUE(GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info));
    return EntryInfo{info.fType, info.fState, info.wID, info.hSubMenu, info.dwItemData,
                     text::fromAnsi(QByteArray(buffer, static_cast<int>(info.cch))).toStdString()};
}

// The tree depth first, each entry before those of its submenu: "depth text" with
// "(separator)" for a separator and "+" for an entry that opens a submenu.
void walk(HMENU menu, int depth, std::vector<std::string>& out)
{
    // GetMenuItemCount gives -1 for a handle that is no menu, so the loop then does not run at
    // all.
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        const EntryInfo entry = entryAt(menu, position);
        const std::string text = entry.type & MFT_SEPARATOR ? "(separator)" : entry.text;
        out.push_back(std::to_string(depth) + " " + text + (entry.submenu ? " +" : ""));
        if (entry.submenu)
            walk(entry.submenu, depth + 1, out);
    }
}

std::vector<std::string> tree(const Form& form)
{
    std::vector<std::string> out;
    walk(GetMenu(form.hwnd()), 0, out);
    return out;
}

// What another handler does when it takes the entries over: every entry owner-drawn,
// its id (the submenu for a popup entry) kept and also given as the item data.
void takeOver(HMENU menu)
{
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        const EntryInfo entry = entryAt(menu, position);
        // ModifyMenuA sets the flags as a whole, so the old state and the separator type are
        // passed again. Without entry.state a disabled entry would come back enabled.
        const UINT flags = MF_BYPOSITION | MF_OWNERDRAW | entry.state | (entry.type & MFT_SEPARATOR)
            | (entry.submenu ? MF_POPUP : 0);
        // With MF_OWNERDRAW the last argument is taken as the item data and not as a string, so
        // the cast number is never read as text.
        ModifyMenuA(menu, static_cast<UINT>(position), flags, entry.id,
                    reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(entry.id)));
        if (entry.submenu)
            takeOver(entry.submenu);
    }
}

// The position of an entry in its menu, found by id.
int positionOf(HMENU menu, UINT id)
{
    for (int position = 0; position < GetMenuItemCount(menu); ++position)
        if (entryAt(menu, position).id == id)
            return position;
    return -1;
}

using MenuControls = testing::FormsTest;

TEST_F(MenuControls, menuTreeFollowsTheControlsInOrder)
{
    frmMain& main = form<frmMain>();
    EXPECT_EQ(tree(main), (std::vector<std::string>{
                              "0 Soubor +",
                              "1 Nový +",
                              "2 Modrá\tCtrl+N",
                              "2 Červená",
                              "1 Otevřít\tCtrl+O",
                              "1 (none)",
                              "1 (none)",
                              "1 (separator)",
                              "1 Konec\tCtrl+Q",
                              "0 Úpravy +",
                              "1 Zpět\tCtrl+Z",
                              "1 Znovu\tCtrl+R",
                          }));
    // An entry with a submenu has the submenu's handle as its id; commands fit 16 bits.
    const EntryInfo soubor = entryAt(GetMenu(main.hwnd()), 0);
    EXPECT_EQ(soubor.id, soubor.submenu);
    EXPECT_EQ(soubor.submenu, main.mnuSouborTOP.subMenu());
    // A command id is no menu handle, hence -1 and not a count of 0.
    EXPECT_EQ(GetMenuItemCount(main.mnuBlueIco.commandId()), -1);
    const EntryInfo blue = entryAt(main.mnuNovyIco.subMenu(), 0);
    EXPECT_EQ(blue.id, main.mnuBlueIco.commandId());
    EXPECT_LT(blue.id, 0x2000u);
    // An element of a control array knows its index, while asking a single control for one throws.
    EXPECT_EQ(main.mnuRecent(1).Index(), 1);
    EXPECT_THROW((void)main.mnuBlueIco.Index(), Error);
}

TEST_F(MenuControls, stateChangesKeepWhatAnotherHandlerMadeOfTheEntries)
{
    frmMain& main = form<frmMain>();
    const HMENU edit = main.mnuEditTOP.subMenu();
    main.mnuUndoIco.setEnabled(false);
    EXPECT_EQ(entryAt(edit, 0).state, MFS_DISABLED);
    takeOver(GetMenu(main.hwnd()));
    const EntryInfo before = entryAt(edit, 0);
    // The comparisons below mean nothing unless the takeover worked, so the test stops here if it
    // did not.
    ASSERT_TRUE(before.type & MFT_OWNERDRAW);

    main.mnuUndoIco.setEnabled(true);
    main.mnuRedoIco.setEnabled(false);
    main.mnuRedoIco.setChecked(true);
    const EntryInfo undo = entryAt(edit, 0);
    EXPECT_EQ(undo.state, MFS_ENABLED);
    EXPECT_EQ(undo.type, before.type);
    EXPECT_EQ(undo.id, before.id);
    EXPECT_EQ(undo.data, before.data);
    const EntryInfo redo = entryAt(edit, 1);
    // The two changes add up: checking the entry must not enable it again.
    EXPECT_EQ(redo.state, MFS_DISABLED | MFS_CHECKED);
    EXPECT_TRUE(redo.type & MFT_OWNERDRAW);

    // A caption written afterwards is the form's own: the owner-drawn entry stays.
    main.mnuRedoIco.setCaption("Redo");
    EXPECT_EQ(main.mnuRedoIco.Caption(), "Redo");
    const EntryInfo recaptioned = entryAt(edit, 1);
    EXPECT_TRUE(recaptioned.type & MFT_OWNERDRAW);
    // The item data has to survive the new caption, since it is what the other handler put there
    // to recognise the entry.
    EXPECT_EQ(recaptioned.data, redo.data);
    EXPECT_EQ(recaptioned.state, redo.state);

    // Showing what is shown changes nothing.
    main.mnuUndoIco.setVisible(true);
    EXPECT_EQ(GetMenuItemCount(edit), 2);
    EXPECT_TRUE(entryAt(edit, 0).type & MFT_OWNERDRAW);
}

TEST_F(MenuControls, captionBeforeTheTakeOverKeepsTheShortcutColumn)
{
    frmMain& main = form<frmMain>();
    main.mnuBlueIco.setEnabled(false);
    main.mnuBlueIco.setCaption("Blue");
    // This is position 3 of the submenu: two entries with shortcuts come first, then mnuRecent(0).
    main.mnuRecent(1).setCaption("blue.col");
    const EntryInfo blue = entryAt(main.mnuNovyIco.subMenu(), 0);
    // setCaption replaces the part before the tab, and the shortcut from the constructor is added
    // again.
    EXPECT_EQ(blue.text, "Blue\tCtrl+N");
    EXPECT_EQ(blue.state, MFS_DISABLED);
    EXPECT_EQ(blue.id, main.mnuBlueIco.commandId());
    EXPECT_EQ(entryAt(main.mnuSouborTOP.subMenu(), 3).text, "blue.col");
    main.mnuSouborTOP.setCaption("File");
    EXPECT_EQ(entryAt(GetMenu(main.hwnd()), 0).text, "File");
    EXPECT_EQ(entryAt(GetMenu(main.hwnd()), 0).submenu, main.mnuSouborTOP.subMenu());
}

TEST_F(MenuControls, hiddenControlsHaveNoEntry)
{
    frmMain& main = form<frmMain>();
    const HMENU file = main.mnuSouborTOP.subMenu();
    main.mnuHidden.setVisible(true);
    // A control shown later goes to its declared place and not to the end. Here that is position
    // 2, behind mnuNovyIco at 0 and mnuOtevritIco at 1.
    EXPECT_EQ(positionOf(file, main.mnuHidden.commandId()), 2);
    EXPECT_EQ(entryAt(file, 2).text, "Hidden");
    main.mnuOtevritIco.setVisible(false);
    EXPECT_EQ(positionOf(file, main.mnuOtevritIco.commandId()), -1);
    main.mnuOtevritIco.setVisible(true);
    EXPECT_EQ(positionOf(file, main.mnuOtevritIco.commandId()), 1);
    main.mnuNovyIco.setVisible(false);
    main.mnuNovyIco.setVisible(true);
    // Hiding takes the entry out of its parent but keeps the submenu, so showing it again brings
    // back the same handle with both of its entries.
    EXPECT_EQ(entryAt(file, 0).submenu, main.mnuNovyIco.subMenu());
    EXPECT_EQ(GetMenuItemCount(main.mnuNovyIco.subMenu()), 2);
}

TEST_F(MenuControls, aFormWithoutMenuControlsHasNoBar)
{
    class frmPlain : public Form {};
    EXPECT_EQ(GetMenu(form<frmPlain>().hwnd()), 0u);
}

} // namespace
} // namespace forms
