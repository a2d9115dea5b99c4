/*
 * Exercises the menu calls without opening a menu: it builds, changes and destroys menus, then
 * checks return values and what the query calls report. MenuTreeTest gives each of its tests a
 * fresh tree, a bar holding file, which holds recent; infoWith and textOf prepare and read the
 * queries. MenuStateTest runs one body over a table of state changes, and the WindowMenu tests ask
 * real host windows for their system menu. Ownership runs through it all: a destroyed menu takes
 * its submenus along, while a submenu whose entry was removed lives on until it is destroyed
 * itself.
 */
#include "platform/win32/Menu.h"
#include "platform/win32/Messages.h"
#include "platform/win32/tests/MenuOwner.h"
#include "platform/win32/tests/TestHostWindow.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace win32 {
namespace {

using testing::itemData;

MENUITEMINFOA infoWith(UINT mask)
{
    // cbSize has to be exact, as the query refuses another size. The remaining members keep the
    // values the type gives them, and InfoByPositionWithEachMask counts on wID starting at zero.
    MENUITEMINFOA info;
    info.cbSize = sizeof info;
    info.fMask = mask;
    return info;
}

// The text GetMenuItemInfoA gives, read the way the icon menu reads it: a buffer of
// 128 characters announced as 127, then the first cch characters.
std::string textOf(HMENU menu, UINT item, BOOL byPosition)
{
    // The x filling makes text that was never written show up, and the result is cut by cch, not
    // at the NUL. "(none)" keeps a missing entry apart from one whose text is empty.
    std::vector<char> buffer(128, 'x');
    MENUITEMINFOA info = infoWith(MIIM_TYPE);
    info.dwTypeData = buffer.data();
    info.cch = 127;
    if (!GetMenuItemInfoA(menu, item, byPosition, &info))
        return "(none)";
    return std::string(buffer.data(), info.cch);
}

// Menu handles are kept to the end of a test, so a test never sees a handle that an
// earlier one destroyed given out again.
class MenuTreeTest : public ::testing::Test {
protected:
    // Built from the inside out. File holds Open (id 1) at position 0, the recent submenu at 1, a
    // separator with id 2 at 2, and a grey, checked Save (id 3) at 3; the positions and ids used
    // in the tests refer to this tree.
    void SetUp() override
    {
        file = CreatePopupMenu();
        recent = CreatePopupMenu();
        bar = CreateMenu();
        ASSERT_TRUE(AppendMenuA(recent, MF_STRING, 10, "&1 first.col"));
        ASSERT_TRUE(AppendMenuA(recent, MF_STRING, 11, "&2 second.col"));
        ASSERT_TRUE(AppendMenuA(file, MF_STRING, 1, "&Open\tCtrl+O"));
        ASSERT_TRUE(AppendMenuA(file, MF_POPUP, recent, "Open &Recent"));
        ASSERT_TRUE(AppendMenuA(file, MF_SEPARATOR, 2, nullptr));
        ASSERT_TRUE(AppendMenuA(file, MF_STRING | MF_GRAYED | MF_CHECKED, 3, "&Save"));
        ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, file, "&File"));
    }

    // Reaches file and recent only while they are still attached. A test that takes a submenu out
    // of the tree has to destroy it itself.
    void TearDown() override { DestroyMenu(bar); }

    HMENU bar = 0;
    HMENU file = 0;
    HMENU recent = 0;
};

TEST_F(MenuTreeTest, HandlesAreNoCommandIds)
{
    for (const HMENU menu : {bar, file, recent}) {
        EXPECT_GT(menu, 0xFFFFu) << "a handle never passes for a 16-bit command id";
        EXPECT_NE(GetMenuItemCount(menu), -1);
    }
    EXPECT_NE(file, recent);
    // The last value lies above 16 bits, so being large is not enough to pass for a menu: the
    // handle must have been given out.
    for (const HMENU notAMenu : {HMENU{0}, HMENU{1}, HMENU{3}, HMENU{0xFFFF}, HMENU{0x01000001}})
        EXPECT_EQ(GetMenuItemCount(notAMenu), -1) << notAMenu;
}

TEST_F(MenuTreeTest, CountsAndIds)
{
    EXPECT_EQ(GetMenuItemCount(bar), 1);
    EXPECT_EQ(GetMenuItemCount(file), 4) << "the separator counts";
    EXPECT_EQ(GetMenuItemID(file, 0), 1u);
    EXPECT_EQ(GetMenuItemID(file, 1), 0xFFFFFFFFu) << "an entry that opens a submenu has no command id";
    EXPECT_EQ(GetMenuItemID(file, 2), 2u) << "a separator keeps the id it was given";
    // A position out of range and a null menu give the same value as an entry with a submenu, so
    // the id alone does not tell a caller which of them it met.
    EXPECT_EQ(GetMenuItemID(file, 4), 0xFFFFFFFFu);
    EXPECT_EQ(GetMenuItemID(file, -1), 0xFFFFFFFFu);
    EXPECT_EQ(GetMenuItemID(0, 0), 0xFFFFFFFFu);
}

TEST_F(MenuTreeTest, InfoByPositionWithEachMask)
{
    MENUITEMINFOA all = infoWith(MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE | MIIM_DATA);
    char buffer[128] = {};
    all.dwTypeData = buffer;
    all.cch = 127;
    ASSERT_TRUE(GetMenuItemInfoA(file, 1, TRUE, &all));
    EXPECT_EQ(all.wID, recent) << "an entry that opens a submenu has the submenu's handle as its id";
    EXPECT_EQ(all.hSubMenu, recent);
    EXPECT_EQ(all.fType, MFT_STRING);
    EXPECT_EQ(all.fState, 0u);
    EXPECT_EQ(std::string(buffer, all.cch), "Open &Recent");

    MENUITEMINFOA state = infoWith(MIIM_STATE);
    ASSERT_TRUE(GetMenuItemInfoA(file, 3, TRUE, &state));
    EXPECT_EQ(state.fState, MF_GRAYED | MF_CHECKED);
    EXPECT_EQ(state.wID, 0u) << "only what the mask asks for is filled";

    MENUITEMINFOA idAndSubmenu = infoWith(MIIM_ID | MIIM_SUBMENU);
    ASSERT_TRUE(GetMenuItemInfoA(file, 0, TRUE, &idAndSubmenu));
    EXPECT_EQ(idAndSubmenu.wID, 1u);
    EXPECT_EQ(idAndSubmenu.hSubMenu, 0u);

    MENUITEMINFOA type = infoWith(MIIM_TYPE);
    ASSERT_TRUE(GetMenuItemInfoA(file, 2, TRUE, &type));
    EXPECT_EQ(type.fType, MFT_SEPARATOR);
    EXPECT_EQ(type.cch, 0u);
}

TEST_F(MenuTreeTest, InfoByCommandSearchesSubmenus)
{
    MENUITEMINFOA state = infoWith(MIIM_STATE);
    // The search starts at the bar and goes down the tree: id 3 is one level below it, in file,
    // and id 11 two levels below, in recent.
    ASSERT_TRUE(GetMenuItemInfoA(bar, 3, FALSE, &state));
    EXPECT_EQ(state.fState, MF_GRAYED | MF_CHECKED);
    EXPECT_EQ(textOf(bar, 11, FALSE), "&2 second.col");
    MENUITEMINFOA submenu = infoWith(MIIM_SUBMENU);
    ASSERT_TRUE(GetMenuItemInfoA(bar, recent, FALSE, &submenu)) << "a submenu entry's command is its submenu";
    EXPECT_EQ(submenu.hSubMenu, recent);
    MENUITEMINFOA missing = infoWith(MIIM_STATE);
    // A marker value, so that a write on the failing path would be noticed.
    missing.fState = 0x55;
    EXPECT_FALSE(GetMenuItemInfoA(bar, 99, FALSE, &missing));
    EXPECT_EQ(missing.fState, 0x55u) << "a missing entry leaves the structure as it was";
}

TEST_F(MenuTreeTest, TextIsCutToTheBuffer)
{
    const std::string long130(130, 'a');
    // Longer than the 127 characters textOf announces: 126 are copied, the NUL takes the last
    // place and cch comes back as 126. Without a buffer nothing is cut and cch is the full 130.
    ASSERT_TRUE(AppendMenuA(recent, MF_STRING, 12, long130.c_str()));
    EXPECT_EQ(textOf(recent, 12, FALSE), std::string(126, 'a')) << "cch - 1 characters and the NUL";
    MENUITEMINFOA lengthOnly = infoWith(MIIM_TYPE);
    ASSERT_TRUE(GetMenuItemInfoA(recent, 12, FALSE, &lengthOnly));
    EXPECT_EQ(lengthOnly.cch, 130u) << "without a buffer: the text's length";
    EXPECT_EQ(textOf(recent, 5, TRUE), "(none)");
    MENUITEMINFOA wrongSize = infoWith(MIIM_ID);
    wrongSize.cbSize = 12;
    EXPECT_FALSE(GetMenuItemInfoA(file, 0, TRUE, &wrongSize));
    EXPECT_FALSE(GetMenuItemInfoA(file, 0, TRUE, nullptr));
}

TEST_F(MenuTreeTest, OwnerDrawnEntriesCarryTheirData)
{
    // Becomes the third entry of recent, hence position 2 below. The item data travels in the
    // argument that holds the text for other entries.
    ASSERT_TRUE(AppendMenuA(recent, MF_OWNERDRAW | MF_BYPOSITION, 13, itemData(0xCAFE13)));
    MENUITEMINFOA info = infoWith(MIIM_TYPE | MIIM_DATA | MIIM_ID);
    char buffer[128] = "untouched";
    info.dwTypeData = buffer;
    info.cch = 127;
    ASSERT_TRUE(GetMenuItemInfoA(recent, 2, TRUE, &info));
    EXPECT_EQ(info.fType, MFT_OWNERDRAW);
    EXPECT_EQ(info.dwItemData, 0xCAFE13u);
    EXPECT_EQ(info.wID, 13u);
    EXPECT_EQ(info.cch, 0u) << "an owner-drawn entry has no text";
    EXPECT_EQ(info.dwTypeData, buffer) << "the caller's buffer stays the caller's";
}

TEST_F(MenuTreeTest, InsertBeforePositionOrCommand)
{
    // File starts as 1, recent, 2, 3. Id 20 goes to the front, 21 before Save, found by command
    // from the bar, and 22 to the end, as position 99 is past it. That gives 20, 1, recent, 2, 21,
    // 3, 22, with recent read as 0xFFFFFFFF. An unknown command has no such fallback and fails.
    ASSERT_TRUE(InsertMenuA(file, 0, MF_BYPOSITION, 20, "&New"));
    ASSERT_TRUE(InsertMenuA(bar, 3, MF_BYCOMMAND, 21, "Save &As"));
    ASSERT_TRUE(InsertMenuA(file, 99, MF_BYPOSITION, 22, "E&xit")) << "past the end appends";
    ASSERT_TRUE(InsertMenuA(bar, 10, MF_BYCOMMAND, 23, "&0 zero.col")) << "found in a submenu of a submenu";
    EXPECT_FALSE(InsertMenuA(file, 99, MF_BYCOMMAND, 24, "nowhere"));
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(file); ++i)
        ids.push_back(GetMenuItemID(file, i));
    EXPECT_EQ(ids, (std::vector<UINT>{20, 1, 0xFFFFFFFF, 2, 21, 3, 22}));
    EXPECT_EQ(GetMenuItemID(recent, 0), 23u);
}

TEST_F(MenuTreeTest, InsertionsMadeToFailLeaveTheMenuAsItWas)
{
    // The switch is not tied to one menu and stays on until it is reset. The checks up to the
    // reset are EXPECTs, so a failing one cannot return early and leave it on for the tests that
    // follow.
    failMenuInsertions(true);
    EXPECT_FALSE(AppendMenuA(file, MF_STRING, 20, "&New"));
    EXPECT_FALSE(InsertMenuA(file, 0, MF_BYPOSITION, 21, "&New"));
    EXPECT_FALSE(InsertMenuA(bar, 3, MF_BYCOMMAND, 22, "Save &As"));
    failMenuInsertions(false);
    EXPECT_EQ(GetMenuItemCount(file), 4);
    EXPECT_TRUE(AppendMenuA(file, MF_STRING, 20, "&New"));
}

TEST_F(MenuTreeTest, ModifyIssuesTheEntryAnew)
{
    // The entry's id changes from 1 to 30, so from here on it has to be looked up as 30.
    ASSERT_TRUE(ModifyMenuA(file, 0, MF_BYPOSITION | MF_OWNERDRAW | MF_GRAYED, 30, itemData(30)));
    MENUITEMINFOA info = infoWith(MIIM_ID | MIIM_STATE | MIIM_TYPE | MIIM_DATA);
    ASSERT_TRUE(GetMenuItemInfoA(file, 0, TRUE, &info));
    EXPECT_EQ(info.wID, 30u);
    EXPECT_EQ(info.fState, MF_GRAYED);
    EXPECT_EQ(info.fType, MFT_OWNERDRAW);
    EXPECT_EQ(info.dwItemData, 30u);
    // Issued again as a text entry the data stays, the type and text change.
    ASSERT_TRUE(ModifyMenuA(file, 30, MF_BYCOMMAND | MF_STRING, 30, "&Open again"));
    EXPECT_EQ(textOf(file, 30, FALSE), "&Open again");
    info = infoWith(MIIM_TYPE | MIIM_DATA | MIIM_STATE);
    ASSERT_TRUE(GetMenuItemInfoA(file, 30, FALSE, &info));
    EXPECT_EQ(info.fType, MFT_STRING);
    EXPECT_EQ(info.dwItemData, 30u);
    // The state comes entirely from the new flags: MF_GRAYED was not passed the second time, so
    // the entry is enabled again.
    EXPECT_EQ(info.fState, 0u);
    EXPECT_FALSE(ModifyMenuA(file, 77, MF_BYCOMMAND, 1, "missing"));
}

TEST_F(MenuTreeTest, ModifyKeepsOrDropsTheSubmenu)
{
    // Re-issued with the same submenu (as owner-drawn, as the icon menu does): kept.
    ASSERT_TRUE(ModifyMenuA(file, 1, MF_BYPOSITION | MF_POPUP | MF_OWNERDRAW, recent, itemData(recent)));
    EXPECT_EQ(GetMenuItemCount(recent), 2);
    EXPECT_EQ(GetMenuItemID(file, 1), 0xFFFFFFFFu);
    // A command entry that gets a new submenu.
    const HMENU created = CreatePopupMenu();
    ASSERT_TRUE(ModifyMenuA(file, 1, MF_BYCOMMAND | MF_POPUP | MF_OWNERDRAW, created, itemData(1)));
    MENUITEMINFOA info = infoWith(MIIM_SUBMENU | MIIM_ID | MIIM_DATA);
    ASSERT_TRUE(GetMenuItemInfoA(file, 0, TRUE, &info));
    EXPECT_EQ(info.hSubMenu, created);
    EXPECT_EQ(info.wID, created) << "from now on the entry answers with the submenu's handle";
    EXPECT_EQ(info.dwItemData, 1u);
    // An entry that no longer opens its submenu destroys it.
    ASSERT_TRUE(ModifyMenuA(file, 1, MF_BYPOSITION | MF_STRING, 40, "No longer a submenu"));
    EXPECT_EQ(GetMenuItemCount(recent), -1);
}

TEST_F(MenuTreeTest, SubmenusMustBeLiveAndNoCycle)
{
    EXPECT_FALSE(AppendMenuA(file, MF_POPUP, 5, "not a menu"));
    // Recent already hangs below file. Accepting file here would close a loop, and a search or
    // destruction that follows submenus would find no end.
    EXPECT_FALSE(AppendMenuA(recent, MF_POPUP, file, "holds its own parent"));
    EXPECT_FALSE(AppendMenuA(file, MF_POPUP, file, "holds itself"));
    EXPECT_FALSE(AppendMenuA(0, MF_STRING, 1, "no menu"));
    EXPECT_EQ(GetMenuItemCount(file), 4);
}

TEST_F(MenuTreeTest, RemoveKeepsTheSubmenu)
{
    // Recent's handle serves as its entry's command, and the search from the bar finds it inside
    // file. File is left with ids 1, 2 and 3, so removing position 0 next brings the separator, id
    // 2, to the front.
    ASSERT_TRUE(RemoveMenu(bar, recent, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(GetMenuItemCount(recent), 2) << "a removed entry's submenu stays alive";
    ASSERT_TRUE(RemoveMenu(file, 0, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemID(file, 0), 2u);
    EXPECT_FALSE(RemoveMenu(file, 7, MF_BYPOSITION)) << "a missing position changes nothing";
    EXPECT_FALSE(RemoveMenu(file, 1, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(file), 2);
    DestroyMenu(recent);
}

TEST_F(MenuTreeTest, DestroyTakesSubmenusAndIsHarmlessOnStaleHandles)
{
    ASSERT_TRUE(DestroyMenu(file));
    EXPECT_EQ(GetMenuItemCount(file), -1);
    EXPECT_EQ(GetMenuItemCount(recent), -1) << "the submenus of a destroyed menu go with it";
    EXPECT_FALSE(DestroyMenu(recent)) << "the inner menu, already destroyed with the outer one";
    EXPECT_FALSE(DestroyMenu(file));
    EXPECT_FALSE(DestroyMenu(0));
    EXPECT_FALSE(DestroyMenu(3));
    // The bar's entry now names a dead menu. TearDown still destroys the bar, so destruction has
    // to cope with a submenu that is already gone.
    EXPECT_EQ(GetMenuItemCount(bar), 1) << "the parent keeps its entry";
    const HMENU fresh = CreatePopupMenu();
    EXPECT_NE(fresh, file) << "handles are not given out again soon";
    EXPECT_NE(fresh, recent);
    DestroyMenu(fresh);
}

// One row of MenuStateTest: initial holds the state flags the entry is created with, enable and
// check are what the two calls pass, the previous values are what those calls must return, and
// state is what the entry must hold after both. The name becomes the test's suffix, so it must be
// unique and a valid identifier part.
struct StateCase {
    const char* name;
    UINT initial;
    UINT enable;
    UINT check;
    BOOL previousEnable;
    DWORD previousCheck;
    UINT state;
};

class MenuStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(MenuStateTest, OnlyTheStateBitsChange)
{
    const StateCase& c = GetParam();
    const HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(menu, MF_OWNERDRAW | c.initial, 7, itemData(0x77)));
    // The entry is addressed by command here and by position in the next call, so both ways are
    // covered. The order matters to the rows: the check call finds the state the enable call left.
    EXPECT_EQ(EnableMenuItem(menu, 7, MF_BYCOMMAND | c.enable), c.previousEnable);
    EXPECT_EQ(CheckMenuItem(menu, 0, MF_BYPOSITION | c.check), c.previousCheck);
    MENUITEMINFOA info = infoWith(MIIM_STATE | MIIM_ID | MIIM_TYPE | MIIM_DATA);
    ASSERT_TRUE(GetMenuItemInfoA(menu, 0, TRUE, &info));
    EXPECT_EQ(info.fState, c.state);
    EXPECT_EQ(info.wID, 7u);
    EXPECT_EQ(info.fType, MFT_OWNERDRAW);
    EXPECT_EQ(info.dwItemData, 0x77u);
    DestroyMenu(menu);
}

// In enableGrayed the entry starts grey and checked. Enabling returns MF_GRAYED alone, without the
// check bit, and clears it; unchecking returns MF_CHECKED and clears that, which leaves 0. In
// enableBoth one MF_ENABLED clears the grey and the disabled bit together.
INSTANTIATE_TEST_SUITE_P(
    States, MenuStateTest,
    ::testing::Values(StateCase{"disable", 0, MF_DISABLED, MF_CHECKED, 0, MF_UNCHECKED, MF_DISABLED | MF_CHECKED},
                      StateCase{"gray", 0, MF_GRAYED, MF_UNCHECKED, 0, MF_UNCHECKED, MF_GRAYED},
                      StateCase{"enableGrayed", MF_GRAYED | MF_CHECKED, MF_ENABLED, MF_UNCHECKED, MF_GRAYED, MF_CHECKED, 0},
                      StateCase{"enableBoth", MF_GRAYED | MF_DISABLED, MF_ENABLED, MF_CHECKED, MF_GRAYED | MF_DISABLED,
                                MF_UNCHECKED, MF_CHECKED}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST(MenuState, MissingEntries)
{
    const HMENU menu = CreatePopupMenu();
    EXPECT_EQ(EnableMenuItem(menu, 1, MF_BYCOMMAND | MF_GRAYED), static_cast<BOOL>(0xFFFFFFFF));
    EXPECT_EQ(CheckMenuItem(menu, 0, MF_BYPOSITION | MF_CHECKED), 0xFFFFFFFFu);
    DestroyMenu(menu);
    // A destroyed menu answers just like a live one that lacks the entry.
    EXPECT_EQ(CheckMenuItem(menu, 0, MF_BYPOSITION | MF_CHECKED), 0xFFFFFFFFu);
}

// A separator gives an empty string. For a dead handle the count is -1, so the loop does not run
// and the list is empty.
std::vector<std::string> captionsOf(HMENU menu)
{
    std::vector<std::string> captions;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        captions.push_back(textOf(menu, static_cast<UINT>(i), TRUE));
    return captions;
}

TEST(WindowMenu, StandardEntriesAppendAndRestore)
{
    // Declared first and owning the child through Qt's parent link, so the child is deleted with
    // it and needs no delete of its own.
    QWidget parent;
    auto* child = new testing::TestHostWindow(nullptr, &parent);
    testing::TestHostWindow topLevel(nullptr);
    const HMENU menu = GetSystemMenu(topLevel.hwnd(), FALSE);
    ASSERT_NE(menu, 0u);
    EXPECT_EQ(GetSystemMenu(topLevel.hwnd(), FALSE), menu) << "one window menu per window";
    EXPECT_EQ(captionsOf(menu), (std::vector<std::string>{"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "",
                                                          "&Close\tAlt+F4"}));
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        ids.push_back(GetMenuItemID(menu, i));
    EXPECT_EQ(ids, (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE}));

    ASSERT_TRUE(AppendMenuA(menu, MF_SEPARATOR, 8192, nullptr));
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 8193, "&Always on top"));
    EXPECT_EQ(GetMenuItemCount(menu), 9);
    EXPECT_FALSE(RemoveMenu(menu, 20, MF_BYPOSITION));
    // With TRUE the call hands out no menu: it destroys the window's changed copy and returns 0.
    // The next call with FALSE builds a standard menu under a new handle, so the old one must not
    // be used again.
    EXPECT_EQ(GetSystemMenu(topLevel.hwnd(), TRUE), 0u);
    EXPECT_EQ(GetMenuItemCount(menu), -1) << "the changed copy is gone";
    const HMENU restored = GetSystemMenu(topLevel.hwnd(), FALSE);
    EXPECT_NE(restored, menu);
    EXPECT_EQ(GetMenuItemCount(restored), 7) << "only the standard entries";

    EXPECT_EQ(GetSystemMenu(child->hwnd(), FALSE), 0u) << "a child window has no window menu";
    testing::TestHostWindow frameless(nullptr);
    frameless.setWindowFlag(Qt::FramelessWindowHint);
    EXPECT_EQ(GetSystemMenu(frameless.hwnd(), FALSE), 0u);
    EXPECT_EQ(GetSystemMenu(0, FALSE), 0u);
}

TEST(WindowMenu, GoesWithTheWindow)
{
    auto window = std::make_unique<testing::TestHostWindow>(nullptr);
    // Both handles are fetched while the window lives, since nothing can be asked of it after the
    // reset. Afterwards both must be dead: the menu has no count and the window no menu.
    const HWND hwnd = window->hwnd();
    const HMENU menu = GetSystemMenu(hwnd, FALSE);
    ASSERT_EQ(GetMenuItemCount(menu), 7);
    window.reset();
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    EXPECT_EQ(GetSystemMenu(hwnd, FALSE), 0u);
}

} // namespace
} // namespace win32
