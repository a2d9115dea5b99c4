// The item records: lookup by index and key, key validation, caption parsing, ids, and
// the entries that making, issuing again and removing items leave in the menus.

#include "icon-menu/tests/IconMenuFixture.h"

#include "platform/win32/MenuObjects.h"

namespace iconmenu::testing {
namespace {

using namespace win32;

using Records = IconMenuTest;

TEST_F(Records, aNumberIsAnIndexAndATextAKey)
{
    for (int i = 1; i <= 15; ++i)
        menu.AddItem(QStringLiteral("Item %1").arg(i), i == 3 ? QStringLiteral("12") : QStringLiteral("key%1").arg(i));
    menu.setMenuKey(5, QString());
    const struct {
        const char* name;
        ItemKey key;
        std::int32_t index; // 0: none
    } cases[] = {
        {"a number", 4, 4},
        {"digits are an index, not the key of record 3", "12", 12},
        {"a text that reads as a number", " 7 ", 7},
        {"half to the even neighbour, down", 2.5, 2},
        {"half to the even neighbour, up", 3.5, 4},
        {"below the list", 0, 0},
        {"beyond the list", 16, 0},
        {"a key", "key9", 9},
        {"letter case counts", "KEY9", 0},
        {"no trimming", " key9", 0},
        {"the empty text: the first record without a key", "", 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(menu.MenuExists(c.key), c.index != 0) << c.name;
        if (c.index != 0) {
            EXPECT_EQ(menu.MenuIndex(c.key), c.index) << c.name;
        } else {
            const forms::Error error = errorOf([&] { menu.MenuIndex(c.key); });
            EXPECT_EQ(error.Number(), 9) << c.name;
            EXPECT_EQ(error.Source(), forms::errorSource(".cIconMenu")) << c.name;
        }
    }
}

TEST_F(Records, keysAreUniqueAndBlanksAreNoKey)
{
    menu.AddItem("One", "one");
    menu.AddItem("Blank", "   ");
    menu.AddItem("Leading", " one");
    EXPECT_EQ(menu.MenuKey(2), "") << "a key of blanks is no key";
    EXPECT_EQ(menu.MenuIndex(" one"), 3) << "a leading blank makes another key";
    EXPECT_FALSE(menu.MenuExists("12")) << "nothing yet";

    const struct {
        const char* name;
        std::function<void()> call;
    } refused[] = {
        {"AddItem", [&] { menu.AddItem("Two", "one"); }},
        {"InsertItem", [&] { menu.InsertItem("Two", 1, "one"); }},
        {"MenuKey of another", [&] { menu.setMenuKey(2, "one"); }},
        {"MenuKey of itself", [&] { menu.setMenuKey(1, "one"); }},
    };
    for (const auto& c : refused) {
        const forms::Error error = errorOf(c.call);
        EXPECT_EQ(error.Number(), 457) << c.name;
        EXPECT_EQ(error.Source(), forms::errorSource(".cIconMenu")) << c.name;
        EXPECT_EQ(menu.Count(), 3) << c.name;
    }

    // Indexes are checked by the list itself, without the control's source.
    for (const std::int32_t outside : {0, 4}) {
        const forms::Error error = errorOf([&] { menu.MenuKey(outside); });
        EXPECT_EQ(error.Number(), 9);
        EXPECT_NE(error.Source(), forms::errorSource(".cIconMenu"));
    }
    EXPECT_EQ(errorOf([&] { menu.AddItem("Orphan", {}, {}, 0, 7); }).Number(), 9);
    EXPECT_EQ(menu.Count(), 3) << "an unknown parent adds nothing";

    // Every member that takes a key refuses one that names nothing, before changing anything.
    EXPECT_EQ(errorOf([&] { menu.setCaption("none", "x"); }).Number(), 9);
    EXPECT_EQ(errorOf([&] { menu.RemoveItem("none"); }).Number(), 9);
    EXPECT_EQ(errorOf([&] { menu.InsertItem("x", "none"); }).Number(), 9);
    EXPECT_EQ(menu.Count(), 3);
}

TEST_F(Records, captionsCarryMarkersShortcutsAndMnemonics)
{
    const HMENU file = host.mnuFileTOP.subMenu();
    takeOver();
    const struct {
        const char* name;
        const char* given;
        const char* caption;
        UINT type; // beyond MFT_OWNERDRAW
        char mnemonic; // 0: none
    } cases[] = {
        {"shortcut after a tab", "&Print\tCtrl+P", "&Print", 0, 'P'},
        {"function key", "Help\tF1", "Help", 0, 0},
        {"mnemonic in lower case", "Pre&view", "Pre&view", 0, 'V'},
        {"& at the end", "Last&", "Last&", 0, 0},
        {"column with a line", "|Tools", "Tools", MFT_MENUBARBREAK, 0},
        {"column without a line", "^Tools", "Tools", MFT_MENUBREAK, 0},
        {"doubled markers stay", "||Tools", "||Tools", 0, 0},
        {"separator", "-", "-", MFT_SEPARATOR, 0},
        {"hyphen between blanks", " - ", " - ", MFT_SEPARATOR, 0},
    };
    // Each item goes to the end of the File menu and is removed after its checks. The next one is
    // then the last entry again, and no mnemonic from an earlier case can answer.
    for (const auto& c : cases) {
        const std::int32_t index = menu.AddItem(c.given, {}, {}, 0, FileTOP);
        EXPECT_EQ(menu.Caption(index), c.caption) << c.name;
        const Entry entry = entryAt(file, GetMenuItemCount(file) - 1);
        // The whole type is compared, so a column marker or separator flag must appear beside
        // MFT_OWNERDRAW and no other flag may. A separator is owner-drawn too.
        EXPECT_EQ(entry.type, MFT_OWNERDRAW | c.type) << c.name;
        // The low word of the answer is the position from 0, the high word is MNC_EXECUTE. With
        // five entries in File and the new one behind them, that position is 5. Where no mnemonic
        // is expected, '#' is sent, which matches no entry, and the answer is 0.
        const LRESULT answer = SendMessageA(host.hwnd(), WM_MENUCHAR, static_cast<WPARAM>(c.mnemonic ? c.mnemonic : '#'), file);
        EXPECT_EQ(answer, c.mnemonic ? MAKELONG(GetMenuItemCount(file) - 1, MNC_EXECUTE) : 0) << c.name;
        menu.RemoveItem(index);
    }
    EXPECT_EQ(menu.Count(), 13);
}

TEST_F(Records, aCaptionWithoutATabKeepsTheShortcutAndTheMenuIsMeasuredAgain)
{
    show();
    takeOver();
    const HMENU file = host.mnuFileTOP.subMenu();
    // Laying out the popup measures its entries. Without this step the flags checked below could
    // be false from the start and would prove nothing.
    detail::layOutPopup(host.hwnd(), file);
    menu.setCaption(Open, "&Oeffnen, ein langer Eintrag");
    EXPECT_EQ(menu.Caption(Open), "&Oeffnen, ein langer Eintrag");
    // Changing one caption can change the width of the whole menu. The entries are issued again so
    // that each of them is measured anew.
    for (const detail::MenuItem& entry : detail::menuOf(file)->items)
        EXPECT_FALSE(entry.measured) << "every entry of the menu is issued again";
    // Issuing again must keep id and position, as the host's own Click is found by the command id.
    EXPECT_EQ(entryAt(file, 0).id, static_cast<UINT>(host.mnuOpen.commandId())) << "at its place";
    EXPECT_EQ(entryAt(file, 1).submenu, host.mnuRecentTOP.subMenu()) << "submenus stay";
    const SIZE size = measured(host.hwnd(), static_cast<UINT>(host.mnuExit.commandId()));
    // The width is asked for Exit but follows from the whole menu: 32 pixels, the longest caption,
    // a gap of 8 and the shortcut. The caption given had no tab, so Open keeps its Ctrl+O.
    EXPECT_EQ(size.cx, 32 + menuTextWidth("&Oeffnen, ein langer Eintrag") + 8 + menuTextWidth("Ctrl+O"))
        << "the longest caption and the kept shortcut";
}

TEST_F(Records, addItemAppendsToTheBarOrToTheParentsSubmenu)
{
    takeOver();
    const int barEntries = GetMenuItemCount(bar());
    // Without a parent the item goes to the end of the bar. It becomes record 14, behind the
    // thirteen of the form, and is a plain entry with an id but no popup.
    const std::int32_t tools = menu.AddItem("&Tools", "tools", "help", 42);
    EXPECT_EQ(tools, 14);
    EXPECT_EQ(GetMenuItemCount(bar()), barEntries + 1);
    EXPECT_EQ(entryAt(bar(), barEntries).id, static_cast<UINT>(menu.IDForIndex(tools)));
    EXPECT_EQ(menu.hPopupMenu(tools), 0u);
    EXPECT_EQ(menu.ItemData("tools"), 42);
    EXPECT_EQ(menu.HelpText("tools"), "help");
    EXPECT_FALSE(menu.HasChildren(tools));

    // The first child makes the control create a popup for the parent. The last three arguments
    // are the icon 3, checked, and not enabled.
    const std::int32_t first = menu.AddItem("&Options", "options", {}, 0, tools, 3, true, false);
    const HMENU created = menu.hPopupMenu(tools);
    ASSERT_NE(created, 0u) << "the parent's entry opens a menu now";
    // An item that opens a menu has the menu's handle as its id. An id read before the first child
    // was added no longer names the item afterwards.
    EXPECT_EQ(static_cast<HMENU>(menu.IDForIndex(tools)), created);
    EXPECT_EQ(entryAt(bar(), barEntries).submenu, created);
    EXPECT_EQ(menu.Parent(first), tools);
    EXPECT_TRUE(menu.HasChildren(tools));
    EXPECT_EQ(menu.FirstChild(tools), first);
    EXPECT_EQ(menu.ItemIcon(first), 3);
    EXPECT_TRUE(menu.Checked(first));
    EXPECT_FALSE(menu.Enabled(first));
    const std::int32_t second = menu.AddItem("&Colours", {}, {}, 0, tools);
    EXPECT_EQ(GetMenuItemCount(created), 2) << "the second child joins the first";
    EXPECT_EQ(menu.NextSibling(first), second);

    // The popup made for Tools belongs to the control, so unhooking destroys it. The handle in
    // created is invalid from here on, which GetMenuItemCount reports as -1.
    menu.UnsubclassMenu();
    EXPECT_EQ(GetMenuItemCount(created), -1) << "the control's own menus are destroyed";
}

TEST_F(Records, insertItemPlacesTheEntryBeforeTheOtherAndTheRecordLast)
{
    takeOver();
    const HMENU file = host.mnuFileTOP.subMenu();
    // The second argument names the item to insert before. The new entry stands first in the bar,
    // while its record goes to the end as number 14, so the indexes of the other records stay
    // valid.
    const std::int32_t inserted = menu.InsertItem("&Close", FileTOP, "close");
    ASSERT_EQ(menu.Count(), 14); // before record 1: the bar
    EXPECT_EQ(inserted, 14);
    EXPECT_EQ(entryAt(bar(), 0).id, static_cast<UINT>(menu.IDForIndex("close")));
    const std::int32_t beforeSave = menu.InsertItem("Save a &copy", Save);
    EXPECT_EQ(beforeSave, 15);
    // Save stood at position 3, counted from 0. The new entry takes that place and Save moves to
    // 4.
    EXPECT_EQ(entryAt(file, 3).id, static_cast<UINT>(menu.IDForIndex(beforeSave)));
    EXPECT_EQ(entryAt(file, 4).id, static_cast<UINT>(host.mnuSave.commandId()));
    // No parent is passed to InsertItem. The new item takes over the parent of the one it is
    // placed before.
    EXPECT_EQ(menu.Parent(beforeSave), FileTOP);
}

TEST_F(Records, replaceItemIssuesTheEntryAgainAtItsPlace)
{
    show();
    takeOver();
    const HMENU file = host.mnuFileTOP.subMenu();
    // The entries are measured first, so that a cleared flag below shows which of them were issued
    // again.
    detail::layOutPopup(host.hwnd(), file);
    // With just a key given the entry is issued again from its record, and the call returns 0.
    EXPECT_EQ(menu.ReplaceItem(Save), 0);
    EXPECT_EQ(entryAt(file, 3).id, static_cast<UINT>(host.mnuSave.commandId()));
    // Unlike a change of caption through setCaption, ReplaceItem renews this one entry and leaves
    // the measured sizes of its neighbours.
    EXPECT_FALSE(detail::menuOf(file)->items[3].measured);
    EXPECT_TRUE(detail::menuOf(file)->items[0].measured) << "the others stay";

    // The optional arguments after the key are caption, help text, item data, icon, checked and
    // enabled.
    menu.ReplaceItem(RecentTOP, QStringLiteral("Recent &files"), QStringLiteral("help"), 5, 2, true, false);
    const Entry entry = entryAt(file, 1);
    EXPECT_EQ(entry.submenu, host.mnuRecentTOP.subMenu()) << "the submenu stays";
    // The entry still carries the id its record holds. This keeps the children attached, as
    // Recent0 shows below.
    EXPECT_EQ(entry.id, static_cast<UINT>(menu.IDForIndex(RecentTOP)));
    EXPECT_TRUE(entry.state & MF_CHECKED);
    EXPECT_EQ(menu.Caption(RecentTOP), "Recent &files");
    EXPECT_EQ(menu.ItemData(RecentTOP), 5);
    EXPECT_EQ(menu.ItemIcon(RecentTOP), 2);
    EXPECT_EQ(menu.HelpText(RecentTOP), "help");
    EXPECT_EQ(menu.Parent(Recent0), RecentTOP) << "its children stay its own";
}

// The host's menu controls change the entries' state bits and not the records: a
// caption set on another entry of the menu must not bring the old state back.
TEST_F(Records, issuingAgainKeepsTheStateTheHostGaveTheEntry)
{
    show();
    takeOver();
    const HMENU edit = host.mnuEditTOP.subMenu();
    // These calls change the bits of the entries directly, so what the records hold about enabled
    // and checked is out of date from here on.
    host.mnuUndo.setEnabled(false);
    host.mnuRedo.setChecked(true);
    // Setting the caption of Undo issues Redo again as well. The state of both must be read from
    // the entries before they are replaced, or Undo would be enabled and Redo unchecked again.
    menu.setCaption(Undo, "&Zurück");
    EXPECT_NE(entryAt(edit, 0).state & (MF_GRAYED | MF_DISABLED), 0u) << "Undo stays disabled";
    EXPECT_TRUE(entryAt(edit, 1).state & MF_CHECKED) << "Redo stays checked";

    // The same in the other direction: bits that the host has cleared must not come back when Redo
    // gets a new caption.
    host.mnuUndo.setEnabled(true);
    host.mnuRedo.setChecked(false);
    menu.setCaption(Redo, "&Wieder");
    EXPECT_EQ(entryAt(edit, 0).state & (MF_GRAYED | MF_DISABLED), 0u) << "Undo stays enabled";
    EXPECT_FALSE(entryAt(edit, 1).state & MF_CHECKED);

    // std::nullopt leaves caption, help text, data and icon as they are. Checked and enabled are
    // given, so they win over the state read from the entry.
    menu.ReplaceItem(Undo, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, false);
    EXPECT_EQ(entryAt(edit, 0).state & (MF_CHECKED | MF_GRAYED), static_cast<UINT>(MF_CHECKED | MF_GRAYED))
        << "what is given is taken";
}

TEST_F(Records, removingAnItemTakesItsDescendantsAndTheirMenus)
{
    takeOver();
    const HMENU file = host.mnuFileTOP.subMenu();
    const HMENU recent = host.mnuRecentTOP.subMenu();
    // The item takes its two recent files with it, so 13 records become 10. The separator,
    // formerly record 6, becomes record 3, which is why indexes held across a removal must be
    // looked up again.
    menu.RemoveItem("mnuRecentTOP");
    EXPECT_EQ(menu.Count(), 10);
    EXPECT_FALSE(menu.MenuExists("mnuRecent(0)"));
    EXPECT_EQ(GetMenuItemCount(recent), -1) << "the submenu that held them is destroyed";
    EXPECT_EQ(GetMenuItemCount(file), 4);
    EXPECT_EQ(menu.MenuIndex("mnuSep1"), 3) << "later indexes move down";
    EXPECT_EQ(menu.MenuIndex("mnuAbout"), 10);

    const std::int32_t edit = menu.MenuIndex("mnuEditTOP");
    // The item itself stays and its index is returned. Undo and Redo go, which leaves 8 records.
    EXPECT_EQ(menu.ClearSubMenusOfItem(edit), edit);
    EXPECT_EQ(menu.Count(), 8);
    EXPECT_FALSE(menu.MenuExists("mnuUndo"));
    // A count of 0 means an empty menu that still exists, whereas the destroyed one above answers
    // -1. The item can take new children in the same menu.
    EXPECT_EQ(GetMenuItemCount(host.mnuEditTOP.subMenu()), 0) << "the emptied submenu stays with the item";
    EXPECT_EQ(menu.hPopupMenu(edit), host.mnuEditTOP.subMenu());

    // The items are named by key because each removal may shift the indexes. The 8 records left
    // are these three, About, and the four below File, so the list ends empty.
    menu.RemoveItem("mnuHelpTOP");
    menu.RemoveItem("mnuEditTOP");
    menu.RemoveItem("mnuFileTOP");
    EXPECT_EQ(menu.Count(), 0) << "the last record goes too";
}

// Other code's separators often have no id (0), the parent id of the menu bar's
// records: removing the item above such an entry takes that entry, not the bar's records.
TEST_F(Records, removingAnItemAboveAnEntryWithoutAnIdKeepsTheMenuBar)
{
    takeOver();
    // The separator goes into the Recent submenu, below the item that is removed later, and gets
    // its record with id 0 from CheckForNewItems.
    AppendMenuA(host.mnuRecentTOP.subMenu(), MF_SEPARATOR, 0, nullptr);
    menu.CheckForNewItems();
    ASSERT_EQ(menu.Count(), 14);
    ASSERT_EQ(menu.IDForIndex(14), 0);
    // Removal works down through the descendants. Treating the separator as a possible parent
    // would look for records with parent id 0, find File, Edit and Help, and remove them and their
    // menus too.
    menu.RemoveItem("mnuRecentTOP");
    EXPECT_EQ(menu.Count(), 10) << "the item, its two recent files and the separator";
    for (const char* key : {"mnuFileTOP", "mnuEditTOP", "mnuHelpTOP", "mnuAbout"})
        EXPECT_TRUE(menu.MenuExists(key)) << key;
    EXPECT_EQ(GetMenuItemCount(host.mnuEditTOP.subMenu()), 2) << "no other menu is destroyed";
}

TEST_F(Records, idsAreNotHandedOutTwice)
{
    takeOver();
    const std::int32_t first = menu.IDForIndex(menu.AddItem("A"));
    const std::int32_t second = menu.IDForIndex(menu.AddItem("B"));
    EXPECT_GT(second, first);
    // The first new id must also differ from the ids that the form's own thirteen entries brought
    // along.
    for (std::int32_t index = 1; index <= 13; ++index)
        EXPECT_NE(menu.IDForIndex(index), first) << index;
    menu.Clear();
    EXPECT_EQ(menu.Count(), 0);
    // The three entries of the form and the added A and B are still in the bar, although no record
    // describes them any more.
    EXPECT_EQ(GetMenuItemCount(bar()), 5) << "the menus stay";
    // The ids must go on counting after Clear. A and B still carry theirs, and starting again
    // would give two entries of the bar the same id.
    EXPECT_EQ(menu.IDForIndex(menu.AddItem("C")), second + 1) << "Clear forgets records, not ids";
}

TEST_F(Records, stateIsReadBackFromTheEntry)
{
    takeOver();
    const HMENU file = host.mnuFileTOP.subMenu();
    CheckMenuItem(file, static_cast<UINT>(host.mnuSave.commandId()), MF_CHECKED);
    EXPECT_TRUE(menu.Checked(Save)) << "checked by the host directly";
    menu.setChecked(Save, false);
    EXPECT_FALSE(entryAt(file, 3).state & MF_CHECKED);
    EXPECT_FALSE(menu.Checked(Save));

    menu.setEnabled(Save, false);
    EXPECT_EQ(entryAt(file, 3).state & (MF_GRAYED | MF_DISABLED), static_cast<UINT>(MF_GRAYED | MF_DISABLED))
        << "both bits, as the form's menu controls set them";
    EXPECT_FALSE(menu.Enabled(Save)) << "the entry disabled by the control reads back disabled";
    menu.setEnabled(Save, true);
    EXPECT_EQ(entryAt(file, 3).state & (MF_GRAYED | MF_DISABLED), 0u);
    EXPECT_TRUE(menu.Enabled(Save));
    EXPECT_EQ(entryAt(file, 3).type, MFT_OWNERDRAW) << "still owner-drawn";
    EnableMenuItem(file, static_cast<UINT>(host.mnuSave.commandId()), MF_GRAYED);
    EXPECT_FALSE(menu.Enabled(Save));
}

TEST_F(Records, plainFieldsAndTheRowsThatFitOnTheScreen)
{
    takeOver();
    menu.setMenuTag(Open, "tag");
    menu.setHelpText(Open, "opens");
    menu.setItemData(Open, -5);
    menu.setMenuDefault(Open, true);
    EXPECT_EQ(menu.MenuTag(Open), "tag");
    EXPECT_EQ(menu.HelpText(Open), "opens");
    EXPECT_EQ(menu.ItemData(Open), -5);
    EXPECT_TRUE(menu.MenuDefault(Open));
    // The three start at -1, so a value of 0 or more shows that the call has written each of them.
    std::int32_t major = -1, minor = -1, revision = -1;
    menu.GetVersion(major, minor, revision);
    EXPECT_GE(major, 0);
    EXPECT_GE(minor, 0);
    EXPECT_GE(revision, 0);

    RECT area;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
    const LONG row = measured(host.hwnd(), static_cast<UINT>(host.mnuSave.commandId())).cy;
    // The division drops the remainder, so a row that would be cut off does not count: a work area
    // 1040 pixels high with rows of 22 holds 47.
    EXPECT_EQ(menu.MenuItemsPerScreen(), (area.bottom - area.top) / row);
}

} // namespace
} // namespace iconmenu::testing
