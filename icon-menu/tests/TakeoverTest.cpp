// The takeover of a form's menus and the dispatch of its menu messages: the records and
// their keys, the owner-drawn entries, and the events raised while the user works the
// menus, compared with tables named after the scenario.

#include "icon-menu/tests/IconMenuFixture.h"

#include "icon-menu/MSubclass.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Window.h"

#include <QTimer>

#include <functional>

namespace iconmenu::testing {
namespace {

using namespace win32;

using Takeover = IconMenuTest;

// Records follow the menu depth first: an entry that opens a submenu comes right before that
// submenu's entries. This gives the numbers seen in the events of the tests below, such as 1 for
// File, 3 for Recent, 7 for Save, 9 for Edit and 13 for About.
TEST_F(Takeover, everyVisibleEntryHasARecordKeyedByItsMenuControl)
{
    takeOver();
    const std::vector<std::string> keys{"mnuFileTOP", "mnuOpen",    "mnuRecentTOP", "mnuRecent(0)", "mnuRecent(1)",
                                        "mnuSep1",    "mnuSave",    "mnuExit",      "mnuEditTOP",   "mnuUndo",
                                        "mnuRedo",    "mnuHelpTOP", "mnuAbout"};
    ASSERT_EQ(menu.Count(), static_cast<int>(keys.size())) << "the hidden control has no entry and no record";
    // Records are numbered from 1 and the vector from 0, so keys[0], "mnuFileTOP", belongs to
    // record 1.
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(menu.MenuKey(static_cast<std::int32_t>(i + 1)).toStdString(), keys[i]) << i + 1;
    EXPECT_EQ(menu.MenuTag("mnuEditTOP"), "edit menu") << "the control's tag";
    EXPECT_EQ(menu.Caption(Open), "&Open");
    EXPECT_EQ(menu.Caption(Sep1), "-");
    EXPECT_EQ(menu.Caption(Recent1), "second.col");
    EXPECT_EQ(menu.Parent(Open), FileTOP);
    EXPECT_EQ(menu.Parent(Recent0), RecentTOP);
    EXPECT_EQ(menu.IDForIndex(Save), host.mnuSave.commandId());
    EXPECT_EQ(static_cast<HMENU>(menu.IDForIndex(RecentTOP)), host.mnuRecentTOP.subMenu())
        << "an entry that opens a submenu is known by the submenu's handle";
}

// The id is repeated as the entry's data, and for an entry with a submenu both are the submenu's
// handle. A separator keeps its MFT_SEPARATOR flag beside the owner-drawn one.
TEST_F(Takeover, everyEntryBecomesOwnerDrawnWithItsIdAsItsData)
{
    takeOver();
    const HMENU file = host.mnuFileTOP.subMenu();
    const struct {
        const char* name;
        HMENU menu;
        int position;
        UINT id;
        UINT type;
    } cases[] = {
        {"bar entry with a submenu", bar(), 0, file, MFT_OWNERDRAW},
        {"command", file, 0, host.mnuOpen.commandId(), MFT_OWNERDRAW},
        {"entry with a submenu", file, 1, host.mnuRecentTOP.subMenu(), MFT_OWNERDRAW},
        {"separator", file, 2, host.mnuSep1.commandId(), MFT_OWNERDRAW | MFT_SEPARATOR},
        {"array member", host.mnuRecentTOP.subMenu(), 1, host.mnuRecent(1).commandId(), MFT_OWNERDRAW},
    };
    for (const auto& c : cases) {
        const Entry entry = entryAt(c.menu, c.position);
        EXPECT_EQ(entry.type, c.type) << c.name;
        EXPECT_EQ(entry.id, c.id) << c.name;
        EXPECT_EQ(entry.data, c.id) << c.name;
    }
    EXPECT_EQ(entryAt(file, 1).submenu, host.mnuRecentTOP.subMenu()) << "the submenu stays";
}

TEST_F(Takeover, theMenuBarCanStayTheSystems)
{
    // With true the three bar entries still get records, so the count is 13 as usual; they are
    // just not owner-drawn. The entries of the popups are.
    takeOver(true);
    EXPECT_EQ(menu.Count(), 13);
    for (int position = 0; position < GetMenuItemCount(bar()); ++position)
        EXPECT_EQ(entryAt(bar(), position).type & MFT_OWNERDRAW, 0u) << position;
    EXPECT_TRUE(entryAt(host.mnuFileTOP.subMenu(), 0).type & MFT_OWNERDRAW);
}

TEST_F(Takeover, statesComeFromTheEntries)
{
    // Set before the takeover, which has to read the states into the records and also keep them on
    // the entries it changes.
    host.mnuRedo.setEnabled(false);
    host.mnuAbout.setChecked(true);
    takeOver();
    EXPECT_FALSE(menu.Enabled(Redo));
    EXPECT_TRUE(menu.Checked(About));
    EXPECT_TRUE(entryAt(host.mnuEditTOP.subMenu(), 1).state & MF_GRAYED) << "issued again disabled";
    EXPECT_TRUE(entryAt(host.mnuHelpTOP.subMenu(), 0).state & MF_CHECKED);
}

// An entry is disabled by either of its two grayed bits, whoever set them: taking the
// menus over again, or finding the entry in a rescan, keeps it disabled.
TEST_F(Takeover, disabledEntriesStayDisabled)
{
    const HMENU file = host.mnuFileTOP.subMenu();
    const HMENU help = host.mnuHelpTOP.subMenu();
    const UINT save = static_cast<UINT>(host.mnuSave.commandId());
    constexpr UINT tips = 500;
    const struct {
        const char* name;
        std::function<void()> disable;
        bool rescan;
        HMENU popup;
        int position;
        UINT id;
    } cases[] = {
        {"disabled by the control, taken over again", [&] { menu.setEnabled(Save, false); }, false, file, 3, save},
        {"grayed by the host with the grayed bit", [&] { EnableMenuItem(file, save, MF_GRAYED); }, false, file, 3, save},
        {"grayed by the host with the disabled bit", [&] { EnableMenuItem(file, save, MF_DISABLED); }, false, file, 3,
         save},
        {"a new entry grayed with one bit, found by the rescan",
         [&] { AppendMenuA(help, MF_STRING | MF_GRAYED, tips, "&Tips"); }, true, help, 1, tips},
    };
    for (const auto& c : cases) {
        takeOver();
        c.disable();
        if (c.rescan)
            menu.CheckForNewItems();
        else
            takeOver();
        const std::int32_t index = menu.IndexForMenuHierarchy({c.popup == file ? 1 : 3, c.position + 1});
        ASSERT_NE(index, 0) << c.name;
        EXPECT_NE(entryAt(c.popup, c.position).state & (MF_GRAYED | MF_DISABLED), 0u)
            << c.name << ": issued again disabled";
        EXPECT_TRUE(entryAt(c.popup, c.position).type & MFT_OWNERDRAW) << c.name;
        SendMessageA(host.hwnd(), WM_MENUSELECT, MAKELONG(static_cast<WORD>(c.id), 0), static_cast<LPARAM>(c.popup));
        EXPECT_EQ(log(), (EventLog{"ctlMenu_ItemHighlight " + std::to_string(index) + " disabled"}))
            << c.name << ": the record's own flag";
        EXPECT_FALSE(menu.Enabled(index)) << c.name;
        EnableMenuItem(file, save, MF_ENABLED);
    }
}

// What a user sees of it: the entry disabled through the control cannot be chosen
// after a second takeover.
TEST_F(Takeover, anEntryDisabledByTheControlCannotBeChosenAfterASecondTakeover)
{
    show();
    takeOver();
    menu.setEnabled(Save, false);
    takeOver();
    click(barWidget(), 0);
    ASSERT_NE(popup(0), nullptr);
    click(popup(0), 3);
    EXPECT_EQ(log(), (EventLog{"ctlMenu_MenuExit", "ctlMenu_InitPopupMenu 1", "ctlMenu_ItemHighlight 7 disabled"}))
        << "highlighted, not chosen";
    EXPECT_NE(popup(0), nullptr) << "the menu stays open";
}

// The window menu's entries are the system's: either bit of theirs reads as disabled.
TEST_F(Takeover, aGrayedWindowMenuEntryIsHighlightedAsDisabled)
{
    takeOver();
    const HMENU windowMenu = GetSystemMenu(host.hwnd(), FALSE);
    const struct {
        const char* name;
        UINT state;
        EventLog expected;
    } cases[] = {
        {"grayed bit", MF_GRAYED, {"ctlMenu_SystemMenuItemHighlight 61728 disabled"}},
        {"disabled bit", MF_DISABLED, {"ctlMenu_SystemMenuItemHighlight 61728 disabled"}},
        {"both", MF_GRAYED | MF_DISABLED, {"ctlMenu_SystemMenuItemHighlight 61728 disabled"}},
        {"enabled", MF_ENABLED, {"ctlMenu_SystemMenuItemHighlight 61728"}},
    };
    for (const auto& c : cases) {
        EnableMenuItem(windowMenu, SC_RESTORE, MF_BYCOMMAND | c.state);
        SendMessageA(host.hwnd(), WM_MENUSELECT, MAKELONG(SC_RESTORE, MF_SYSMENU), static_cast<LPARAM>(windowMenu));
        EXPECT_EQ(log(), c.expected) << c.name;
    }
}

TEST_F(Takeover, withoutTheFormRecordsHaveNoKeys)
{
    // The records come from the window's menu and the keys from the form's controls, so without
    // the form there are still 13 records, each with an empty key as far as the first shows here.
    menu.SubClassMenu();
    EXPECT_EQ(menu.Count(), 13);
    EXPECT_EQ(menu.MenuKey(1), "");
    EXPECT_EQ(menu.MenuIndex(""), 1) << "the first record without a key";
}

TEST_F(Takeover, aSecondTakeoverStartsAfresh)
{
    takeOver();
    // Added at the end of the Help menu, the last one, so the next takeover meets it after About
    // and gives it number 14. No control of the form is named "extra", so that key is not found
    // again.
    menu.AddItem("Extra", "extra", {}, 0, HelpTOP);
    takeOver();
    EXPECT_EQ(menu.Count(), 14) << "the added entry is in the menu now, without its key";
    EXPECT_FALSE(menu.MenuExists("extra"));
    // The entries drew their texts themselves; their records keep them.
    EXPECT_EQ(menu.Caption(14), "Extra");
    EXPECT_EQ(menu.Caption(Open), "&Open");
    EXPECT_EQ(menu.MenuKey(Open), "mnuOpen");
}

// The host's own procedure runs first for every hooked message, and the system
// receives the control's answer.
TEST_F(Takeover, theHostAnswersFirstAndTheControlsAnswerIsReturned)
{
    takeOver();
    // The control has to go by CtlType before it looks at the id: this id equals a valid record
    // number, yet the structure is not a menu's and its sizes must stay.
    MEASUREITEMSTRUCT listBox;
    listBox.CtlType = 3;
    listBox.itemID = Open;
    listBox.itemWidth = 77;
    listBox.itemHeight = 11;
    {
        MessageStructure<MEASUREITEMSTRUCT> lent(listBox);
        EXPECT_EQ(SendMessageA(host.hwnd(), WM_MEASUREITEM, 0, lent.param()), 0) << "not a menu's";
    }
    EXPECT_EQ(listBox.itemWidth, 77u) << "left as the host filled it";
    EXPECT_EQ(listBox.itemHeight, 11u);

    // For ODT_MENU the answer is 1 even if no record fits the id, while the width of 5 set by the
    // sender is not touched.
    MEASUREITEMSTRUCT unknown;
    unknown.CtlType = ODT_MENU;
    unknown.itemID = 9999;
    unknown.itemWidth = 5;
    {
        MessageStructure<MEASUREITEMSTRUCT> lent(unknown);
        EXPECT_EQ(SendMessageA(host.hwnd(), WM_MEASUREITEM, 0, lent.param()), 1) << "a menu's, also without a record";
    }
    EXPECT_EQ(unknown.itemWidth, 5u);

    // One command raises two events: the Click of the form's own menu control, then the control's
    // Click with the record number, 7 for Save.
    EXPECT_EQ(SendMessageA(host.hwnd(), WM_COMMAND, host.mnuSave.commandId(), 0), 0);
    EXPECT_EQ(log(), (EventLog{"mnuSave_Click", "ctlMenu_Click 7"})) << "the form's handler first";
}

TEST_F(Takeover, commandsByMouse)
{
    show();
    takeOver();
    // Reading the log also empties it, so each comparison in this test covers one user action.
    click(barWidget(), 0);
    EXPECT_EQ(log(), (EventLog{"ctlMenu_MenuExit", "ctlMenu_InitPopupMenu 1"}))
        << "a bar entry that opens a submenu is no command";
    hover(popup(0), 0);
    EXPECT_EQ(log(), (EventLog{"ctlMenu_ItemHighlight 2"}));
    // Position 1 of the File popup is Recent: a click there opens its submenu and raises no Click.
    click(popup(0), 1);
    EXPECT_EQ(log(), (EventLog{"ctlMenu_MenuExit", "ctlMenu_InitPopupMenu 3"})) << "the Recent submenu opens";
    ASSERT_EQ(openCount(), 2u);
    // Position 1 of the second popup is the array member with index 1. The form's handler gets
    // that index, 1, and the control's event gets the record number, 5.
    click(popup(1), 1);
    EXPECT_EQ(log(), (EventLog{"ctlMenu_ItemHighlight 5", "ctlMenu_MenuExit", "mnuRecent_Click 1", "ctlMenu_Click 5"}))
        << "the menus close, then the command arrives";
}

// The steps build on each other: Alt+E leaves Edit open with Undo highlighted, Down moves to Redo,
// and R then chooses it without a further highlight. X is pressed while Open is highlighted, so
// Exit is highlighted before it is chosen. Ctrl+S works with no menu open and raises no menu
// events.
TEST_F(Takeover, commandsByKeyboard)
{
    show();
    takeOver();
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        EventLog expected;
    } steps[] = {
        {"Alt+E opens Edit", Qt::Key_E, Qt::AltModifier, {"ctlMenu_MenuExit", "ctlMenu_InitPopupMenu 9", "ctlMenu_ItemHighlight 10"}},
        {"Down", Qt::Key_Down, {}, {"ctlMenu_ItemHighlight 11"}},
        {"R chooses the highlighted Redo", Qt::Key_R, {}, {"ctlMenu_MenuExit", "mnuRedo_Click", "ctlMenu_Click 11"}},
        {"Alt+F, X", Qt::Key_F, Qt::AltModifier, {"ctlMenu_MenuExit", "ctlMenu_InitPopupMenu 1", "ctlMenu_ItemHighlight 2"}},
        {"X chooses Exit", Qt::Key_X, {}, {"ctlMenu_ItemHighlight 8", "ctlMenu_MenuExit", "mnuExit_Click", "ctlMenu_Click 8"}},
        {"a shortcut", Qt::Key_S, Qt::ControlModifier, {"mnuSave_Click", "ctlMenu_Click 7"}},
    };
    for (const auto& step : steps) {
        key(step.key, step.modifiers);
        EXPECT_EQ(log(), step.expected) << step.name;
    }
}

TEST_F(Takeover, theFirstRecordOfAMnemonicWins)
{
    show();
    takeOver();
    // Undo and Redo now share the letter U.
    menu.setCaption(Redo, "&Undo again");
    key(Qt::Key_E, Qt::AltModifier);
    // Throws away the events of opening the menu.
    log();
    // Moves the highlight to Redo first. U still goes back to Undo, record 10, so the order of the
    // records decides and not the highlight.
    key(Qt::Key_Down);
    key(Qt::Key_U);
    EXPECT_EQ(log(), (EventLog{"ctlMenu_ItemHighlight 11", "ctlMenu_ItemHighlight 10", "ctlMenu_MenuExit",
                               "mnuUndo_Click", "ctlMenu_Click 10"}));
    // In WM_MENUCHAR the low word carries the character and the high word the kind of menu. The
    // answer carries the action in its high word and the entry's position in its low word, here 0
    // for Undo.
    const LRESULT answer = SendMessageA(host.hwnd(), WM_MENUCHAR, MAKELONG('u', MF_POPUP),
                                        static_cast<LPARAM>(host.mnuEditTOP.subMenu()));
    EXPECT_EQ(answer, MAKELONG(0, MNC_EXECUTE)) << "lower case matches";
    EXPECT_EQ(SendMessageA(host.hwnd(), WM_MENUCHAR, MAKELONG('q', MF_POPUP), static_cast<LPARAM>(host.mnuEditTOP.subMenu())),
              MNC_IGNORE);
    EXPECT_EQ(SendMessageA(host.hwnd(), WM_MENUCHAR, MAKELONG('u', MF_POPUP | MF_SYSMENU),
                           static_cast<LPARAM>(host.mnuEditTOP.subMenu())),
              0)
        << "the window menu's letters are the system's";
}

TEST_F(Takeover, theWindowMenusCommandsAreSystemMenuClicks)
{
    show();
    takeOver();
    // The returned number is the command id of the new window menu entry. It comes back in
    // WM_SYSCOMMAND and is passed on in the event unchanged.
    const std::int32_t appended = menu.SystemMenuAppendItem("&Tavik on the web");
    EXPECT_EQ(appended, 8192);
    SendMessageA(host.hwnd(), WM_SYSCOMMAND, static_cast<WPARAM>(appended), 0);
    EXPECT_EQ(log(), (EventLog{"ctlMenu_SystemMenuClick 8192"}));
    // The control reports the ids it gave out itself and the system's own commands; 8193 is
    // neither.
    SendMessageA(host.hwnd(), WM_SYSCOMMAND, 8193, 0);
    EXPECT_EQ(log(), EventLog{}) << "not handed out";
    // The MF_SYSMENU flag and the window menu's handle lead to the separate highlight event, which
    // carries the command id, 61456 for SC_MOVE, and not a record number.
    SendMessageA(host.hwnd(), WM_MENUSELECT, MAKELONG(SC_MOVE, MF_SYSMENU), static_cast<LPARAM>(GetSystemMenu(host.hwnd(), FALSE)));
    EXPECT_EQ(log(), (EventLog{"ctlMenu_SystemMenuItemHighlight 61456"}));
    SendMessageA(host.hwnd(), WM_COMMAND, SC_CLOSE, 0);
    EXPECT_EQ(log(), EventLog{}) << "a system command as a command is ignored";
    // Close from the window menu: the form unloads, and the control reports the command.
    SendMessageA(host.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(log(), (EventLog{"ctlMenu_SystemMenuClick 61536"}));
    // Closing has to be the last step of this test, because the form is gone afterwards.
    EXPECT_FALSE(forms::isLoaded<frmHost>());
}

TEST_F(Takeover, highlightingPassesTheRecordsEnabledFlagByReference)
{
    takeOver();
    // Writes to the flag and logs nothing. As it is passed by reference, the change stays in
    // Save's record.
    menu.ItemHighlight = [](std::int32_t&, bool& bEnabled, bool&) { bEnabled = false; };
    SendMessageA(host.hwnd(), WM_MENUSELECT, MAKELONG(static_cast<WORD>(host.mnuSave.commandId()), 0),
                 static_cast<LPARAM>(host.mnuFileTOP.subMenu()));
    // Replaced by a handler that reports what it is given, so the second highlight of Save shows
    // the flag that the first one left: "highlight 7 disabled".
    menu.ItemHighlight = [](std::int32_t& ItemNumber, bool& bEnabled, bool& bSeparator) {
        record("highlight " + std::to_string(ItemNumber) + (bEnabled ? " enabled" : " disabled")
               + (bSeparator ? " separator" : ""));
    };
    SendMessageA(host.hwnd(), WM_MENUSELECT, MAKELONG(static_cast<WORD>(host.mnuSave.commandId()), 0),
                 static_cast<LPARAM>(host.mnuFileTOP.subMenu()));
    SendMessageA(host.hwnd(), WM_MENUSELECT, MAKELONG(static_cast<WORD>(host.mnuSep1.commandId()), 0),
                 static_cast<LPARAM>(host.mnuFileTOP.subMenu()));
    // Save's id together with the handle of the Edit menu: the id alone is not enough, the entry
    // must also be in the menu that the message names.
    SendMessageA(host.hwnd(), WM_MENUSELECT, MAKELONG(static_cast<WORD>(host.mnuSave.commandId()), 0),
                 static_cast<LPARAM>(host.mnuEditTOP.subMenu()));
    // Flags of 0xFFFF with a null menu are how Windows reports that the menu was closed.
    SendMessageA(host.hwnd(), WM_MENUSELECT, MAKELONG(0, 0xFFFF), 0);
    EXPECT_EQ(log(), (EventLog{"highlight 7 disabled", "highlight 6 enabled separator", "ctlMenu_MenuExit",
                               "ctlMenu_MenuExit"}))
        << "an id that is not in the menu named, and the menus closing, are exits";
}

// The event gives the record of the entry that opens the popup, not one of the popup's own
// entries. The high word of lParam marks the window menu, so MAKELONG(0, 1) raises no event, and
// neither does a popup that no record leads to.
TEST_F(Takeover, initPopupMenuNamesTheOwnerOfTheSubmenu)
{
    takeOver();
    const struct {
        const char* name;
        HMENU popup;
        DWORD lParam;
        EventLog expected;
    } cases[] = {
        {"file", host.mnuFileTOP.subMenu(), 0, {"ctlMenu_InitPopupMenu 1"}},
        {"recent", host.mnuRecentTOP.subMenu(), 1, {"ctlMenu_InitPopupMenu 3"}},
        {"the window menu", GetSystemMenu(host.hwnd(), FALSE), MAKELONG(0, 1), {}},
        {"a menu without records", CreatePopupMenu(), 0, {}},
    };
    for (const auto& c : cases) {
        SendMessageA(host.hwnd(), WM_INITMENUPOPUP, c.popup, static_cast<LPARAM>(c.lParam));
        EXPECT_EQ(log(), c.expected) << c.name;
    }
}

TEST_F(Takeover, showPopupMenuReportsTheChoice)
{
    show();
    takeOver();
    EXPECT_EQ(menu.ShowPopupMenu(host, Open, 100, 100), 0) << "an entry without a submenu";
    EXPECT_EQ(log(), EventLog{});
    // ShowPopupMenu does not return until the menu has closed, so the click has to be queued
    // beforehand and is delivered while the menu is open.
    QTimer::singleShot(0, [this] {
        ASSERT_EQ(openCount(), 1u);
        // Position 3 of File, after Open, Recent and the separator, is Save, record 7.
        click(popup(0), 3);
    });
    // The control's Click arrives after the exit event, but the form's mnuSave_Click is missing
    // from the log, as no WM_COMMAND is sent.
    EXPECT_EQ(menu.ShowPopupMenu(host, "mnuFileTOP", 300, 300), 0);
    EXPECT_EQ(log(), (EventLog{"ctlMenu_InitPopupMenu 1", "ctlMenu_ItemHighlight 7", "ctlMenu_MenuExit", "ctlMenu_Click 7"}))
        << "the choice is returned, not sent as a command";
    QTimer::singleShot(0, [this] { key(Qt::Key_Escape); });
    EXPECT_EQ(menu.ShowPopupMenu(host, RecentTOP, 300, 300), 0);
    EXPECT_EQ(log(), (EventLog{"ctlMenu_InitPopupMenu 3", "ctlMenu_MenuExit"})) << "dismissed";
    // A key without a record is an error, unlike an entry that has no submenu.
    EXPECT_THROW(menu.ShowPopupMenu(host, "mnuNothing", 0, 0), forms::Error);
}

TEST_F(Takeover, showPopupMenuPlacesTheMenuInTheObjectsScale)
{
    show();
    takeOver();
    QPoint shownAt;
    // To be called before ShowPopupMenu, which blocks. The position is read first, because Escape
    // then closes the popup.
    const auto closeAndNote = [&] {
        QTimer::singleShot(0, [&] {
            ASSERT_EQ(openCount(), 1u);
            shownAt = popup(0)->pos();
            key(Qt::Key_Escape);
        });
    };
    closeAndNote();
    // The coordinates are relative to the form and in its scale. At 15 twips per pixel, 1500 and
    // 750 give 100 and 50 pixels from the form's origin.
    menu.ShowPopupMenu(host, FileTOP, 1500, 750);
    const QPoint origin = host.containerWidget()->window()->mapToGlobal(QPoint(0, 0));
    const int twipsX = static_cast<int>(forms::Screen::TwipsPerPixelX());
    const int twipsY = static_cast<int>(forms::Screen::TwipsPerPixelY());
    EXPECT_EQ(shownAt, origin + QPoint(1500 / twipsX, 750 / twipsY)) << "the form's twips";
    // After this the numbers are taken as pixels, so 40 and 30 are added to the origin without a
    // division.
    host.setScaleMode(forms::vbPixels);
    closeAndNote();
    menu.ShowPopupMenu(host, FileTOP, 40, 30);
    EXPECT_EQ(shownAt, origin + QPoint(40, 30)) << "the form's pixels";
}

TEST_F(Takeover, checkForNewItemsAsksForTheDetailsOfNewEntries)
{
    takeOver();
    const HMENU help = host.mnuHelpTOP.subMenu();
    AppendMenuA(help, MF_STRING, 500, "&Tips\tF1");
    AppendMenuA(help, MF_SEPARATOR, 501, nullptr);
    // Taken out of the menu behind the control's back, so that the rescan finds a record without
    // an entry as well as two entries without a record.
    RemoveMenu(host.mnuEditTOP.subMenu(), host.mnuRedo.commandId(), MF_BYCOMMAND);
    menu.RequestNewMenuDetails = [](QString& sCaption, QString& sKey, std::int32_t& iIcon, std::int32_t& lItemData,
                                    QString& sHelptext, QString& sTag) {
        record("details " + sCaption.toStdString() + " data " + std::to_string(lItemData) + " tag " + sTag.toStdString());
        // The separator gets no key. Handing out "mnuTips" a second time would end the rescan with
        // an error.
        sKey = sCaption == u'-' ? QString() : QStringLiteral("mnuTips");
        iIcon = 3;
        // Shows what each call starts from: the first entry begins at 0 and ends with 10, the
        // second begins at 10 and has the tag "new" already.
        lItemData += 10;
        sTag = QStringLiteral("new");
        sHelptext = QStringLiteral("help");
    };
    menu.CheckForNewItems();
    EXPECT_EQ(log(), (EventLog{"details &Tips\tF1 data 0 tag ", "details - data 10 tag new"}))
        << "each new entry starts from what the last one of its menu was given";
    // 13 records, less Redo, plus the two new ones.
    EXPECT_EQ(menu.Count(), 14) << "Redo's record went, two came";
    EXPECT_FALSE(menu.MenuExists("mnuRedo"));
    const std::int32_t tips = menu.MenuIndex("mnuTips");
    // The handler saw the whole text with the tab and F1; the record's caption ends before the
    // tab.
    EXPECT_EQ(menu.Caption(tips), "&Tips");
    EXPECT_EQ(menu.ItemIcon(tips), 3);
    EXPECT_EQ(menu.ItemData(tips), 10);
    EXPECT_EQ(menu.MenuTag(tips), "new");
    EXPECT_EQ(menu.HelpText(tips), "help");
    // Looked up by key, because dropping Redo, record 11, moves the records behind it up by one
    // and the old number of Help no longer fits.
    EXPECT_EQ(menu.Parent(tips), menu.MenuIndex("mnuHelpTOP"));
    EXPECT_TRUE(entryAt(help, 1).type & MFT_OWNERDRAW);
    EXPECT_EQ(menu.Caption(14), "-");
    EXPECT_TRUE(entryAt(help, 2).type & MFT_SEPARATOR);
}

TEST_F(Takeover, aDuplicateKeyFromTheHostEndsTheRescan)
{
    takeOver();
    AppendMenuA(host.mnuHelpTOP.subMenu(), MF_STRING, 500, "Again");
    RemoveMenu(host.mnuEditTOP.subMenu(), host.mnuRedo.commandId(), MF_BYCOMMAND);
    menu.RequestNewMenuDetails = [](QString&, QString& sKey, std::int32_t&, std::int32_t&, QString&, QString&) {
        sKey = QStringLiteral("mnuOpen");
    };
    try {
        menu.CheckForNewItems();
        FAIL() << "no error";
    } catch (const forms::Error& error) {
        EXPECT_EQ(error.Number(), 457);
        EXPECT_EQ(error.Source(), forms::errorSource(".cIconMenu"));
    }
    EXPECT_TRUE(menu.MenuExists("mnuRedo")) << "ended before the vanished records were dropped";
    EXPECT_EQ(menu.Count(), 13);
}

TEST_F(Takeover, settingsChangesMeasureEveryEntryAgain)
{
    show();
    takeOver();
    // Laying out the popup has its entries measured. Without this the flags might be clear from
    // the start and the loop below would prove nothing.
    detail::layOutPopup(host.hwnd(), host.mnuFileTOP.subMenu());
    ASSERT_TRUE(detail::menuOf(host.mnuFileTOP.subMenu())->items[0].measured);
    SendMessageA(host.hwnd(), WM_WININICHANGE, 0, 0);
    EXPECT_EQ(log(), (EventLog{"ctlMenu_WinIniChange"}));
    for (const HMENU popupMenu : {host.mnuFileTOP.subMenu(), host.mnuEditTOP.subMenu()})
        for (const detail::MenuItem& entry : detail::menuOf(popupMenu)->items)
            EXPECT_FALSE(entry.measured);
    // Just the measurements are dropped; records, captions and submenus come through the change.
    EXPECT_EQ(menu.Count(), 13);
    EXPECT_EQ(entryAt(host.mnuFileTOP.subMenu(), 1).submenu, host.mnuRecentTOP.subMenu()) << "submenus stay";
    EXPECT_EQ(menu.Caption(Open), "&Open");
}

TEST_F(Takeover, theControlUnhooksWhenTheFormUnloads)
{
    takeOver();
    // Kept from before the unload, since the properties and the last message are checked on this
    // window afterwards.
    const HWND hwnd = host.hwnd();
    EXPECT_NE(GetPropA(hwnd, ("C" + std::to_string(hwnd)).c_str()), 0u);
    host.Unload();
    // These are the two properties of the subclassing: the number of attachments, and the
    // procedure that was there before. Both must go, so that messages no longer reach the control.
    EXPECT_EQ(GetPropA(hwnd, ("C" + std::to_string(hwnd)).c_str()), 0u);
    EXPECT_EQ(GetPropA(hwnd, std::to_string(hwnd).c_str()), 0u);
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_MENU;
    measure.itemID = static_cast<UINT>(host.mnuOpen.commandId());
    MessageStructure<MEASUREITEMSTRUCT> lent(measure);
    // While hooked, the control answers 1 to a menu's WM_MEASUREITEM, so 0 shows that it is no
    // longer asked.
    EXPECT_EQ(SendMessageA(hwnd, WM_MEASUREITEM, 0, lent.param()), 0) << "the form's own answer";
    EXPECT_EQ(measure.itemWidth, 0u);
}

// Only an MDI frame form has frame menus, and the forms runtime has no MDI forms: the
// switch is driven here by its message.
TEST_F(Takeover, eachFrameMenuKeepsItsOwnItemList)
{
    takeOver();
    const HMENU first = CreateMenu();
    const HMENU second = CreateMenu();
    // The first switch to a frame menu raises NewMDIMenu and starts with an empty list, which the
    // host can fill with AddItem.
    menu.WindowProc(host.hwnd(), WM_MDISETMENU, first, 0);
    EXPECT_EQ(log(), (EventLog{"ctlMenu_NewMDIMenu"}));
    EXPECT_EQ(menu.Count(), 0);
    menu.AddItem("First's", "first", {}, 0, 0);
    menu.WindowProc(host.hwnd(), WM_MDISETMENU, second, 0);
    EXPECT_EQ(log(), (EventLog{"ctlMenu_NewMDIMenu"}));
    menu.AddItem("Second's", "second");
    menu.AddItem("Second's too", "second too");
    // Switching away stored the one item of this menu, and switching back restores it in place of
    // the two items of the other.
    menu.WindowProc(host.hwnd(), WM_MDISETMENU, first, 0);
    EXPECT_EQ(log(), EventLog{}) << "a stored list comes back without asking";
    EXPECT_EQ(menu.Count(), 1);
    EXPECT_TRUE(menu.MenuExists("first"));
    // A repeated switch must neither raise the event again nor empty the list that is in use.
    menu.WindowProc(host.hwnd(), WM_MDISETMENU, first, 0);
    menu.WindowProc(host.hwnd(), WM_MDISETMENU, 0, 0);
    EXPECT_EQ(menu.Count(), 1) << "the current frame menu, or none, changes nothing";
    // The second list also returns whole, with both its items, after the first was in use.
    menu.WindowProc(host.hwnd(), WM_MDISETMENU, second, 0);
    EXPECT_EQ(menu.Count(), 2);
    EXPECT_TRUE(menu.MenuExists("second too"));
}

TEST(cStoreMenu, keepsACopyOfTheFirstRecords)
{
    std::vector<tMenuItem> items(3);
    items[0].sKey = "a";
    items[1].sKey = "b";
    items[2].sKey = "c";
    cStoreMenu store;
    store.setMenuHandle(42);
    store.setStoreTag("tag");
    // Takes the first two of three records. They are copies, so the change to items[0] that
    // follows does not reach the store.
    store.StoreItems(items, 2);
    items[0].sKey = "changed";
    std::vector<tMenuItem> restored;
    int count = 0;
    store.RestoreItems(restored, count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(restored[0].sKey, "a");
    EXPECT_EQ(restored[1].sKey, "b");
    // Storing zero records clears what was stored before. The restore then empties the caller's
    // vector, while handle and tag remain as they were set.
    store.StoreItems(items, 0);
    store.RestoreItems(restored, count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(restored.empty());
    EXPECT_EQ(store.MenuHandle(), 42u);
    EXPECT_EQ(store.StoreTag(), "tag");
}

} // namespace
} // namespace iconmenu::testing
