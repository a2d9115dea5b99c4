// The platform's objects that measuring and drawing the menus make: opening and closing
// the demonstration's menus over and over, in every highlight style, with and without
// the background picture, leaves as many alive as before.

#include "icon-menu/tests/DemoForm.h"
#include "icon-menu/tests/IconMenuFixture.h"

#include "platform/forms/tests/FormsFixture.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Menu.h"
#include "platform/win32/MenuViews.h"

#include <QTest>

#include <map>
#include <string>

namespace iconmenu::demo {
namespace {

using win32::HandleKind;
using Counts = std::map<std::string, size_t>;

Counts liveObjects()
{
    const std::pair<const char*, HandleKind> kinds[] = {
        {"device contexts", HandleKind::DeviceContext},
        {"bitmaps", HandleKind::Bitmap},
        {"fonts", HandleKind::Font},
        {"brushes", HandleKind::Brush},
        {"pens", HandleKind::Pen},
        {"icons", HandleKind::Icon},
        {"image lists", HandleKind::ImageList},
        {"menus", HandleKind::Menu},
    };
    Counts counts;
    for (const auto& [name, kind] : kinds)
        counts[name] = win32::liveHandles(kind);
    return counts;
}

class Objects : public forms::testing::FormsTest, protected iconmenu::testing::MenuHands {
protected:
    Objects()
        : demo(forms::form<frmIconMenu>())
    {
        demo.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(demo.window()));
        forms::testing::settle();
    }

    // Every menu of the bar opened, each of its entries highlighted in turn, the
    // submenus opened and theirs highlighted, and everything closed again.
    void workTheMenus()
    {
        win32::detail::MenuBarWidget* bar = win32::detail::menuBarOf(demo.hwnd());
        ASSERT_NE(bar, nullptr);
        const int menus = win32::GetMenuItemCount(bar->menu());
        for (int top = 0; top < menus; ++top) {
            click(bar, top);
            win32::detail::MenuPopup* shown = popup(0);
            ASSERT_NE(shown, nullptr) << top;
            const int entries = win32::GetMenuItemCount(shown->menu());
            for (int entry = 0; entry < entries; ++entry) {
                hover(shown, entry);
                if (win32::GetMenuItemID(shown->menu(), entry) != 0xFFFFFFFF)
                    continue;
                click(shown, entry);
                if (win32::detail::MenuPopup* sub = popup(1))
                    for (int inner = 0; inner < win32::GetMenuItemCount(sub->menu()); ++inner)
                        hover(sub, inner);
                hover(shown, entry);
            }
            for (int tries = 0; tries < 5 && win32::menuTracking(); ++tries)
                QTest::keyClick(demo.containerWidget(), Qt::Key_Escape);
            forms::testing::settle();
            ASSERT_FALSE(win32::menuTracking()) << top;
        }
    }

    // The menus worked in each style, with the background picture and without.
    void everyStyle()
    {
        for (const bool picture : {true, false}) {
            if (picture)
                demo.ctlMenu.setBackgroundPicture(demo.picBackground.Picture());
            else
                demo.ctlMenu.ClearBackgroundPicture();
            for (const std::int32_t style :
                 {IconMenu::HighlightStyleStandard, IconMenu::HighlightStyleButton, IconMenu::HighlightStyleFlat}) {
                demo.ctlMenu.setHighlightStyle(style);
                workTheMenus();
            }
        }
    }

    frmIconMenu& demo;
};

TEST_F(Objects, workingTheMenusLeavesAsManyObjectsAliveAsBefore)
{
    // The demonstration has an entry of every kind the drawing tells apart.
    IconMenu& menu = demo.ctlMenu;
    ASSERT_GE(menu.ItemIcon("mnuUlozitIco"), 0);
    ASSERT_FALSE(menu.Enabled("mnuUndoIco"));
    ASSERT_TRUE(menu.Checked("mnuEnglishIco"));
    ASSERT_TRUE(menu.MenuDefault("mnuOtevritIco"));

    // Caches (the menu fonts, the system's brushes) are filled by the first round.
    everyStyle();
    const Counts before = liveObjects();
    for (int round = 0; round < 5; ++round)
        everyStyle();
    EXPECT_EQ(liveObjects(), before);
}

} // namespace
} // namespace iconmenu::demo
