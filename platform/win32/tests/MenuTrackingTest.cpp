// The menu bar and its popups driven by mouse and keyboard: the messages the owner
// receives, scenario by scenario.

#include "platform/win32/tests/MenuFixture.h"

namespace win32 {
namespace {

using testing::Messages;
using namespace testing;

using MenuTracking = testing::MenuFixture;

// Each messages() comparison covers just the lines since the read before it, here and below, so a
// dropped or moved read shifts lines into the next comparison.
TEST_F(MenuTracking, ClickOpensFileAndChoosesSave)
{
    clickBar(0);
    EXPECT_EQ(messages(), (Messages{"select bar 0 popup|hilite|mouse", "init file 0"}));
    ASSERT_EQ(openCount(), 1u);
    // Position 3 is Save: Open is 0, the recent submenu 1, the separator 2. Hovering first reads
    // the highlight's line away, so the click that follows reports no second select for Save.
    hover(popup(0), 3);
    EXPECT_EQ(messages(), (Messages{"select file save hilite|mouse"}));
    click(popup(0), 3);
    EXPECT_EQ(messages(), (Messages{"select closed", "command save"})) << "the command is posted once the menus closed";
    EXPECT_FALSE(tracking());
}

// One long walk: each later row starts from the state the row before it left, so adding, removing
// or swapping a row changes what the following ones must expect.
TEST_F(MenuTracking, KeyboardWalksTheMenus)
{
    struct Step {
        const char* name;
        int key; // 0: Alt pressed and let go
        Messages expected;
        size_t open;
    };
    // An entry that opens a submenu is reported by its position, a command by its id, hence "file
    // 1" beside "file open". The recent menu has two entries, so Down from the second wraps to the
    // first; Up from position 0 wraps to Exit at 5. Esc goes back one level at a time, so leaving
    // takes two.
    const Step steps[] = {
        {"Alt", 0, {"select bar 0 popup|hilite"}, 0},
        {"Down", Qt::Key_Down, {"init file 0", "select file open hilite"}, 1},
        {"Down", Qt::Key_Down, {"select file 1 popup|hilite"}, 1},
        {"Right", Qt::Key_Right, {"init recent 1", "select recent first hilite"}, 2},
        {"Down", Qt::Key_Down, {"select recent second hilite"}, 2},
        {"Down wraps", Qt::Key_Down, {"select recent first hilite"}, 2},
        {"Left", Qt::Key_Left, {"select file 1 popup|hilite"}, 1},
        {"Up skips the separator", Qt::Key_Up, {"select file open hilite"}, 1},
        {"Up wraps", Qt::Key_Up, {"select file exit hilite"}, 1},
        {"Esc", Qt::Key_Escape, {"select bar 0 popup|hilite"}, 0},
        {"Esc", Qt::Key_Escape, {"select closed"}, 0},
    };
    for (const Step& step : steps) {
        if (step.key)
            key(step.key);
        else
            alt();
        EXPECT_EQ(messages(), step.expected) << step.name;
        EXPECT_EQ(openCount(), step.open) << step.name;
    }
    EXPECT_FALSE(tracking());
}

// Inside the open popup a grey match only moves the highlight, a letter without a match sends the
// owner a question, and an enabled match closes the menus and runs the command. The popup has to
// survive the first two for the last to work.
TEST_F(MenuTracking, MnemonicsOpenAndChoose)
{
    key(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(messages(), (Messages{"select bar 0 popup|hilite", "init file 0", "select file open hilite"}));
    key(Qt::Key_A);
    EXPECT_EQ(messages(), (Messages{"select file saveAs grayed|hilite"})) << "a grey entry is highlighted, not chosen";
    EXPECT_EQ(openCount(), 1u);
    key(Qt::Key_Q);
    EXPECT_EQ(messages(), (Messages{"char q popup file"})) << "no mnemonic matches: the owner is asked";
    key(Qt::Key_S);
    EXPECT_EQ(messages(), (Messages{"select file save hilite", "select closed", "command save"}));
}

TEST_F(MenuTracking, EnterOnTheBarOpensAndEnterInThePopupChooses)
{
    key(Qt::Key_F10);
    EXPECT_EQ(messages(), (Messages{"select bar 0 popup|hilite"}));
    key(Qt::Key_Return);
    EXPECT_EQ(messages(), (Messages{"init file 0", "select file open hilite"}));
    // Up from the first entry wraps to Exit. Its select line is not read here, so it leads the
    // list read after Enter.
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    EXPECT_EQ(messages(), (Messages{"select file exit hilite", "select closed", "command exit"}));
}

// F10 leaves in one step even with a popup open: the second F10 yields a single "select closed",
// where Esc would first step back to the bar.
TEST_F(MenuTracking, AltOrF10LeavesTheBar)
{
    alt();
    EXPECT_TRUE(tracking());
    alt();
    EXPECT_EQ(messages(), (Messages{"select bar 0 popup|hilite", "select closed"}));
    key(Qt::Key_F10);
    key(Qt::Key_Down);
    key(Qt::Key_F10);
    EXPECT_EQ(messages(), (Messages{"select bar 0 popup|hilite", "init file 0", "select file open hilite", "select closed"}));
    EXPECT_FALSE(tracking());
}

TEST_F(MenuTracking, AltWithAnotherKeyBetweenEntersNothing)
{
    // Alt enters the bar on its release, and only if no other key came between. Press and release
    // are sent apart so that Tab falls inside them.
    QTest::keyPress(owner->centralWidget(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(owner->centralWidget(), Qt::Key_Tab, Qt::AltModifier);
    QTest::keyRelease(owner->centralWidget(), Qt::Key_Alt, Qt::NoModifier);
    EXPECT_FALSE(tracking());
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(messages(), Messages{}) << "shortcuts are the forms layer's";
}

TEST_F(MenuTracking, RightMovesToTheOwnerDrawnBarEntry)
{
    key(Qt::Key_F10);
    key(Qt::Key_Down);
    messages();
    key(Qt::Key_Right);
    // The popup is announced before measuring, so the owner can still change its entries, and all
    // five are measured before one is drawn, because the sizes make the layout. The separator is
    // measured and drawn like the rest. Undo is drawn twice: plain with the whole popup, then
    // selected when the keyboard highlight lands on it.
    EXPECT_EQ(messages(), (Messages{
                              "draw edit selected",
                              "select bar 1 popup|hilite|ownerdraw",
                              "init edit 1",
                              "measure undo",
                              "measure redo",
                              "measure line",
                              "measure flash",
                              "measure language",
                              "draw undo 0",
                              "draw redo grayed",
                              "draw line 0",
                              "draw flash checked",
                              "draw language 0",
                              "draw undo selected",
                              "select edit undo hilite|ownerdraw",
                          }));
    // A moving highlight draws the entry it leaves, then the one it enters, then reports the
    // select. Grey Redo takes the highlight too; from there Down goes from position 1 to 3, past
    // the separator at 2.
    key(Qt::Key_Down);
    EXPECT_EQ(messages(), (Messages{"draw undo 0", "draw redo grayed|selected", "select edit redo grayed|hilite|ownerdraw"}));
    key(Qt::Key_Down);
    EXPECT_EQ(messages(), (Messages{"draw redo grayed", "draw flash checked|selected", "select edit flash checked|hilite|ownerdraw"}))
        << "the separator is skipped";
    key(Qt::Key_Right);
    EXPECT_EQ(messages(), (Messages{"draw edit 0", "select bar 2 popup|hilite", "init help 2", "select help about hilite"}));
    key(Qt::Key_Right);
    EXPECT_EQ(messages(), (Messages{"select bar 0 popup|hilite", "init file 0", "select file open hilite"})) << "around the bar";
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    EXPECT_EQ(messages(), (Messages{"select bar 0 popup|hilite", "select closed"}));
}

TEST_F(MenuTracking, MenuCharChoosesOrOpensOwnerDrawnEntries)
{
    owner->menuChar = [this](WORD character, WORD, HMENU menu) -> LRESULT {
        if (menu != edit)
            return MNC_IGNORE;
        const std::map<char, WORD> positions{{'r', 1}, {'f', 3}, {'l', 4}};
        const auto it = positions.find(static_cast<char>(character));
        return it == positions.end() ? MNC_IGNORE : static_cast<LRESULT>(MAKELONG(it->second, MNC_EXECUTE));
    };
    clickBar(1);
    ASSERT_EQ(openCount(), 1u);
    messages();
    key(Qt::Key_Z);
    EXPECT_EQ(messages(), (Messages{"char z popup edit"}));
    key(Qt::Key_R);
    EXPECT_EQ(messages(), (Messages{"char r popup edit", "draw redo grayed|selected", "select edit redo grayed|hilite|ownerdraw"}))
        << "a grey entry is only highlighted";
    key(Qt::Key_L);
    EXPECT_EQ(messages(), (Messages{"char l popup edit", "draw redo grayed", "draw language selected",
                                    "select edit 4 popup|hilite|ownerdraw", "init language 4", "select language czech hilite"}));
    // Closes the language submenu only. Edit has to be the innermost popup again, or the next
    // letter would be asked about the submenu and the handler would ignore it.
    key(Qt::Key_Escape);
    EXPECT_EQ(messages(), (Messages{"select edit 4 popup|hilite|ownerdraw"}));
    key(Qt::Key_F);
    EXPECT_EQ(messages(), (Messages{"char f popup edit", "draw language 0", "draw flash checked|selected",
                                    "select edit flash checked|hilite|ownerdraw", "draw edit 0", "select closed",
                                    "command flash"}));
}

TEST_F(MenuTracking, AltAndALetterOfAnOwnerDrawnBarEntryAsksTheOwner)
{
    // The flags are 0 when the question is about the bar, where one about a popup carries the
    // popup flag. Position 1 is Edit, which is owner-drawn and so has no text to take a mnemonic
    // from.
    owner->menuChar = [this](WORD character, WORD flags, HMENU menu) -> LRESULT {
        return menu == bar && flags == 0 && character == 'e' ? static_cast<LRESULT>(MAKELONG(1, MNC_EXECUTE)) : MNC_IGNORE;
    };
    key(Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(messages(), (Messages{"char w 0 bar", "select closed"})) << "nothing matched: the bar is left at once";
    EXPECT_FALSE(tracking());
    key(Qt::Key_E, Qt::AltModifier);
    const Messages opened = messages();
    // Four lines must exist before begin() + 4 may be formed. The measure and draw lines between
    // the fourth and the last are left to RightMovesToTheOwnerDrawnBarEntry.
    ASSERT_GE(opened.size(), 4u);
    EXPECT_EQ((Messages(opened.begin(), opened.begin() + 4)),
              (Messages{"char e 0 bar", "draw edit selected", "select bar 1 popup|hilite|ownerdraw", "init edit 1"}));
    EXPECT_EQ(opened.back(), "select edit undo hilite|ownerdraw");
}

TEST_F(MenuTracking, OwnerDrawnEntriesAreMeasuredOnceUntilIssuedAgain)
{
    // Takes all waiting messages and keeps the measure lines; the others are lost. rfind with
    // position 0 matches only at the start of a line.
    const auto measured = [this] {
        Messages lines;
        for (const std::string& line : messages())
            if (line.rfind("measure", 0) == 0)
                lines.push_back(line);
        return lines;
    };
    const auto openAndClose = [this] {
        clickBar(1);
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
    };
    openAndClose();
    EXPECT_EQ(measured(), (Messages{"measure undo", "measure redo", "measure line", "measure flash", "measure language"}));
    openAndClose();
    EXPECT_EQ(measured(), Messages{});
    DrawMenuBar(owner->hwnd());
    EXPECT_EQ(messages(), (Messages{"measure edit", "draw edit 0"})) << "DrawMenuBar measures the bar again and draws it";
    openAndClose();
    EXPECT_EQ(measured(), Messages{}) << "the popups keep their sizes";
    // The first Flash names the entry to change, the second is its id afterwards; as they are
    // equal, the entry can still be found by command. Issuing it again drops its stored size.
    ASSERT_TRUE(ModifyMenuA(edit, Flash, MF_BYCOMMAND | MF_OWNERDRAW, Flash, itemData(Flash)));
    ASSERT_TRUE(EnableMenuItem(edit, Undo, MF_BYCOMMAND | MF_GRAYED) != static_cast<BOOL>(0xFFFFFFFF));
    openAndClose();
    EXPECT_EQ(measured(), (Messages{"measure flash"})) << "only the entry issued again; a state change keeps the size";
}

// A program that changes many entries redraws the bar after each change; the bar is
// measured and drawn once they are over, and a question about its layout in between
// has the changes laid out already.
TEST_F(MenuTracking, ABurstOfBarChangesIsLaidOutOnce)
{
    const int fileWidth = barWidget()->itemRect(0).width();
    messages();
    // The rounds run from 0 to 26 and even ones set the long caption, so "&Soubor a dalsi" is the
    // one left in place. An even number of rounds would end on "&File" and leave the width check
    // nothing to see.
    for (int round = 0; round < 27; ++round) {
        // The same submenu is passed each time: an entry issued again without its submenu destroys
        // it.
        ASSERT_TRUE(ModifyMenuA(bar, 0, MF_BYPOSITION | MF_POPUP | MF_STRING, static_cast<UINT>(file),
                                round % 2 ? "&File" : "&Soubor a dalsi"));
        ASSERT_TRUE(DrawMenuBar(owner->hwnd()));
    }
    // This has to come before the itemRect call below, which makes the bar lay itself out and so
    // measures the owner-drawn entry.
    EXPECT_EQ(owner->take(), Messages{}) << "nothing measured or drawn while the changes go on";
    EXPECT_GT(barWidget()->itemRect(0).width(), fileWidth) << "the last caption, laid out when asked";
    EXPECT_EQ(messages(), (Messages{"measure edit", "draw edit 0"}));
    ASSERT_TRUE(DrawMenuBar(owner->hwnd()));
    ASSERT_TRUE(DrawMenuBar(owner->hwnd()));
    EXPECT_EQ(messages(), (Messages{"measure edit", "draw edit 0"})) << "once for both";
}

// A popup window that closed is shown again for the next menu of its window: with
// that menu's entries, size and pixels, nothing highlighted, and no GDI objects held
// while hidden. It goes with its window.
TEST_F(MenuTracking, APopupOpenedAgainShowsTheNewMenuWhole)
{
    // Counted before a popup is opened, so the counts after closing show whether the hidden window
    // still holds any objects.
    const std::size_t dcs = liveHandles(HandleKind::DeviceContext);
    const std::size_t bitmaps = liveHandles(HandleKind::Bitmap);
    clickBar(1);
    // A QPointer goes null when its widget is deleted, so the window can be recognised when it is
    // reused and its end checked without a dangling pointer.
    const QPointer<detail::MenuPopup> first = popup(0);
    ASSERT_TRUE(first);
    hover(first, 3);
    const QSize editSize = first->size();
    EXPECT_EQ(first->highlight(), 3);
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    ASSERT_FALSE(tracking());
    messages();
    ASSERT_TRUE(ModifyMenuA(edit, Flash, MF_BYCOMMAND | MF_OWNERDRAW, Flash, itemData(Flash)));
    EXPECT_EQ(messages(), Messages{}) << "a closed menu is not drawn when it changes";
    EXPECT_EQ(liveHandles(HandleKind::DeviceContext), dcs);
    EXPECT_EQ(liveHandles(HandleKind::Bitmap), bitmaps);

    clickBar(0);
    ASSERT_EQ(openCount(), 1u);
    detail::MenuPopup* shown = popup(0);
    ASSERT_EQ(shown, first.data()) << "the window shown again";
    EXPECT_EQ(shown->menu(), file);
    EXPECT_EQ(shown->highlight(), -1);
    EXPECT_EQ(shown->layout().items.size(), 6u);
    EXPECT_EQ(shown->size(), QSize(shown->layout().size.cx, shown->layout().size.cy));
    EXPECT_NE(shown->size(), editSize);
    const QImage pixels = shown->grab().toImage();
    // Walks Save's middle row from the left until a pixel differs from one near the top right
    // corner, taken as background. Comparing within one picture keeps the check independent of the
    // actual colours.
    const QRect save = shown->itemRect(3);
    bool inked = false;
    for (int x = save.left(); x < save.right() && !inked; ++x)
        inked = pixels.pixel(x, save.center().y()) != pixels.pixel(save.right() - 2, save.top() + 1);
    EXPECT_TRUE(inked) << "Save's text drawn";
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    messages();

    owner.reset();
    EXPECT_TRUE(first.isNull()) << "no popup outlives its window";
}

TEST_F(MenuTracking, EnablingChangesOnlyWhatIsDrawn)
{
    ASSERT_EQ(EnableMenuItem(edit, Redo, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    ASSERT_EQ(EnableMenuItem(edit, Undo, MF_BYCOMMAND | MF_DISABLED), MF_ENABLED);
    clickBar(1);
    Messages drawn;
    for (const std::string& line : messages())
        if (line.rfind("draw", 0) == 0)
            drawn.push_back(line);
    // A popup opened by mouse gets no highlight, so the list ends with the last entry drawn plain;
    // the keyboard would add a selected drawing of the first entry.
    EXPECT_EQ(drawn, (Messages{"draw edit selected", "draw undo disabled", "draw redo 0", "draw line 0", "draw flash checked",
                               "draw language 0"}));
    click(popup(0), 0);
    EXPECT_EQ(messages(), (Messages{"draw undo disabled|selected", "select edit undo disabled|hilite|ownerdraw|mouse"}))
        << "a disabled entry does nothing";
    EXPECT_TRUE(tracking());
}

TEST_F(MenuTracking, HoverOpensASubmenuAndASiblingClosesIt)
{
    clickBar(0);
    hover(popup(0), 1);
    EXPECT_EQ(openCount(), 1u) << "not at once";
    EXPECT_EQ(messages(), (Messages{"select bar 0 popup|hilite|mouse", "init file 0", "select file 1 popup|hilite|mouse"}));
    QTRY_COMPARE(openCount(), 2u);
    // Only the init line: a submenu opened by the pointer highlights none of its entries, unlike
    // one opened with Right.
    EXPECT_EQ(messages(), (Messages{"init recent 1"}));
    hover(popup(1), 1);
    EXPECT_EQ(messages(), (Messages{"select recent second hilite|mouse"}));
    hover(popup(0), 1);
    EXPECT_EQ(messages(), Messages{}) << "back on the entry that owns the open submenu";
    EXPECT_EQ(openCount(), 2u);
    hover(popup(0), 3);
    EXPECT_EQ(messages(), (Messages{"select file save hilite|mouse"}));
    EXPECT_EQ(openCount(), 1u);
    // With no entry highlighted in the popup, the select falls back to the bar entry that opened
    // it.
    hover(popup(0), 2);
    EXPECT_EQ(messages(), (Messages{"select bar 0 popup|hilite|mouse"})) << "on the separator nothing is highlighted";
}

TEST_F(MenuTracking, PointerOverTheBarSwitchesPopups)
{
    clickBar(0);
    // No button is pressed: with one popup open, moving over another bar entry is enough. There is
    // no "select closed", because tracking goes on, and popup(0) is then Help's popup.
    QTest::mouseMove(barWidget(), centreOf(barWidget(), 2));
    EXPECT_EQ(messages(), (Messages{"select bar 0 popup|hilite|mouse", "init file 0", "select bar 2 popup|hilite|mouse", "init help 2"}));
    ASSERT_EQ(openCount(), 1u);
    EXPECT_EQ(popup(0)->menu(), help);
}

TEST_F(MenuTracking, ClicksThatCloseTheMenus)
{
    clickBar(0);
    clickBar(0);
    EXPECT_EQ(messages(), (Messages{"select bar 0 popup|hilite|mouse", "init file 0", "select closed"}))
        << "a second click on the open entry closes it";
    EXPECT_FALSE(tracking());

    clickBar(2);
    ASSERT_EQ(openCount(), 1u);
    // The position is in the popup's own coordinates, 40 pixels right of and below its corner, so
    // the popup receives a click that lies outside it.
    QTest::mouseClick(popup(0), Qt::LeftButton, {}, popup(0)->rect().bottomRight() + QPoint(40, 40));
    EXPECT_EQ(messages(), (Messages{"select bar 2 popup|hilite|mouse", "init help 2", "select closed"}))
        << "a click outside the menus";
    EXPECT_FALSE(tracking());

    // File stays open through the click on grey Save As at position 4, so the last click has
    // something to close. Its spot, near the right edge, needs a bar wider than its entries.
    clickBar(0);
    click(popup(0), 4);
    EXPECT_TRUE(tracking()) << "a click on a grey entry keeps the menu open";
    QTest::mouseClick(barWidget(), Qt::LeftButton, {}, QPoint(barWidget()->width() - 2, 2));
    EXPECT_FALSE(tracking()) << "a click on the bar's empty part";
}

TEST_F(MenuTracking, AClickWhereARemovedBarEntryWasOpensNothing)
{
    const QPoint where = centreOf(barWidget(), 2);
    ASSERT_TRUE(RemoveMenu(bar, 2, MF_BYPOSITION));
    // Before the bar has been laid out again.
    QTest::mouseClick(barWidget(), Qt::LeftButton, {}, where);
    EXPECT_FALSE(tracking());
    EXPECT_EQ(messages(), (Messages{"draw edit 0"})) << "the bar drawn anew, nothing selected";
    // With its entry removed, Help no longer belongs to the bar, and destroying the bar would not
    // reach it.
    DestroyMenu(help);
}

TEST_F(MenuTracking, DestroyingAnOpenMenuClosesTheMenus)
{
    clickBar(0);
    // A popup opened by mouse has no highlight, so the first Down lands on position 0 and the
    // second on 1, the recent submenu, which Right then opens.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    ASSERT_EQ(openCount(), 2u);
    messages();
    ASSERT_TRUE(RemoveMenu(file, 1, MF_BYPOSITION));
    ASSERT_TRUE(DestroyMenu(recent));
    EXPECT_FALSE(tracking());
    EXPECT_EQ(messages(), (Messages{"select closed"}));
}

TEST_F(MenuTracking, MessagesRunThroughTheProcedureChain)
{
    // A window procedure is a plain function pointer, so the lambda cannot capture; the statics
    // hand it the log and the procedure to call next.
    static Messages* seen = nullptr;
    static LONG previous = 0;
    Messages log;
    seen = &log;
    previous = SetWindowLongA(owner->hwnd(), GWL_WNDPROC, procAddress([](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITMENUPOPUP || message == WM_COMMAND)
            seen->push_back(std::to_string(message));
        return CallWindowProcA(previous, hwnd, message, wParam, lParam);
    }));
    key(Qt::Key_F, Qt::AltModifier);
    key(Qt::Key_O);
    messages();
    EXPECT_EQ(log, (Messages{std::to_string(WM_INITMENUPOPUP), std::to_string(WM_COMMAND)}));
    // The former procedure has to be back before the test ends: log is a local, and the static
    // pointer to it would dangle at the next logged message.
    SetWindowLongA(owner->hwnd(), GWL_WNDPROC, previous);
}

} // namespace
} // namespace win32
