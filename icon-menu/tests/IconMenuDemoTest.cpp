// The demonstration form as a user meets it: its menus taken over with icons, the flat
// highlight and the tiled popup background, opened by mouse and by keyboard.

#include "icon-menu/tests/DemoForm.h"
#include "icon-menu/tests/IconMenuFixture.h"

#include "assets/tavikAssets.h"
#include "platform/forms/tests/FormsFixture.h"
#include "platform/win32/Menu.h"
#include "platform/win32/MenuTracker.h"
#include "platform/win32/MenuViews.h"

#include <QMainWindow>
#include <QTest>

#include <algorithm>
#include <set>
#include <string>

namespace iconmenu::demo {
namespace {

using Commands = std::vector<std::string>;

QRgb rgbOf(long colour)
{
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF), static_cast<int>(colour >> 16 & 0xFF));
}

class IconMenuDemo : public forms::testing::FormsTest, protected iconmenu::testing::MenuHands {
protected:
    IconMenuDemo()
        : demo(forms::form<frmIconMenu>())
    {
        demo.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(demo.window()));
        forms::testing::settle();
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(demo.containerWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    Commands commands()
    {
        forms::testing::settle();
        Commands taken;
        taken.swap(demo.commands);
        return taken;
    }

    frmIconMenu& demo;
};

TEST_F(IconMenuDemo, everyEntryIsTheControlsWithItsIcon)
{
    IconMenu& menu = demo.ctlMenu;
    EXPECT_EQ(menu.Count(), 40);
    EXPECT_EQ(menu.ItemIcon("mnuSouborTOP"), -1) << "the menu bar has no icons";
    EXPECT_GE(menu.ItemIcon("mnuUlozitIco"), 0);
    EXPECT_NE(menu.ItemIcon("mnuUlozitIco"), menu.ItemIcon("mnuOtevritIco"));
    EXPECT_EQ(menu.ItemIcon("mnuSep3"), -1);
    EXPECT_TRUE(menu.MenuDefault("mnuOtevritIco"));
    EXPECT_FALSE(menu.Enabled("mnuUndoIco"));
    EXPECT_TRUE(menu.Checked("mnuEnglishIco"));
}

TEST_F(IconMenuDemo, byMouse)
{
    click(win32::detail::menuBarOf(demo.hwnd()), 0);
    ASSERT_NE(popup(0), nullptr);
    click(popup(0), 0);
    ASSERT_NE(popup(1), nullptr) << "New opens its submenu";
    click(popup(1), 1);
    EXPECT_EQ(commands(), (Commands{"mnuRedIco_Click", "ctlMenu_Click mnuRedIco"}));
    EXPECT_EQ(popup(0), nullptr);
}

TEST_F(IconMenuDemo, byKeyboard)
{
    // The shortcut first: on the offscreen platform the window is not made active
    // again once nested popups close, and shortcuts need an active window.
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(commands(), (Commands{"mnuUlozitIco_Click", "ctlMenu_Click mnuUlozitIco"}));
    key(Qt::Key_F, Qt::AltModifier);
    ASSERT_NE(popup(0), nullptr);
    key(Qt::Key_E);
    ASSERT_NE(popup(1), nullptr) << "Open recent by its mnemonic";
    key(Qt::Key_1);
    EXPECT_EQ(commands(), (Commands{"mnuRecent1Ico_Click", "ctlMenu_Click mnuRecent1Ico"}));
    key(Qt::Key_E, Qt::AltModifier);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(commands(), (Commands{"mnuRedoIco_Click", "ctlMenu_Click mnuRedoIco"}));
    key(Qt::Key_E, Qt::AltModifier);
    key(Qt::Key_U);
    EXPECT_EQ(commands(), Commands{}) << "the disabled Undo does nothing";
    EXPECT_NE(popup(0), nullptr) << "and the menu stays open";
    key(Qt::Key_Escape);
    EXPECT_EQ(popup(0), nullptr);
}

// The open popup as drawn: the highlighted entry in the flat style, the others over
// the background picture, the same in every row.
TEST_F(IconMenuDemo, thePopupShowsTheFlatHighlightOverTheTiledBackground)
{
    click(win32::detail::menuBarOf(demo.hwnd()), 0);
    win32::detail::MenuPopup* file = popup(0);
    ASSERT_NE(file, nullptr);
    const int save = 4;
    hover(file, save);
    const QImage shown = file->grab().toImage();
    const QRect highlighted = file->itemRect(save);
    EXPECT_EQ(shown.pixel(highlighted.left() + 1, highlighted.top() + 1), rgbOf(demo.ctlMenu.BorderColor()));
    EXPECT_EQ(shown.pixel(highlighted.right() - 3, highlighted.center().y()), rgbOf(demo.ctlMenu.HighlightColor()));
    EXPECT_EQ(shown.pixel(highlighted.right(), highlighted.center().y()), rgbOf(demo.ctlMenu.ShadowColor()));

    // Rows of plain entries show the picture: it changes across and is alike in every row.
    const QImage background = forms::LoadPicture(QString::fromLatin1(assets::tavik::MenuBackgroundPath)).image();
    ASSERT_EQ(background.size(), QSize(500, 1));
    const QRect saveAs = file->itemRect(5);
    const QRect exit = file->itemRect(7);
    std::set<QRgb> colours;
    for (int x = saveAs.left(); x < saveAs.right(); x += 3) {
        EXPECT_EQ(shown.pixel(x, saveAs.top() + 1), shown.pixel(x, exit.top() + 1)) << x;
        colours.insert(shown.pixel(x, saveAs.top() + 1));
    }
    EXPECT_GT(colours.size(), 1u) << "not one plain colour";
    for (const QRgb colour : colours) {
        bool inPicture = false;
        for (int x = 0; x < background.width() && !inPicture; ++x)
            inPicture = background.pixel(x, 0) == colour;
        EXPECT_TRUE(inPicture) << std::hex << colour;
    }
}

// The bar's menus, from the left.
constexpr int ToolsMenu = 2;
constexpr int ColumnsMenu = 4;
constexpr int StyleMenu = 5;

// Whether anything is drawn in the columns [from, to) of an entry's rows. Its ground
// (the tiled picture, whose rows are alike, or a highlight) is the same in every row,
// so ink is what differs from the entry's third row, above the text.
bool inked(const QImage& shown, const QRect& entry, int from, int to)
{
    for (int x = entry.left() + from; x < entry.left() + to; ++x)
        for (int y = entry.top() + 3; y <= entry.bottom() - 3; ++y)
            if (shown.pixel(x, y) != shown.pixel(x, entry.top() + 2))
                return true;
    return false;
}

// Columns' entries stand in three columns, and its longest caption by characters is
// not its widest: whichever highlight style the Style menu picks, every shortcut is
// drawn clear of its caption, the entry highlighted or not.
TEST_F(IconMenuDemo, theColumnsShowEveryShortcutClearOfItsCaption)
{
    const char* const keys[] = {"mnuFirstColumn", "mnuThinLetters", "mnuSecondColumn", "mnuDisabled", "mnuThirdColumn"};
    int widest = 0;
    for (const char* key : keys)
        widest = std::max(widest, iconmenu::testing::menuTextWidth(demo.ctlMenu.Caption(key)));
    ASSERT_LT(iconmenu::testing::menuTextWidth(demo.ctlMenu.Caption("mnuThinLetters")),
              iconmenu::testing::menuTextWidth(demo.ctlMenu.Caption("mnuSecondColumn")))
        << "the demonstration's premise";
    const int column = 32 + widest + 8;
    win32::detail::MenuBarWidget* bar = win32::detail::menuBarOf(demo.hwnd());
    for (const std::int32_t style :
         {IconMenu::HighlightStyleStandard, IconMenu::HighlightStyleButton, IconMenu::HighlightStyleFlat}) {
        click(bar, StyleMenu);
        click(popup(0), style);
        commands();
        ASSERT_EQ(demo.ctlMenu.HighlightStyle(), style);
        click(bar, ColumnsMenu);
        win32::detail::MenuPopup* columns = popup(0);
        ASSERT_NE(columns, nullptr);
        EXPECT_GE(columns->itemRect(2).left(), columns->itemRect(1).right()) << "Second column starts a column";
        EXPECT_GE(columns->itemRect(4).left(), columns->itemRect(3).right()) << "and Third column another";
        for (int highlighted = 0; highlighted < 5; ++highlighted) {
            hover(columns, highlighted);
            const QImage shown = columns->grab().toImage();
            for (int entry = 0; entry < 5; ++entry) {
                const QRect rect = columns->itemRect(entry);
                const std::string name = "style " + std::to_string(style) + ", " + keys[entry]
                    + (entry == highlighted ? " highlighted" : "");
                // The caption's text, one pixel more where a disabled one is embossed.
                const int captionEnd = 26 + (style == IconMenu::HighlightStyleFlat ? 3 : 0)
                    + iconmenu::testing::menuTextWidth(demo.ctlMenu.Caption(keys[entry])) + 2;
                EXPECT_TRUE(inked(shown, rect, 26, captionEnd)) << name << ": the caption";
                EXPECT_FALSE(inked(shown, rect, captionEnd, column)) << name << ": nothing between caption and shortcut";
                EXPECT_TRUE(inked(shown, rect, column, rect.width() - 3)) << name << ": the shortcut";
            }
        }
        key(Qt::Key_Escape);
    }
}

// An entry the control disabled stays disabled when the control takes the menus over
// again: it is highlighted but not chosen, and its shortcut does nothing.
TEST_F(IconMenuDemo, anEntryTheControlDisabledStaysDisabledWhenTheMenusAreTakenOverAgain)
{
    win32::detail::MenuBarWidget* bar = win32::detail::menuBarOf(demo.hwnd());
    click(bar, ToolsMenu);
    click(popup(0), 2);
    EXPECT_EQ(commands(), (Commands{"mnuTakeOverAgain_Click", "ctlMenu_Click mnuTakeOverAgain"}));
    EXPECT_EQ(demo.ctlMenu.Count(), 40);
    EXPECT_FALSE(demo.ctlMenu.Enabled("mnuDisabled"));
    key(Qt::Key_5, Qt::ControlModifier);
    EXPECT_EQ(commands(), Commands{}) << "its shortcut";
    click(bar, ColumnsMenu);
    click(popup(0), 3);
    EXPECT_EQ(commands(), Commands{}) << "the entry";
    EXPECT_NE(popup(0), nullptr) << "the menu stays open";
    click(popup(0), 2);
    EXPECT_EQ(commands(), (Commands{"mnuSecondColumn_Click", "ctlMenu_Click mnuSecondColumn"}))
        << "its neighbour can be chosen";
}

} // namespace
} // namespace iconmenu::demo
