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

#include <set>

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
    EXPECT_EQ(menu.Count(), 29);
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

} // namespace
} // namespace iconmenu::demo
