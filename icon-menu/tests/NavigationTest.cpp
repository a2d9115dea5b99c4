// The host window's system menu as the control extends it, and the item tree walked by
// parent, children, siblings and paths of menu positions.

#include "icon-menu/tests/IconMenuFixture.h"

namespace iconmenu::testing {
namespace {

using namespace win32;

using SystemMenu = IconMenuTest;

TEST_F(SystemMenu, appendedEntriesTakeIdsFrom8192UntilTheMenuIsRestored)
{
    // The number of standard entries is taken from the platform, and later positions are counted
    // from it: standard + 1 is the first appended entry.
    const std::int32_t standard = menu.SystemMenuCount();
    ASSERT_GT(standard, 0);
    EXPECT_EQ(menu.SystemMenuCaption(1), "&Restore") << "with its mnemonic";
    EXPECT_EQ(menu.SystemMenuCaption(standard), "&Close\tAlt+F4") << "with its shortcut";

    EXPECT_EQ(menu.SystemMenuAppendItem("-"), 8192) << "a separator has an id";
    EXPECT_EQ(menu.SystemMenuAppendItem("&Always on top"), 8193);
    EXPECT_EQ(menu.SystemMenuCount(), standard + 2);
    EXPECT_EQ(menu.SystemMenuCaption(standard + 2), "&Always on top");
    // The control counts positions from 1 and entryAt from 0, so standard here is the separator
    // that the control has at standard + 1.
    const Entry separator = entryAt(GetSystemMenu(host.hwnd(), FALSE), standard);
    EXPECT_EQ(separator.type, static_cast<UINT>(MFT_SEPARATOR));
    EXPECT_EQ(separator.id, 8192u);
    EXPECT_EQ(menu.SystemMenuCaption(standard + 5), "") << "no such entry";

    // Removal goes by position, not by id. The separator goes, and the entry behind it moves up
    // from standard + 2 to standard + 1.
    menu.SystemMenuRemoveItem(standard + 1);
    EXPECT_EQ(menu.SystemMenuCount(), standard + 1);
    EXPECT_EQ(menu.SystemMenuCaption(standard + 1), "&Always on top");
    menu.SystemMenuRemoveItem(standard + 9);
    EXPECT_EQ(menu.SystemMenuCount(), standard + 1) << "removing nothing changes nothing";

    // Restoring drops the appended entries and starts the ids over, so the next append gets 8192
    // again.
    menu.SystemMenuRestore();
    EXPECT_EQ(menu.SystemMenuCount(), standard);
    EXPECT_EQ(menu.SystemMenuAppendItem("Again"), 8192);
    SendMessageA(host.hwnd(), WM_SYSCOMMAND, 8192, 0);
    // The id has to be compared whole: with its low four bits masked off, as is usual for
    // WM_SYSCOMMAND, 8193 would become 8192 and raise a second click.
    SendMessageA(host.hwnd(), WM_SYSCOMMAND, 8193, 0);
    EXPECT_EQ(log(), (EventLog{"ctlMenu_SystemMenuClick 8192"})) << "the ids before the restore are no longer given out";
}

TEST_F(SystemMenu, aWindowWithoutOneChangesNothing)
{
    // Without a border the window has no system menu, so the calls up to the next change of style
    // meet a null menu handle.
    host.setBorderStyle(forms::Form::BorderStyle::None);
    ASSERT_EQ(GetSystemMenu(host.hwnd(), FALSE), 0u);
    EXPECT_EQ(menu.SystemMenuCount(), 0);
    EXPECT_EQ(menu.SystemMenuCaption(1), "");
    EXPECT_EQ(menu.SystemMenuAppendItem("Extra"), 0);
    menu.SystemMenuRemoveItem(1);
    menu.SystemMenuRestore();
    host.setBorderStyle(forms::Form::BorderStyle::Sizable);
    EXPECT_EQ(menu.SystemMenuAppendItem("Extra"), 8192) << "no id was used up";
}

// An append that fails (the platform is made to refuse it: a live window menu always
// takes one) returns 0 and leaves the id for the next one.
TEST_F(SystemMenu, aFailedAppendReturns0AndUsesUpNoId)
{
    const std::int32_t standard = menu.SystemMenuCount();
    // The destructor switches the refusal off, so it ends with the block however that is left and
    // cannot reach the next append or another test.
    struct Refusal {
        Refusal() { failMenuInsertions(true); }
        ~Refusal() { failMenuInsertions(false); }
    };
    {
        const Refusal refusal;
        EXPECT_EQ(menu.SystemMenuAppendItem("&Always on top"), 0);
        EXPECT_EQ(menu.SystemMenuAppendItem("-"), 0) << "a separator too";
    }
    EXPECT_EQ(menu.SystemMenuCount(), standard);
    // Sent though no entry has this id: had a failed append counted it as given out, a
    // SystemMenuClick would be recorded.
    SendMessageA(host.hwnd(), WM_SYSCOMMAND, 8192, 0);
    EXPECT_EQ(log(), EventLog{}) << "no id was handed out";
    EXPECT_EQ(menu.SystemMenuAppendItem("&Always on top"), 8192);
    EXPECT_EQ(menu.SystemMenuCaption(standard + 1), "&Always on top");
}

class Hierarchy : public IconMenuTest {
protected:
    // Makes the records that the constants FileTOP to About stand for, 1 to 13; the tests below
    // rely on that numbering.
    Hierarchy() { takeOver(); }
};

TEST_F(Hierarchy, parentsChildrenAndSiblings)
{
    // 0 stands for none in the parent, firstChild and next columns. An entry of the bar is its own
    // ultimate parent.
    const struct {
        const char* name;
        std::int32_t item;
        std::int32_t parent;
        std::int32_t ultimate;
        std::int32_t firstChild;
        // Counts the entry itself: the File popup gives 5 for Open, Recent, the separator, Save
        // and Exit. mnuHidden is not visible and has no record.
        std::int32_t siblings;
        std::int32_t next;
    } cases[] = {
        {"menu bar entry", FileTOP, 0, FileTOP, Open, 3, EditTOP},
        {"last menu bar entry", HelpTOP, 0, HelpTOP, About, 3, 0},
        {"command", Open, FileTOP, FileTOP, 0, 5, RecentTOP},
        {"separator", Sep1, FileTOP, FileTOP, 0, 5, Save},
        {"in a submenu's submenu", Recent1, RecentTOP, FileTOP, 0, 2, 0},
        {"last of its menu, others follow", Exit, FileTOP, FileTOP, 0, 5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(menu.Parent(c.item), c.parent) << c.name;
        EXPECT_EQ(menu.UltimateParent(c.item), c.ultimate) << c.name;
        EXPECT_EQ(menu.FirstChild(c.item), c.firstChild) << c.name;
        EXPECT_EQ(menu.HasChildren(c.item), c.firstChild != 0) << c.name;
        EXPECT_EQ(menu.SiblingCount(c.item), c.siblings) << c.name;
        EXPECT_EQ(menu.NextSibling(c.item), c.next) << c.name;
        EXPECT_EQ(menu.PositionInMenu(c.item), 0) << c.name;
    }
    // About was a plain command; a child turns it into the opener of a submenu. The parents then
    // run from the child to About and on to HelpTOP.
    const std::int32_t added = menu.AddItem("Child", {}, {}, 0, About);
    EXPECT_TRUE(menu.HasChildren(About));
    EXPECT_EQ(menu.FirstChild(About), added);
    EXPECT_EQ(menu.UltimateParent(added), HelpTOP);

    // Another program's separator without an id: 0 is the parent id of the menu bar's
    // entries, not of its children.
    AppendMenuA(host.mnuHelpTOP.subMenu(), MF_SEPARATOR, 0, nullptr);
    menu.CheckForNewItems();
    // The entry just found gets the last record, so the count is its index.
    const std::int32_t withoutID = menu.Count();
    ASSERT_EQ(menu.IDForIndex(withoutID), 0);
    // A search for children by parent id alone would look for 0 and return FileTOP here.
    EXPECT_EQ(menu.FirstChild(withoutID), 0);
    EXPECT_FALSE(menu.HasChildren(withoutID));
    EXPECT_EQ(menu.Parent(withoutID), HelpTOP);
    // The same clash the other way round: a search for the entry whose id is 0 would make the
    // separator the parent of the whole bar.
    EXPECT_EQ(menu.Parent(FileTOP), 0) << "nor is it the menu bar's parent";
    EXPECT_EQ(menu.UltimateParent(FileTOP), FileTOP);
    EXPECT_EQ(menu.UltimateParent(Recent1), FileTOP);

    // An unknown key raises error 9 and does not return 0, which is already the answer for an
    // entry without a parent.
    for (const auto& call : std::vector<std::function<void()>>{[&] { menu.Parent("none"); },
                                                              [&] { menu.PositionInMenu("none"); },
                                                              [&] { menu.HierarchyPath("none", 1, "/"); }})
        EXPECT_EQ(errorOf(call).Number(), 9);
}

TEST_F(Hierarchy, pathsOfCaptionsAndPositions)
{
    // The start is the level of the first caption, the bar being 1. Save is at level 2, so
    // starting at 2 leaves only its own caption and starting at 3 leaves nothing.
    const struct {
        const char* name;
        std::int32_t start;
        const char* separator;
        const char* path;
    } paths[] = {
        {"from the bar", 1, " > ", "&File > &Save"},
        {"from level 2", 2, " > ", "&Save"},
        {"below the item", 3, " > ", ""},
        {"backslash", 1, "\\", "&File\\&Save"},
    };
    for (const auto& c : paths)
        EXPECT_EQ(menu.HierarchyPath(Save, c.start, c.separator), c.path) << c.name;
    EXPECT_EQ(errorOf([&] { menu.HierarchyPath(Save, 0, "/"); }).Number(), 9) << "levels start at 1";

    const struct {
        const char* name;
        std::int32_t item;
        std::vector<std::int32_t> positions;
    } cases[] = {
        {"third entry of the first popup", Sep1, {1, 3}},
        {"menu bar entry", EditTOP, {2}},
        {"submenu's entry", Recent1, {1, 2, 2}},
    };
    for (const auto& c : cases) {
        // Filled beforehand to show that the call replaces the content and does not append to it.
        std::vector<std::int32_t> positions{99};
        menu.GetHierarchyForIndexPosition(c.item, positions);
        EXPECT_EQ(positions, c.positions) << c.name;
        // The way back: {1, 2, 2} goes to File, to Recent as its second entry, and to the second
        // entry of that submenu, Recent1.
        EXPECT_EQ(menu.IndexForMenuHierarchy(c.positions), c.item) << c.name;
        std::vector<QVariant> arguments;
        for (const std::int32_t position : c.positions)
            arguments.emplace_back(position);
        EXPECT_EQ(menu.IndexForMenuHierarchyParamArray(arguments), c.item) << c.name;
    }
}

TEST_F(Hierarchy, positionsThatLeadNowhere)
{
    // These give 0, not an error. {1, 3, 1} stops at the separator, third in the File popup, which
    // has no submenu to go into.
    const struct {
        const char* name;
        std::vector<std::int32_t> positions;
    } cases[] = {
        {"no such entry", {1, 99}},
        {"the entry opens no submenu", {1, 3, 1}},
        {"no such bar entry", {9}},
        {"position 0", {0}},
        {"empty", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menu.IndexForMenuHierarchy(c.positions), 0) << c.name;
    // The text "1" and the number 2.0 are read as {1, 2}, the second entry of File.
    EXPECT_EQ(menu.IndexForMenuHierarchyParamArray({QVariant(QStringLiteral("1")), QVariant(2.0)}), RecentTOP)
        << "numbers in any form";
    // Text that is no number cannot become a position, so it raises error 13, whereas a number
    // without an entry gives 0.
    EXPECT_EQ(errorOf([&] { menu.IndexForMenuHierarchyParamArray({QVariant(1), QVariant(QStringLiteral("two"))}); })
                  .Number(),
              13);
}

} // namespace
} // namespace iconmenu::testing
